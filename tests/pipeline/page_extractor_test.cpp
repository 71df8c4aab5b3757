// Opening, probing and closing PDFs; page sizes; the pages an extractor
// keeps.
#include "pipeline/page_extractor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>

#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "model/marked_area.h"

using namespace rezirezu::pipeline;

namespace rezirezu::test {
namespace {

namespace fs = std::filesystem;

// Builds the suite's PDFs once into one shared temporary directory, and each test reads them back
// by name through Path. Tests that need their own files make a TempDir of their own instead.
class PageExtractorTest : public ::testing::Test {
 protected:
  // The same two-page builder is saved six times, once plain and once for each way of locking it,
  // so every file holds the same pages and differs only in its encryption and passwords.
  static void SetUpTestSuite() {
    dir_ = new TempDir();
    PdfBuilder builder;
    builder.AddPage(300, 200).Text(20, 150, "Helvetica", 12, "one");
    // Box gives the corners, so this page is 300 - 100 = 200 points wide and 400 - 100 = 300
    // points tall, as the page-size and kept-page tests expect.
    builder.AddPage(Box{100, 100, 300, 400}).Text(120, 150, "Helvetica", 12, "two");
    builder.Save(Path("plain.pdf"));
    builder.Save(Path("rc4-user.pdf"), {.method = EncryptionMethod::kRc4_128,
                                        .user_password = "user",
                                        .owner_password = "owner"});
    builder.Save(Path("aes-user.pdf"), {.method = EncryptionMethod::kAes256,
                                        .user_password = "user",
                                        .owner_password = "owner"});
    // The literal carries the UTF-8 bytes of the password. The case table expects the single-byte
    // Latin-1 spelling of the same word to be refused.
    builder.Save(Path("aes-strasse.pdf"),
                 {.method = EncryptionMethod::kAes256, .user_password = "Straße"});
    builder.Save(Path("rc4-strasse.pdf"),
                 {.method = EncryptionMethod::kRc4_128, .user_password = "Straße"});
    // Only an owner password is set, so the case table expects an open with no password at all to
    // succeed with both pages.
    builder.Save(Path("owner-only.pdf"),
                 {.method = EncryptionMethod::kAes256, .owner_password = "owner"});
  }
  // Resetting dir_ to null after the delete keeps Path from reaching a deleted directory object
  // once the suite is over.
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // Dereferences dir_, so it may only be called between SetUpTestSuite and TearDownTestSuite.
  static fs::path Path(const char* name) { return *dir_ / name; }

