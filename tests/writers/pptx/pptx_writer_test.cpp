// The PowerPoint writer driven through the writer protocol with hand-made
// pages: slides, slide size, presentation parts and the finished file.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <map>

#include "engine/convert_job.h"
#include "fixtures/file_bytes.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "paragraphs/page_fit.h"
#include "writers/docx/docx_package_reader.h"
#include "writers/pptx/pptx_package_check.h"
#include "writers/pptx/pptx_test_pages.h"
#include "writers/pptx/pptx_text_pages.h"
#include "writers/pptx/pptx_writer.h"
#include "pipeline/reason.h"

namespace rezirezu::pptx {
namespace {

namespace fs = std::filesystem;
using nsPDFData::CTextPage;
using test::pptx::Count;
using test::pptx::MakeImage;
using test::pptx::MakePath;
using test::pptx::PackageProblems;

// Only the size is set, so the page has no blocks, paths or images and gives an empty slide unless
// a test adds some.
std::unique_ptr<CTextPage> MakePage(float width, float height) {
  auto page = std::make_unique<CTextPage>();
  page->width = width;
  page->height = height;
  return page;
}

struct WriterFixture : ::testing::Test {
  // Each fixture gets its own temporary folder with a tmp subfolder. Begin hands tmp to the writer
  // as its scratch folder, and several tests check that it is left empty.
  WriterFixture() { fs::create_directory(dir / "tmp"); }

  // Fills the job with the selected PDF page numbers and the output path, then starts the writer.
  // The page count passed on is the number of selected pages, so AddPage positions run from 1 to
  // that count. A test that needs a measurer must assign measure before calling this, because
  // Begin passes it on here.
  bool Begin(std::vector<int32_t> pages, fs::path data_folder = test::SourceDir()) {
    job.pages = std::move(pages);
    job.output_path = output;
    job.output_format = engine::FORMAT_PPTX;
    const engine::WriterBeginInfo info{job, static_cast<int>(job.pages.size()), dir / "tmp",
                                       data_folder, measure};
    return writer.BeginDocument(info);
  }

  // Ends the document and unpacks it; the test fails unless it is a sound
  // package.
  std::unique_ptr<test::docx::UnpackedPackage> Finish() {
    // The failure reason is printed as a UTF-8 sentence, so a failed end shows why it failed.
    EXPECT_TRUE(writer.EndDocument())
        << test::docx::Utf8(pipeline::ReasonSentence(writer.FailureReason()));
    auto package = std::make_unique<test::docx::UnpackedPackage>(dir / "out.pptx");
    EXPECT_TRUE(package->ok());
    EXPECT_EQ(PackageProblems(*package / ""), std::vector<std::string>{});
    // No working folder may remain below the scratch folder once the document has ended.
    EXPECT_FALSE(fs::exists(dir / "tmp" / "TempCreateDir"));
    return package;
  }

