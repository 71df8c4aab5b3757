// Whole conversions through rezirezu-bench onto file systems that are not a
// local disk: network home folders and FUSE mounts refuse rename flags,
// FAT refuses hard links too. A launcher installs a filter that answers as
// they do; a FAT image mounted through FUSE is the real thing.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/bench_process.h"
#include "fixtures/file_bytes.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/required_tool.h"
#include "fixtures/shell_command.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"

namespace rezirezu::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kFormats = {"docx", "doc", "rtf",  "pptx", "xlsx",
                                           "csv",  "epub", "txt", "jpeg"};

// Every bench run is ended after two minutes: a file system that hangs
// fails the test instead of holding it.
std::vector<std::string> WithTimeout(std::vector<std::string> launcher = {}) {
  launcher.insert(launcher.begin(), {"/usr/bin/timeout", "-k", "10", "120"});
  return launcher;
}

struct BenchLine {
  int exit_code = -1;
  std::string status;  // "done" or "failed"
  fs::path output;
  std::string text;  // the whole of stdout, for messages
};

BenchLine Finish(BenchProcess& bench) {
  BenchLine line;
  const int status = FinishBench(bench, &line.text);
  line.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::vector<std::string> fields;
  std::string field;
  for (const char c : line.text) {
    if (c == '\t' || c == '\n') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  if (fields.size() >= 4) {
    line.status = fields[0];
    line.output = fields[3];
  }
  return line;
}

BenchLine Convert(const std::string& format, const fs::path& source, const fs::path& out,
                  const BenchStart& start) {
  BenchProcess bench = StartBenchProcess(
      {"convert", "-f", format, "-o", out.string(), source.string()}, start);
  return Finish(bench);
}

// Every name under `folder`, folders' contents as "folder/name", with the
// size of each file (-1 for a folder).
std::map<std::string, long long> Tree(const fs::path& folder) {
  std::map<std::string, long long> tree;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = fs::relative(it->path(), folder).string();
    tree[name] = it->is_directory() ? -1 : static_cast<long long>(it->file_size());
  }
  return tree;
}

std::vector<std::string> Names(const std::map<std::string, long long>& tree) {
  std::vector<std::string> names;
  for (const auto& entry : tree) names.push_back(entry.first);
  return names;
}

std::string Listed(const std::map<std::string, long long>& tree) {
  std::string text;
  for (const auto& [name, size] : tree) text += name + " " + std::to_string(size) + "\n";
  return text;
}

// An output file: not empty, and a package whole (a cut-off archive has no
// end-of-central-directory record).
void ExpectWhole(const fs::path& file) {
  const std::string bytes = ReadBytes(file);
  EXPECT_FALSE(bytes.empty()) << "empty " << file;
  const std::string extension = file.extension().string();
  if (extension == ".docx" || extension == ".pptx" || extension == ".xlsx" ||
      extension == ".epub") {
    EXPECT_EQ(bytes.rfind("PK\x03\x04", 0), 0u) << file;
    EXPECT_NE(bytes.rfind("PK\x05\x06"), std::string::npos) << file;
  }
}

void ExpectNothingHidden(const fs::path& folder) {
  for (const auto& [name, size] : Tree(folder)) {
    EXPECT_TRUE(name.front() != '.' && name.find("/.") == std::string::npos) << "hidden " << name;
  }
}

// What a job must leave in its output folder: every file whole, nothing
// hidden at any depth.
void ExpectWholeAndNothingHidden(const fs::path& folder) {
  ExpectNothingHidden(folder);
  for (const auto& [name, size] : Tree(folder)) {
    if (size >= 0) ExpectWhole(folder / name);
  }
}

// The nine formats of `source` one after another, each into a folder of its
// own under `out` named by the format; the line of each.
std::map<std::string, BenchLine> ConvertEveryFormat(const fs::path& source, const fs::path& out,
                                                    const BenchStart& start) {
  std::map<std::string, BenchLine> lines;
  for (const std::string& format : kFormats) {
    fs::create_directory(out / format);
    lines[format] = Convert(format, source, out / format, start);
  }
  return lines;
}

void ExpectDone(const std::string& format, const BenchLine& line) {
  EXPECT_TRUE(line.exit_code == 0 && line.status == "done") << format << ": " << line.text;
}

