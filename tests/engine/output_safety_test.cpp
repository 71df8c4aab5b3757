// Outputs are whole or absent, never over what was there, and every report
// tells the truth: whole conversions through the engine with the real
// writers, and through rezirezu-bench where a process must be killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/private_temp_dir.h"
#include "engine/convert_engine.h"
#include "engine/output_naming.h"
#include "engine_fakes.h"
#include "fixtures/bench_process.h"
#include "fixtures/decoded_image.h"
#include "fixtures/file_bytes.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/required_tool.h"
#include "fixtures/shell_command.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "writers/common/output_commit.h"
#include "writers/register_writers.h"

namespace rezirezu::test {
namespace {

namespace fs = std::filesystem;
using engine::FORMAT_CSV;
using engine::FORMAT_DOCX;
using engine::FORMAT_EPUB;
using engine::FORMAT_JPEG;
using engine::FORMAT_PPTX;
using engine::FORMAT_RTF;
using engine::FORMAT_TXT;
using engine::FORMAT_XLSX;
using engine::NOTIFY_DONE;
using engine::NOTIFY_FAILED;
using engine::NOTIFY_PROGRESS;
using engine::OutputFormat;

// The names in a folder, hidden ones included.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A ZIP package is complete when its end-of-central-directory record is
// there; a cut-off archive has none.
bool IsCompleteZip(const fs::path& file) {
  const std::string bytes = ReadBytes(file);
  return bytes.rfind("PK\x05\x06") != std::string::npos && bytes.rfind("PK\x03\x04", 0) == 0;
}

// What a done output must be: there, and whole for its format.
void ExpectCompleteOutput(const engine::ConvertNotifyInfo& report, OutputFormat format) {
  ASSERT_EQ(report.kind, NOTIFY_DONE) << std::string(report.reason.begin(), report.reason.end());
  const fs::path& path = report.output_path;
  ASSERT_FALSE(path.empty());
  if (engine::IsFolderOutput(format)) {
    ASSERT_TRUE(fs::is_directory(path)) << path;
    EXPECT_FALSE(fs::is_empty(path)) << path;
    return;
  }
  ASSERT_TRUE(fs::is_regular_file(path)) << path;
  if (format == FORMAT_DOCX || format == FORMAT_PPTX || format == FORMAT_XLSX ||
      format == FORMAT_EPUB) {
    EXPECT_TRUE(IsCompleteZip(path)) << path;
  } else if (format == FORMAT_TXT) {
    EXPECT_EQ(ReadBytes(path).rfind("\xEF\xBB\xBF", 0), 0u) << path;
  } else if (format == FORMAT_RTF) {
    const std::string text = ReadBytes(path);
    EXPECT_EQ(text.rfind("{\\rtf", 0), 0u) << path;
    EXPECT_EQ(text.back(), '}') << path;
  }
}

class OutputSafetyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { writers::RegisterAllWriters(); }

  OutputSafetyTest() : engine_() {
    EXPECT_TRUE(engine_.Init(&observer_, nullptr, SourceDir()));
    PdfBuilder builder;
    builder.AddPage(300, 200).Text(20, 150, "Helvetica", 12, "Hello table").Rect(20, 20, 100, 40);
    builder.Save(dir_ / "letter.pdf");
  }

  engine::ConvertNotifyInfo Convert(const engine::CConvertJob& job) {
    engine_.BeginBatch();
    EXPECT_TRUE(engine_.SubmitJobs({job}));
    EXPECT_TRUE(observer_.WaitForFinals(++finals_));
    const std::vector<engine::ConvertNotifyInfo> reports = observer_.Reports();
    return reports.back();
  }

  // A job as the main window builds it: the output named (and a folder
  // output reserved) in `folder` first.
  engine::CConvertJob PlannedJob(const fs::path& source, OutputFormat format,
                                 const fs::path& folder, int32_t dpi = 96) {
    std::error_code error;
    const fs::path output = engine::ChooseOutputPath(folder, source, format, error);
    EXPECT_FALSE(output.empty()) << error.message();
    engine::CConvertJob job = MakeJob(source, output, format, {1});
    job.image_resolution = dpi;
    job.title = u"letter";
    return job;
  }