  test::TempDir dir;
  fs::path output = dir / "out.pptx";
  engine::CConvertJob job;
  // This stays empty unless a test assigns a measurer before Begin.
  nsPDFData::MeasureTextProc measure;
  CPptxWriter writer;
};

TEST_F(WriterFixture, SlidesTakeTheLargestWidthAndHeightAndTheFirstPagesThumbnail) {
  // Pages 5 to 7 of a PDF: slides 1 to 3, the thumbnail from page 5.
  ASSERT_TRUE(Begin({5, 6, 7}));
  auto portrait = MakePage(612, 792);
  test::WriteBytes(dir / "render.jpeg", "rendered page five");
  portrait->rendered_image_path = dir / "render.jpeg";
  auto landscape = MakePage(842, 595);
  auto small = MakePage(100, 100);
  ASSERT_TRUE(writer.AddPage(*portrait, 1));
  ASSERT_TRUE(writer.AddPage(*landscape, 2));
  ASSERT_TRUE(writer.AddPage(*small, 3));
  portrait->rendered_image_path.clear();  // the test owns the file
  auto package = Finish();

  const std::string presentation = package->Read("ppt/presentation.xml");
  // The page sizes 612 × 792, 842 × 595 and 100 × 100 give an 842 × 792 point slide, because the
  // largest width and the largest height are taken separately. At 12700 EMU a point, 842 × 12700 =
  // 10693400 and 792 × 12700 = 10058400.
  EXPECT_NE(presentation.find("<p:sldSz cx=\"10693400\" cy=\"10058400\"/><p:notesSz"),
            std::string::npos);
  // Slide ids count up from 256 in position order, each paired with the next relationship id from
  // rId8 on.
  EXPECT_NE(presentation.find("\n\t\t<p:sldId id=\"256\" r:id=\"rId8\"/>"
                              "\n\t\t<p:sldId id=\"257\" r:id=\"rId9\"/>"
                              "\n\t\t<p:sldId id=\"258\" r:id=\"rId10\"/>\n\t</p:sldIdLst>"),
            std::string::npos)
      << presentation;
  // Nine outline levels each carry a default tab of 914400 EMU, one inch; the ninth is indented
  // 3657600 EMU, which is 288 points.
  EXPECT_EQ(Count(presentation, "defTabSz=\"914400\" rtl=\"0\""), 9u);
  EXPECT_NE(presentation.find("<a:lvl9pPr marL=\"3657600\""), std::string::npos);
  // The thumbnail is the rendered image of the first slide's page, copied byte for byte.
  EXPECT_EQ(package->Read("docProps/thumbnail.jpeg"), "rendered page five");
  const std::string types = package->Read("[Content_Types].xml");
  // There is one slide content type override for each of the three slides.
  EXPECT_EQ(Count(types, "presentationml.slide+xml"), 3u);
  // The jpeg default entry is expected directly before the slide layout overrides.
  EXPECT_NE(types.find("<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
                       "<Override PartName=\"/ppt/slideLayouts/slideLayout4.xml\""),
            std::string::npos);
}

TEST_F(WriterFixture, ShapeIdsNeverRepeatAndFollowTheDrawingOrder) {
  ASSERT_TRUE(Begin({1, 2}));
  auto first = MakePage(200, 200);
  // The last argument of MakePath and the second argument of MakeImage are drawing keys: paths
  // with keys 5 and 2 and images with keys 2 and 9, added out of key order.
  first->path_objects.push_back(MakePath({{0, 0}, {10, 10}}, false, true, 5));
  first->images.push_back(MakeImage({0, 0, 20, 20}, 2));
  first->path_objects.push_back(MakePath({{0, 0}, {20, 20}}, false, true, 2));
  // This image links to page 2, which is selected at position 2, so slide 1 gets a relationship to
  // slide2.xml.
  first->images.push_back(MakeImage({0, 0, 20, 20}, 9, nsPDFData::LINK_KIND_PAGE, u"2"));
  auto second = MakePage(200, 200);
  second->images.push_back(MakeImage({0, 0, 30, 30}, 1));
  second->images.back()->pixels.clear();  // no data: no picture
  second->images.push_back(MakeImage({0, 0, 30, 30}, 3));
  ASSERT_TRUE(writer.AddPage(*first, 1));
  ASSERT_TRUE(writer.AddPage(*second, 2));
  auto package = Finish();

  const std::string slide1 = package->Read("ppt/slides/slide1.xml");
  // Key 2 (the path before the image of the same key), then 5, then 9.
  const std::size_t a = slide1.find("name=\"Freeform 2\"");
  const std::size_t b = slide1.find("name=\"Picture 3\"");
  const std::size_t c = slide1.find("name=\"Freeform 4\"");
  const std::size_t d = slide1.find("name=\"Picture 5\"");
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_LT(c, d);
  // The strict chain a < b < c < d proves that all four names were found only once d is known to
  // be found.
  ASSERT_NE(d, std::string::npos) << slide1;
  // Id 1 belongs to the slide's group shape, which has an empty name, so drawn shapes start at 2.
  EXPECT_EQ(Count(slide1, "<p:cNvPr id=\"1\" name=\"\"/>"), 1u);
  const std::string slide2 = package->Read("ppt/slides/slide2.xml");
  // Shape ids continue from the first slide, which used 2 to 5. The one picture here is therefore
  // 6, and the image without pixels takes no id.
  EXPECT_NE(slide2.find("<p:cNvPr id=\"6\" name=\"Picture 6\">"), std::string::npos) << slide2;
  EXPECT_EQ(Count(slide2, "<p:pic>"), 1u);
  // Media numbers run over the document; the empty image took none.
  EXPECT_EQ(package->Read("ppt/media/image3.jpeg"), std::string("\xFF\xD8\xFF\xE0\x00\x10\x03\xFF\xD9", 9));
  const std::string rels1 = package->Read("ppt/slides/_rels/slide1.xml.rels");
  EXPECT_NE(rels1.find("Target=\"slide2.xml\""), std::string::npos) << rels1;
}

// A slide's words are measured on the reader's grid while the slide is
// fitted; the writer, which asks the reader whether a full line has room
// for the next line's first word, reads those widths and measures none
// of them again.
TEST_F(WriterFixture, AFittedSlidesWordsAreMeasuredOnTheReadersGridOnce) {
  // Half an em a character; the grid asks for one em at a time.
  std::map<std::u16string, int> grid_measurements;
  // Counts every text measured at size 1 except a single blank. Widths are half the size per code
  // unit, so a four-letter word at 12 points is 24 points wide and a blank is 6.
  measure = [&](const std::u16string& text, const std::u16string&, float size, bool, bool,
                float* width, float* height) {
    if (size == 1.0f && text != u" ") ++grid_measurements[text];
    *width = 0.5f * size * static_cast<float>(text.size());
    *height = 1.2f * size;
    return true;
  };
  // Begin comes after the measurer is assigned, so the writer gets this counting one.
  ASSERT_TRUE(Begin({1}));
  // Ten words of four letters, 6 points each at 12 points, and nine
  // blanks: 294 points of the column's 300, as on the page; the next
  // line's word would not fit after them.
  auto page = MakePage(400, 300);
  page->measure = measure;
  auto column = test::pptx::MakeColumn({40, 100, 300, 200});
  nsPDFData::CTextLine& paragraph = test::pptx::AddParagraph(*column);
  // Ten 24-point words and nine 6-point blanks make 240 + 54 = 294 points. One more blank and the
  // 24-point next word would need 324, which is past the 300-point column.
  nsPDFData::CTextLine& full = test::pptx::AddLine(paragraph, 40, 294);
  const std::u16string letters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQR";
  for (int i = 0; i < 10; ++i) {
    // Words start 30 points apart, one word plus its blank. Each takes four letters of the
    // 44-letter string, so the ten words use its first 40 letters and the next line's word uses
    // the last four, OPQR.
    nsPDFData::CTextWord& word =
        test::pptx::AddWord(full, letters.substr(4 * i, 4), 40 + 30 * static_cast<float>(i));
    word.width = 24;
    // The last word on the line has no blank after it, which keeps the total at 294.
    if (i == 9) word.blanks_after = 0;
  }
  nsPDFData::CTextWord& next = test::pptx::AddWord(test::pptx::AddLine(paragraph, 40, 24),
                                                   letters.substr(40), 40);
  next.width = 24;
  next.blanks_after = 0;
  auto block = std::make_unique<nsPDFData::CTextLine>(nsPDFData::TEXT_ITEM_BLOCK);
  block->children.push_back(std::move(column));
  page->blocks.push_back(std::move(block));

  paragraphs::StretchedFontList fonts;
  const paragraphs::ParagraphAssembly assembly{page->measure, fonts, false, true};
  // Fitting measures the words on the reader's grid at size 1, which is what the counter records.
  paragraphs::FitPageToReader(*page, assembly);
  // The 44 letters are all distinct, so 44 keys means each letter was measured on its own.
  ASSERT_EQ(grid_measurements.size(), letters.size()) << "every letter measured while fitting";
  ASSERT_TRUE(writer.AddPage(*page, 1));
  // After AddPage no letter has a second count, because the writer read the widths left by
  // fitting.
  for (const auto& [letter, times] : grid_measurements) EXPECT_EQ(times, 1) << test::docx::Utf8(letter);
  const std::string slide = Finish()->Read("ppt/slides/slide1.xml");
  // The next line's word is written as a run of its own.
  EXPECT_NE(slide.find("<a:t>OPQR</a:t>"), std::string::npos) << slide;
}

// The files below the temporary folder, by their paths relative to it.
std::vector<std::string> FilesBelow(const fs::path& folder) {
  // Directories are skipped, and paths use forward slashes so that the checks can look for
  // ppt/slides/ on any platform.
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), folder).generic_string());
  }
  return files;
}

