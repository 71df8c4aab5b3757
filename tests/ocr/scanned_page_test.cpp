// A scanned page end to end: a page of text and a ruled table is printed,
// rendered at 300 dpi, noised and embedded as the only thing on a page, and
// then converted with OCR. Every word, the table's cells included, must come
// back in the plain-text and Word outputs, at the sizes it was printed in.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf.h"
#include "engine/convert_engine.h"
#include "engine/convert_engine_fonts.h"
#include "engine/file_driver.h"
#include "fixtures/final_report.h"
#include "fixtures/loaded_pdf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "model/logic_table.h"
#include "model/text_line.h"
#include "model/text_page.h"
#include "model/text_word.h"
#include "pipeline/page_extractor.h"
#include "render/page_render_pixmap.h"
#include "writers/docx/docx_package_reader.h"
#include "writers/register_writers.h"

namespace rezirezu::test {
namespace {

namespace fs = std::filesystem;
using engine::CConvertJob;
using engine::ConvertNotifyInfo;

// Page size in PDF points, 72 to the inch, so at kScanDpi each point spans about 4.17 pixels of
// the scan.
constexpr double kPageWidth = 612, kPageHeight = 792;
constexpr float kScanDpi = 300;
// Grey-level noise of the scanner and the share of pixels hit by dust.
constexpr double kNoiseSigma = 12;
// ScanImage makes one dust draw per pixel, and a hit replaces that pixel with grey 40 instead of
// adding noise to it.
constexpr int kDustOneIn = 20000;
// A fixed seed gives the same noise and dust on every run, so a failure can be repeated exactly.
constexpr uint32_t kNoiseSeed = 20261212;

constexpr double kLeft = 72;
constexpr double kSerifSize = 12, kSansSize = 9;

const char* const kSerifLines[] = {
    "Quarterly report of the northern sales office with figures for",
    "every region and product line, checked against the ledger and",
    "signed by the accounting department before the annual meeting.",
};
const char* const kSansLines[] = {
    "All amounts are stated in thousands and include shipping charges.",
    "Returned goods are deducted in the month in which they arrived",
    "back at the warehouse, not in the month of the original order.",
};
// Header and eight rows of four cells.
const char* const kTable[][4] = {
    {"Region", "Product", "Units", "Amount"},      {"North", "Apples", "1250", "3400"},
    {"South", "Pears", "830", "2150"},             {"East", "Plums", "2045", "5120"},
    {"West", "Cherries", "415", "1980"},           {"Central", "Grapes", "1760", "4630"},
    {"Harbour", "Lemons", "920", "2210"},          {"Valley", "Oranges", "1385", "3075"},
    {"Coast", "Melons", "570", "1840"},
};
constexpr int kTableColumns = 4;
// Distances are measured down from the top of the page. Nine rows of 22 points run from 250 to
// 448, and four columns of 117 points run from x 72 to 540, leaving a 72-point right margin on the
// 612-point page.
constexpr double kTableTop = 250, kRowHeight = 22, kColumnWidth = 117;
constexpr double kRuleWidth = 0.75;

// Splits on runs of whitespace, so blank text gives an empty list. Punctuation stays attached,
// which makes "meeting." a different word from "meeting".
std::vector<std::string> SplitWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The word lists keep repeats in printing order; WordAccuracy and Missing count repeats, so the
// duplicates matter.
struct ScannedPage {
  fs::path pdf;
  std::vector<std::string> words;           // every printed word
  std::vector<std::string> cell_words;      // the table's
  std::map<std::string, float> size_of;     // words printed at one size only
};

// The file of an installed family, for embedding, as fontconfig finds it.
fs::path FontFile(const std::string& family) {
  // The format has no newline, so fc-match prints only the path and the output is used as it
  // stands; its error output is discarded.
  const std::string command = "fc-match -f '%{file}' '" + family + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run fc-match");
  std::string file;
  char buffer[512];
  // Reads in chunks until end of file, so a path longer than the buffer is still read whole.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) file.append(buffer, n);
  // A failing exit status or an empty answer means fontconfig found no file, and the test cannot
  // print the page.
  if (pclose(pipe) != 0 || file.empty()) throw std::runtime_error("no font for " + family);
  return file;
}

// Prints the page: serif lines, the ruled table in the sans face, sans lines,
// in the faces the program measures recognised text with.
fs::path PrintPage(const fs::path& file, ScannedPage& scan) {
  // Records every size each word was printed at, so that words printed at both sizes can be
  // dropped at the end.
  std::map<std::string, std::vector<float>> sizes;
  auto note = [&](const std::string& text, float size, bool cell) {
    for (const std::string& word : SplitWords(text)) {
      scan.words.push_back(word);
      if (cell) scan.cell_words.push_back(word);
      sizes[word].push_back(size);
    }
  };
  PdfBuilder builder;
  const std::string serif = builder.EmbedSimpleFont(FontFile("Times New Roman"));
  const std::string sans = builder.EmbedSimpleFont(FontFile("Arial"));
  PdfPage& page = builder.AddPage(kPageWidth, kPageHeight);
  // Baselines grow downward from the top, while PDF y grows upward, hence kPageHeight - baseline.
  // The serif lines land at 90, 106 and 122.
  double baseline = 90;
  for (const char* line : kSerifLines) {
    page.Text(kLeft, kPageHeight - baseline, serif, kSerifSize, line);
    note(line, kSerifSize, false);
    baseline += 16;
  }
  const int rows = static_cast<int>(std::size(kTable));
  const double table_bottom = kTableTop + rows * kRowHeight;
  const double table_right = kLeft + kTableColumns * kColumnWidth;
  const PathStyle rule{.stroke = Rgb{}, .line_width = kRuleWidth};
  // Draws rows + 1 horizontal rules, ten of them, so every row is closed above and below; the loop
  // below draws five vertical rules for four columns.
  for (int r = 0; r <= rows; ++r) {
    const double y = kPageHeight - (kTableTop + r * kRowHeight);
    page.Line(kLeft, y, table_right, y, rule);
  }
  for (int c = 0; c <= kTableColumns; ++c) {
    const double x = kLeft + c * kColumnWidth;
    page.Line(x, kPageHeight - kTableTop, x, kPageHeight - table_bottom, rule);
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kTableColumns; ++c) {
      // Each cell's text starts 6 points right of its left rule, with its baseline 15 points below
      // the top of the row, so the 9-point text sits inside the 22-point row.
      page.Text(kLeft + c * kColumnWidth + 6, kPageHeight - (kTableTop + r * kRowHeight + 15),
                sans, kSansSize, kTable[r][c]);
      note(kTable[r][c], kSansSize, true);
    }
  }
  // The sans paragraph starts 40 points under the table's bottom rule, with baselines at 488, 500
  // and 512.
  baseline = table_bottom + 40;
  for (const char* line : kSansLines) {
    page.Text(kLeft, kPageHeight - baseline, sans, kSansSize, line);
    note(line, kSansSize, false);
    baseline += 12;
  }
  // Keeps only words whose every occurrence has one size. For example "the" is printed at 12 in
  // the serif lines and at 9 in the sans lines, so it gets no entry.
  for (const auto& [word, list] : sizes) {
    if (std::all_of(list.begin(), list.end(), [&](float s) { return s == list.front(); })) {
      scan.size_of[word] = list.front();
    }
  }
  builder.Save(file);
  return file;
}

// Renders the printed page as a scanner would see it: grey, noisy, dusty.
TestImage ScanImage(const fs::path& printed) {
  LoadedPdf pdf(printed);
  const render::RenderedPixmap rendered =
      render::RenderPagePixmap(pdf.ctx(), pdf.doc(), 1, kScanDpi, 0, fz_device_rgb(pdf.ctx()), false);
  if (rendered.pixmap == nullptr) throw std::runtime_error("cannot render the printed page");
  nsPDFData::CPageImage record;
  const bool copied = render::CopyPixmapToPageRecord(pdf.ctx(), rendered.pixmap, record);
  // The pixmap is dropped before the copy result is checked, so it is released whether or not the
  // copy succeeded.
  fz_drop_pixmap(pdf.ctx(), rendered.pixmap);
  if (!copied) throw std::runtime_error("cannot copy the rendered page");
  TestImage image;
  image.width = static_cast<int>(record.pixel_width);
  image.height = static_cast<int>(record.pixel_height);
  image.rgb = std::move(record.pixels);
  std::mt19937 random(kNoiseSeed);
  std::normal_distribution<double> noise(0, kNoiseSigma);
  std::uniform_int_distribution<int> dust(0, kDustOneIn - 1);
  // The pixels are treated as packed RGB triples, and a trailing partial triple is left untouched.
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
    // Each pixel is reduced to the mean of its channels, then either set to dust or shifted by
    // Gaussian noise.
    double grey = (image.rgb[i] + image.rgb[i + 1] + image.rgb[i + 2]) / 3.0;
    grey = dust(random) == 0 ? 40 : grey + noise(random);
    // Clamping before the cast keeps values in range: 250 plus 12 of noise becomes 255 rather than
    // wrapping around to a dark value.
    const auto value = static_cast<uint8_t>(std::clamp(grey, 0.0, 255.0));
    image.rgb[i] = image.rgb[i + 1] = image.rgb[i + 2] = value;
  }
  return image;
}