// What the bench runs left in their system temporary folder: their private
// folders are moved into place there as outputs are, and must go too.
std::vector<std::string> PrivateFolders(const fs::path& tmp) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(tmp)) {
    found.push_back(entry.path().filename().string());
  }
  return found;
}

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(BenchPath())) GTEST_SKIP() << "rezirezu-bench is not built";
    fs::create_directory(dir_ / "tmp");
    PdfBuilder builder;
    builder.AddPage(300, 200)
        .Text(20, 150, "Helvetica", 12, "Name  Amount")
        .Text(20, 130, "Helvetica", 12, "Pears  12")
        .Rect(20, 20, 100, 40);
    builder.Save(dir_ / "in.pdf");
  }

  // What the nine formats make on the local disk, unfiltered: what every
  // other file system must hold too.
  std::map<std::string, long long> ReferenceTree() {
    const fs::path reference = dir_ / "reference";
    fs::create_directory(reference);
    BenchStart start;
    start.launcher = WithTimeout();
    start.temp_folder = dir_ / "tmp";
    for (const auto& [format, line] : ConvertEveryFormat(dir_ / "in.pdf", reference, start)) {
      ExpectDone(format, line);
    }
    return Tree(reference);
  }

  TempDir dir_;
};

// --- Under the filter: rename flags refused (NFS), and links too (FAT) ---

struct Refusal {
  const char* name;
  bool links_refused;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class RefusedRenameFlagsTest : public FileSystemTest,
                               public ::testing::WithParamInterface<Refusal> {
 protected:
  BenchStart Filtered(const std::string& pause_at = {}) {
    std::vector<std::string> launcher = {
        (BenchPath().parent_path() / "rezirezu-no-rename-flags").string()};
    if (GetParam().links_refused) launcher.push_back("--no-links");
    BenchStart start;
    start.launcher = WithTimeout(launcher);
    start.temp_folder = dir_ / "tmp";
    if (!pause_at.empty()) {
      start.pause_at = pause_at;
      start.environment = {{"REZIREZU_BENCH_RESUME", "stdin"}};
      start.pipe_stdin = true;
    }
    return start;
  }
};

TEST_P(RefusedRenameFlagsTest, EveryFormatConvertsWholeAndLeavesNothingHidden) {
  const std::map<std::string, long long> reference = ReferenceTree();
  const fs::path out = dir_ / "out";
  fs::create_directory(out);
  for (const auto& [format, line] : ConvertEveryFormat(dir_ / "in.pdf", out, Filtered())) {
    ExpectDone(format, line);
  }
  const std::map<std::string, long long> tree = Tree(out);
  // The same names, page files of the folder outputs included.
  EXPECT_EQ(Names(tree), Names(reference)) << Listed(tree) << "---\n" << Listed(reference);
  ExpectWholeAndNothingHidden(out);
  EXPECT_TRUE(PrivateFolders(dir_ / "tmp").empty());
}

TEST_P(RefusedRenameFlagsTest, ANameTakenJustBeforeTheCommitKeepsItsFileAndTheOutputIsNumbered) {
  // A package zipped in the private folder, and text spooled there.
  for (const std::string format : {"docx", "txt"}) {
    const fs::path out = dir_ / ("taken-" + format);
    fs::create_directory(out);
    BenchProcess bench = StartBenchProcess(
        {"convert", "-f", format, "-o", out.string(), (dir_ / "in.pdf").string()},
        Filtered("before-commit"));
    ASSERT_TRUE(ReadUntil(bench.err, "paused before-commit")) << format;
    // The user saves a file under the name the job chose.
    const fs::path chosen = out / ("in." + format);
    WriteBytes(chosen, "the user's own file");
    const BenchLine line = Finish(bench);
    EXPECT_EQ(line.exit_code, 0) << format << ": " << line.text;
    EXPECT_EQ(line.output, out / ("in(1)." + format)) << line.text;
    EXPECT_EQ(ReadBytes(chosen), "the user's own file") << format;
    const std::map<std::string, long long> tree = Tree(out);
    EXPECT_EQ(tree.size(), 2u) << Listed(tree);
    ExpectNothingHidden(out);
    ExpectWhole(line.output);
  }
}

// "in", at most one "(n)" (n from 1), then one of `tails`.
bool NumberedOnce(std::string_view name, const std::vector<std::string_view>& tails) {
  if (!name.starts_with("in")) return false;
  name.remove_prefix(2);
  if (name.starts_with('(')) {
    const size_t close = name.find(')');
    if (close == std::string_view::npos || close < 2 || name[1] == '0') return false;
    for (size_t i = 1; i < close; ++i) {
      if (name[i] < '0' || name[i] > '9') return false;
    }
    name.remove_prefix(close + 1);
  }
  return std::find(tails.begin(), tails.end(), name) != tails.end();
}

TEST_P(RefusedRenameFlagsTest, EightJobsAtOnceIntoOneFolderKeepEveryOutputNumberedOnce) {
  // A file output, and a folder output reserved before its job runs.
  struct Case {
    const char* format;
    std::vector<std::string_view> tails;
  };
  const std::vector<Case> cases = {{"docx", {".docx"}}, {"csv", {"", "/Page1.csv"}}};
  for (const Case& c : cases) {
    const fs::path out = dir_ / ("eight-" + std::string(c.format));
    fs::create_directory(out);
    std::vector<BenchProcess> jobs;
    for (int i = 0; i < 8; ++i) {
      jobs.push_back(StartBenchProcess(
          {"convert", "-f", c.format, "-o", out.string(), (dir_ / "in.pdf").string()},
          Filtered()));
    }
    std::vector<fs::path> outputs;
    for (BenchProcess& job : jobs) {
      const BenchLine line = Finish(job);
      EXPECT_TRUE(line.exit_code == 0 && line.status == "done") << c.format << ": " << line.text;
      outputs.push_back(line.output);
    }
    std::sort(outputs.begin(), outputs.end());
    EXPECT_EQ(std::unique(outputs.begin(), outputs.end()), outputs.end()) << c.format;
    // Eight outputs in the folder: none written over another.
    int top_level = 0;
    for (const auto& [name, size] : Tree(out)) {
      if (name.find('/') == std::string::npos) ++top_level;
      EXPECT_TRUE(NumberedOnce(name, c.tails)) << c.format << ": " << name;
    }
    EXPECT_EQ(top_level, 8) << c.format << "\n" << Listed(Tree(out));
    ExpectWholeAndNothingHidden(out);
    EXPECT_TRUE(PrivateFolders(dir_ / "tmp").empty()) << c.format;
  }
}

INSTANTIATE_TEST_SUITE_P(FileSystems, RefusedRenameFlagsTest,
                         ::testing::Values(Refusal{"FlagsRefused", false},
                                           Refusal{"FlagsAndLinksRefused", true}),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                           return std::string(info.param.name);
                         });