  TempDir dir_;
  RecordingObserver observer_;
  engine::CConvertEngine engine_;
  int finals_ = 0;
};

constexpr OutputFormat kFileFormats[] = {FORMAT_DOCX, FORMAT_TXT, FORMAT_RTF,
                                         FORMAT_PPTX, FORMAT_EPUB, FORMAT_XLSX};

TEST_F(OutputSafetyTest, AFileSavedAtTheOutputNameDuringTheJobSurvivesUntouched) {
  for (const OutputFormat format : kFileFormats) {
    const fs::path out = dir_ / ("out" + std::to_string(format));
    fs::create_directory(out);
    const engine::CConvertJob job = PlannedJob(dir_ / "letter.pdf", format, out);
    // The user saves a file of that name while the page is converted.
    observer_.hook = [&job](const engine::ConvertNotifyInfo& info) {
      if (info.kind == NOTIFY_PROGRESS && !fs::exists(job.output_path)) {
        WriteBytes(job.output_path, "the user's own file");
      }
    };
    const engine::ConvertNotifyInfo report = Convert(job);
    observer_.hook = nullptr;
    ExpectCompleteOutput(report, format);
    EXPECT_EQ(ReadBytes(job.output_path), "the user's own file") << format;
    EXPECT_EQ(report.output_path, writers::NumberedOutputName(job.output_path, 1)) << format;
    EXPECT_EQ(Names(out).size(), 2u) << format;  // nothing hidden left behind
  }
}

TEST_F(OutputSafetyTest, AFullDiskLeavesNothingAndSaysSo) {
  struct Case {
    OutputFormat format;
    writers::CommitStage failing;
  };
  const Case cases[] = {
      {FORMAT_TXT, writers::CommitStage::kWriting},
      {FORMAT_RTF, writers::CommitStage::kWriting},
      {FORMAT_DOCX, writers::CommitStage::kZipping},
      {FORMAT_JPEG, writers::CommitStage::kWriting},
      {FORMAT_CSV, writers::CommitStage::kWriting},
  };
  static writers::CommitStage failing_stage;
  for (const Case& c : cases) {
    const fs::path out = dir_ / ("full" + std::to_string(c.format));
    fs::create_directory(out);
    const engine::CConvertJob job = PlannedJob(dir_ / "letter.pdf", c.format, out);
    failing_stage = c.failing;
    writers::SetCommitStageHook([](writers::CommitStage stage) {
      return stage == failing_stage ? std::make_error_code(std::errc::no_space_on_device)
                                    : std::error_code();
    });
    const engine::ConvertNotifyInfo report = Convert(job);
    writers::SetCommitStageHook(nullptr);
    EXPECT_EQ(report.kind, NOTIFY_FAILED) << c.format;
    EXPECT_NE(report.reason.find(u"No space left"), std::u16string::npos)
        << c.format << " " << std::string(report.reason.begin(), report.reason.end());
    // A folder output is named as the user will look for it, never by the
    // hidden folder it was filled in.
    if (engine::IsFolderOutput(c.format)) {
      EXPECT_EQ(report.reason, u"No space left on the disk: " + job.output_path.u16string() + u".")
          << std::string(report.reason.begin(), report.reason.end());
    }
    EXPECT_TRUE(report.output_path.empty());
    EXPECT_TRUE(Names(out).empty()) << c.format;  // no partial file, no reserved folder
    // The private temporary folder keeps nothing of the job but its lock.
    for (const std::string& name : Names(engine_.TempFolder())) {
      EXPECT_EQ(name.front(), '.') << c.format << " left " << name;
    }
  }
}

// A file system that renamed the folder but lost what was in it: the files
// are counted where the user will look, after the move.
TEST_F(OutputSafetyTest, AFolderOutputMovedIntoPlaceWithoutItsFilesFails) {
  static fs::path moved;
  for (const OutputFormat format : {FORMAT_JPEG, FORMAT_CSV}) {
    const fs::path out = dir_ / ("lost" + std::to_string(format));
    fs::create_directory(out);
    const engine::CConvertJob job = PlannedJob(dir_ / "letter.pdf", format, out);
    moved = job.output_path;
    writers::SetCommitStageHook([](writers::CommitStage stage) {
      if (stage == writers::CommitStage::kAfterFolderMove) {
        for (const auto& entry : fs::directory_iterator(moved)) fs::remove(entry.path());
      }
      return std::error_code();
    });
    const engine::ConvertNotifyInfo report = Convert(job);
    writers::SetCommitStageHook(nullptr);
    EXPECT_EQ(report.kind, NOTIFY_FAILED) << format;
    EXPECT_EQ(report.reason,
              u"The output could not be written: " + job.output_path.u16string() + u".")
        << std::string(report.reason.begin(), report.reason.end());
    EXPECT_TRUE(Names(out).empty()) << format;
  }
}

TEST_F(OutputSafetyTest, FilesThatYieldNothingFailWithTheirReasonAndLeaveNothing) {
  PdfBuilder scanned;  // a drawing and no text, as a scan without OCR reads
  scanned.AddPage(300, 200).Rect(20, 20, 100, 40);
  scanned.Save(dir_ / "scan.pdf");
  PdfBuilder huge;
  huge.AddPage(14400, 14400).Text(72, 14000, "Helvetica", 12, "Big");
  huge.Save(dir_ / "huge.pdf");
  ASSERT_EQ(::mkfifo((dir_ / "pipe.pdf").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder.pdf");
  WriteBytes(dir_ / "a-file", "not a folder");

  struct Case {
    const char* name;
    fs::path source;
    OutputFormat format;
    std::vector<int32_t> pages;
    int32_t dpi;
    fs::path output_folder;  // empty: a folder of its own
    std::u16string reason;   // the start of it
  };
  const Case cases[] = {
      {"no text", dir_ / "scan.pdf", FORMAT_TXT, {1}, 96, {},
       u"No text was found (turn on OCR for scanned pages)."},
      {"no such page", dir_ / "letter.pdf", FORMAT_DOCX, {2, 3}, 96, {},
       u"None of the selected pages exists; the file has 1 page."},
      // 300 x 200 points hold the pixel cap up to about 3600 dpi.
      {"page image too fine", dir_ / "letter.pdf", FORMAT_JPEG, {1}, 5000, {},
       u"Page 1 is too large to render at this resolution; the largest resolution that works for "
       u"it is 3600 dpi (Image Option: 400 % or less)."},
      {"huge page image", dir_ / "huge.pdf", FORMAT_JPEG, {1}, 96, {},
       u"Page 1 is too large to render at this resolution; the largest resolution that works for "
       u"it is 61 dpi (Image Option: 64 % or less)."},
      {"pipe", dir_ / "pipe.pdf", FORMAT_DOCX, {1}, 96, {},
       (dir_ / "pipe.pdf").u16string() + u": This is not a regular file"},
      {"folder", dir_ / "folder.pdf", FORMAT_TXT, {1}, 96, {},
       (dir_ / "folder.pdf").u16string() + u": This is not a regular file"},
      {"output folder is a file", dir_ / "letter.pdf", FORMAT_DOCX, {1}, 96, dir_ / "a-file",
       u"The output folder is not a folder: " + (dir_ / "a-file").u16string()},
  };
  for (const Case& c : cases) {
    const fs::path out = c.output_folder.empty() ? dir_ / (std::string("out-") + c.name)
                                                 : c.output_folder;
    engine::CConvertJob job = MakeJob(c.source, out / "result", c.format, c.pages);
    if (c.output_folder.empty()) {
      fs::create_directory(out);
      job = PlannedJob(c.source, c.format, out, c.dpi);
      job.pages = c.pages;
    }
    const engine::ConvertNotifyInfo report = Convert(job);
    EXPECT_EQ(report.kind, NOTIFY_FAILED) << c.name;
    EXPECT_EQ(report.reason.substr(0, c.reason.size()), c.reason)
        << c.name << ": " << std::string(report.reason.begin(), report.reason.end());
    if (c.output_folder.empty()) {
      EXPECT_TRUE(Names(out).empty()) << c.name;
    }
    // Still on the list the window shows after the batch, which offers OCR.
    const bool without_text = c.source == dir_ / "scan.pdf";
    EXPECT_EQ(engine_.FilesWithoutText(),
              without_text ? std::vector<fs::path>{c.source} : std::vector<fs::path>{})
        << c.name;
  }
}

TEST_F(OutputSafetyTest, PageImagesDeclareTheirResolutionAndTheUsualMode) {
  const mode_t old_mask = ::umask(022);
  const engine::ConvertNotifyInfo report =
      Convert(PlannedJob(dir_ / "letter.pdf", FORMAT_JPEG, dir_.path(), 150));
  ::umask(old_mask);
  ExpectCompleteOutput(report, FORMAT_JPEG);
  const fs::path image = report.output_path / "1.jpeg";
  EXPECT_EQ(fs::status(image).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  // JFIF: "JFIF\0", version, units 1 (dots per inch), X and Y density.
  const std::string bytes = ReadBytes(image);
  const std::size_t jfif = bytes.find(std::string("JFIF\0", 5));
  ASSERT_NE(jfif, std::string::npos);
  EXPECT_EQ(bytes[jfif + 7], 1);
  EXPECT_EQ((static_cast<unsigned char>(bytes[jfif + 8]) << 8) |
                static_cast<unsigned char>(bytes[jfif + 9]),
            150);
}

TEST_F(OutputSafetyTest, AHugePageConvertsToTextAndWord) {
  PdfBuilder huge;
  huge.AddPage(14400, 14400).Text(72, 14000, "Helvetica", 12, "Far corner").Rect(100, 100, 500, 500);
  huge.Save(dir_ / "huge.pdf");
  for (const OutputFormat format : {FORMAT_TXT, FORMAT_DOCX}) {
    ExpectCompleteOutput(Convert(PlannedJob(dir_ / "huge.pdf", format, dir_.path())), format);
  }
}

// Three pages whose middle one cannot be loaded: the page tree's second
// kid claims a page and holds none.
void SaveUnreadableMiddlePage(const fs::path& path) {
  const std::string page =
      " 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 5 0 R"
      " /Resources << /Font << /F1 6 0 R >> >> >> endobj\n";
  const std::string content = "BT /F1 12 Tf 20 150 Td (Kept) Tj ET\n";
  WriteBytes(path, "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                   "2 0 obj << /Type /Pages /Kids [3 0 R 7 0 R 4 0 R] /Count 3 >> endobj\n"
                   "7 0 obj << /Type /Pages /Parent 2 0 R /Kids [] /Count 1 >> endobj\n"
                   "3" + page + "4" + page + "5 0 obj << /Length " +
                       std::to_string(content.size()) + " >> stream\n" + content +
                       "endstream endobj\n"
                       "6 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
                       "trailer << /Root 1 0 R >>\n%%EOF\n");
}

TEST_F(OutputSafetyTest, EveryPageLeftOutIsNamedInTheDoneReport) {
  PdfBuilder huge;
  huge.AddPage(300, 200).Text(20, 150, "Helvetica", 12, "First");
  huge.AddPage(14400, 14400).Text(72, 14000, "Helvetica", 12, "Huge");
  huge.AddPage(300, 200).Text(20, 150, "Helvetica", 12, "Third");
  huge.Save(dir_ / "huge-middle.pdf");
  SaveUnreadableMiddlePage(dir_ / "broken-middle.pdf");
  const std::u16string too_large =
      u"Page 2 is too large to render at this resolution; the largest resolution that works for "
      u"it is 61 dpi (Image Option: 64 % or less).";
  const std::u16string unreadable = u"Page 2 could not be read; it may be damaged.";

  struct Case {
    const char* source;
    OutputFormat format;
    std::u16string left_out;  // the reason for page 2; empty: nothing left out
  };
  const Case cases[] = {
      {"huge-middle.pdf", FORMAT_JPEG, too_large},
      {"huge-middle.pdf", FORMAT_DOCX, u""},  // Word takes the huge page whole
      {"broken-middle.pdf", FORMAT_JPEG, unreadable},
      {"broken-middle.pdf", FORMAT_DOCX, unreadable},
      {"broken-middle.pdf", FORMAT_TXT, unreadable},
      {"broken-middle.pdf", FORMAT_CSV, unreadable},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.source) + " " + std::to_string(c.format);
    const fs::path out = dir_ / ("left-out" + std::to_string(&c - cases));
    fs::create_directory(out);
    engine::CConvertJob job = PlannedJob(dir_ / c.source, c.format, out);
    job.pages = {1, 2, 3};
    const engine::ConvertNotifyInfo report = Convert(job);
    ExpectCompleteOutput(report, c.format);
    if (c.left_out.empty()) {
      EXPECT_TRUE(report.pages_left_out.empty()) << label;
    } else {
      ASSERT_EQ(report.pages_left_out.size(), 1u) << label;
      EXPECT_EQ(report.pages_left_out[0].page_number, 2) << label;
      EXPECT_EQ(report.pages_left_out[0].reason, c.left_out)
          << label << ": " << std::string(report.pages_left_out[0].reason.begin(),
                                          report.pages_left_out[0].reason.end());
    }
    if (c.format == FORMAT_JPEG) {
      EXPECT_EQ(Names(report.output_path), (std::vector<std::string>{"1.jpeg", "3.jpeg"})) << label;
    }
  }
}

// --- Damaged pages ---

// A PDF of the given objects with a true cross-reference table, so that a
// file holds only the damage a case puts in it. The header of object
// `garbled` is misspelt while the table still points at it.
std::string PdfOfObjects(const std::map<int, std::string>& objects,
                         const std::string& trailer_entries = {}, int garbled = 0) {
  std::string pdf = "%PDF-1.4\n";
  std::map<int, std::size_t> offsets;
  for (const auto& [number, body] : objects) {
    offsets[number] = pdf.size();
    pdf += std::to_string(number) + (number == garbled ? " 0 ojb\n" : " 0 obj\n") + body +
           "\nendobj\n";
  }
  const std::size_t table = pdf.size();
  const int size = objects.rbegin()->first + 1;
  pdf += "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f \n";
  for (int number = 1; number < size; ++number) {
    const auto found = offsets.find(number);
    std::array<char, 24> line{};
    if (found == offsets.end()) {
      std::snprintf(line.data(), line.size(), "0000000000 65535 f \n");
    } else {
      std::snprintf(line.data(), line.size(), "%010zu 00000 n \n", found->second);
    }
    pdf += line.data();
  }
  return pdf + "trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R " + trailer_entries +
         ">>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
}

std::string StreamObject(const std::string& data) {
  return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Three pages saying "Alpha", "Beta" and "Gamma page text": objects 3 to 5
// are the pages, 6 to 8 their contents, 9 their font. No object from 20 on
// is there.
std::map<int, std::string> ThreePageObjects() {
  std::map<int, std::string> objects{
      {1, "<< /Type /Catalog /Pages 2 0 R >>"},
      {2, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>"},
      {9, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}};
  const char* words[] = {"Alpha", "Beta", "Gamma"};
  for (int i = 0; i < 3; ++i) {
    objects[3 + i] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents " +
                     std::to_string(6 + i) + " 0 R /Resources << /Font << /F1 9 0 R >> >> >>";
    objects[6 + i] =
        StreamObject(std::string("BT /F1 12 Tf 20 150 Td (") + words[i] + " page text) Tj ET");
  }
  return objects;
}

// `objects` with the first `from` in object `number` replaced by `to`.
std::map<int, std::string> Edited(std::map<int, std::string> objects, int number,
                                  const std::string& from, const std::string& to) {
  std::string& body = objects.at(number);
  const std::size_t at = body.find(from);
  if (at == std::string::npos) throw std::runtime_error("no " + from + " in object");
  body.replace(at, from.size(), to);
  return objects;
}

std::string Deflated(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size,
            reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()), 9);
  out.resize(size);
  return out;
}

// Three pages as ThreePageObjects, page 2 drawing `content` under the
// extra `resources` entries; object 10 on is free for what they name.
std::map<int, std::string> PageTwoDrawing(const std::string& content,
                                          const std::string& resources) {
  std::map<int, std::string> objects =
      Edited(ThreePageObjects(), 4, "/Resources <<", "/Resources << " + resources);
  objects[7] = StreamObject(content);
  return objects;
}

// A picture `width` by 10 named /Im1, as a scan fills a page.
constexpr const char* kPictureDrawing = "q 200 0 0 100 50 50 cm /Im1 Do Q";
std::string PictureObject(const std::string& filter, const std::string& data) {
  return "<< /Type /XObject /Subtype /Image /Width 20 /Height 10 /ColorSpace /DeviceRGB "
         "/BitsPerComponent 8 " +
         filter + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
         "\nendstream";
}

// Page 2 compressed and cut at half its compressed length, /Length right:
// lines of words that do not repeat, so that the first half inflates to
// some of them.
std::map<int, std::string> ContentCutShort() {
  std::string content = "BT /F1 12 Tf 20 180 Td (Beta page text) Tj ET\n";
  uint32_t seed = 7;
  for (int line = 0; line < 16; ++line) {
    std::string words;
    for (int i = 0; i < 6; ++i) {
      seed = seed * 1103515245u + 12345u;
      words += " w" + std::to_string(seed % 100000);
    }
    content += "BT /F1 8 Tf 20 " + std::to_string(170 - 10 * line) + " Td (" + words + ") Tj ET\n";
  }
  const std::string packed = Deflated(content);
  std::map<int, std::string> objects = ThreePageObjects();
  objects[7] = "<< /Filter /FlateDecode /Length " + std::to_string(packed.size() / 2) +
               " >>\nstream\n" + packed.substr(0, packed.size() / 2) + "\nendstream";
  return objects;
}

// What pictures an output holds: the image parts of a package, the pictures
// of an RTF or Word file, the page images of a folder output.
std::vector<std::string> PicturesIn(const fs::path& output, OutputFormat format) {
  std::vector<std::string> pictures;
  if (format == FORMAT_DOCX || format == FORMAT_PPTX || format == FORMAT_XLSX ||
      format == FORMAT_EPUB) {
    const std::string names = CommandOutput("unzip -Z1 " + ShellQuoted(output) + " 2>/dev/null");
    std::size_t from = 0;
    for (std::size_t end; (end = names.find('\n', from)) != std::string::npos; from = end + 1) {
      const std::string name = names.substr(from, end - from);
      // The thumbnail and the cover are renderings of page 1.
      const bool rendering = name.find("thumbnail") != std::string::npos ||
                             name.find("cover") != std::string::npos;
      if (!rendering &&
          (name.ends_with(".jpeg") || name.ends_with(".jpg") || name.ends_with(".png"))) {
        pictures.push_back(name);
      }
    }
  } else if (format == FORMAT_RTF || format == engine::FORMAT_DOC) {
    const std::string bytes = ReadBytes(output);
    if (bytes.find("\\pict") != std::string::npos) pictures.push_back("\\pict");
    if (bytes.find("JFIF") != std::string::npos || bytes.find("\x89PNG") != std::string::npos) {
      pictures.push_back("picture data");
    }
  }
  return pictures;
}

// How many pixels of a page image are dark.
int DarkPixels(const fs::path& image_file) {
  const DecodedImage image = DecodeImageFile(image_file);
  int dark = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) dark += image.IsDark(x, y) ? 1 : 0;
  }
  return dark;
}

constexpr OutputFormat kNineFormats[] = {FORMAT_DOCX, engine::FORMAT_DOC, FORMAT_RTF,
                                        FORMAT_PPTX, FORMAT_XLSX,        FORMAT_CSV,
                                        FORMAT_EPUB, FORMAT_TXT,         FORMAT_JPEG};

// What an output says, as bytes a word can be found in: a package's parts
// unpacked and a folder's files joined.
std::string OutputBytes(const fs::path& output, OutputFormat format) {
  if (fs::is_directory(output)) {
    std::string all;
    for (const std::string& name : Names(output)) all += ReadBytes(output / name);
    return all;
  }
  if (format == FORMAT_DOCX || format == FORMAT_PPTX || format == FORMAT_XLSX ||
      format == FORMAT_EPUB) {
    return CommandOutput("unzip -p " + ShellQuoted(output) + " 2>/dev/null");
  }
  return ReadBytes(output);
}

TEST_F(OutputSafetyTest, ADamagedPageIsNamedAndTheOtherPagesConvert) {
  const std::u16string blank = u"Page 2 is damaged; it is blank in the output.";
  const std::u16string in_part = u"Page 2 is damaged; it is shown in part in the output.";
  const std::string huge = "1000000000000000000000000000000.0";
  // What page 2 looks like as a page image: as it may, without a dark pixel
  // (a picture that does not decode is not painted black, nor its missing
  // rows), with dark text (a colour that cannot be evaluated is black), or
  // with its words and no picture painted dark.
  enum class Look { kAsItMay, kNoDarkPixel, kDarkText, kWordsOnly };
  // Where the loss shows, and so where page 2 is named: every output, the
  // outputs that hold pictures, or only page images (drawn glyphs).
  enum class Shows { kEverywhere, kWithPictures, kInPageImages };
  struct Fixture {
    const char* name;
    std::string bytes;
    std::u16string page_2;  // empty: nothing is named
    bool page_2_text;       // page 2's words are in the output
    Look look = Look::kAsItMay;
    bool no_picture = false;  // no output holds a picture
    Shows shows = Shows::kEverywhere;
    bool picture_drawn = false;  // the outputs that hold pictures hold page 2's, dark
  };
  const std::map<int, std::string> sound = ThreePageObjects();
  const std::string beta = "BT /F1 12 Tf 20 150 Td (Beta page text) Tj ET";
  const std::string not_zlib = "/Filter /FlateDecode";
  // A picture of 20 x 10 red pixels of which the first 5 rows are there.
  std::string red_rows;
  for (int i = 0; i < 20 * 5; ++i) red_rows += "\xFF\x00\x00";
  // Page 2 draws picture /Im1 (object 10) and then its words.
  const auto picture_and_words = [&](const std::string& picture,
                                     const std::string& more_resources = "") {
    auto objects = PageTwoDrawing(std::string(kPictureDrawing) + " " + beta,
                                  "/XObject << /Im1 10 0 R >> " + more_resources);
    objects[10] = picture;
    return objects;
  };
  // A picture of colour indexes 0 and 1 in `space`.
  const auto indexed_picture = [](const std::string& space) {
    std::string indexes;
    for (int i = 0; i < 20 * 10; ++i) indexes += static_cast<char>(i % 2);
    return "<< /Type /XObject /Subtype /Image /Width 20 /Height 10 /ColorSpace " + space +
           " /BitsPerComponent 8 /Length 200 >>\nstream\n" + indexes + "\nendstream";
  };
  // Dark red and dark blue, as a colour table.
  const std::string table = std::string("\x80\x00\x00\x00\x00\x80", 6);
  const std::string broken_table =
      "<< /Filter /FlateDecode /Length 6 >>\nstream\n" + table + "\nendstream";
  // Two colours dark in a page image, as a table; then 16 of them where
  // 256 are declared.
  const std::string dark_table = std::string("\x20\x20\x20\x10\x10\x30", 6);
  std::string sixteen_colours;
  for (int i = 0; i < 16; ++i) sixteen_colours += dark_table.substr(i % 2 * 3, 3);
  // The dark table whole in a zlib stream without its closing checksum.
  const std::string packed_table = Deflated(dark_table);
  const std::string table_without_checksum = packed_table.substr(0, packed_table.size() - 4);
  // Page 2 draws an inline picture of indexes 0 and 1 in the colour space
  // its resources name /CSI, and then its words.
  const auto inline_picture_and_words = [&](const std::string& space) {
    std::string indexes;
    for (int i = 0; i < 20 * 10; ++i) indexes += static_cast<char>(i % 2);
    return PageTwoDrawing("q 200 0 0 100 50 50 cm BI /W 20 /H 10 /BPC 8 /CS /CSI ID " + indexes +
                              " EI Q " + beta,
                          "/ColorSpace << /CSI " + space + " >>");
  };
  const std::string damaged_tint =
      "<< /FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1] " + not_zlib +
      " /Length 14 >>\nstream\n{ 0 0 4 -1 roll }\nendstream";
  // Page 2 draws an inline picture of `data` in the colour space `space`,
  // as its dictionary writes it, and then its words.
  const auto inline_space_and_words = [&](const std::string& space, const std::string& data,
                                          const std::string& resources = "") {
    return PageTwoDrawing("q 200 0 0 100 50 50 cm BI /W 20 /H 10 /BPC 8 /CS " + space + " ID " +
                              data + " EI Q " + beta,
                          resources);
  };
  std::string indexes;
  for (int i = 0; i < 20 * 10; ++i) indexes += static_cast<char>(i % 2);
  // Indexes 0 and 1, and in the last 2 of the 10 rows 200.
  std::string indexes_past = indexes.substr(0, 20 * 8) + std::string(20 * 2, '\xC8');
  const Fixture fixtures[] = {
      {"content-not-zlib",
       PdfOfObjects(Edited(sound, 7, "<< /Length", "<< /Filter /FlateDecode /Length")), blank,
       false},
      {"page-entry-missing", PdfOfObjects(Edited(sound, 2, "4 0 R", "20 0 R")), blank, false},
      {"page-entry-not-a-page", PdfOfObjects(Edited(sound, 2, "4 0 R", "9 0 R")), blank, false},
      {"contents-missing", PdfOfObjects(Edited(sound, 4, "/Contents 7 0 R", "/Contents 21 0 R")),
       blank, false},
      {"garbled-header", PdfOfObjects(sound, {}, 7), blank, false},
      {"one-of-two-contents-missing",
       PdfOfObjects(Edited(sound, 4, "/Contents 7 0 R", "/Contents [7 0 R 21 0 R]")), in_part,
       true},
      // Library messages about objects no page content needs.
      {"unresolved-outside-content",
       PdfOfObjects(Edited(sound, 4, "/Resources <<", "/Resources << /XObject << /Im9 22 0 R >>"),
                    "/Info 23 0 R "),
       u"", true},
      // The library draws a page whose type is misspelt all the same.
      {"page-type-misspelt", PdfOfObjects(Edited(sound, 4, "/Type /Page ", "/Type /Pagx ")), u"",
       true},
      {"count-5-of-3-kids", PdfOfObjects(Edited(sound, 2, "/Count 3", "/Count 5")), u"", true},
      // Its words are lost to the precision of coordinates that large.
      {"mediabox-1e30",
       PdfOfObjects(Edited(sound, 4, "[0 0 300 200]", "[0 0 " + huge + " " + huge + "]")), u"",
       false},
      {"form-not-zlib",
       PdfOfObjects([&] {
         auto objects = PageTwoDrawing("q /Fm1 Do Q", "/XObject << /Fm1 10 0 R >>");
         objects[10] = "<< /Type /XObject /Subtype /Form /BBox [0 0 300 200] " + not_zlib +
                       " /Length " + std::to_string(beta.size()) + " >>\nstream\n" + beta +
                       "\nendstream";
         return objects;
       }()),
       blank, false},
      {"content-cut-short", PdfOfObjects(ContentCutShort()), in_part, true},
      {"picture-dct-zeros",
       PdfOfObjects([&] {
         auto objects = PageTwoDrawing(kPictureDrawing, "/XObject << /Im1 10 0 R >>");
         objects[10] = PictureObject("/Filter /DCTDecode", std::string(100, '\0'));
         return objects;
       }()),
       blank, false, Look::kNoDarkPixel, true, Shows::kWithPictures},
      {"picture-not-zlib",
       PdfOfObjects([&] {
         auto objects = PageTwoDrawing(kPictureDrawing, "/XObject << /Im1 10 0 R >>");
         objects[10] = PictureObject(not_zlib, std::string(600, '\x40'));
         return objects;
       }()),
       blank, false, Look::kNoDarkPixel, true, Shows::kWithPictures},
      {"picture-cut-short",
       PdfOfObjects([&] {
         auto objects = PageTwoDrawing(kPictureDrawing, "/XObject << /Im1 10 0 R >>");
         objects[10] = PictureObject("", red_rows);
         return objects;
       }()),
       in_part, false, Look::kNoDarkPixel, false, Shows::kWithPictures},
      // A picture whose colours cannot be read is left out, not black.
      {"picture-colour-table-not-zlib",
       PdfOfObjects([&] {
         auto objects = picture_and_words(indexed_picture("[/Indexed /DeviceRGB 1 11 0 R]"));
         objects[11] = broken_table;
         return objects;
       }()),
       in_part, true, Look::kWordsOnly, true, Shows::kWithPictures},
      {"picture-colour-table-cut-short",
       PdfOfObjects([&] {
         auto objects = picture_and_words(indexed_picture("[/Indexed /DeviceRGB 1 11 0 R]"));
         objects[11] = StreamObject(table.substr(0, 3));
         return objects;
       }()),
       in_part, true, Look::kWordsOnly, true, Shows::kWithPictures},
      // The library pads a short table with black: only indexes past its
      // end lose their colour, and these use none.
      {"picture-colour-table-short-indexes-within",
       PdfOfObjects([&] {
         auto objects = picture_and_words(indexed_picture("[/Indexed /DeviceRGB 255 11 0 R]"));
         objects[11] = StreamObject(sixteen_colours);
         return objects;
       }()),
       u"", true, Look::kAsItMay, false, Shows::kWithPictures, true},
      {"picture-colour-table-without-checksum",
       PdfOfObjects([&] {
         auto objects = picture_and_words(indexed_picture("[/Indexed /DeviceRGB 1 11 0 R]"));
         objects[11] = "<< /Filter /FlateDecode /Length " +
                       std::to_string(table_without_checksum.size()) + " >>\nstream\n" +
                       table_without_checksum + "\nendstream";
         return objects;
       }()),
       u"", true, Look::kAsItMay, false, Shows::kWithPictures, true},
      // An inline picture names its colour space in the page's resources.
      {"inline-picture-named-table-not-zlib",
       PdfOfObjects([&] {
         auto objects = inline_picture_and_words("[/Indexed /DeviceRGB 1 11 0 R]");
         objects[11] = broken_table;
         return objects;
       }()),
       in_part, true, Look::kWordsOnly, true, Shows::kWithPictures},
      {"inline-picture-named-tint-damaged",
       PdfOfObjects([&] {
         auto objects = inline_picture_and_words("[/Separation /Spot /DeviceRGB 11 0 R]");
         objects[11] = damaged_tint;
         return objects;
       }()),
       in_part, true, Look::kWordsOnly, true, Shows::kWithPictures},
      // Or writes it out in its own dictionary.
      {"inline-picture-array-table-not-zlib",
       PdfOfObjects([&] {
         auto objects = inline_space_and_words("[/I /RGB 255 11 0 R]", indexes);
         objects[11] = broken_table;
         return objects;
       }()),
       in_part, true, Look::kWordsOnly, true, Shows::kWithPictures},
      {"inline-picture-array-table-cut-short-indexes-past",
       PdfOfObjects([&] {
         auto objects = inline_space_and_words("[/I /RGB 255 11 0 R]", indexes_past);
         objects[11] = StreamObject(table);
         return objects;
       }()),
       in_part, true, Look::kWordsOnly, true, Shows::kWithPictures},
      {"inline-picture-named-table-cut-short-indexes-past",
       PdfOfObjects([&] {
         auto objects = inline_space_and_words(
             "/CSI", indexes_past, "/ColorSpace << /CSI [/Indexed /DeviceRGB 255 11 0 R] >>");
         objects[11] = StreamObject(table);
         return objects;
       }()),
       in_part, true, Look::kWordsOnly, true, Shows::kWithPictures},
      // Sound inline pictures, however their colours are written.
      {"inline-picture-array-table-short-indexes-within",
       PdfOfObjects([&] {
         auto objects = inline_space_and_words("[/I /RGB 255 11 0 R]", indexes);
         objects[11] = StreamObject(sixteen_colours);
         return objects;
       }()),
       u"", true, Look::kAsItMay, false, Shows::kWithPictures, true},
      {"inline-picture-array-table-stream",
       PdfOfObjects([&] {
         auto objects = inline_space_and_words("[/Indexed /DeviceRGB 1 11 0 R]", indexes);
         objects[11] = StreamObject(dark_table);
         return objects;
       }()),
       u"", true, Look::kAsItMay, false, Shows::kWithPictures, true},
      {"inline-picture-array-table-hex-string",
       PdfOfObjects(inline_space_and_words("[/I /G 1 <2010>]", indexes)), u"", true,
       Look::kAsItMay, false, Shows::kWithPictures, true},
      {"inline-picture-rgb",
       PdfOfObjects(inline_space_and_words("/RGB", std::string(20 * 10 * 3, '\x20'))), u"", true,
       Look::kAsItMay, false, Shows::kWithPictures, true},
      {"inline-picture-gray",
       PdfOfObjects(inline_space_and_words("/G", std::string(20 * 10, '\x20'))), u"", true,
       Look::kAsItMay, false, Shows::kWithPictures, true},
      {"inline-picture-named-indexed",
       PdfOfObjects([&] {
         auto objects = inline_space_and_words(
             "/CSI", indexes, "/ColorSpace << /CSI [/Indexed /DeviceRGB 1 11 0 R] >>");
         objects[11] = StreamObject(dark_table);
         return objects;
       }()),
       u"", true, Look::kAsItMay, false, Shows::kWithPictures, true},
      {"picture-tint-function-damaged",
       PdfOfObjects([&] {
         auto objects = picture_and_words(
             indexed_picture("[/Separation /Spot /DeviceRGB 11 0 R]"));
         objects[11] = "<< /FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1] " + not_zlib +
                       " /Length 14 >>\nstream\n{ 0 0 4 -1 roll }\nendstream";
         return objects;
       }()),
       in_part, true, Look::kWordsOnly, true, Shows::kWithPictures},
      {"picture-named-space-damaged",
       PdfOfObjects([&] {
         auto objects = picture_and_words(indexed_picture("/CS1"),
                                          "/ColorSpace << /CS1 [/Indexed /DeviceRGB 1 11 0 R] >>");
         objects[11] = broken_table;
         return objects;
       }()),
       in_part, true, Look::kWordsOnly, true, Shows::kWithPictures},
      {"picture-entry-missing",
       PdfOfObjects(PageTwoDrawing(std::string(kPictureDrawing) + " " + beta,
                                   "/XObject << /Im1 30 0 R >>")),
       in_part, true, Look::kWordsOnly, true, Shows::kWithPictures},
      // A picture that cannot be loaded at all loses itself, not the words.
      {"picture-junk-jpx",
       PdfOfObjects(picture_and_words(PictureObject("/Filter /JPXDecode", std::string(64, 'j')))),
       in_part, true, Look::kWordsOnly, true, Shows::kWithPictures},
      {"picture-without-width",
       PdfOfObjects(picture_and_words(
           Edited({{10, PictureObject("", red_rows + red_rows)}}, 10, "/Width 20 ", "").at(10))),
       in_part, true, Look::kWordsOnly, true, Shows::kWithPictures},
      {"picture-dictionary-not-stream",
       PdfOfObjects(picture_and_words(
           "<< /Type /XObject /Subtype /Image /Width 20 /Height 10 /ColorSpace /DeviceRGB "
           "/BitsPerComponent 8 >>")),
       in_part, true, Look::kWordsOnly, true, Shows::kWithPictures},
      // The page is drawn with its annotations: a stamp's words are lost.
      {"annotation-appearance-damaged",
       PdfOfObjects([&] {
         auto objects = Edited(sound, 4, "/Contents", "/Annots [12 0 R] /Contents");
         objects[12] =
             "<< /Type /Annot /Subtype /Stamp /Rect [20 20 200 80] /AP << /N 13 0 R >> >>";
         const std::string words = "BT /F1 12 Tf 10 20 Td (Stamp words) Tj ET";
         objects[13] = "<< /Type /XObject /Subtype /Form /BBox [0 0 180 60] /Resources << /Font "
                       "<< /F1 9 0 R >> >> " +
                       not_zlib + " /Length " + std::to_string(words.size()) +
                       " >>\nstream\n" + words + "\nendstream";
         return objects;
       }()),
       in_part, true},
      // A Type3 face's glyphs are drawn only where the page is drawn whole;
      // their words stay in the other outputs.
      {"type3-glyph-procedure-damaged",
       PdfOfObjects([&] {
         auto objects = Edited(sound, 4, "/F1 9 0 R", "/F1 9 0 R /F2 15 0 R");
         objects[7] = StreamObject(beta + " BT /F2 40 Tf 20 60 Td (a) Tj ET");
         objects[15] =
             "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 "
             "0.001 0 0] /CharProcs << /a 14 0 R >> /Encoding << /Type /Encoding /Differences "
             "[97 /a] >> /FirstChar 97 /LastChar 97 /Widths [1000] >>";
         const std::string glyph = "1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f";
         objects[14] = "<< " + not_zlib + " /Length " + std::to_string(glyph.size()) +
                       " >>\nstream\n" + glyph + "\nendstream";
         return objects;
       }()),
       in_part, true, Look::kAsItMay, false, Shows::kInPageImages},
      {"tint-function-damaged",
       PdfOfObjects([&] {
         auto objects = PageTwoDrawing(
             "/CS1 cs 1 scn " + beta,
             "/ColorSpace << /CS1 [/Separation /Spot /DeviceCMYK 10 0 R] >>");
         objects[10] = "<< /FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1] " + not_zlib +
                       " /Length 20 >>\nstream\n{ 0 0 0 4 -1 roll }\nendstream";
         return objects;
       }()),
       in_part, true, Look::kDarkText},
      {"resources-missing",
       PdfOfObjects(Edited(sound, 4, "/Resources << /Font << /F1 9 0 R >> >>", "/Resources 30 0 R")),
       in_part, true},
      // The library draws the text in a stand-in face: no glyph is lost.
      {"font-program-damaged",
       PdfOfObjects([&] {
         auto objects = Edited(sound, 9, "/Type1 /BaseFont /Helvetica",
                               "/TrueType /BaseFont /Arial /FontDescriptor 11 0 R");
         objects[10] = StreamObject("not a font program");
         objects[11] =
             "<< /Type /FontDescriptor /FontName /Arial /Flags 32 /FontBBox [0 0 1000 1000] "
             "/ItalicAngle 0 /Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 "
             "/FontFile2 10 0 R >>";
         return objects;
       }()),
       u"", true},
  };
  for (const Fixture& fixture : fixtures) {
    const fs::path source = dir_ / (std::string(fixture.name) + ".pdf");
    WriteBytes(source, fixture.bytes);
    for (const OutputFormat format : kNineFormats) {
      const std::string label = std::string(fixture.name) + " " + std::to_string(format);
      const fs::path out = dir_ / "damaged" / label;
      fs::create_directories(out);
      engine::CConvertJob job = PlannedJob(source, format, out);
      job.pages = {1, 2, 3};
      const engine::ConvertNotifyInfo report = Convert(job);
      ExpectCompleteOutput(report, format);
      if (report.kind != NOTIFY_DONE) continue;
      const bool text_only = format == FORMAT_TXT || format == FORMAT_CSV || format == FORMAT_XLSX;
      const bool shown = fixture.shows == Shows::kEverywhere ||
                         (fixture.shows == Shows::kWithPictures && !text_only) ||
                         format == FORMAT_JPEG;
      std::u16string page_2 = shown ? fixture.page_2 : u"";
      // No resolution renders a page that size.
      if (fixture.name == std::string("mediabox-1e30") && format == FORMAT_JPEG) {
        page_2 = u"Page 2 is too large to render at any resolution.";
      }
      if (page_2.empty()) {
        EXPECT_TRUE(report.pages_left_out.empty()) << label;
      } else {
        ASSERT_EQ(report.pages_left_out.size(), 1u) << label;
        EXPECT_EQ(report.pages_left_out[0].page_number, 2) << label;
        EXPECT_EQ(report.pages_left_out[0].reason, page_2)
            << label << ": "
            << std::string(report.pages_left_out[0].reason.begin(),
                           report.pages_left_out[0].reason.end());
      }
      if (fixture.no_picture) {
        EXPECT_EQ(PicturesIn(report.output_path, format), std::vector<std::string>{}) << label;
      }
      if (fixture.picture_drawn && !text_only && format != FORMAT_JPEG) {
        EXPECT_NE(PicturesIn(report.output_path, format), std::vector<std::string>{}) << label;
      }
      if (format == FORMAT_JPEG) {
        const std::vector<std::string> images = Names(report.output_path);
        EXPECT_TRUE(std::count(images.begin(), images.end(), "1.jpeg") == 1 &&
                    std::count(images.begin(), images.end(), "3.jpeg") == 1)
            << label;
        if (fixture.picture_drawn) {
          // The picture covers a third of the page in dark colours.
          const DecodedImage image = DecodeImageFile(report.output_path / "2.jpeg");
          EXPECT_GT(DarkPixels(report.output_path / "2.jpeg"), image.width * image.height / 6)
              << label;
        }
        if (fixture.look == Look::kNoDarkPixel) {
          EXPECT_EQ(DarkPixels(report.output_path / "2.jpeg"), 0) << label;
        } else if (fixture.look == Look::kDarkText) {
          EXPECT_GT(DarkPixels(report.output_path / "2.jpeg"), 20) << label;
        } else if (fixture.look == Look::kWordsOnly) {
          // The picture covers a third of the page; the words a few per cent.
          const DecodedImage image = DecodeImageFile(report.output_path / "2.jpeg");
          const int dark = DarkPixels(report.output_path / "2.jpeg");
          EXPECT_GT(dark, 20) << label;
          EXPECT_LT(dark, image.width * image.height / 20) << label;
        }
        continue;
      }
      const std::string text = OutputBytes(report.output_path, format);
      EXPECT_NE(text.find("Alpha"), std::string::npos) << label;
      EXPECT_NE(text.find("Gamma"), std::string::npos) << label;
      if (fixture.page_2_text) {
        EXPECT_NE(text.find("Beta"), std::string::npos) << label;
      }
      if (fixture.look == Look::kDarkText && format == FORMAT_DOCX) {
        EXPECT_EQ(text.find("w:val=\"fefefe\""), std::string::npos) << label;
      }
    }
  }
}

// Most files name one resource dictionary from every page: a picture that
// cannot be drawn is lost on every page that draws it, and each is named.
TEST_F(OutputSafetyTest, APictureLostOnPagesSharingTheirResourcesNamesEachOfThem) {
  const char* words[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"};
  // Six pages under resources object 20; pages 2 and 5 draw /Im1 (object
  // 10) before their words.
  const auto six_pages = [&](const std::string& picture) {
    std::map<int, std::string> objects{
        {1, "<< /Type /Catalog /Pages 2 0 R >>"},
        {2, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R 8 0 R] /Count 6 >>"},
        {9, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"},
        {10, picture},
        {20, "<< /Font << /F1 9 0 R >> /XObject << /Im1 10 0 R >> >>"}};
    for (int i = 0; i < 6; ++i) {
      objects[3 + i] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents " +
                       std::to_string(40 + i) + " 0 R /Resources 20 0 R >>";
      const std::string text =
          std::string("BT /F1 12 Tf 20 150 Td (") + words[i] + " page text) Tj ET";
      objects[40 + i] = StreamObject(i == 1 || i == 4 ? std::string(kPictureDrawing) + " " + text
                                                      : text);
    }
    return objects;
  };
  std::string indexes;
  for (int i = 0; i < 20 * 10; ++i) indexes += static_cast<char>(i % 2);
  auto table_not_zlib = six_pages(
      "<< /Type /XObject /Subtype /Image /Width 20 /Height 10 /ColorSpace [/Indexed /DeviceRGB 1 "
      "30 0 R] /BitsPerComponent 8 /Length 200 >>\nstream\n" + indexes + "\nendstream");
  table_not_zlib[30] = "<< /Filter /FlateDecode /Length 6 >>\nstream\n" +
                       std::string("\x80\x00\x00\x00\x00\x80", 6) + "\nendstream";
  // Pages 2 and 5 draw, in place of /Im1, inline pictures in one space of
  // a short table: page 2's uses an index past its end, so both are left
  // out, and page 5 loses its picture too.
  auto inline_indexes_past = six_pages(PictureObject("", std::string(600, '\x40')));
  inline_indexes_past[20] =
      "<< /Font << /F1 9 0 R >> /ColorSpace << /CSI [/Indexed /DeviceRGB 255 30 0 R] >> >>";
  inline_indexes_past[30] = StreamObject(std::string("\x80\x00\x00\x00\x00\x80", 6));
  for (const int page : {1, 4}) {
    const std::string data = page == 1 ? indexes.substr(0, 20 * 8) + std::string(20 * 2, '\xC8')
                                       : indexes;
    inline_indexes_past[40 + page] = StreamObject(
        "q 200 0 0 100 50 50 cm BI /W 20 /H 10 /BPC 8 /CS /CSI ID " + data +
        " EI Q BT /F1 12 Tf 20 150 Td (" + words[page] + " page text) Tj ET");
  }
  // Page 2's inline picture uses an index past the end, and page 5's /Im1
  // is in the same space.
  auto picture_in_space_left_out = inline_indexes_past;
  picture_in_space_left_out[20] =
      "<< /Font << /F1 9 0 R >> /ColorSpace << /CSI 31 0 R >> /XObject << /Im1 10 0 R >> >>";
  picture_in_space_left_out[31] = "[/Indexed /DeviceRGB 255 30 0 R]";
  picture_in_space_left_out[10] =
      "<< /Type /XObject /Subtype /Image /Width 20 /Height 10 /ColorSpace 31 0 R "
      "/BitsPerComponent 8 /Length 200 >>\nstream\n" + indexes + "\nendstream";
  picture_in_space_left_out[44] = StreamObject(std::string(kPictureDrawing) +
                                               " BT /F1 12 Tf 20 150 Td (Epsilon page text) Tj ET");
  const std::pair<const char*, std::map<int, std::string>> files[] = {
      {"shared-colour-table-not-zlib", table_not_zlib},
      {"shared-space-left-out-by-an-inline-picture", picture_in_space_left_out},
      {"shared-junk-jpx", six_pages(PictureObject("/Filter /JPXDecode", std::string(64, 'j')))},
      {"shared-inline-space-indexes-past", inline_indexes_past}};
  for (const auto& [name, objects] : files) {
    const fs::path source = dir_ / (std::string(name) + ".pdf");
    WriteBytes(source, PdfOfObjects(objects));
    for (const OutputFormat format : kNineFormats) {
      const std::string label = std::string(name) + " " + std::to_string(format);
      const fs::path out = dir_ / "shared" / label;
      fs::create_directories(out);
      engine::CConvertJob job = PlannedJob(source, format, out);
      job.pages = {1, 2, 3, 4, 5, 6};
      const engine::ConvertNotifyInfo report = Convert(job);
      ASSERT_EQ(report.kind, NOTIFY_DONE) << label;
      const bool text_only = format == FORMAT_TXT || format == FORMAT_CSV || format == FORMAT_XLSX;
      std::vector<int32_t> named;
      for (const auto& page : report.pages_left_out) {
        named.push_back(page.page_number);
        EXPECT_EQ(page.reason, u"Page " + std::u16string(1, u'0' + page.page_number) +
                                   u" is damaged; it is shown in part in the output.")
            << label;
      }
      const std::vector<int32_t> expected =
          text_only ? std::vector<int32_t>{} : std::vector<int32_t>{2, 5};
      EXPECT_EQ(named, expected) << label;
      EXPECT_EQ(PicturesIn(report.output_path, format), std::vector<std::string>{}) << label;
      if (format == FORMAT_JPEG) {
        EXPECT_EQ(Names(report.output_path).size(), 6u) << label;
        continue;
      }
      const std::string text = OutputBytes(report.output_path, format);
      for (const char* word : words) EXPECT_NE(text.find(word), std::string::npos) << label << word;
    }
  }
}

TEST_F(OutputSafetyTest, AFileWhosePagesAreAllDamagedFailsWithTheFirstPagesReason) {
  std::map<int, std::string> contents = ThreePageObjects();
  std::map<int, std::string> forms = ThreePageObjects();
  std::map<int, std::string> pictures = ThreePageObjects();
  for (int page = 3; page <= 5; ++page) {
    contents = Edited(contents, page + 3, "<< /Length", "<< /Filter /FlateDecode /Length");
    forms = Edited(forms, page, "/Resources <<", "/Resources << /XObject << /Fm1 10 0 R >>");
    forms[page + 3] = StreamObject("q /Fm1 Do Q");
    pictures = Edited(pictures, page, "/Resources <<", "/Resources << /XObject << /Im1 10 0 R >>");
    pictures[page + 3] = StreamObject(kPictureDrawing);
  }
  forms[10] =
      "<< /Type /XObject /Subtype /Form /BBox [0 0 300 200] /Filter /FlateDecode /Length 9 >>\n"
      "stream\nnot zlib!\nendstream";
  pictures[10] = PictureObject("/Filter /DCTDecode", std::string(100, '\0'));
  const std::pair<const char*, std::map<int, std::string>> files[] = {
      {"contents-not-zlib", contents}, {"forms-not-zlib", forms}, {"pictures-dct-zeros", pictures}};
  for (const auto& [name, objects] : files) {
    const fs::path source = dir_ / (std::string(name) + ".pdf");
    WriteBytes(source, PdfOfObjects(objects));
    for (const OutputFormat format : kNineFormats) {
      const std::string label = std::string(name) + " " + std::to_string(format);
      const fs::path out = dir_ / label;
      fs::create_directory(out);
      engine::CConvertJob job = PlannedJob(source, format, out);
      job.pages = {1, 2, 3};
      const engine::ConvertNotifyInfo report = Convert(job);
      // Outputs that hold no picture lose nothing of a picture: the pages
      // are pages without text, which fail a text file, and which a
      // workbook or CSV folder holds empty, the file on the list of files
      // without text.
      const bool without_pictures =
          name == std::string("pictures-dct-zeros") &&
          (format == FORMAT_TXT || format == FORMAT_CSV || format == FORMAT_XLSX);
      if (without_pictures && format != FORMAT_TXT) {
        EXPECT_EQ(report.kind, NOTIFY_DONE) << label;
        EXPECT_TRUE(report.pages_left_out.empty()) << label;
        EXPECT_EQ(engine_.FilesWithoutText(), std::vector<fs::path>{source}) << label;
        continue;
      }
      EXPECT_EQ(report.kind, NOTIFY_FAILED) << label;
      EXPECT_EQ(report.reason,
                without_pictures
                    ? u"No text was found (turn on OCR for scanned pages)."
                    : u"Page 1 is damaged; nothing of it could be read. No other selected page "
                      u"could be converted either.")
          << label << ": " << std::string(report.reason.begin(), report.reason.end());
      EXPECT_TRUE(Names(out).empty()) << label;
    }
  }
}

TEST_F(OutputSafetyTest, AFullTemporaryFolderFailsTheFileSayingSoNeverAsADamagedFile) {
  PdfBuilder three;
  for (int i = 0; i < 3; ++i) three.AddPage(300, 200).Text(20, 150, "Helvetica", 12, "Page");
  three.Save(dir_ / "three.pdf");
  // Every file written to the temporary folder meets a full disk, or only
  // the second.
  static int writes;
  static int failing;  // 0: all
  const auto full = [] {
    ++writes;
    return failing == 0 || writes == failing ? std::make_error_code(std::errc::no_space_on_device)
                                             : std::error_code();
  };
  base::SetTempFileWriteHook(full);
  const std::u16string no_space =
      u": No space left in the temporary folder " + engine_.TempFolder().u16string() + u".";
  struct Case {
    OutputFormat format;
    int failing;
    std::u16string reason;
  };
  const Case cases[] = {
      {FORMAT_JPEG, 0, u"Page 1 could not be rendered" + no_space},
      // Pages left out for want of space would make an output that lacks
      // them for a cause that is the machine's: the file fails, and the
      // page written before goes with it.
      {FORMAT_JPEG, 2, u"Page 2 could not be rendered" + no_space},
      // A book's cover and pictures are files in the temporary folder.
      {FORMAT_EPUB, 0, u"A picture of page 1 could not be written" + no_space},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.format) + " " + std::to_string(c.failing);
    writes = 0;
    failing = c.failing;
    const fs::path out = dir_ / ("full-temp" + std::to_string(&c - cases));
    fs::create_directory(out);
    engine::CConvertJob job = PlannedJob(dir_ / "three.pdf", c.format, out);
    job.pages = {1, 2, 3};
    const engine::ConvertNotifyInfo report = Convert(job);
    EXPECT_EQ(report.kind, NOTIFY_FAILED) << label;
    EXPECT_EQ(report.reason, c.reason)
        << label << ": " << std::string(report.reason.begin(), report.reason.end());
    EXPECT_TRUE(Names(out).empty()) << label;
  }
  base::SetTempFileWriteHook(nullptr);
}

TEST_F(OutputSafetyTest, FileNamesOfTheLongestLengthConvertToEveryFormatTwice) {
  // 255 bytes with ".pdf", the most a Linux file system takes, in one-,
  // two- and three-byte characters: an output name cut to fit, with its
  // extension and its "(1)", must not split one.
  std::vector<std::string> names;
  for (const std::string character : {"x", "\xC3\x9F", "\xE8\xAA\x9E"}) {  // x ß 語
    std::string stem;
    while (stem.size() + character.size() <= 251) stem += character;
    stem.insert(0, 251 - stem.size(), 'y');
    names.push_back(stem + ".pdf");
    fs::copy_file(dir_ / "letter.pdf", dir_ / names.back());
  }
  constexpr OutputFormat kEveryFormat[] = {FORMAT_DOCX, engine::FORMAT_DOC, FORMAT_RTF,
                                           FORMAT_PPTX, FORMAT_XLSX,        FORMAT_CSV,
                                           FORMAT_EPUB, FORMAT_TXT,         FORMAT_JPEG};
  for (const std::string& name : names) {
    for (const OutputFormat format : kEveryFormat) {
      const std::string label = name.substr(name.size() - 7) + " " + std::to_string(format);
      const fs::path out = dir_ / ("long" + std::to_string(format) + "-" +
                                   std::to_string(&name - names.data()));
      fs::create_directory(out);
      for (const char* number : {"", "(1)"}) {
        const engine::CConvertJob job = PlannedJob(dir_ / name, format, out);
        const engine::ConvertNotifyInfo report = Convert(job);
        ExpectCompleteOutput(report, format);
        EXPECT_EQ(report.output_path, job.output_path) << label;
        const std::string written = report.output_path.filename().string();
        const std::string tail = number + std::string(engine::GetOutputExtension(format));
        EXPECT_LE(written.size(), 255u) << label;
        ASSERT_GT(written.size(), tail.size()) << label;
        EXPECT_EQ(written.substr(written.size() - tail.size()), tail) << label;
        // What is kept of the name ends where a character does.
        const std::string kept = written.substr(0, written.size() - tail.size());
        EXPECT_EQ(name.rfind(kept, 0), 0u) << label;
        EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80) << label;
      }
      EXPECT_EQ(Names(out).size(), 2u) << label;  // nothing hidden left beside them
    }
  }
}

// --- Through rezirezu-bench: separate processes, signals, kills ---

// The bench with its private folder in `tmp`, held at `pause_at` when given.
BenchProcess StartBench(const std::vector<std::string>& arguments, const fs::path& tmp,
                        const char* pause_at = nullptr) {
  BenchStart start;
  start.temp_folder = tmp;
  if (pause_at != nullptr) start.pause_at = pause_at;
  return StartBenchProcess(arguments, start);
}

std::vector<std::string> PrivateFolders(const fs::path& tmp) {
  std::vector<std::string> found;
  for (const std::string& name : Names(tmp)) {
    if (name.rfind("rezirezu-", 0) == 0) found.push_back(name);
  }
  return found;
}

class BenchProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(BenchPath())) GTEST_SKIP() << "rezirezu-bench is not built";
    fs::create_directory(dir_ / "tmp");
    fs::create_directory(dir_ / "out");
    PdfBuilder builder;
    for (int i = 0; i < 3; ++i) builder.AddPage(300, 200).Text(20, 150, "Helvetica", 12, "Killed");
    builder.Save(dir_ / "in.pdf");
  }
  TempDir dir_;
};