ScannedPage MakeScannedPage(const TempDir& dir) {
  ScannedPage scan;
  const fs::path printed = PrintPage(dir / "printed.pdf", scan);
  PdfBuilder builder;
  // The scan is the only content of a fresh page, so the resulting PDF has no text layer and its
  // words can only come back through OCR.
  builder.AddPage(kPageWidth, kPageHeight).Image(0, 0, kPageWidth, kPageHeight, ScanImage(printed));
  scan.pdf = dir / "scan.pdf";
  builder.Save(scan.pdf);
  return scan;
}

// The share of words two texts have in common, counting repeats: matched
// words over the longer of the two lists (1 when both are equal as bags of
// words; every lost, extra or misread word costs).
double WordAccuracy(const std::vector<std::string>& truth, const std::vector<std::string>& read) {
  // Example: truth [a, a, b] and read [a, b, c, c] match 2 words out of the longer length 4,
  // giving 0.5.
  std::map<std::string, int> left;
  for (const std::string& word : truth) ++left[word];
  int matched = 0;
  for (const std::string& word : read) {
    if (left[word] > 0) {
      --left[word];
      ++matched;
    }
  }
  return static_cast<double>(matched) / static_cast<double>(std::max(truth.size(), read.size()));
}

// Each wanted occurrence uses up one read occurrence. For example, wanted [North, North] against
// read [North] returns [North].
std::vector<std::string> Missing(const std::vector<std::string>& wanted,
                                 const std::vector<std::string>& read) {
  std::map<std::string, int> have;
  for (const std::string& word : read) ++have[word];
  std::vector<std::string> missing;
  for (const std::string& word : wanted) {
    // The post-decrement runs on every check, so once a count reaches zero it keeps falling and
    // each later occurrence is reported missing.
    if (have[word]-- <= 0) missing.push_back(word);
  }
  return missing;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += word + " ";
  return text;
}

