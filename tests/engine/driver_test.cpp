// The per-file driver, through the real engine with fake writers.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/file_driver.h"
#include "engine_fakes.h"
#include "fixtures/test_paths.h"
#include "model/logic_table.h"
#include "model/marked_area.h"

namespace rezirezu::test {
namespace {

namespace fs = std::filesystem;
using namespace rezirezu::engine;
using Calls = std::vector<std::string>;

// Keeps only the progress fractions, in the order they were reported.
std::vector<float> Fractions(const std::vector<ConvertNotifyInfo>& reports) {
  std::vector<float> fractions;
  for (const auto& report : reports) {
    if (report.kind == NOTIFY_PROGRESS) fractions.push_back(report.fraction);
  }
  return fractions;
}

ConvertNotifyKind FinalKind(const std::vector<ConvertNotifyInfo>& reports) {
  // An empty report list yields NOTIFY_PROGRESS, which no test expects as the final kind, so
  // getting no reports fails the comparison.
  return reports.empty() ? NOTIFY_PROGRESS : reports.back().kind;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class DriverTest : public ::testing::Test {
 protected:
  TempDir dir;
  EngineFixture fixture;
  // The members are initialised in declaration order, so dir exists before the three-page PDF is
  // written into it.
  fs::path three_pages = MakeTextPdf(dir / "three.pdf", 3);
};

TEST_F(DriverTest, ThreePageJobReportsTwicePerPageThenDone) {
  ASSERT_TRUE(fixture.started);
  const auto reports = fixture.Convert(MakeJob(three_pages, dir / "out.docx", FORMAT_DOCX, {1, 2, 3}, 7));
  // Three pages reported twice each give six progress steps of 1/6; with the done report that
  // makes the seven counted below. The job's list number, 7, is carried on every report.
  EXPECT_EQ(Fractions(reports), (std::vector<float>{1 / 6.0f, 2 / 6.0f, 3 / 6.0f, 4 / 6.0f,
                                                     5 / 6.0f, 1.0f}));
  ASSERT_EQ(reports.size(), 7u);
  EXPECT_EQ(reports.back().kind, NOTIFY_DONE);
  EXPECT_TRUE(reports.back().reason.empty());
  for (const auto& report : reports) {
    EXPECT_EQ(report.list_number, 7);
    EXPECT_EQ(report.source_path, three_pages);
  }
  EXPECT_EQ(fixture.writers.log.Take(),
            (Calls{"docx begin 3", "docx page 1", "docx page 2", "docx page 3", "docx end"}));
}

TEST_F(DriverTest, PagesGoToTheWriterInJobOrderWithTheirPositions) {
  std::vector<float> heights;
  // The writer's page number is the position within the job, not the PDF page number: pages {3, 1}
  // arrive as page 1 and page 2.
  fixture.writers[WriterSlot::kDocx].on_page = [&](nsPDFData::CTextPage& page, int) {
    heights.push_back(page.height);
  };
  fixture.Convert(MakeJob(three_pages, dir / "out.docx", FORMAT_DOCX, {3, 1}));
  EXPECT_EQ(fixture.writers.log.Take(),
            (Calls{"docx begin 2", "docx page 1", "docx page 2", "docx end"}));
  EXPECT_EQ(heights, (std::vector<float>{200, 200}));
}

TEST_F(DriverTest, WriterChosenByFormatOcrAndMethod) {
  struct Case {
    OutputFormat format;
    bool ocr;
    TableDetectMethod method;
    const char* writer;
  };
  // OCR switches the document writers to their OCR variants, DOC goes to the RTF writer, JPEG
  // ignores OCR, and XLSX or CSV go to the border or data sheet writer according to the table
  // method.
  const Case cases[] = {
      {FORMAT_DOCX, false, TABLE_DETECT_DATA, "docx"},
      {FORMAT_DOCX, true, TABLE_DETECT_DATA, "docx-ocr"},
      {FORMAT_JPEG, false, TABLE_DETECT_DATA, "page-images"},
      {FORMAT_JPEG, true, TABLE_DETECT_DATA, "page-images"},
      {FORMAT_PPTX, false, TABLE_DETECT_DATA, "pptx"},
      {FORMAT_XLSX, false, TABLE_DETECT_BORDERS, "border-sheet"},
      {FORMAT_CSV, false, TABLE_DETECT_DATA, "data-sheet"},
      {FORMAT_EPUB, false, TABLE_DETECT_DATA, "epub"},
      {FORMAT_RTF, false, TABLE_DETECT_DATA, "rtf"},
      {FORMAT_DOC, true, TABLE_DETECT_DATA, "rtf-ocr"},
  };
  int index = 0;
  for (const Case& c : cases) {
    const fs::path output = dir / ("out" + std::to_string(++index));
    CConvertJob job = MakeJob(three_pages, output, c.format, {1});
    job.ocr = c.ocr;
    job.table_detect_method = c.method;
    // Folder outputs need their folder to exist before the job runs.
    if (IsFolderOutput(c.format)) fs::create_directories(output);
    EXPECT_EQ(FinalKind(fixture.Convert(job)), NOTIFY_DONE) << c.writer;
    const std::string w = c.writer;
    EXPECT_EQ(fixture.writers.log.Take(), (Calls{w + " begin 1", w + " page 1", w + " end"}))
        << c.writer;
  }
}

TEST_F(DriverTest, UnopenableFileFailsWithoutAnyWriterCall) {
  PdfBuilder locked;
  locked.AddPage(100, 100);
  // The four files cannot be opened: one is missing, one empty, one not a PDF and one encrypted.
  // Each gives a single failed report with a reason, no writer call and no output file.
  locked.Save(dir / "locked.pdf", {.method = EncryptionMethod::kAes256, .user_password = "u"});
  const fs::path files[] = {dir / "missing.pdf", DataDir() / "empty.pdf",
                            DataDir() / "not_a_pdf.pdf", dir / "locked.pdf"};
  for (const fs::path& file : files) {
    const auto reports = fixture.Convert(MakeJob(file, dir / "out.docx", FORMAT_DOCX, {1}));
    ASSERT_EQ(reports.size(), 1u) << file;
    EXPECT_EQ(reports[0].kind, NOTIFY_FAILED) << file;
    EXPECT_FALSE(reports[0].reason.empty()) << file;
    EXPECT_TRUE(fixture.writers.log.Take().empty()) << file;
    EXPECT_FALSE(fs::exists(dir / "out.docx"));
  }
  // A file that failed to open is not listed as a file without text.
  EXPECT_TRUE(fixture.engine.FilesWithoutText().empty());
}

TEST_F(DriverTest, OcrLanguageThatCannotBeLoadedFailsBeforeAnyWriterCall) {
  CConvertJob job = MakeJob(three_pages, dir / "out.docx", FORMAT_DOCX, {1});
  job.ocr = true;
  job.ocr_language = "xx";  // no such language data
  const auto reports = fixture.Convert(job);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].kind, NOTIFY_FAILED);
  EXPECT_NE(reports[0].reason.find(u"xx"), std::u16string::npos);
  EXPECT_TRUE(fixture.writers.log.Take().empty());
}

TEST_F(DriverTest, FormatWithoutWriterFails) {
  // The observer is declared before the engine, so it is destroyed after it and is never left
  // behind while the engine still reports.
  RecordingObserver observer;  // outlives the engine, which reports to it
  CConvertEngine engine{WriterSet{}};
  ASSERT_TRUE(engine.Init(&observer, nullptr, SourceDir()));
  engine.BeginBatch();
  engine.SubmitJobs({MakeJob(three_pages, dir / "out.docx", FORMAT_DOCX, {1})});
  ASSERT_TRUE(observer.WaitForFinals(1));
  const auto reports = observer.Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].kind, NOTIFY_FAILED);
  EXPECT_FALSE(reports[0].reason.empty());
}