TEST_F(BenchProcessTest, AKilledJobLeavesNoFinalFileAndTheNextRunClearsItsTemporaryFolder) {
  struct Case {
    const char* pause_at;
    int signal_number;
  };
  const Case cases[] = {
      {"before-zip", SIGTERM}, {"zipping", SIGTERM},  {"before-commit", SIGTERM},
      {"zipping", SIGINT},     {"before-commit", SIGHUP}, {"before-zip", SIGKILL},
      {"zipping", SIGKILL},    {"before-commit", SIGKILL},
  };
  const std::vector<std::string> convert = {"convert", "-f", "docx", "-o",
                                            (dir_ / "out").string(), (dir_ / "in.pdf").string()};
  for (const Case& c : cases) {
    const std::string label = std::string(c.pause_at) + " " + std::to_string(c.signal_number);
    BenchProcess child = StartBench(convert, dir_ / "tmp", c.pause_at);
    ASSERT_TRUE(ReadUntil(child.err, std::string("paused ") + c.pause_at)) << label;
    ::kill(child.pid, c.signal_number);
    const int status = FinishBench(child);
    if (c.signal_number == SIGKILL) {
      EXPECT_TRUE(WIFSIGNALED(status)) << label;
    } else {
      ASSERT_TRUE(WIFEXITED(status)) << label;
      EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal_number) << label;
      EXPECT_TRUE(PrivateFolders(dir_ / "tmp").empty()) << label;
    }
    // Nothing under a final name; a hidden temporary file at most.
    for (const std::string& name : Names(dir_ / "out")) {
      EXPECT_EQ(name.front(), '.') << label << " left " << name;
    }
    // The next run removes the folder a killed process left.
    BenchProcess next = StartBench({"convert", "-f", "txt", "-o", (dir_ / "tmp").string(),
                             (dir_ / "missing.pdf").string()},
                            dir_ / "tmp");
    FinishBench(next);
    EXPECT_TRUE(PrivateFolders(dir_ / "tmp").empty()) << label;
  }
}