std::vector<std::string> TextFileWords(const fs::path& file) {
  std::string text = docx::ReadText(file);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // A leading UTF-8 byte order mark would otherwise stick to the first word and stop it matching.
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return SplitWords(text);
}

// The text of a .docx as a reader sees it: tabs and breaks separate words.
std::vector<std::string> DocxWords(const fs::path& package) {
  docx::UnpackedPackage unpacked(package);
  EXPECT_TRUE(unpacked.ok());
  // Blank runs are text too.
  pugi::xml_document document;
  const std::string xml = unpacked.Read("word/document.xml");
  // parse_ws_pcdata keeps whitespace-only text nodes, which the default parse would drop.
  EXPECT_TRUE(document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata));
  std::string text;
  std::function<void(const pugi::xml_node&)> walk = [&](const pugi::xml_node& node) {
    const std::string name = node.name();
    if (name == "w:t") text += node.text().get();
    if (name == "w:tab" || name == "w:br") text += ' ';
    for (const pugi::xml_node& child : node.children()) walk(child);
    // The newline is added after the paragraph's children, so the last word of one paragraph or
    // table cell never runs into the first word of the next.
    if (name == "w:p") text += '\n';
  };
  walk(document);
  return SplitWords(text);
}

// Converts page 1 only, with OCR in English. ProcessedWords passes an empty output path because it
// writes no file.
CConvertJob OcrJob(const fs::path& pdf, const fs::path& output, engine::OutputFormat format) {
  CConvertJob job;
  job.source_path = pdf;
  job.output_path = output;
  job.output_format = format;
  job.pages = {1};
  job.list_number = 1;
  job.ocr = true;
  job.ocr_language = "eng";
  return job;
}

// Visits the container's own words first, then its child lines recursively, then the content of
// each cell when the container is a CLogicTable. Elements of any other type are skipped.
void ForEachWord(const nsPDFData::CTextLine& container,
                 const std::function<void(const nsPDFData::CTextWord&)>& visit) {
  for (const nsPDFData::ElementPtr& element : container.words) {
    if (const auto* word = dynamic_cast<const nsPDFData::CTextWord*>(element.get())) visit(*word);
  }
  for (const nsPDFData::ElementPtr& child : container.children) {
    if (const auto* line = dynamic_cast<const nsPDFData::CTextLine*>(child.get())) {
      ForEachWord(*line, visit);
    }
  }
  if (const auto* table = dynamic_cast<const nsPDFData::CLogicTable*>(&container)) {
    for (const auto& cell : table->cells) {
      if (const auto* content = dynamic_cast<const nsPDFData::CTextLine*>(cell->content.get())) {
        ForEachWord(*content, visit);
      }
    }
  }
}

struct SizedWord {
  std::string text;
  float size = 0;
};