// --- sshfs: no rename flags, and EPERM for a folder renamed onto one that holds files ---

class SshfsFolderRenameTest : public FileSystemTest {
 protected:
  // The bench under the rename-flag filter with the shim preloaded;
  // `take_in`: the folder where the shim makes the output's name a folder
  // of another job's between the look and the rename.
  BenchStart Sshfs(const fs::path& take_in = {}) {
    BenchStart start;
    start.launcher =
        WithTimeout({(BenchPath().parent_path() / "rezirezu-no-rename-flags").string()});
    start.temp_folder = dir_ / "tmp";
    const char* asan = std::getenv("ASAN_OPTIONS");
    start.environment = {
        {"LD_PRELOAD", (BenchPath().parent_path() / "rezirezu-sshfs-folder-rename.so").string()},
        // A sanitizer's runtime wants to be loaded first; the shim needs none.
        {"ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0"}};
    if (!take_in.empty()) start.environment.emplace_back("REZIREZU_SHIM_TAKE_IN", take_in.string());
    return start;
  }
};

TEST_F(SshfsFolderRenameTest, AFolderOutputWhoseNameIsTakenJustBeforeItsMoveGoesToTheNextName) {
  for (const std::string format : {"csv", "jpeg"}) {
    const fs::path out = dir_ / ("taken-" + format);
    fs::create_directory(out);
    const BenchLine line = Convert(format, dir_ / "in.pdf", out, Sshfs(out));
    ExpectDone(format, line);
    EXPECT_EQ(line.output, out / "in(1)") << line.text;
    // The other job's folder as it made it.
    EXPECT_EQ(ReadBytes(out / "in" / "other.txt"), "another job's") << format;
    const std::map<std::string, long long> tree = Tree(out);
    EXPECT_EQ(tree.size(), 4u) << Listed(tree);  // in, in/other.txt, in(1), its page
    ExpectWholeAndNothingHidden(out);
  }
}