TEST_F(DriverTest, WriterFailureIsReportedAsFailedWithItsReason) {
  struct Case {
    bool FakeWriter::*flag;
    Calls calls;
  };
  // Each case sets one failure flag through a member pointer. The writer is then abandoned after
  // the call that failed; a failing end is still followed by abandon. The writer's reason reaches
  // the final report unchanged.
  const Case cases[] = {
      {&FakeWriter::fail_begin, {"docx begin 2", "docx abandon"}},
      {&FakeWriter::fail_page, {"docx begin 2", "docx page 1", "docx abandon"}},
      {&FakeWriter::fail_end,
       {"docx begin 2", "docx page 1", "docx page 2", "docx end", "docx abandon"}},
  };
  FakeWriter& writer = fixture.writers[WriterSlot::kDocx];
  writer.reason = u"The template folder is missing.";
  for (const Case& c : cases) {
    // The same fake writer serves every case, so the flags from the previous case are cleared
    // first.
    writer.fail_begin = writer.fail_page = writer.fail_end = false;
    writer.*c.flag = true;
    const auto reports = fixture.Convert(MakeJob(three_pages, dir / "out.docx", FORMAT_DOCX, {1, 2}));
    EXPECT_EQ(FinalKind(reports), NOTIFY_FAILED);
    EXPECT_EQ(reports.back().reason, u"The template folder is missing.");
    EXPECT_EQ(fixture.writers.log.Take(), c.calls);
  }
}