TEST_F(WriterFixture, SlidesGoIntoTheArchiveAsTheyAreWrittenNeverThroughTheTemporaryFolder) {
  ASSERT_TRUE(Begin({1, 2}));
  // A page of drawings whose slide passes the size from which a part is
  // deflated as it comes, and a small one held until it ends.
  auto drawing = MakePage(600, 800);
  // 8000 small paths in 80 rows of 100, set 5 points apart, each with its own key.
  for (int i = 0; i < 8000; ++i) {
    const float x = static_cast<float>(i % 100) * 5, y = static_cast<float>(i / 100) * 5;
    drawing->path_objects.push_back(MakePath({{x, y}, {x + 2, y}, {x + 2, y + 2}}, true, false, i));
  }
  auto text = MakePage(600, 800);
  for (auto* page : {drawing.get(), text.get()}) {
    ASSERT_TRUE(writer.AddPage(*page, page == drawing.get() ? 1 : 2));
    // After each page, the scratch folder must hold neither slide parts nor the parts that are
    // written only at the end.
    for (const std::string& file : FilesBelow(dir / "tmp")) {
      EXPECT_EQ(file.find("ppt/slides/"), std::string::npos) << file;
      EXPECT_FALSE(file.ends_with("presentation.xml") || file.ends_with("[Content_Types].xml")) << file;
    }
  }
  auto package = Finish();
  const std::string slide1 = package->Read("ppt/slides/slide1.xml");
  // The slide is more than 1 MiB, which is past the size at which a part is deflated as it comes.
  EXPECT_GT(slide1.size(), std::size_t{1} << 20);
  EXPECT_EQ(Count(slide1, "<p:sp>"), 8000u);
  // Ids start at 2, so the 8000th shape is Freeform 8001.
  EXPECT_NE(slide1.find("name=\"Freeform 8001\""), std::string::npos);
  // The streamed slide runs complete to its closing tag.
  EXPECT_TRUE(slide1.ends_with("</p:sld>")) << slide1.substr(slide1.size() - 100);
  // The page with nothing drawn on it has only the layout relationship.
  EXPECT_EQ(Count(package->Read("ppt/slides/_rels/slide2.xml.rels"), "<Relationship "), 1u);
}

