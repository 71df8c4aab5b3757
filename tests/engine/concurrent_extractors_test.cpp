// Extractors on several threads: a conversion's, the preview's and a
// table-detection run's process and render pages at the same time, never
// wait for one another's page and get what each gets alone. The
// ThreadSanitizer run (scripts/test --tsan) runs these.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/utf.h"
#include "engine/convert_engine_fonts.h"
#include "engine/file_driver.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "fonts/text_measurer.h"
#include "model/logic_table.h"
#include "model/marked_area.h"
#include "model/text_page.h"
#include "model/text_word.h"
#include "pipeline/page_extractor.h"

namespace rezirezu::test {
namespace {

namespace fs = std::filesystem;
using namespace nsPDFData;
using pipeline::CPageExtractor;

// MakeBusyPdf builds this many pages, and Serial expects each owner's Open to return this count,
// which the tests take as the number of pages opened.
constexpr int kPages = 3;
constexpr float kPreviewDpi = 96;
// Both the user password of the encrypted cases and the password every owner passes to Open,
// including for the plain file.
constexpr char kPassword[] = "u";
// Far longer than any page takes, even under ThreadSanitizer: a wait that
// runs out means one thread was waiting for another's page.
constexpr auto kLongestWait = std::chrono::seconds(60);

// Pages with what every stage has work for: running text in two fonts, a
// ruled table with text in its cells, a colour picture, a 1-bit stencil
// and a link.
fs::path MakeBusyPdf(const fs::path& path, const Encryption& encryption = {}) {
  PdfBuilder builder;
  // The stencil is added as one stream and shared by the resources of every page, so all pages
  // draw the same image mask object.
  const std::string stencil = builder.AddStream(
      "<< /Type /XObject /Subtype /Image /Width 8 /Height 8 /ImageMask true"
      " /BitsPerComponent 1 /Filter /ASCIIHexDecode >>",
      "AA55AA55AA55AA55>");
  // Each page's heading and running text carry its number, so the descriptions of two pages never
  // match and a page handed to the wrong owner would show.
  for (int n = 1; n <= kPages; ++n) {
    PdfPage& page = builder.AddPage(595, 842);
    page.Text(72, 780, "Times-Bold", 16, "Report " + std::to_string(n));
    for (int line = 0; line < 4; ++line) {
      page.Text(72, 750 - 14 * line, "Helvetica", 11,
                "Line " + std::to_string(line + 1) + " of the running text on page " +
                    std::to_string(n) + ".");
    }
    DrawRuledThreeByThree(page, 72, 660);
    page.Image(72, 400, 160, 120,
               TestImage::Checker(32, 24, Rgb{0.9f, 0.2f, 0.1f}, Rgb{0.1f, 0.3f, 0.8f}));
    page.Resource("XObject", "Stencil", stencil);
    // The q/Q pair keeps the fill colour and matrix from leaking into later drawing; cm scales the
    // unit image to 60 by 60 at (300, 400), and the mask is painted in the fill colour set by rg.
    page.Raw("q 0 0.5 0 rg 60 0 0 60 300 400 cm /Stencil Do Q\n");
    page.Text(72, 360, "Helvetica", 11, "example.com");
    // The link rectangle covers the "example.com" text drawn at (72, 360), so a word in the page
    // description should carry the link target.
    page.Link({72, 356, 140, 372}, "https://example.com/");
  }
  // An empty Encryption, the default, saves the file unencrypted.
  builder.Save(path, encryption);
  return path;
}

// Two decimals hide tiny float noise, so equal layouts give equal strings; for example 12.004 and
// 11.996 both print as "12.00".
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string Box(const FloatRect& rect) {
  return Number(rect.x) + "," + Number(rect.y) + "," + Number(rect.width) + "," +
         Number(rect.height);
}

// Appends one element and, recursively, what it holds, in parentheses, so the nesting of the tree
// shows in the string. Words add their text, font, size, measured width and link target; tables
// add their rows by columns and each filled cell's content; lines add their words and then their
// children.
void DescribeElement(const CTextBase& element, std::string& out) {
  out += "(" + std::to_string(element.kind) + " " + Box(element.Rect());
  if (element.kind == TEXT_ITEM_WORD) {
    const auto& word = static_cast<const CTextWord&>(element);
    out += " '" + base::Utf16ToUtf8(word.text) + "' " + base::Utf16ToUtf8(word.font.family) + " " +
           Number(word.font.size) + " " + Number(word.measured_width) + " " +
           base::Utf16ToUtf8(word.link_target);
  }
  // The table and line checks are separate ifs, so an element that is a table has its cells
  // described before any lines inside it.
  if (const CLogicTable* table = AsTable(&element)) {
    out += " " + std::to_string(table->RowCount()) + "x" + std::to_string(table->ColumnCount());
    for (const auto& cell : table->cells) {
      if (cell->content) DescribeElement(*cell->content, out);
    }
  }
  if (const auto* line = dynamic_cast<const CTextLine*>(&element)) {
    for (const ElementPtr& word : line->words) DescribeElement(*word, out);
    for (const ElementPtr& child : line->children) DescribeElement(*child, out);
  }
  out += ")";
}

// A page as a writer would read it. Drawing-order ids are shown by rank:
// the counter is the process's, so their values depend on what else ran.
std::string DescribePage(const CTextPage& page) {
  // Blocks come first, then floating items, then images and paths merged into one drawing order.
  std::string out = Box(page.Rect());
  for (const ElementPtr& block : page.blocks) DescribeElement(*block, out);
  for (const auto& item : page.floating_items) DescribeElement(*item->element, out);
  std::vector<std::pair<int32_t, std::string>> drawn;
  for (const auto& image : page.images) {
    // The pixels are hashed rather than printed, so two renderings compare by content without
    // putting the bytes into the string.
    const std::string_view pixels(reinterpret_cast<const char*>(image->pixels.data()),
                                  image->pixels.size());
    drawn.push_back({image->path_id, " image " + Box(image->rect) + " " +
                                         std::to_string(std::hash<std::string_view>{}(pixels))});
  }
  for (const auto& path : page.path_objects) {
    drawn.push_back(
        {path->path_id, " path " + Box(path->bounds) + " " + std::to_string(path->decoration)});
  }
  // The stable sort orders images and paths by their drawing id, and keeps insertion order for
  // equal ids. Only the text is appended, so the process-wide id values never appear in the
  // result.
  std::stable_sort(drawn.begin(), drawn.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [id, text] : drawn) out += text;
  return out;
}

// A null bitmap reads "none". Otherwise the description gives the pixel size and a hash of the
// pixels, so a differing render shows as a differing string.
std::string DescribeBitmap(const CPageImage* bitmap) {
  if (bitmap == nullptr) return "none";
  const std::string_view pixels(reinterpret_cast<const char*>(bitmap->pixels.data()),
                                bitmap->pixels.size());
  return Number(bitmap->pixel_width) + "x" + Number(bitmap->pixel_height) + " " +
         std::to_string(std::hash<std::string_view>{}(pixels));
}

// One extractor per owner, set up as its owner sets it up.
struct Conversion {
  // The extractor is set up the way a conversion job sets it up: the DOCX job settings first, then
  // the engine's fonts installed.
  explicit Conversion(const fs::path& pdf) {
    engine::CConvertJob job;
    job.output_format = engine::FORMAT_DOCX;
    engine::ApplyJobSettings(job, extractor);
    fonts.InstallIn(extractor);
    // The result of Open is kept, not asserted, so Serial can check it with EXPECT and carry on.
    opened = extractor.Open(pdf, kPassword, "");
  }
  std::string Page(int32_t n) {
    // Table detection is on here and the other two flags are off; a page that fails to process is
    // described as "none".
    CTextPage* page = extractor.ProcessPage(n, /*detect_tables=*/true, false, false);
    return page != nullptr ? DescribePage(*page) : "none";
  }
  engine::EngineFontServices fonts;
  CPageExtractor extractor;
  int32_t opened = 0;
};

struct Preview {
  // ConstructForPreview hands back an owned extractor, and the preview opens the same file
  // separately from the other owners.
  explicit Preview(const fs::path& pdf) : extractor(CPageExtractor::ConstructForPreview()) {
    opened = extractor->Open(pdf, kPassword, "");
  }
  std::string Page(int32_t n) {
    // The rendered bitmap is owned by the returned pointer, which is freed at the end of this
    // statement, after it has been described.
    return DescribeBitmap(extractor->RenderPage(n, kPreviewDpi).get());
  }
  std::unique_ptr<CPageExtractor> extractor;
  int32_t opened = 0;
};

struct TableDetection {
  explicit TableDetection(const fs::path& pdf) {
    // Only the measuring function is set; no job settings or engine fonts are applied, unlike
    // Conversion.
    extractor.settings.measure = fonts::MeasureText;
    opened = extractor.Open(pdf, kPassword, "");
  }
  std::string Page(int32_t n) {
    std::vector<std::unique_ptr<CMarkedArea>> areas;
    // Each detected area is appended after the page as its rectangle and, when it has one, its
    // table.
    std::unique_ptr<CTextPage> page = extractor.CaptureAndDetectTables(n, areas);
    std::string out = page != nullptr ? DescribePage(*page) : "none";
    for (const auto& area : areas) {
      out += " area " + Box(area->rect);
      if (area->table) DescribeElement(*area->table, out);
    }
    return out;
  }
  CPageExtractor extractor;
  int32_t opened = 0;
};

// What each owner made of every page, in page order.
struct Results {
  std::vector<std::string> conversion, preview, tables;
};

template <class Owner>
std::vector<std::string> AllPages(Owner& owner) {
  std::vector<std::string> pages;
  for (int32_t n = 1; n <= kPages; ++n) pages.push_back(owner.Page(n));
  return pages;
}

// The baseline: the three owners are built one after another and their pages are processed by a
// single thread, so every concurrent result is compared against what each owner gets alone.
Results Serial(const fs::path& pdf) {
  Conversion conversion(pdf);
  Preview preview(pdf);
  TableDetection tables(pdf);
  EXPECT_EQ(conversion.opened, kPages);
  EXPECT_EQ(preview.opened, kPages);
  EXPECT_EQ(tables.opened, kPages);
  return {AllPages(conversion), AllPages(preview), AllPages(tables)};
}

// Holds the conversion inside its first measurement (word building of its
// first page) until released.
class PageGate {
 public:
  // Only the first caller blocks. It marks the gate held, wakes WaitUntilHeld, then waits up to
  // kLongestWait for Release. Later calls see held_ and return at once, so only the conversion's
  // first measurement stops.
  void HoldOnce() {
    std::unique_lock lock(mutex_);
    if (held_) return;
    held_ = true;
    changed_.notify_all();
    // wait_for with a predicate returns the predicate's value, so released_in_time_ is false only
    // when the wait ran out before Release.
    released_in_time_ = changed_.wait_for(lock, kLongestWait, [&] { return released_; });
  }
  // Returns false if the conversion never reached a measurement within kLongestWait.
  bool WaitUntilHeld() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kLongestWait, [&] { return held_; });
  }
  // Sets released_ under the lock and notifies, so a waiter in HoldOnce cannot miss the change.
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  bool ReleasedInTime() {
    std::lock_guard lock(mutex_);
    return released_in_time_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool released_ = false;
  // Stays false until HoldOnce is released; read through ReleasedInTime only after the converting
  // thread has been joined.
  bool released_in_time_ = false;
};

class ConcurrentExtractorsTest : public ::testing::Test {
 protected:
  TempDir dir_;
};

TEST_F(ConcurrentExtractorsTest, PreviewAndTableDetectionFinishWhileAConversionIsInsideAPage) {
  const fs::path pdf = MakeBusyPdf(dir_ / "busy.pdf");
  const Results serial = Serial(pdf);

  Conversion conversion(pdf);
  Preview preview(pdf);
  TableDetection tables(pdf);
  PageGate gate;
  // The measuring function already installed by the job settings and fonts is copied into the
  // wrapper, so after the hold each measurement still goes through it and the results stay the
  // same as in the serial run.
  const nsPDFData::MeasureTextProc measure = conversion.extractor.settings.measure;
  conversion.extractor.settings.measure =
      [&gate, measure](const std::u16string& text, const std::u16string& family, float size,
                       bool bold, bool italic, float* width, float* height) {
        gate.HoldOnce();
        return measure(text, family, size, bold, italic, width, height);
      };

  Results concurrent;
  std::thread converting([&] { concurrent.conversion = AllPages(conversion); });
  // The preview and table-detection threads start only once the conversion is stopped inside its
  // first page, so all their work overlaps that page.
  const bool held = gate.WaitUntilHeld();
  std::thread previewing([&] { concurrent.preview = AllPages(preview); });
  std::thread detecting([&] { concurrent.tables = AllPages(tables); });
  // Both threads are joined before Release. If either waited for the conversion's page, it would
  // only finish after the gate timed out, and ReleasedInTime would then report false.
  previewing.join();
  detecting.join();
  gate.Release();
  converting.join();

  // The ASSERT comes after every join: returning early while a std::thread is still joinable would
  // terminate the process.
  ASSERT_TRUE(held) << "the conversion never measured a word";
  EXPECT_TRUE(gate.ReleasedInTime()) << "the preview or table detection waited for the "
                                        "conversion's page";
  EXPECT_EQ(concurrent.conversion, serial.conversion);
  EXPECT_EQ(concurrent.preview, serial.preview);
  EXPECT_EQ(concurrent.tables, serial.tables);
}

TEST_F(ConcurrentExtractorsTest, EachExtractorGetsItsSerialResultsWhileTheOthersRun) {
  const struct {
    const char* name;
    Encryption encryption;
  } cases[] = {
      {"plain.pdf", {}},
      {"aes.pdf", {.method = EncryptionMethod::kAes256, .user_password = kPassword}},
      {"rc4.pdf", {.method = EncryptionMethod::kRc4_128, .user_password = kPassword}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path pdf = MakeBusyPdf(dir_ / c.name, c.encryption);
    const Results serial = Serial(pdf);

    // The preview and table detection go round the pages until the
    // conversion has done them all twice, so every stage of one meets
    // every stage of the others.
    std::atomic<bool> converted{false};
    std::vector<std::string> first_conversion;
    std::vector<std::string> second_conversion;
    int preview_rounds = 0;
    int detection_rounds = 0;
    std::vector<std::string> preview_mismatches;
    std::vector<std::string> detection_mismatches;
    // The do-while makes every owner finish at least one full round, even if both conversions end
    // first. Only the last round that differs from the serial result is kept, so an empty list
    // means every round matched.
    auto go_round = [&converted](auto& owner, const std::vector<std::string>& expected,
                                 std::vector<std::string>& mismatches, int& rounds) {
      do {
        const std::vector<std::string> pages = AllPages(owner);
        if (pages != expected) mismatches = pages;
        ++rounds;
      } while (!converted.load());
    };

    Preview preview(pdf);
    TableDetection tables(pdf);
    // The looping owners start before either conversion is built, so each conversion's Open and
    // pages overlap their work.
    std::thread previewing(
        [&] { go_round(preview, serial.preview, preview_mismatches, preview_rounds); });
    std::thread detecting(
        [&] { go_round(tables, serial.tables, detection_mismatches, detection_rounds); });
    {
      // The second conversion is a fresh extractor opened after the first has finished its pages;
      // both are destroyed at the end of this block, before converted is set.
      Conversion first(pdf);
      first_conversion = AllPages(first);
      Conversion second(pdf);
      second_conversion = AllPages(second);
    }
    // Setting the flag lets each loop end after the round it is in, and the joins below wait for
    // that round.
    converted = true;
    previewing.join();
    detecting.join();

    EXPECT_EQ(first_conversion, serial.conversion);
    EXPECT_EQ(second_conversion, serial.conversion);
    EXPECT_EQ(preview_mismatches, std::vector<std::string>{}) << "after " << preview_rounds;
    EXPECT_EQ(detection_mismatches, std::vector<std::string>{}) << "after " << detection_rounds;
  }
}

}  // namespace
}  // namespace rezirezu::test