TEST_F(DriverTest, NoPageToConvertFailsWithItsReasonBeforeAnyWriterCall) {
  struct Case {
    std::vector<int32_t> pages;
    std::u16string reason;
  };
  // An empty selection and a selection whose pages all lie beyond the file's three pages each fail
  // with their own reason, before the writer is begun.
  const Case cases[] = {
      {{}, u"No page is selected."},
      {{4, 9}, u"None of the selected pages exists; the file has 3 pages."},
  };
  for (const Case& c : cases) {
    const auto reports = fixture.Convert(MakeJob(three_pages, dir / "out.docx", FORMAT_DOCX, c.pages));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, NOTIFY_FAILED);
    EXPECT_EQ(reports[0].reason, c.reason);
    EXPECT_TRUE(fixture.writers.log.Take().empty());
    EXPECT_FALSE(fs::exists(dir / "out.docx"));
  }
}

TEST_F(DriverTest, OnlyFilesWhosePagesHoldNoTextGoOnTheList) {
  PdfBuilder builder;
  // The only page holds a rectangle and no text.
  builder.AddPage(200, 200).Rect(20, 20, 100, 50);
  builder.Save(dir / "paths.pdf");
  fs::create_directories(dir / "images");
  CConvertJob ocr_job = MakeJob(dir / "paths.pdf", dir / "out.docx", FORMAT_DOCX, {1});
  ocr_job.ocr = true;

  // Neither the JPEG job nor the OCR job lists the file. The same file converted to DOCX without
  // OCR does get listed, and the PDF with text does not.
  fixture.Convert(MakeJob(dir / "paths.pdf", dir / "images", FORMAT_JPEG, {1}));
  fixture.Convert(ocr_job, false);
  EXPECT_TRUE(fixture.engine.FilesWithoutText().empty());
  fixture.Convert(MakeJob(dir / "paths.pdf", dir / "out.docx", FORMAT_DOCX, {1}), false);
  fixture.Convert(MakeJob(three_pages, dir / "text.docx", FORMAT_DOCX, {1}), false);
  EXPECT_EQ(fixture.engine.FilesWithoutText(), std::vector<fs::path>{dir / "paths.pdf"});
}