TEST_F(BenchProcessTest, ADamagedPageIsNamedInTheDoneLine) {
  WriteBytes(dir_ / "damaged.pdf",
             PdfOfObjects(Edited(ThreePageObjects(), 7, "<< /Length",
                                 "<< /Filter /FlateDecode /Length")));
  BenchProcess child = StartBench({"convert", "-f", "txt", "-o", (dir_ / "out").string(),
                            (dir_ / "damaged.pdf").string()},
                           dir_ / "tmp");
  std::string line;
  EXPECT_EQ(FinishBench(child, &line), 0) << line;
  EXPECT_EQ(line.rfind("done\t3\t", 0), 0u) << line;
  EXPECT_EQ(line.substr(line.rfind('\t') + 1),
            "2: Page 2 is damaged; it is blank in the output.\n")
      << line;
}

TEST_F(BenchProcessTest, ConcurrentConversionsOfOneNameKeepBothResults) {
  PdfBuilder other;
  other.AddPage(300, 200).Text(20, 150, "Helvetica", 12, "Second");
  fs::create_directory(dir_ / "b");
  other.Save(dir_ / "b" / "in.pdf");
  for (const char* format : {"docx", "txt"}) {
    const fs::path out = dir_ / "out" / format;
    fs::create_directory(out);
    // Both plan the same name and commit it while the other may hold it.
    BenchProcess first = StartBench({"convert", "-f", format, "-o", out.string(),
                              (dir_ / "in.pdf").string()},
                             dir_ / "tmp");
    BenchProcess second = StartBench({"convert", "-f", format, "-o", out.string(),
                               (dir_ / "b" / "in.pdf").string()},
                              dir_ / "tmp");
    std::string first_line;
    std::string second_line;
    EXPECT_EQ(FinishBench(first, &first_line), 0) << first_line;
    EXPECT_EQ(FinishBench(second, &second_line), 0) << second_line;
    const fs::path first_output = first_line.substr(first_line.rfind('\t') + 1,
                                                    first_line.size() - first_line.rfind('\t') - 2);
    const fs::path second_output =
        second_line.substr(second_line.rfind('\t') + 1, second_line.size() - second_line.rfind('\t') - 2);
    EXPECT_NE(first_output, second_output);
    EXPECT_EQ(Names(out).size(), 2u) << format;
    if (std::string(format) == "txt") {
      const std::string a = ReadBytes(first_output);
      const std::string b = ReadBytes(second_output);
      EXPECT_NE(a.find("Killed"), std::string::npos) << a;
      EXPECT_NE(b.find("Second"), std::string::npos) << b;
      EXPECT_EQ(a.find("\xEF\xBB\xBF", 1), std::string::npos);  // one text, one mark
      EXPECT_EQ(b.find("\xEF\xBB\xBF", 1), std::string::npos);
    } else {
      EXPECT_TRUE(IsCompleteZip(first_output));
      EXPECT_TRUE(IsCompleteZip(second_output));
    }
  }
}