// Eight runs at once of five PDFs each, all named "in": a job that starts
// after another gave its reservation up chooses the same name, and one of
// the two finds it taken at its move.
TEST_F(SshfsFolderRenameTest, FortyFolderOutputsOfOneNameInEightRunsAtOnceAreAllDone) {
  const fs::path out = dir_ / "forty";
  fs::create_directory(out);
  std::vector<std::string> sources;
  for (int i = 0; i < 5; ++i) {
    const fs::path copy = dir_ / ("copy" + std::to_string(i)) / "in.pdf";
    fs::create_directories(copy.parent_path());
    fs::copy_file(dir_ / "in.pdf", copy);
    sources.push_back(copy.string());
  }
  std::vector<BenchProcess> runs;
  for (int i = 0; i < 8; ++i) {
    std::vector<std::string> arguments = {"convert", "-f", i % 2 == 0 ? "csv" : "jpeg", "-o",
                                          out.string()};
    arguments.insert(arguments.end(), sources.begin(), sources.end());
    runs.push_back(StartBenchProcess(arguments, Sshfs()));
  }
  std::vector<std::string> outputs;
  for (BenchProcess& run : runs) {
    std::string text;
    EXPECT_EQ(FinishBench(run, &text), 0) << text;
    std::size_t begin = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         begin = end + 1, end = text.find('\n', begin)) {
      const std::string line = text.substr(begin, end - begin);
      EXPECT_EQ(line.rfind("done\t", 0), 0u) << line;
      outputs.push_back(line.substr(line.rfind('\t') + 1));
    }
  }
  EXPECT_EQ(outputs.size(), 40u);
  std::sort(outputs.begin(), outputs.end());
  EXPECT_EQ(std::unique(outputs.begin(), outputs.end()), outputs.end());
  int top_level = 0;
  for (const auto& [name, size] : Tree(out)) {
    if (name.find('/') == std::string::npos) ++top_level;
    EXPECT_TRUE(NumberedOnce(name, {"", "/Page1.csv", "/1.jpeg"})) << name;
  }
  EXPECT_EQ(top_level, 40) << Listed(Tree(out));
  ExpectWholeAndNothingHidden(out);
  EXPECT_TRUE(PrivateFolders(dir_ / "tmp").empty());
}

// --- A FAT image mounted through FUSE: no rename flags, no hard links ---

class FuseFatTest : public FileSystemTest {
 protected:
  void SetUp() override {
    FileSystemTest::SetUp();
    if (IsSkipped()) return;
    if (!fs::exists("/dev/fuse")) GTEST_SKIP() << "/dev/fuse is missing";
    REZIREZU_REQUIRE_TOOL(fs::exists("/usr/bin/fusefat") && fs::exists("/usr/bin/fusermount"),
                          "fusefat");
    REZIREZU_REQUIRE_TOOL(fs::exists("/usr/sbin/mkfs.vfat") || fs::exists("/sbin/mkfs.vfat"),
                          "mkfs.vfat (dosfstools)");
    const fs::path image = dir_ / "fat.img";
    WriteBytes(image, "");
    fs::resize_file(image, 32 << 20);
    int status = 0;
    // No volume label: the FUSE module lists it as an entry of the root.
    CommandOutput("PATH=/usr/sbin:/sbin:$PATH mkfs.vfat " + ShellQuoted(image) +
                      " >/dev/null 2>&1",
                  &status);
    ASSERT_EQ(status, 0) << "mkfs.vfat failed";
    fs::create_directory(mount_);
    const std::string said =
        CommandOutput("timeout 30 fusefat -o rw+ " + ShellQuoted(image) + " " +
                          ShellQuoted(mount_) + " 2>&1 >/dev/null",
                      &status);
    struct stat mounted;
    struct stat parent;
    // Whatever fusefat answered: a mount that is there must go at the end.
    mounted_ = ::stat(mount_.c_str(), &mounted) == 0 &&
               ::stat(dir_.path().c_str(), &parent) == 0 && mounted.st_dev != parent.st_dev;
    if (!mounted_ && (said.find("ermission denied") != std::string::npos ||
                      said.find("ot permitted") != std::string::npos)) {
      GTEST_SKIP() << "no permission to mount through FUSE: " << said;
    }
    ASSERT_TRUE(mounted_) << "fusefat did not mount the image: " << said;
  }

  ~FuseFatTest() override {
    // Lazily when a process still holds a file there: the mount must not
    // outlive the test, nor the test wait for it.
    if (mounted_ && std::system(("timeout 30 fusermount -u " + ShellQuoted(mount_) +
                                 " >/dev/null 2>&1").c_str()) != 0) {
      std::system(("fusermount -u -z " + ShellQuoted(mount_) + " >/dev/null 2>&1").c_str());
    }
  }

  fs::path mount_ = dir_ / "mnt";
  bool mounted_ = false;
};