TEST_F(DriverTest, PageThatCannotBeLoadedStillReportsButReachesNoWriter) {
  // Page 9 does not exist, yet it still reports two progress steps, so the two selected pages give
  // steps of 1/4. The writer is begun with 2 but receives only page 2, at position 1.
  const auto reports = fixture.Convert(MakeJob(three_pages, dir / "out.docx", FORMAT_DOCX, {9, 2}));
  EXPECT_EQ(Fractions(reports), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(FinalKind(reports), NOTIFY_DONE);
  EXPECT_EQ(fixture.writers.log.Take(), (Calls{"docx begin 2", "docx page 2", "docx end"}));
  // The done report names the page the output lacks.
  ASSERT_EQ(reports.back().pages_left_out.size(), 1u);
  EXPECT_EQ(reports.back().pages_left_out[0].page_number, 9);
  EXPECT_EQ(reports.back().pages_left_out[0].reason, u"Page 9 does not exist; the file has 3 pages.");
}

TEST_F(DriverTest, CancelEndsTheFileAtTheNextCheckpointWithoutFinish) {
  struct Case {
    const char* when;
    std::function<void(EngineFixture&)> arm;
    std::vector<float> fractions;
    Calls calls;
  };
  // The first case cancels at fraction 3/6, the first report for page 2, so page 1 was written,
  // page 2 never reaches the writer and abandon takes the place of end. The second case cancels
  // while page 3 is being written: every step is reported, and the writer is still abandoned
  // rather than ended.
  const Case cases[] = {
      {"after the second page's capture",
       [](EngineFixture& f) {
         f.observer.hook = [&f](const ConvertNotifyInfo& info) {
           if (info.kind == NOTIFY_PROGRESS && info.fraction == 3 / 6.0f) f.engine.RequestCancel();
         };
       },
       {1 / 6.0f, 2 / 6.0f, 3 / 6.0f},
       {"docx begin 3", "docx page 1", "docx abandon"}},
      {"while the last page is written",
       [](EngineFixture& f) {
         f.writers[WriterSlot::kDocx].on_page = [&f](nsPDFData::CTextPage&, int position) {
           if (position == 3) f.engine.RequestCancel();
         };
       },
       {1 / 6.0f, 2 / 6.0f, 3 / 6.0f, 4 / 6.0f, 5 / 6.0f, 1.0f},
       {"docx begin 3", "docx page 1", "docx page 2", "docx page 3", "docx abandon"}},
  };
  for (const Case& c : cases) {
    // Each case builds its own fixture, so the hooks one case installs do not reach the next.
    EngineFixture f;
    c.arm(f);
    const auto reports = f.Convert(MakeJob(three_pages, dir / "out.docx", FORMAT_DOCX, {1, 2, 3}));
    EXPECT_EQ(Fractions(reports), c.fractions) << c.when;
    // A cancelled file ends with the batch-end report, not a done or failed one, and is not
    // counted as a file without text.
    EXPECT_EQ(FinalKind(reports), NOTIFY_BATCH_END) << c.when;
    EXPECT_EQ(f.writers.log.Take(), c.calls) << c.when;
    EXPECT_TRUE(f.engine.FilesWithoutText().empty()) << c.when;
  }
}

TEST_F(DriverTest, CancelDuringFinishDeletesTheFinishedOutput) {
  struct Case {
    OutputFormat format;
    WriterSlot slot;
    const char* output;
  };
  const Case cases[] = {
      {FORMAT_DOCX, WriterSlot::kDocx, "out.docx"},
      {FORMAT_JPEG, WriterSlot::kPageImages, "pages"},
      {FORMAT_CSV, WriterSlot::kDataSheet, "tables"},
  };
  for (const Case& c : cases) {
    const fs::path output = dir / c.output;
    if (IsFolderOutput(c.format)) fs::create_directories(output);
    // A cancel requested inside the writer's end still deletes what it produced, whether a file or
    // a folder, and leaves the source PDF in place.
    fixture.writers[c.slot].on_end = [&] { fixture.engine.RequestCancel(); };
    const auto reports = fixture.Convert(MakeJob(three_pages, output, c.format, {1}));
    EXPECT_EQ(FinalKind(reports), NOTIFY_BATCH_END) << c.output;
    EXPECT_FALSE(fs::exists(output)) << c.output;
    EXPECT_TRUE(fs::exists(three_pages));
  }
}

TEST_F(DriverTest, PlainTextIsTheFileTheWriterSpooledMovedToTheOutput) {
  FakeWriter& writer = fixture.writers[WriterSlot::kText];
  writer.collected_text = u"Straße";
  EXPECT_EQ(FinalKind(fixture.Convert(MakeJob(three_pages, dir / "a.txt", FORMAT_TXT, {1}))),
            NOTIFY_DONE);
  // The spooled text is moved to the output as UTF-8 with a byte-order mark: EF BB BF, then
  // "Stra", then ß as C3 9F, then "e". The spool file is gone afterwards, and the log records no
  // end call for the text writer.
  EXPECT_EQ(ReadFile(dir / "a.txt"), "\xEF\xBB\xBF" "Stra\xC3\x9F" "e");
  EXPECT_FALSE(fs::exists(fixture.engine.TempFolder() / "text-collected.txt"));
  EXPECT_EQ(fixture.writers.log.Take(), (Calls{"text begin 1", "text page 1"}));

  // No text: nothing written, a failure that says why, and still a file
  // without text for the list after the batch.
  writer.collected_text.clear();
  const auto reports = fixture.Convert(MakeJob(three_pages, dir / "b.txt", FORMAT_TXT, {1}));
  EXPECT_EQ(FinalKind(reports), NOTIFY_FAILED);
  EXPECT_EQ(reports.back().reason, u"No text was found (turn on OCR for scanned pages).");
  EXPECT_FALSE(fs::exists(dir / "b.txt"));
  EXPECT_EQ(fixture.engine.FilesWithoutText(), std::vector<fs::path>{three_pages});
}

TEST_F(DriverTest, SlideLineHeightHoldsOnlyDuringAPowerPointJobEvenWhenCancelled) {
  auto height = [](FakeWriter& writer) {
    float width = 0, h = 0;
    // Measures "x" at size 10 in a family that does not exist, through the measuring function the
    // writer was given.
    writer.measure(u"x", u"No Such Family", 10, false, false, &width, &h);
    return h;
  };
  FakeWriter& pptx = fixture.writers[WriterSlot::kPptx];
  float during = 0;
  // During a PowerPoint job the height of a size-10 line reads 12. After that job has been
  // cancelled, a DOCX job reads 10 again.
  pptx.on_begin = [&](const WriterBeginInfo&) { during = height(pptx); };
  pptx.on_page = [&](nsPDFData::CTextPage&, int) { fixture.engine.RequestCancel(); };
  EXPECT_EQ(FinalKind(fixture.Convert(MakeJob(three_pages, dir / "a.pptx", FORMAT_PPTX, {1, 2}))),
            NOTIFY_BATCH_END);
  EXPECT_FLOAT_EQ(during, 12.0f);

  FakeWriter& docx = fixture.writers[WriterSlot::kDocx];
  float after = 0;
  docx.on_begin = [&](const WriterBeginInfo&) { after = height(docx); };
  fixture.Convert(MakeJob(three_pages, dir / "a.docx", FORMAT_DOCX, {1}));
  EXPECT_FLOAT_EQ(after, 10.0f);
}

// Finds a table in the element itself or anywhere under a line's children; words are not searched.
bool HoldsATable(const nsPDFData::CTextBase& element) {
  if (nsPDFData::AsTable(&element) != nullptr) return true;
  const auto* line = dynamic_cast<const nsPDFData::CTextLine*>(&element);
  if (line == nullptr) return false;
  for (const auto& child : line->children) {
    if (HoldsATable(*child)) return true;
  }
  return false;
}

// Page processing looks for tables only for writers that do not declare
// they find their own: the ruled grid reaches the document and border
// writers as a table and the data-structure writer as words.
TEST_F(DriverTest, AWriterThatFindsItsOwnTablesGetsPagesWithoutDetectedOnes) {
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(400, 300);
  DrawRuledThreeByThree(page, 40, 260);
  const fs::path grid = dir / "grid.pdf";
  builder.Save(grid);

  struct Case {
    OutputFormat format;
    TableDetectMethod method;
    WriterSlot slot;
    bool table;
  };
  // The DOCX writer and the border sheet writer get the ruled grid as a table. The data sheet
  // writer, for both CSV and XLSX, gets it without one.
  const Case cases[] = {
      {FORMAT_DOCX, TABLE_DETECT_DATA, WriterSlot::kDocx, true},
      {FORMAT_CSV, TABLE_DETECT_BORDERS, WriterSlot::kBorderSheet, true},
      {FORMAT_CSV, TABLE_DETECT_DATA, WriterSlot::kDataSheet, false},
      {FORMAT_XLSX, TABLE_DETECT_DATA, WriterSlot::kDataSheet, false},
  };
  int index = 0;
  for (const Case& c : cases) {
    bool table = false;
    int pages = 0;
    fixture.writers[c.slot].on_page = [&](nsPDFData::CTextPage& page, int) {
      ++pages;
      for (const auto& block : page.blocks) table = table || HoldsATable(*block);
    };
    const fs::path output = dir / ("out" + std::to_string(++index));
    if (IsFolderOutput(c.format)) fs::create_directories(output);
    CConvertJob job = MakeJob(grid, output, c.format, {1});
    job.table_detect_method = c.method;
    EXPECT_EQ(FinalKind(fixture.Convert(job)), NOTIFY_DONE) << index;
    EXPECT_EQ(pages, 1) << index;
    EXPECT_EQ(table, c.table) << index;
    // The page hook captures table and pages by reference, and they end with this iteration;
    // clearing the hook keeps a later job from calling into them.
    fixture.writers[c.slot].on_page = nullptr;
    // Throws away this case's log so it does not show up in the next case's calls.
    fixture.writers.log.Take();
  }
}

// A writer that declares wants_image_folder gets the book's pictures there;
// one that does not leaves page processing's own folder alone.
TEST_F(DriverTest, PicturesGoToTheFolderOfAWriterThatWantsThem) {
  PdfBuilder builder;
  builder.AddPage(300, 200)
      .Text(20, 180, "Helvetica", 12, "A picture")
      .Image(20, 20, 120, 120, TestImage::Checker(16, 16, Rgb{0, 0, 1}, Rgb{1, 1, 0}));
  builder.Save(dir / "picture.pdf");
  const fs::path images = dir / "images";
  fs::create_directories(images);
  fixture.writers[WriterSlot::kEpub].image_folder = images;
  // Both fake writers are given the same folder. Only the EPUB job fills it; the DOCX job must
  // leave it empty.
  fixture.writers[WriterSlot::kDocx].image_folder = images;

  fixture.Convert(MakeJob(dir / "picture.pdf", dir / "a.docx", FORMAT_DOCX, {1}));
  EXPECT_TRUE(fs::is_empty(images));
  const auto reports =
      fixture.Convert(MakeJob(dir / "picture.pdf", dir / "a.epub", FORMAT_EPUB, {1}));
  EXPECT_EQ(FinalKind(reports), NOTIFY_DONE);
  EXPECT_FALSE(fs::is_empty(images));
}

// Areas of the entry being converted, as the main window keeps them.
class AreaSource : public IJobPageSource {
 public:
  // Every call is recorded as (page, list index), and all areas are returned whatever the page, so
  // any filtering by page is left to the engine.
  std::vector<nsPDFData::CMarkedArea*> GetPageAreas(int page, int list_index) override {
    asked.push_back({page, list_index});
    std::vector<nsPDFData::CMarkedArea*> result;
    for (auto& area : areas) result.push_back(area.get());
    return result;
  }
  // Every page reports a rotation of 90 and is marked for automatic detection.
  int GetPageRotation(int, int) override { return 90; }
  bool IsAutoDetectPage(int, int) override { return true; }

  std::vector<std::unique_ptr<nsPDFData::CMarkedArea>> areas;
  std::vector<std::pair<int, int>> asked;
};

TEST(DriverAreasTest, ImageAreasOfThePageReachThePageWithTheEntrysListIndex) {
  TempDir dir;
  const fs::path pdf = MakeTextPdf(dir / "two.pdf", 2);
  AreaSource source;
  for (int page : {1, 2}) {
    auto area = std::make_unique<nsPDFData::CMarkedArea>();
    area->page = page;
    area->kind = nsPDFData::AREA_KIND_IMAGE;
    source.areas.push_back(std::move(area));
  }
  EngineFixture fixture(&source);
  std::vector<std::vector<nsPDFData::CMarkedArea*>> seen;
  fixture.writers[WriterSlot::kDocx].on_page = [&](nsPDFData::CTextPage& page, int) {
    seen.push_back(page.image_areas);
  };
  fixture.Convert(MakeJob(pdf, dir / "out.docx", FORMAT_DOCX, {2, 1}, 4));
  // List number 4 is asked for as list index 3, in the job's page order (2, then 1). Each page
  // then receives only the area whose page matches it: page 2 gets areas[1] and page 1 gets
  // areas[0].
  EXPECT_EQ(source.asked, (std::vector<std::pair<int, int>>{{2, 3}, {1, 3}}));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::vector<nsPDFData::CMarkedArea*>{source.areas[1].get()});
  EXPECT_EQ(seen[1], std::vector<nsPDFData::CMarkedArea*>{source.areas[0].get()});
}

