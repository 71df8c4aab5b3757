// The fixed command-line contract of rezirezu-bench, which measurements
// outside the test suite rely on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <filesystem>
#include <string>

#include "fixtures/bench_process.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/shell_command.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"

namespace rezirezu::test {
namespace {

namespace fs = std::filesystem;

// Result of one run of rezirezu-bench: `status` stays -1 unless the process exited normally, and
// `out` holds only its standard output.
struct BenchRun {
  int status = -1;
  std::string out;
};

// Runs the binary through the shell with standard error discarded, so `out` holds only what the
// contract prints on stdout. A run ended by a signal reports status -1 rather than an exit code.
BenchRun RunBench(const std::string& arguments) {
  BenchRun run;
  int status = -1;
  // `arguments` is pasted in unquoted, so callers must pass paths through ShellQuoted themselves.
  run.out = CommandOutput(ShellQuoted(BenchPath()) + " " + arguments + " 2>/dev/null", &status);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class BenchContractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here also skips every test below, since each needs the built binary.
    if (!fs::exists(BenchPath())) GTEST_SKIP() << "rezirezu-bench is not built";
    PdfBuilder builder;
    // two.pdf has a 300 by 200 page with text and a blank 200 by 400 page. The dump and page-count
    // checks below rely on these sizes and the count of two.
    builder.AddPage(300, 200).Text(20, 150, "Helvetica", 12, "one");
    builder.AddPage(200, 400);
    builder.Save(dir / "two.pdf");
  }
  // At the start of each test the fixture's PDF is the only entry in this folder, and several
  // tests count entries to prove nothing else was written.
  TempDir dir;
};

TEST_F(BenchContractTest, UsageErrorsConvertNothingAndPrintNothing) {
  const std::string file = ShellQuoted(dir / "two.pdf");
  // Every argument list here must end with exit status 2 and empty stdout.
  const std::string cases[] = {
      "",
      "convert " + file,                       // no format
      "convert -f odt " + file,                // unknown format
      "convert -f docx",                       // no file
      "convert -f jpeg --ocr eng " + file,     // OCR of page images
      "convert -f epub --ocr eng " + file,     // OCR of a book
      "convert -f docx --ocr xyz " + file,     // unknown language
      "convert -f docx -p 3-1 " + file,        // a > b
      "convert -f docx -p 0 " + file,          // pages are 1-based
      "convert -f docx --dpi 0 " + file,
      "convert -f docx --tables grid " + file,
      "convert -f docx -o " + ShellQuoted(dir / "nowhere") + " " + file,
      "dump -f docx",
      "dump " + file + " " + file,
  };
  for (const std::string& arguments : cases) {
    const BenchRun run = RunBench(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
  }
  // A count of one means no usage error created a file, not even the `-o nowhere` case.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(BenchContractTest, ConvertPrintsOneTabSeparatedLinePerFileInOrder) {
  // Both inputs fail, one missing and one not a PDF, so the whole run exits 1.
  const BenchRun run = RunBench("convert -f txt -o " + ShellQuoted(dir.path()) + " " +
                                ShellQuoted(dir / "missing.pdf") + " " +
                                ShellQuoted(DataDir() / "not_a_pdf.pdf"));
  EXPECT_EQ(run.status, 1);
  const std::string prefix = "failed\t0\t";
  // rfind with position 0 only matches at the start, so this tests that `out` begins with
  // `prefix`.
  ASSERT_EQ(run.out.rfind(prefix, 0), 0u) << run.out;
  // If there were no newline, find would return npos and npos + 1 wraps to 0. The count of
  // newlines below catches that case.
  const std::size_t second = run.out.find('\n') + 1;
  EXPECT_EQ(run.out.compare(second, prefix.size(), prefix), 0) << run.out;
  // failed, pages, seconds, output, reason: four tabs, the output "-".
  const std::string first_line = run.out.substr(0, second - 1);
  // Four tabs give five fields: status, pages, seconds, output and reason.
  EXPECT_EQ(std::count(first_line.begin(), first_line.end(), '\t'), 4) << first_line;
  EXPECT_NE(first_line.find("\t-\t"), std::string::npos) << first_line;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2);
}

TEST_F(BenchContractTest, StartedByItsBareNameThroughPathItStillFindsItsOcrEngine) {
  // PATH holds only the bench's folder and the system folders, so the shell finds the program by
  // its bare name. The program then has to find its OCR engine without being given a full path.
  const std::string command = "PATH=" + ShellQuoted(BenchPath().parent_path()) +
                              ":/usr/bin:/bin rezirezu-bench convert -f txt --ocr eng -o " +
                              ShellQuoted(dir.path()) + " " + ShellQuoted(dir / "two.pdf") +
                              " 2>/dev/null";
  int status = -1;
  const std::string out = CommandOutput(command, &status);
  EXPECT_EQ(status, 0) << out;
  // 2 is the page count of two.pdf.
  EXPECT_EQ(out.rfind("done\t2\t", 0), 0u) << out;
}

TEST_F(BenchContractTest, DumpPrintsTheSelectedPagesWithTheirSizes) {
  // Pages 2, 1 and 7 are requested from a two-page file. Output keeps the given order, and page 7
  // is dropped without an error, since the status is still 0.
  const BenchRun run = RunBench("dump -p 2,1,7 " + ShellQuoted(dir / "two.pdf"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("{\"pages\":[{\"number\":2,\"width\":200,\"height\":400,", 0), 0u)
      << run.out;
  EXPECT_NE(run.out.find("{\"number\":1,\"width\":300,\"height\":200,"), std::string::npos);
  EXPECT_EQ(run.out.find("\"number\":7"), std::string::npos);

  // An unreadable PDF exits 1 with nothing printed, unlike the usage errors, which exit 2.
  const BenchRun broken = RunBench("dump " + ShellQuoted(DataDir() / "not_a_pdf.pdf"));
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.out, "");
}

TEST_F(BenchContractTest, ADoneLineNamesThePagesLeftOutInAFifthField) {
  // The middle page is too large for page images at 96 dpi.
  PdfBuilder builder;
  builder.AddPage(300, 200).Text(20, 150, "Helvetica", 12, "one");
  // 14400 points is 200 inches, which at 96 dpi would be 19200 pixels on each side.
  builder.AddPage(14400, 14400).Text(72, 14000, "Helvetica", 12, "huge");
  builder.AddPage(300, 200).Text(20, 150, "Helvetica", 12, "three");
  builder.Save(dir / "middle.pdf");
  const std::string out = ShellQuoted(dir.path());
  const std::string file = ShellQuoted(dir / "middle.pdf");

  const BenchRun images = RunBench("convert -f jpeg -o " + out + " " + file);
  EXPECT_EQ(images.status, 0) << images.out;
  EXPECT_EQ(images.out.rfind("done\t3\t", 0), 0u) << images.out;
  const std::string left_out =
      "\t2: Page 2 is too large to render at this resolution; the largest resolution that works "
      "for it is 61 dpi (Image Option: 64 % or less).\n";
  ASSERT_GE(images.out.size(), left_out.size());
  EXPECT_EQ(images.out.substr(images.out.size() - left_out.size()), left_out) << images.out;
  // Four tabs in the whole output means a single line with five fields.
  EXPECT_EQ(std::count(images.out.begin(), images.out.end(), '\t'), 4) << images.out;

  // Word takes the huge page whole: four fields, nothing left out.
  const BenchRun word = RunBench("convert -f docx -o " + out + " " + file);
  EXPECT_EQ(word.status, 0) << word.out;
  EXPECT_EQ(std::count(word.out.begin(), word.out.end(), '\t'), 3) << word.out;
}

TEST_F(BenchContractTest, ASignalPendingAtTheStartGivesEveryFileAFailedLine) {
  // Sent before the program could handle it: the program handles it first
  // thing, converts nothing and still says so for each file.
  BenchStart start;
  start.pending_signal = SIGTERM;
  BenchProcess bench = StartBenchProcess(
      {"convert", "-f", "csv", "-o", dir.path().string(), (dir / "two.pdf").string(),
       (dir / "two.pdf").string(), (dir / "missing.pdf").string()},
      start);
  ASSERT_GT(bench.pid, 0);
  std::string out;
  const int status = FinishBench(bench, &out);
  // The duplicate two.pdf and the missing file each get the same cancelled line, with zero pages
  // and 0.000 seconds.
  const std::string cancelled = "failed\t0\t0.000\t-\tcancelled\n";
  EXPECT_EQ(out, cancelled + cancelled + cancelled);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  // Exit status 128 plus the signal number follows the shell convention; for SIGTERM (15) that is
  // 143.
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
      << "nothing is made beside the PDF";
}

}  // namespace
}  // namespace rezirezu::test