// `pages` pages of a two-column table: a folder output of as many files.
void SaveTable(const fs::path& path, int pages) {
  PdfBuilder builder;
  for (int i = 1; i <= pages; ++i) {
    builder.AddPage(300, 200)
        .Text(20, 150, "Helvetica", 12, "Name  Amount")
        .Text(20, 130, "Helvetica", 12, "Row" + std::to_string(i) + "  " + std::to_string(i * 7));
  }
  builder.Save(path);
}

TEST_F(BenchProcessTest, AJobKilledWhileFillingAFolderOutputLeavesNoFolderUnderTheFinalName) {
  SaveTable(dir_ / "long.pdf", 29);
  for (const char* format : {"jpeg", "csv"}) {
    for (const int signal_number : {SIGKILL, SIGTERM}) {
      const std::string label = std::string(format) + " " + std::to_string(signal_number);
      const fs::path out = dir_ / "out" / (std::string(format) + std::to_string(signal_number));
      fs::create_directory(out);
      // Held before the fifteenth write of an output file: some pages are
      // in the folder, others not yet.
      BenchProcess child = StartBench({"convert", "-f", format, "-o", out.string(),
                                (dir_ / "long.pdf").string()},
                               dir_ / "tmp", "writing:15");
      ASSERT_TRUE(ReadUntil(child.err, "paused writing:15")) << label;
      bool partial = false;
      for (const std::string& name : Names(out)) {
        partial = partial || (name.front() == '.' && Names(out / name).size() >= 2);
      }
      EXPECT_TRUE(partial) << label;
      ::kill(child.pid, signal_number);
      FinishBench(child);
      // A killed job leaves its hidden folder at most; a cancelled one
      // nothing at all.
      for (const std::string& name : Names(out)) {
        EXPECT_EQ(name.front(), '.') << label << " left " << name;
      }
      if (signal_number == SIGTERM) {
        EXPECT_TRUE(Names(out).empty()) << label;
      }
    }
  }
}