  static TempDir* dir_;
};
TempDir* PageExtractorTest::dir_ = nullptr;

// Each case is checked three ways that must agree: Open's result, GetPdfPageCount with the same
// two passwords, and IsOpen, which must be true exactly when that result is not negative.
TEST_F(PageExtractorTest, OpenResultsAndTheProbeAgree) {
  struct Case {
    fs::path file;
    std::string first;
    std::string second;
    int32_t result;
  };
  // The password rules these cases pin down are: the first password is used whenever it is not
  // empty, the second only when the first is empty, a wrong first one is refused even when the
  // second is right, and a password given for an unlocked file is ignored.
  const Case cases[] = {
      {Path("plain.pdf"), "", "", 2},
      {Path("plain.pdf"), "wrong", "", 2},  // offered only when asked for
      {Path("rc4-user.pdf"), "user", "", 2},
      {Path("rc4-user.pdf"), "owner", "", 2},
      {Path("aes-user.pdf"), "user", "", 2},
      {Path("aes-user.pdf"), "", "owner", 2},  // the second when the first is empty
      {Path("aes-user.pdf"), "wrong", "user", PDF_OPEN_NEED_PASSWORD},  // first non-empty only
      {Path("aes-user.pdf"), "", "", PDF_OPEN_NEED_PASSWORD},
      {Path("aes-strasse.pdf"), "Straße", "", 2},
      {Path("rc4-strasse.pdf"), "Straße", "", 2},
      {Path("aes-strasse.pdf"), "Stra\xdf" "e", "", PDF_OPEN_NEED_PASSWORD},  // Latin-1 is not it
      {Path("owner-only.pdf"), "", "", 2},
      {Path("missing.pdf"), "", "", PDF_OPEN_FILE_ERROR},
      {DataDir() / "empty.pdf", "", "", PDF_OPEN_DAMAGED},
      {DataDir() / "not_a_pdf.pdf", "", "", PDF_OPEN_DAMAGED},
      // Read, a pipe or a device would block or never end.
      {DataDir(), "", "", PDF_OPEN_NOT_A_FILE},
      {"/dev/zero", "", "", PDF_OPEN_NOT_A_FILE},
      {Path("fifo.pdf"), "", "", PDF_OPEN_NOT_A_FILE},
  };
  // mkfifo fails when the path already exists, so the FIFO is made only when it is absent, which
  // lets the test run again against the same suite directory.
  if (!fs::exists(Path("fifo.pdf"))) {
    ASSERT_EQ(::mkfifo(Path("fifo.pdf").c_str(), 0600), 0);
  }
  for (const Case& c : cases) {
    CPageExtractor extractor;
    EXPECT_EQ(extractor.Open(c.file, c.first, c.second), c.result)
        << c.file.filename() << " '" << c.first << "' '" << c.second << "'";
    EXPECT_EQ(GetPdfPageCount(c.file, c.first, c.second), c.result) << c.file.filename();
    EXPECT_EQ(extractor.IsOpen(), c.result >= 0);
  }
}

// The widths and heights start at -1, so the non-negative checks show that GetPageSize writes a
// value for page 0, for pages past the end and when the open was refused.
TEST_F(PageExtractorTest, DamagedFilesNeverCrashAnOpen) {
  // A cut-off file may be repaired or refused; either way it is an answer.
  const fs::path truncated = DataDir() / "truncated.pdf";
  CPageExtractor extractor;
  const int32_t result = extractor.Open(truncated, "", "");
  EXPECT_TRUE(result >= 0 || result == PDF_OPEN_DAMAGED) << result;
  // The page count must give the same answer as Open, whether that is a page count or
  // PDF_OPEN_DAMAGED.
  EXPECT_EQ(GetPdfPageCount(truncated, "", ""), result);
  for (int page = 0; page <= 3; ++page) {
    float width = -1, height = -1;
    extractor.GetPageSize(&width, &height, page);
    EXPECT_GE(width, 0);
    EXPECT_GE(height, 0);
  }
}

// /Kids lists two pages while /Count claims 2000000000. Both Open and GetPdfPageCount must report
// the two pages that can be reached.
TEST_F(PageExtractorTest, PageCountIsWhatTheDocumentCanDeliver) {
  // Two pages under a page tree that claims two billion; no cross-reference
  // table, so the library rebuilds it.
  TempDir dir;
  std::ofstream(dir / "lying.pdf")
      << "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
         "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2000000000 >> endobj\n"
         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] >> endobj\n"
         "4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] >> endobj\n"
         "trailer << /Root 1 0 R >>\n%%EOF\n";
  CPageExtractor extractor;
  EXPECT_EQ(extractor.Open(dir / "lying.pdf", "", ""), 2);
  EXPECT_EQ(GetPdfPageCount(dir / "lying.pdf", "", ""), 2);
}

// Sizes are in points, taken from each page's box. Page 0 and page 3, which lie outside the
// two-page file, read as 0 by 0.
TEST_F(PageExtractorTest, PageSizeInPointsAndZeroForAPageThatCannotBeLoaded) {
  CPageExtractor extractor;
  ASSERT_EQ(extractor.Open(Path("plain.pdf"), "", ""), 2);
  struct Case {
    int page;
    float width;
    float height;
  };
  const Case cases[] = {{1, 300, 200}, {2, 200, 300}, {0, 0, 0}, {3, 0, 0}};
  for (const Case& c : cases) {
    float width = -1, height = -1;
    extractor.GetPageSize(&width, &height, c.page);
    EXPECT_EQ(width, c.width) << c.page;
    EXPECT_EQ(height, c.height) << c.page;
  }
  // After Close, even page 1, which had a size before, reads as zero width.
  extractor.Close();
  float width = -1, height = -1;
  extractor.GetPageSize(&width, &height, 1);
  EXPECT_EQ(width, 0);
}

// TemporaryFiles hands out the list itself, so a path pushed here is deleted by Close. A file with
// the same extension that is not on the list stays, and the list is left empty afterwards.
TEST_F(PageExtractorTest, CloseDeletesOnlyTheTemporaryFilesMadeSinceOpen) {
  TempDir files;
  std::ofstream(files / "mine.jpg") << "x";
  std::ofstream(files / "other.jpg") << "x";
  CPageExtractor extractor;
  ASSERT_EQ(extractor.Open(Path("plain.pdf"), "", ""), 2);
  extractor.TemporaryFiles().push_back(files / "mine.jpg");
  extractor.Close();
  EXPECT_FALSE(fs::exists(files / "mine.jpg"));
  EXPECT_TRUE(fs::exists(files / "other.jpg"));
  EXPECT_TRUE(extractor.TemporaryFiles().empty());
  // With the list already empty and nothing open, a second Close must not fail.
  extractor.Close();  // closing twice is harmless
}

// Open is called again with a page still current. The successful reopen leaves no current page,
// and a refused third open reports PDF_OPEN_NEED_PASSWORD.
TEST_F(PageExtractorTest, OpeningAgainReleasesTheEarlierDocument) {
  CPageExtractor extractor;
  ASSERT_EQ(extractor.Open(Path("plain.pdf"), "", ""), 2);
  ASSERT_NE(extractor.ProcessPage(1, true, false, false), nullptr);
  // No Close in between: the earlier document and its page must not leak
  // (the sanitizer build checks).
  EXPECT_EQ(extractor.Open(Path("aes-user.pdf"), "user", ""), 2);
  EXPECT_EQ(extractor.CurrentPage(), nullptr);
  EXPECT_EQ(extractor.Open(Path("aes-user.pdf"), "", ""), PDF_OPEN_NEED_PASSWORD);
}

// The unused extractor calls PrepareContext twice and is then destroyed. The leak checks in the
// sanitizer build cover both calls.
TEST_F(PageExtractorTest, APreparedContextServesOneOpenAndIsNeverLeaked) {
  {
    CPageExtractor unused;  // prepared and never opened (the sanitizer build checks)
    unused.PrepareContext();
    unused.PrepareContext();
  }
  CPageExtractor extractor;
  extractor.PrepareContext();
  // A refused open and a damaged file leave nothing open, whatever context
  // they took; the next opens make their own.
  EXPECT_EQ(extractor.Open(Path("aes-user.pdf"), "", ""), PDF_OPEN_NEED_PASSWORD);
  EXPECT_FALSE(extractor.IsOpen());
  ASSERT_EQ(extractor.Open(Path("plain.pdf"), "", ""), 2);
  ASSERT_NE(extractor.ProcessPage(2, true, false, false), nullptr);
  extractor.Close();
  // A context prepared after Close is used by the next open, here a locked file opened with its
  // user password, and pages still process from it.
  extractor.PrepareContext();
  ASSERT_EQ(extractor.Open(Path("aes-user.pdf"), "user", ""), 2);
  EXPECT_NE(extractor.ProcessPage(1, true, false, false), nullptr);
}

// With free_previous_page off, processing page 2 moves page 1 into KeptPages, which holds the very
// object ProcessPage returned. With it on, processing page 1 again frees page 2 instead, so the
// kept count stays at 1.
TEST_F(PageExtractorTest, ProcessedPagesAreFreedOrKeptByTheSwitch) {
  CPageExtractor extractor;
  extractor.settings.output_format = pipeline::FORMAT_XLSX;
  ASSERT_EQ(extractor.Open(Path("plain.pdf"), "", ""), 2);

  extractor.settings.free_previous_page = false;
  nsPDFData::CTextPage* first = extractor.ProcessPage(1, true, false, false);
  nsPDFData::CTextPage* second = extractor.ProcessPage(2, true, false, false);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->width, 200);
  EXPECT_EQ(second->height, 300);
  ASSERT_EQ(extractor.KeptPages().size(), 1u);
  EXPECT_EQ(extractor.KeptPages().front().get(), first);