// The FAT module loses the files of a folder it renames: the folder
// outputs must hold every file all the same.
TEST_F(FuseFatTest, EveryFormatConvertsOntoAFatMountWholeAndLeavesNothingHidden) {
  const std::map<std::string, long long> reference = ReferenceTree();
  BenchStart start;
  start.launcher = WithTimeout();
  start.temp_folder = dir_ / "tmp";
  for (const auto& [format, line] : ConvertEveryFormat(dir_ / "in.pdf", mount_, start)) {
    ExpectDone(format, line);
  }
  const std::map<std::string, long long> tree = Tree(mount_);
  EXPECT_EQ(Names(tree), Names(reference)) << Listed(tree) << "---\n" << Listed(reference);
  ExpectWholeAndNothingHidden(mount_);
  EXPECT_TRUE(PrivateFolders(dir_ / "tmp").empty());
}

// FAT through FUSE answers EPERM for a name holding a character it cannot
// hold: the failure says the name is refused and names it, for file and
// folder outputs alike, and leaves nothing on the disk.
TEST_F(FuseFatTest, ANameFatRefusesIsNamedSoAndLeavesNothing) {
  BenchStart start;
  start.launcher = WithTimeout();
  start.temp_folder = dir_ / "tmp";
  struct Case {
    const char* base;
    const char* format;
    const char* output;  // the name the sentence must give
  };
  const Case cases[] = {{"a:b", "docx", "a:b.docx"},
                        {"a:b", "csv", "a:b"},
                        {"a?b", "txt", "a?b.txt"},
                        {"a*b", "jpeg", "a*b"},
                        // Any letter outside ASCII: EPERM, as for those.
                        {"café", "docx", "café.docx"},
                        {"café", "csv", "café"},
                        {"отчёт", "docx", "отчёт.docx"},
                        {"отчёт", "csv", "отчёт"}};
  for (const Case& c : cases) {
    const std::string label = std::string(c.base) + " " + c.format;
    const fs::path source = dir_ / (std::string(c.base) + ".pdf");
    fs::copy_file(dir_ / "in.pdf", source, fs::copy_options::overwrite_existing);
    const BenchLine line = Convert(c.format, source, mount_, start);
    EXPECT_EQ(line.status, "failed") << label << ": " << line.text;
    EXPECT_NE(line.text.find("The disk does not accept this file name (a character in it or its "
                             "length): " +
                             (mount_ / c.output).string() + "."),
              std::string::npos)
        << label << ": " << line.text;
    EXPECT_TRUE(Tree(mount_).empty()) << label << "\n" << Listed(Tree(mount_));
  }
  EXPECT_TRUE(PrivateFolders(dir_ / "tmp").empty());
}

// FAT through FUSE keeps a folder's time as files leave it: a folder output
// committed there file by file for a minute looks unchanged all that time.
// Its hidden folder keeps its lock until the last file is out, so a job
// starting in the same folder meanwhile leaves it alone, and every file
// lands under the final name.
TEST_F(FuseFatTest, AJobStartingDuringAFileByFileCommitLeavesItWhole) {
  PdfBuilder builder;
  for (int i = 1; i <= 3; ++i) {
    builder.AddPage(300, 200)
        .Text(20, 150, "Helvetica", 12, "Name  Amount")
        .Text(20, 130, "Helvetica", 12, "Row" + std::to_string(i) + "  " + std::to_string(i * 7));
  }
  builder.Save(dir_ / "table.pdf");
  BenchStart start;
  start.launcher = WithTimeout();
  start.temp_folder = dir_ / "tmp";
  BenchStart held = start;
  held.pause_at = "moving:3";
  held.pipe_stdin = true;
  held.environment = {{"REZIREZU_BENCH_RESUME", "stdin"}};
  BenchProcess first = StartBenchProcess(
      {"convert", "-f", "csv", "-o", mount_.string(), (dir_ / "table.pdf").string()}, held);
  ASSERT_TRUE(ReadUntil(first.err, "paused moving:3"));
  // A minute and more into the moves: the hidden folder and what is left
  // in it unchanged for two.
  const timespec then[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
  for (const auto& [name, size] : Tree(mount_)) {
    if (name.front() == '.') {
      EXPECT_EQ(::utimensat(AT_FDCWD, (mount_ / name).c_str(), then, AT_SYMLINK_NOFOLLOW), 0)
          << name;
    }
  }

  ExpectDone("txt", Convert("txt", dir_ / "in.pdf", mount_, start));
  const BenchLine line = Finish(first);
  ExpectDone("csv", line);
  EXPECT_EQ(line.output, mount_ / "table");
  const std::map<std::string, long long> tree = Tree(mount_);
  EXPECT_EQ(Names(tree), (std::vector<std::string>{"in.txt", "table", "table/Page1.csv",
                                                   "table/Page2.csv", "table/Page3.csv"}))
      << Listed(tree);
  ExpectWholeAndNothingHidden(mount_);
}

}  // namespace
}  // namespace rezirezu::test