// The hidden folders in `folder`.
std::vector<std::string> HiddenNames(const fs::path& folder) {
  std::vector<std::string> hidden;
  for (const std::string& name : Names(folder)) {
    if (name.front() == '.') hidden.push_back(name);
  }
  return hidden;
}

void AgeTwoMinutes(const fs::path& path) {
  const timespec then[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), then, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST_F(BenchProcessTest, TheNextJobInAFolderRemovesTheHiddenFolderAKilledJobLeftThere) {
  SaveTable(dir_ / "long.pdf", 29);
  fs::copy_file(dir_ / "long.pdf", dir_ / "running.pdf");
  const fs::path out = dir_ / "out";
  auto held_job = [&](const char* source) {
    return StartBench({"convert", "-f", "csv", "-o", out.string(), (dir_ / source).string()},
                      dir_ / "tmp", "writing:15");
  };

  // Killed while filling its folder: the hidden folder stays behind.
  BenchProcess killed = held_job("long.pdf");
  ASSERT_TRUE(ReadUntil(killed.err, "paused writing:15"));
  ::kill(killed.pid, SIGKILL);
  FinishBench(killed);
  const std::vector<std::string> left = HiddenNames(out);
  ASSERT_EQ(left.size(), 1u);
  ASSERT_GE(Names(out / left[0]).size(), 2u);

  // Another job is filling its own folder in the same place meanwhile.
  BenchProcess running = held_job("running.pdf");
  ASSERT_TRUE(ReadUntil(running.err, "paused writing:15"));
  std::vector<std::string> kept = HiddenNames(out);
  kept.erase(std::find(kept.begin(), kept.end(), left[0]));
  ASSERT_EQ(kept.size(), 1u);
  // A link named as a hidden folder, to a folder that would itself go, and
  // the user's own hidden folder, named close to ours.
  const fs::path target = dir_ / ".long.abcdefgh.part";
  fs::create_directory(target);
  WriteBytes(target / base::kTempDirLockName, "");
  WriteBytes(target / "1.csv", "mine");
  fs::create_directory_symlink(target, out / ".long.abcdefgh.part");
  fs::create_directory(out / ".long.abcdefg.part");
  WriteBytes(out / ".long.abcdefg.part" / "1.csv", "mine");
  // The user's folder named exactly like a leftover, with an empty lock
  // file: no proof that it is ours.
  const fs::path users = out / ".report.pdf.qwertyui.part";
  fs::create_directory(users);
  WriteBytes(users / base::kTempDirLockName, "");
  WriteBytes(users / "1.csv", "mine");
  kept.insert(kept.end(), {".long.abcdefg.part", ".long.abcdefgh.part", users.filename().string()});
  // A page's hidden temporary in the killed job's folder goes with it.
  WriteBytes(out / left[0] / ".Page15.csv.abcdefgh.part", "Row");
  for (const std::string& name : HiddenNames(out)) AgeTwoMinutes(out / name);
  // The killed job's lock file as old as its folder: a living job keeps
  // both new, and the later of the two counts.
  AgeTwoMinutes(out / left[0] / base::kTempDirLockName);
  AgeTwoMinutes(target);

  BenchProcess next = StartBench(
      {"convert", "-f", "txt", "-o", out.string(), (dir_ / "in.pdf").string()}, dir_ / "tmp");
  std::string line;
  EXPECT_EQ(FinishBench(next, &line), 0) << line;
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(HiddenNames(out), kept);
  EXPECT_TRUE(fs::exists(target / "1.csv"));
  EXPECT_EQ(Names(users), (std::vector<std::string>{base::kTempDirLockName, "1.csv"}));

  // Cancelled, the running job takes its own folder back, and only that.
  ::kill(running.pid, SIGTERM);
  FinishBench(running);
  for (const std::string& name : HiddenNames(out)) {
    EXPECT_TRUE(name == ".long.abcdefg.part" || name == ".long.abcdefgh.part" ||
                name == users.filename())
        << name;
  }
}

// Sets the times of `path` and of everything in it two minutes back.
void AgeTreeTwoMinutes(const fs::path& path) {
  if (fs::is_directory(fs::symlink_status(path))) {
    for (const std::string& name : Names(path)) AgeTreeTwoMinutes(path / name);
  }
  AgeTwoMinutes(path);
}

TEST_F(BenchProcessTest, AFolderOutputKilledAtAnyStepOfItsCommitIsWholeOrGoneAfterTheNextJob) {
  SaveTable(dir_ / "table.pdf", 3);
  struct Seam {
    const char* pause_at;
    bool output_kept;  // the killed job's output is under its final name
  };
  const Seam seams[] = {{"before-lock-removal", false},
                        {"after-lock-removal", false},
                        {"before-folder-move", false},
                        {"after-folder-move", true}};
  for (const char* format : {"csv", "jpeg"}) {
    for (const Seam& seam : seams) {
      const std::string label = std::string(format) + " " + seam.pause_at;
      const fs::path out = dir_ / "out" / (std::string(format) + "-" + seam.pause_at);
      fs::create_directories(out);
      const std::vector<std::string> convert = {"convert", "-f", format, "-o", out.string(),
                                                (dir_ / "table.pdf").string()};
      BenchProcess killed = StartBench(convert, dir_ / "tmp", seam.pause_at);
      ASSERT_TRUE(ReadUntil(killed.err, std::string("paused ") + seam.pause_at)) << label;
      ::kill(killed.pid, SIGKILL);
      FinishBench(killed);
      AgeTreeTwoMinutes(out);

      BenchProcess next = StartBench(convert, dir_ / "tmp");
      std::string line;
      EXPECT_EQ(FinishBench(next, &line), 0) << label << ": " << line;
      // Every output there is whole: the pages the next job wrote, and
      // nothing of the program's besides.
      const std::vector<std::string> names = Names(out);
      const std::vector<std::string> expected =
          seam.output_kept ? std::vector<std::string>{"table", "table(1)"}
                           : std::vector<std::string>{"table"};
      EXPECT_EQ(names, expected) << label;
      for (const std::string& name : names) {
        EXPECT_EQ(Names(out / name), Names(out / "table")) << label << " " << name;
        EXPECT_EQ(Names(out / name).size(), 3u) << label << " " << name;
      }
    }
  }
}

// Killed right after its name was reserved, or at each file of a commit
// made file by file (where renamed folders lose their files, as on FAT
// through FUSE): after one more job the output is whole under its final
// name, or no folder of that name is left, and nothing hidden.
TEST_F(BenchProcessTest, AFolderOutputKilledAfterItsReservationOrMidwayFileByFileIsWholeOrGone) {
  SaveTable(dir_ / "table.pdf", 3);
  struct Seam {
    const char* pause_at;
    bool file_by_file;
  };
  const Seam seams[] = {{"after-reservation", false}, {"after-reservation", true},
                        {"moving:1", true},           {"moving:2", true},
                        {"moving:3", true}};
  for (const char* format : {"csv", "jpeg"}) {
    for (const Seam& seam : seams) {
      const std::string label = std::string(format) + " " + seam.pause_at +
                                (seam.file_by_file ? " file by file" : "");
      const fs::path out = dir_ / "out" / (std::string(format) + "-" + seam.pause_at +
                                           (seam.file_by_file ? "-f" : ""));
      fs::create_directories(out);
      const std::vector<std::string> convert = {"convert", "-f", format, "-o", out.string(),
                                                (dir_ / "table.pdf").string()};
      BenchStart start;
      start.temp_folder = dir_ / "tmp";
      if (seam.file_by_file) start.environment = {{"REZIREZU_BENCH_REFUSE", "folder-rename"}};
      start.pause_at = seam.pause_at;
      BenchProcess killed = StartBenchProcess(convert, start);
      ASSERT_TRUE(ReadUntil(killed.err, std::string("paused ") + seam.pause_at)) << label;
      ::kill(killed.pid, SIGKILL);
      FinishBench(killed);
      AgeTreeTwoMinutes(out);

      start.pause_at.clear();
      BenchProcess next = StartBenchProcess(convert, start);
      std::string line;
      EXPECT_EQ(FinishBench(next, &line), 0) << label << ": " << line;
      // One output, whole under the first name: nothing of the killed job
      // is left, neither beside it nor in it.
      EXPECT_EQ(Names(out), std::vector<std::string>{"table"}) << label;
      const std::vector<std::string> pages =
          std::string(format) == "csv"
              ? std::vector<std::string>{"Page1.csv", "Page2.csv", "Page3.csv"}
              : std::vector<std::string>{"1.jpeg", "2.jpeg", "3.jpeg"};
      EXPECT_EQ(Names(out / "table"), pages) << label;
    }
  }
}

// `start` with the lock and name faults preloaded
// (tests/tools/lock_and_name_faults.c) and `fault` set.
BenchStart WithFault(BenchStart start, const std::string& fault, const std::string& value) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  start.environment.emplace_back(
      "LD_PRELOAD", (BenchPath().parent_path() / "rezirezu-lock-and-name-faults.so").string());
  // A sanitizer's runtime wants to be loaded first; the shim needs none.
  start.environment.emplace_back("ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") +
                                                     ":verify_asan_link_order=0");
  start.environment.emplace_back(fault, value);
  return start;
}