  extractor.settings.free_previous_page = true;
  ASSERT_NE(extractor.ProcessPage(1, true, false, false), nullptr);
  EXPECT_EQ(extractor.KeptPages().size(), 1u);

  // A page that cannot be loaded gives none, and the current page is gone.
  EXPECT_EQ(extractor.ProcessPage(5, true, false, false), nullptr);
  EXPECT_EQ(extractor.CurrentPage(), nullptr);
  extractor.Close();
  // Close empties KeptPages as well.
  EXPECT_TRUE(extractor.KeptPages().empty());
}

// Pages of the same drawing: the second fills in the memory the first left
// (its path objects, their segments, the capture's record lists and the
// display list's room), so a document of like pages makes nothing new after
// its first; Close gives it all back.
TEST_F(PageExtractorTest, APageOfDrawingsReusesTheMemoryOfThePageBefore) {
  // Two pages of twelve 10-point squares each. The second page's row sits 40 points higher, so
  // each page draws different coordinates with the same number of paths.
  PdfBuilder builder;
  for (int page = 0; page < 2; ++page) {
    PdfPage& p = builder.AddPage(400, 300);
    for (int i = 0; i < 12; ++i) {
      p.Rect(20 + i * 30, 100 + page * 40, 10, 10, {.fill = Rgb{0.2, 0.4, 0.6}, .stroke = {}});
    }
  }
  builder.Save(Path("squares.pdf"));

  // Runs once with pages freed (docx) and once with pages kept for a sheet (xlsx). Both must show
  // the same reuse.
  for (const bool kept_pages : {false, true}) {
    SCOPED_TRACE(kept_pages ? "pages kept for a sheet" : "pages freed");
    CPageExtractor extractor;
    extractor.settings.output_format = kept_pages ? pipeline::FORMAT_XLSX : pipeline::FORMAT_DOCX;
    extractor.settings.free_previous_page = !kept_pages;
    ASSERT_EQ(extractor.Open(Path("squares.pdf"), "", ""), 2);
    // This reference is still read after Close, when every count of kept items must have fallen to
    // zero.
    const pdf::PathObjectKeeper& keeper = extractor.PathObjects();

    nsPDFData::CTextPage* first = extractor.ProcessPage(1, true, false, false);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->path_objects.size(), 12u);
    // The addresses of the first page's path objects and of their segments are recorded so they
    // can be compared with those of the second page.
    std::set<const void*> first_memory;
    for (const auto& path : first->path_objects) {
      first_memory.insert(path.get());
      for (const auto& segment : path->segments) first_memory.insert(segment.get());
    }
    // The display list is taken out only to read its buffer address, capacity and number of path
    // blocks. It is then handed back before the second page is processed.
    std::unique_ptr<pdf::DisplayList> list = extractor.TakePageList();
    const void* list_memory = list->commands().data();
    const size_t list_room = list->Capacity();
    const size_t path_blocks = list->PathBlocks();
    EXPECT_GT(list_room, 0u);
    EXPECT_EQ(path_blocks, 1u);
    extractor.GiveBackPageList(std::move(list));
    const size_t made_objects = keeper.MadeObjects();
    const size_t made_segments = keeper.MadeSegments();
    const size_t record_lists = keeper.KeptSegmentLists();
    // One kept segment list for each of the twelve paths.
    EXPECT_EQ(record_lists, 12u);

    nsPDFData::CTextPage* second = extractor.ProcessPage(2, true, false, false);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->path_objects.size(), 12u);
    std::set<const void*> second_memory;
    for (const auto& path : second->path_objects) {
      second_memory.insert(path.get());
      for (const auto& segment : path->segments) second_memory.insert(segment.get());
    }
    // The second page must use the same set of object and segment addresses as the first. The
    // unchanged Made counters show that nothing new was allocated.
    EXPECT_EQ(second_memory, first_memory);
    EXPECT_EQ(keeper.MadeObjects(), made_objects);
    EXPECT_EQ(keeper.MadeSegments(), made_segments);
    EXPECT_EQ(keeper.KeptSegmentLists(), record_lists);
    list = extractor.TakePageList();
    EXPECT_EQ(list->commands().data(), list_memory);
    EXPECT_EQ(list->Capacity(), list_room);
    EXPECT_EQ(list->PathBlocks(), path_blocks);
    // The list taken after the second page must have no commands, yet keep the first page's
    // buffer, capacity and single path block.
    EXPECT_TRUE(list->empty());
    extractor.GiveBackPageList(std::move(list));

    extractor.Close();
    EXPECT_EQ(keeper.KeptObjects(), 0u);
    EXPECT_EQ(keeper.KeptSegments(), 0u);
    EXPECT_EQ(keeper.KeptSegmentLists(), 0u);
  }
}