TEST_F(WriterFixture, EmptyPagesAndMissingPagesGiveEmptySlides) {
  ASSERT_TRUE(Begin({1, 2, 3}));
  auto page = MakePage(300, 400);
  ASSERT_TRUE(writer.AddPage(*page, 1));
  // A position may be skipped; the skipped position still gets a slide.
  ASSERT_TRUE(writer.AddPage(*page, 3));  // position 2 never arrives
  auto package = Finish();
  for (const char* slide : {"ppt/slides/slide1.xml", "ppt/slides/slide2.xml"}) {
    const std::string xml = package->Read(slide);
    // The shape tree is empty: the group properties are followed directly by the tree's end.
    EXPECT_NE(xml.find("</p:grpSpPr>\n\t\t</p:spTree>"), std::string::npos) << slide << xml;
  }
  const std::string rels = package->Read("ppt/slides/_rels/slide2.xml.rels");
  // The slide has only the layout relationship.
  EXPECT_EQ(Count(rels, "<Relationship "), 1u);
  // There are no images, so no media folder is made.
  EXPECT_FALSE(fs::exists(*package / "ppt/media"));
}

TEST_F(WriterFixture, NoPagesGiveAnEmptyPresentationThatStillOpens) {
  ASSERT_TRUE(Begin({}));
  auto package = Finish();
  const std::string presentation = package->Read("ppt/presentation.xml");
  EXPECT_NE(presentation.find("<p:sldIdLst>\n\t</p:sldIdLst>"), std::string::npos);
  // With no page to take a size from, the slide is 914400 EMU square, one inch each way.
  EXPECT_NE(presentation.find("<p:sldSz cx=\"914400\" cy=\"914400\"/>"), std::string::npos);
  const std::string rels = package->Read("ppt/_rels/presentation.xml.rels");
  // Six relationships remain with no slides, and none of them has the id rId2.
  EXPECT_EQ(Count(rels, "<Relationship "), 6u);
  EXPECT_EQ(rels.find("rId2"), std::string::npos);
  // No slide content type is listed.
  EXPECT_EQ(package->Read("[Content_Types].xml").find("slide+xml"), std::string::npos);
}