// Killed at the instant a folder lock is taken, before its mark is
// written: the reserved folder under the final name, or the hidden folder
// a folder output or a single file is made in, holds an empty lock file.
// A minute later the next job of that name takes the name again and
// leaves nothing hidden and no empty folder.
TEST_F(BenchProcessTest, AJobKilledWhileTakingAFolderLockLeavesNothingAfterTheNextJob) {
  SaveTable(dir_ / "table.pdf", 3);
  struct Case {
    const char* format;
    const char* lock;  // the lock file killed at, as a pattern in the output folder
    const char* output;
  };
  const Case cases[] = {{"csv", "table/.lock", "table"},
                        {"jpeg", "table/.lock", "table"},
                        {"csv", ".table.*.part/.lock", "table"},
                        {"jpeg", ".table.*.part/.lock", "table"},
                        {"doc", ".table.doc.*.part/.lock", "table.doc"}};
  int row = 0;
  for (const Case& c : cases) {
    const std::string label = std::string(c.format) + " " + c.lock;
    const fs::path out = dir_ / "out" / std::to_string(++row);
    fs::create_directories(out);
    const std::vector<std::string> convert = {"convert", "-f", c.format, "-o", out.string(),
                                              (dir_ / "table.pdf").string()};
    BenchStart start;
    start.temp_folder = dir_ / "tmp";
    BenchProcess killed = StartBenchProcess(
        convert, WithFault(start, "REZIREZU_SHIM_KILL_AT_LOCK", (out / c.lock).string()));
    const int status = FinishBench(killed);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << label;
    AgeTreeTwoMinutes(out);

    BenchProcess next = StartBenchProcess(convert, start);
    std::string line;
    EXPECT_EQ(FinishBench(next, &line), 0) << label << ": " << line;
    EXPECT_EQ(Names(out), std::vector<std::string>{c.output}) << label;
    if (std::string(c.format) != "doc") {
      EXPECT_EQ(Names(out / c.output).size(), 3u) << label;
    }
  }
}