// RenderPage returns null when nothing is open and for a page past the end. The pixel size is
// points times dpi over 72: 300 × 144 / 72 = 600 and 200 × 144 / 72 = 400.
TEST_F(PageExtractorTest, PreviewBitmapsNeedAnOpenDocumentAndAPageOfIt) {
  CPageExtractor extractor;
  EXPECT_EQ(extractor.RenderPage(1, 72), nullptr);  // nothing open
  ASSERT_EQ(extractor.Open(Path("plain.pdf"), "", ""), 2);
  const auto bitmap = extractor.RenderPage(1, 144);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->pixel_width, 600);  // 300 x 200 points at twice 72 dpi
  EXPECT_EQ(bitmap->pixel_height, 400);
  EXPECT_EQ(extractor.RenderPage(3, 72), nullptr);  // past the last page
}

// CaptureAndDetectTables returns the page as a unique_ptr owned by the caller, and leaves the
// extractor with no current page. CapturePage returns null for a page past the end.
TEST_F(PageExtractorTest, PreviewCapturesBelongToTheCaller) {
  CPageExtractor extractor;
  ASSERT_EQ(extractor.Open(Path("plain.pdf"), "", ""), 2);
  std::vector<std::unique_ptr<nsPDFData::CMarkedArea>> areas;
  std::unique_ptr<nsPDFData::CTextPage> page = extractor.CaptureAndDetectTables(2, areas);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->page_number, 2);
  EXPECT_EQ(page->width, 200);
  EXPECT_EQ(extractor.CurrentPage(), nullptr);
  EXPECT_EQ(extractor.CapturePage(3), nullptr);

  // An extractor made for preview has no font mapper, and it captures nothing until a document is
  // opened.
  auto preview = CPageExtractor::ConstructForPreview();
  EXPECT_EQ(preview->FontMapper(), nullptr);
  EXPECT_EQ(preview->CapturePage(1), nullptr);  // not open
}

}  // namespace
}  // namespace rezirezu::test