// --- PageHasNoText ---

std::unique_ptr<nsPDFData::CTextLine> Wrap(nsPDFData::TextItemKind kind,
                                           std::unique_ptr<nsPDFData::CTextBase> child) {
  auto line = std::make_unique<nsPDFData::CTextLine>(kind);
  if (child) line->children.push_back(std::move(child));
  return line;
}

// A table with a single cell; when filled, that cell's content is an empty column line.
std::unique_ptr<nsPDFData::CLogicTable> Table(bool filled) {
  auto table = std::make_unique<nsPDFData::CLogicTable>();
  table->cells.push_back(std::make_unique<nsPDFData::CLogicCell>());
  if (filled) table->cells[0]->content = std::make_unique<nsPDFData::CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
  return table;
}

TEST(PageHasNoTextTest, LooksThroughBlocksColumnsParagraphsAndTables) {
  using nsPDFData::TEXT_ITEM_BLOCK;
  using nsPDFData::TEXT_ITEM_COLUMN;
  using nsPDFData::TEXT_ITEM_LINE;
  using nsPDFData::TEXT_ITEM_PARAGRAPH;
  struct Case {
    const char* tree;
    std::unique_ptr<nsPDFData::CTextBase> item;  // the one item of the one column
    bool no_text;
  };
  // Lines count as text even when empty, while empty tables and blank paragraphs do not; the
  // answer is the same whether or not the item is wrapped in a paragraph.
  Case cases[] = {
      {"empty column", nullptr, true},
      {"line", std::make_unique<nsPDFData::CTextLine>(TEXT_ITEM_LINE), false},
      {"empty table", Table(false), true},
      {"filled table", Table(true), false},
      {"paragraph of an empty table", Wrap(TEXT_ITEM_PARAGRAPH, Table(false)), true},
      {"paragraph of a filled table", Wrap(TEXT_ITEM_PARAGRAPH, Table(true)), false},
      {"paragraph of a line",
       Wrap(TEXT_ITEM_PARAGRAPH, std::make_unique<nsPDFData::CTextLine>(TEXT_ITEM_LINE)), false},
      {"blank paragraph", Wrap(TEXT_ITEM_PARAGRAPH, nullptr), true},
  };
  for (Case& c : cases) {
    nsPDFData::ElementList blocks;
    // Every case becomes one block holding one column holding the item. The item is moved out of
    // the case, which is why the cases array is not const.
    blocks.push_back(Wrap(TEXT_ITEM_BLOCK, Wrap(TEXT_ITEM_COLUMN, std::move(c.item))));
    EXPECT_EQ(PageHasNoText(blocks), c.no_text) << c.tree;
  }
  // A page with no blocks at all counts as holding no text.
  EXPECT_TRUE(PageHasNoText({}));
}

}  // namespace
}  // namespace rezirezu::test