TEST_F(WriterFixture, AMissingTemplateFailsTheStart) {
  // The template folders exist but are empty, so no template can be found in this data folder.
  fs::create_directories(dir / "data" / "res" / "templates" / "PptxRes" / "ppt");
  EXPECT_FALSE(Begin({1}, dir / "data"));
  EXPECT_NE(pipeline::ReasonSentence(writer.FailureReason()).find(u"template"),
            std::u16string::npos);
}

TEST_F(WriterFixture, PagesOutOfOrderAreRefused) {
  ASSERT_TRUE(Begin({1, 2}));
  auto page = MakePage(300, 400);
  // Position 0 comes before the first page, and 3 is past the two selected pages.
  EXPECT_FALSE(writer.AddPage(*page, 0));
  EXPECT_FALSE(writer.AddPage(*page, 3));
  EXPECT_TRUE(writer.AddPage(*page, 1));
  // A position that was already written is refused too, and each refusal leaves a reason.
  EXPECT_FALSE(writer.AddPage(*page, 1));
  EXPECT_FALSE(writer.FailureReason().empty());
}

TEST_F(WriterFixture, ATakenOutputNameIsLeftAloneAndTheNextNumberedNameIsWritten) {
  ASSERT_TRUE(Begin({1}));
  // Both out.pptx and out(1).pptx are taken, one by a folder, so the writer must write out(2).pptx
  // and leave both untouched.
  fs::create_directory(dir / "out.pptx");  // a folder holds the name
  test::WriteBytes(dir / "out.pptx" / "keep.txt", "kept");
  test::WriteBytes(dir / "out(1).pptx", "an earlier presentation");
  auto page = MakePage(300, 400);
  ASSERT_TRUE(writer.AddPage(*page, 1));
  ASSERT_TRUE(writer.EndDocument())
      << test::docx::Utf8(pipeline::ReasonSentence(writer.FailureReason()));
  EXPECT_EQ(test::ReadBytes(dir / "out.pptx" / "keep.txt"), "kept");
  EXPECT_EQ(test::ReadBytes(dir / "out(1).pptx"), "an earlier presentation");
  test::docx::UnpackedPackage package(dir / "out(2).pptx");
  EXPECT_TRUE(package.ok());
  EXPECT_EQ(PackageProblems(package / ""), std::vector<std::string>{});
  // Nothing is left in the scratch folder after a successful end.
  EXPECT_TRUE(fs::is_empty(dir / "tmp"));
}

TEST_F(WriterFixture, AnOutputThatCannotBeWrittenIsReportedAndNothingIsLeftBehind) {
  // The output's folder does not exist, yet Begin still succeeds; the failure shows only at
  // EndDocument.
  output = dir / "missing" / "out.pptx";
  ASSERT_TRUE(Begin({1}));
  auto page = MakePage(300, 400);
  ASSERT_TRUE(writer.AddPage(*page, 1));
  EXPECT_FALSE(writer.EndDocument());
  EXPECT_NE(pipeline::ReasonSentence(writer.FailureReason()).find(u"The folder does not exist"),
            std::u16string::npos);
  // The folder that is missing is named, not the output meant for it.
  EXPECT_NE(pipeline::ReasonSentence(writer.FailureReason()).find(u"missing."),
            std::u16string::npos);
  // The writer does not create the missing folder.
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_TRUE(fs::is_empty(dir / "tmp"));
}

}  // namespace
}  // namespace rezirezu::pptx