// Page processing of page 1 for `format`, as `rezirezu-bench dump` runs it.
std::vector<SizedWord> ProcessedWords(const fs::path& pdf, engine::OutputFormat format) {
  // Registers the writers so RegisteredWriterNeeds can look up the writer for the format; if none
  // is found, a default WriterNeeds is used.
  writers::RegisterAllWriters();
  CConvertJob job = OcrJob(pdf, {}, format);
  pipeline::CPageExtractor extractor;
  engine::EngineFontServices fonts;
  fonts.InstallIn(extractor);
  extractor.settings.ocr_data_path = engine::CConvertEngine::OcrDataPath(SourceDir());
  engine::ApplyJobSettings(job, extractor);
  std::vector<SizedWord> words;
  // If the document cannot be opened, or has no pages, an empty list comes back, which makes the
  // size test's coverage check fail.
  if (extractor.Open(pdf, "", "") < 1) return words;
  engine::ApplyPageSettings(job, 1, nullptr, extractor);
  const engine::WriterNeeds needs = engine::RegisteredWriterNeeds(job).value_or(engine::WriterNeeds{});
  const nsPDFData::CTextPage* page = extractor.ProcessPage(
      1, engine::DetectTablesForJob(job, needs), job.grid_by_data_structure,
      job.grid_by_individual_data);
  if (page != nullptr) {
    auto visit = [&](const nsPDFData::CTextWord& word) {
      words.push_back({base::Utf16ToUtf8(word.text), word.font.size});
    };
    for (const nsPDFData::ElementPtr& block : page->blocks) {
      // Every block is reached as a CTextLine; a table block still has its cells visited through
      // ForEachWord's CLogicTable check.
      ForEachWord(static_cast<const nsPDFData::CTextLine&>(*block), visit);
    }
    for (const auto& item : page->floating_items) {
      if (const auto* line = dynamic_cast<const nsPDFData::CTextLine*>(item->element.get())) {
        ForEachWord(*line, visit);
      }
    }
  }
  extractor.Close();
  return words;
}

class ScannedPageTest : public ::testing::Test {
 protected:
  TempDir dir_;
  // dir_ is declared before scan_, so the directory exists by the time MakeScannedPage writes both
  // PDFs into it.
  ScannedPage scan_ = MakeScannedPage(dir_);
};

TEST_F(ScannedPageTest, PlainTextAndWordOutputsReadEveryWordAndCell) {
  FinalReport observer;
  writers::RegisterAllWriters();
  engine::CConvertEngine converter;
  ASSERT_TRUE(converter.Init(&observer, nullptr, SourceDir()));
  struct Case {
    engine::OutputFormat format;
    const char* name;
  };
  // One converter and one observer serve both formats; each format gets its own batch and waits
  // for its own report.
  for (const Case c : {Case{engine::FORMAT_TXT, "scan.txt"}, Case{engine::FORMAT_DOCX, "scan.docx"}}) {
    const fs::path output = dir_ / c.name;
    converter.BeginBatch();
    ASSERT_TRUE(converter.SubmitJobs({OcrJob(scan_.pdf, output, c.format)}));
    const ConvertNotifyInfo report = observer.Wait();
    ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << c.name << ": " << base::Utf16ToUtf8(report.reason);
    const std::vector<std::string> read =
        c.format == engine::FORMAT_TXT ? TextFileWords(output) : DocxWords(output);
    // The 0.98 threshold allows about one word in fifty to be lost, extra or misread, while the
    // line below requires every table cell word to be present.
    EXPECT_GE(WordAccuracy(scan_.words, read), 0.98) << c.name << " read: " << Joined(read);
    EXPECT_EQ(Missing(scan_.cell_words, read), std::vector<std::string>{}) << c.name;
  }
}

// The sheet formats keep the sizes recognition gives; Word output sets the
// words in its own family.
TEST_F(ScannedPageTest, WordsKeepTheSizesTheyWerePrintedIn) {
  for (const engine::OutputFormat format : {engine::FORMAT_XLSX, engine::FORMAT_DOCX}) {
    const std::vector<SizedWord> words = ProcessedWords(scan_.pdf, format);
    size_t checked = 0;
    for (const SizedWord& word : words) {
      const auto truth = scan_.size_of.find(word.text);
      if (truth == scan_.size_of.end()) continue;  // misread, or printed at both sizes
      ++checked;
      // A tolerance of half a point separates the two printed sizes, 12 and 9, without any doubt.
      EXPECT_NEAR(word.size, truth->second, 0.5) << word.text << " format " << format;
    }
    // Counts printed occurrences, repeats included, of words that have a single known size.
    // Integer division rounds down, so a count of 95 requires 85 checked words.
    const size_t known = static_cast<size_t>(std::count_if(
        scan_.words.begin(), scan_.words.end(),
        [&](const std::string& word) { return scan_.size_of.count(word) != 0; }));
    EXPECT_GE(checked, known * 9 / 10) << "format " << format;
  }
}

}  // namespace
}  // namespace rezirezu::test