// Where another machine cannot see a living job's lock (sshfs holds a flock
// per mount), the job keeps its hidden folder new however long it stays
// at a page: a job starting there, seeing the lock free, leaves it alone,
// and the first ends done.
TEST_F(BenchProcessTest, ALivingJobsFolderIsKeptWhereItsLockIsSeenFree) {
  SaveTable(dir_ / "long.pdf", 29);
  const fs::path out = dir_ / "out";
  BenchStart start;
  start.temp_folder = dir_ / "tmp";
  start.pause_at = "writing:15";
  start.pipe_stdin = true;
  start.environment = {{"REZIREZU_BENCH_RESUME", "stdin"}, {"REZIREZU_BENCH_LOCK_REFRESH", "20"}};
  BenchProcess living = StartBenchProcess(
      {"convert", "-f", "csv", "-o", out.string(), (dir_ / "long.pdf").string()}, start);
  ASSERT_TRUE(ReadUntil(living.err, "paused writing:15"));
  const std::vector<std::string> hidden = HiddenNames(out);
  ASSERT_EQ(hidden.size(), 1u);
  // As if it had stayed at this page for two minutes; its refresh comes.
  AgeTreeTwoMinutes(out / hidden[0]);
  for (const fs::path& refreshed : {out / hidden[0] / base::kTempDirLockName, out / hidden[0]}) {
    bool fresh = false;
    for (int i = 0; i < 6000 && !fresh; ++i) {
      struct stat info {};
      fresh = ::stat(refreshed.c_str(), &info) == 0 && std::time(nullptr) - info.st_mtime < 60;
      if (!fresh) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(fresh) << refreshed;
  }

  // A temporary folder of its own: locks unseen, it would take the first
  // job's private folder there for a dead process's too.
  BenchStart other;
  other.temp_folder = dir_ / "tmp2";
  fs::create_directory(other.temp_folder);
  BenchProcess second = StartBenchProcess(
      {"convert", "-f", "txt", "-o", out.string(), (dir_ / "in.pdf").string()},
      WithFault(other, "REZIREZU_SHIM_LOCKS_UNSEEN", "1"));
  std::string line;
  EXPECT_EQ(FinishBench(second, &line), 0) << line;
  EXPECT_EQ(HiddenNames(out), hidden);

  EXPECT_EQ(FinishBench(living, &line), 0) << line;
  EXPECT_EQ(Names(out), (std::vector<std::string>{"in.txt", "long"}));
  EXPECT_EQ(Names(out / "long").size(), 29u);
}

// Every name the commit tries taken at that instant, up to the last "(n)":
// the output fails with the program's sentence, naming the folder, and
// leaves nothing.
TEST_F(BenchProcessTest, EveryNameTakenAtTheCommitFailsSayingSoAndLeavesNothing) {
  for (const char* format : {"docx", "csv"}) {
    const fs::path out = dir_ / "out" / format;
    fs::create_directory(out);
    BenchStart start;
    start.temp_folder = dir_ / "tmp";
    BenchProcess bench = StartBenchProcess(
        {"convert", "-f", format, "-o", out.string(), (dir_ / "in.pdf").string()},
        WithFault(start, "REZIREZU_SHIM_TAKEN_IN", out.string()));
    std::string line;
    FinishBench(bench, &line);
    EXPECT_EQ(line.rfind("failed\t", 0), 0u) << line;
    EXPECT_NE(line.find("\tEvery name for the output is taken in the folder " + out.string() +
                        ".\n"),
              std::string::npos)
        << line;
    EXPECT_TRUE(Names(out).empty()) << format;
  }
}

TEST_F(BenchProcessTest, ASingleFileJobKilledWhileWritingLeavesNothingAfterTheNextJob) {
  const fs::path out = dir_ / "out";
  // Held at its second write: the .doc is partly written under its hidden
  // name.
  BenchProcess killed = StartBench(
      {"convert", "-f", "doc", "-o", out.string(), (dir_ / "in.pdf").string()}, dir_ / "tmp",
      "writing:2");
  ASSERT_TRUE(ReadUntil(killed.err, "paused writing:2"));
  ::kill(killed.pid, SIGKILL);
  FinishBench(killed);
  const std::vector<std::string> left = Names(out);
  ASSERT_EQ(left.size(), 1u);
  ASSERT_EQ(left[0].front(), '.');
  AgeTwoMinutes(out / left[0]);
  AgeTwoMinutes(out / left[0] / base::kTempDirLockName);  // as old as its folder

  BenchProcess next = StartBench(
      {"convert", "-f", "txt", "-o", out.string(), (dir_ / "in.pdf").string()}, dir_ / "tmp");
  std::string line;
  EXPECT_EQ(FinishBench(next, &line), 0) << line;
  EXPECT_EQ(Names(out), std::vector<std::string>{"in.txt"});
}

TEST_F(BenchProcessTest, ACommittedOutputIsOnTheDiskBeforeItsNameAndItsNameAfter) {
  REZIREZU_REQUIRE_TOOL(std::system("strace -V >/dev/null 2>&1") == 0, "strace");
  // The flushes a whole run makes: each file once, then the folder its
  // name is in; a folder output's hidden folder once more before it moves.
  struct Case {
    const char* format;
    int fsyncs;
  };
  for (const Case& c : {Case{"docx", 2}, Case{"txt", 2}, Case{"jpeg", 3 + 2}, Case{"csv", 3 + 2}}) {
    const char* format = c.format;
    const fs::path out = dir_ / "out" / format;
    fs::create_directory(out);
    const fs::path log = dir_ / (std::string(format) + ".strace");
    // LeakSanitizer cannot run under a tracer: a sanitizer build would fail
    // at exit for that alone.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=fsync,rename,renameat,renameat2 -o '" +
                                log.string() + "' '" + BenchPath().string() + "' convert -f " +
                                format + " -o '" + out.string() + "' '" +
                                (dir_ / "in.pdf").string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << format;
    // The rename that gives the output its final name, and flushes around it.
    const std::string trace = ReadBytes(log);
    const bool folder_output = std::string(format) == "jpeg" || std::string(format) == "csv";
    const std::string final_name = (out / (std::string("in") + (folder_output ? "" : std::string(".") + format))).string() + "\"";
    const std::size_t rename = trace.find(final_name);
    ASSERT_NE(rename, std::string::npos) << format << "\n" << trace;
    EXPECT_NE(trace.rfind("fsync(", rename), std::string::npos) << format << "\n" << trace;
    EXPECT_NE(trace.find("fsync(", rename), std::string::npos) << format << "\n" << trace;
    int fsyncs = 0;
    for (std::size_t at = trace.find("fsync("); at != std::string::npos; at = trace.find("fsync(", at + 1)) {
      ++fsyncs;
    }
    EXPECT_EQ(fsyncs, c.fsyncs) << format << "\n" << trace;
  }
}

}  // namespace
}  // namespace rezirezu::test
