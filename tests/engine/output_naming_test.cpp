// Output names: the PDF's name, the format's extension, "(n)" while taken.
#include "engine/output_naming.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "fixtures/temp_dir.h"
#include "writers/common/output_commit.h"

namespace rezirezu::test {
namespace {

namespace fs = std::filesystem;
using namespace rezirezu::engine;

fs::path Choose(const fs::path& folder, const fs::path& source, OutputFormat format) {
  std::error_code error;
  fs::path chosen = ChooseOutputPath(folder, source, format, error);
  EXPECT_FALSE(error) << error.message();
  return chosen;
}

TEST(OutputNamingTest, NumbersFileOutputsWhileTheNameIsTaken) {
  TempDir dir;
  const fs::path source = "/anywhere/report.pdf";
  EXPECT_EQ(Choose(dir.path(), source, FORMAT_DOCX), dir / "report.docx");
  std::ofstream(dir / "report.docx") << "x";
  EXPECT_EQ(Choose(dir.path(), source, FORMAT_DOCX), dir / "report(1).docx");
  // A folder, or a link to nowhere, holds a name as well as a file does.
  fs::create_directory(dir / "report(1).docx");
  fs::create_symlink(dir / "nowhere", dir / "report(2).docx");
  EXPECT_EQ(Choose(dir.path(), source, FORMAT_DOCX), dir / "report(3).docx");
  // Other formats have names of their own.
  EXPECT_EQ(Choose(dir.path(), source, FORMAT_DOC), dir / "report.doc");
}

TEST(OutputNamingTest, FolderOutputsAreNumberedAndCreated) {
  TempDir dir;
  std::ofstream(dir / "scan") << "a file holds the name";
  const fs::path first = Choose(dir.path(), "scan.pdf", FORMAT_JPEG);
  EXPECT_EQ(first, dir / "scan(1)");
  EXPECT_TRUE(fs::is_directory(first));
  const fs::path second = Choose(dir.path(), "scan.pdf", FORMAT_CSV);
  EXPECT_EQ(second, dir / "scan(2)");
  EXPECT_TRUE(fs::is_directory(second));
}

// Another job's reservation, seen by the mkdir and given up before anyone
// looks: the name was taken all the same, and the next one is tried.
TEST(OutputNamingTest, AFolderNameTakenAtTheMkdirIsPassedOverEvenWhenFreedAgain) {
  TempDir dir;
  int calls = 0;
  const MakeOutputFolder taken_once = [&calls](const fs::path& folder) {
    if (++calls == 1) return EEXIST;  // and nothing there afterwards
    return fs::create_directory(folder) ? 0 : EIO;
  };
  std::error_code error;
  const fs::path chosen = ChooseOutputPath(dir.path(), "scan.pdf", FORMAT_CSV, taken_once, error);
  EXPECT_FALSE(error) << error.message();
  EXPECT_EQ(chosen, dir / "scan(1)");
  EXPECT_TRUE(fs::is_directory(chosen));
  EXPECT_FALSE(fs::exists(dir / "scan"));
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Another job takes the chosen name before this one commits: the next name
// is numbered from the base name, as the chosen one was.
TEST(OutputNamingTest, AChosenNameTakenBeforeTheCommitIsNumberedOnFromTheBaseName) {
  TempDir dir;
  for (const char* name : {"x.docx", "x(1).docx", "x(2).docx", "r(2).docx"}) {
    std::ofstream(dir / name) << "old";
  }
  struct Case {
    const char* source;
    fs::path chosen;
    fs::path written;
  };
  const Case cases[] = {
      {"x.pdf", dir / "x(3).docx", dir / "x(4).docx"},
      // "(2)" is the PDF's own: numbering starts after it.
      {"r(2).pdf", dir / "r(2)(1).docx", dir / "r(2)(2).docx"},
  };
  for (const Case& c : cases) {
    const fs::path chosen = Choose(dir.path(), c.source, FORMAT_DOCX);
    ASSERT_EQ(chosen, c.chosen);
    std::ofstream(chosen) << "taken";
    std::error_code error;
    EXPECT_EQ(writers::WriteOutputFile(chosen, "mine", error), c.written) << error.message();
    EXPECT_EQ(ReadAll(chosen), "taken");
    EXPECT_EQ(ReadAll(c.written), "mine");
  }
  // A folder output, its reservation given up when its job starts.
  fs::create_directory(dir / "scan");
  const fs::path chosen = Choose(dir.path(), "scan.pdf", FORMAT_CSV);
  ASSERT_EQ(chosen, dir / "scan(1)");
  std::error_code error;
  writers::PendingOutputFolder folder;
  ASSERT_TRUE(folder.Open(chosen, error)) << error.message();
  ASSERT_FALSE(writers::WriteOutputFile(folder.TemporaryPath() / "1.csv", "a", error).empty());
  fs::create_directory(chosen);
  EXPECT_EQ(folder.Commit(error), dir / "scan(2)") << error.message();
  EXPECT_TRUE(fs::is_empty(chosen));
}

TEST(OutputNamingTest, BaseNameIsTheFileNameWithoutItsPdfExtension) {
  TempDir dir;
  struct Case {
    const char* source;
    const char* output;
  };
  const Case cases[] = {
      {"Straße.pdf", "Straße.xlsx"},
      {"annual.report.PDF", "annual.report.xlsx"},
      {"notes", "notes.xlsx"},
      {"scan.Pdf", "scan.xlsx"},
      // Only ".pdf" is dropped: other names stay whole, and a name that is
      // nothing but the extension keeps it.
      {"archive.tar", "archive.tar.xlsx"},
      {".pdf", ".pdf.xlsx"},
      {"a.pd", "a.pd.xlsx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Choose(dir.path(), fs::path("/in") / c.source, FORMAT_XLSX), dir / c.output);
  }
}

TEST(OutputNamingTest, FolderThatCannotHoldTheOutputIsAnError) {
  TempDir dir;
  std::ofstream(dir / "plain-file") << "not a folder";
  for (OutputFormat format : {FORMAT_DOCX, FORMAT_JPEG}) {
    std::error_code error;
    EXPECT_TRUE(ChooseOutputPath(dir / "plain-file", "a.pdf", format, error).empty());
    EXPECT_TRUE(error);
  }
}

// What ChooseOutputPath's failure says: a folder output's name the disk
// refuses (NTFS with Windows names: EINVAL; FAT and exFAT through FUSE:
// EPERM, ENOENT) is named, not the output folder the disk takes; a missing
// output folder is named itself.
TEST(OutputNamingTest, AFailureNamesTheNameTheDiskRefusesOrTheMissingFolder) {
  TempDir dir;
  struct Case {
    fs::path folder;
    const char* source;
    int answer;  // of the mkdir; 0: a real one
    pipeline::ReasonKind kind;
    fs::path named;
  };
  const Case cases[] = {
      {dir.path(), "a:b.pdf", EINVAL, pipeline::ReasonKind::kOutputNameRefused, dir / "a:b"},
      {dir.path(), "a:b.pdf", EPERM, pipeline::ReasonKind::kOutputNameRefused, dir / "a:b"},
      {dir.path(), "a<b.pdf", ENOENT, pipeline::ReasonKind::kOutputNameRefused, dir / "a<b"},
      {dir.path(), "ab.pdf", EPERM, pipeline::ReasonKind::kOutputNoPermission, dir.path()},
      {dir / "gone" / "deeper", "a:b.pdf", 0, pipeline::ReasonKind::kOutputFolderMissing,
       dir / "gone" / "deeper"},
  };
  for (const Case& c : cases) {
    const MakeOutputFolder make = [&c](const fs::path& folder) {
      if (c.answer != 0) return c.answer;
      return ::mkdir(folder.c_str(), 0777) == 0 ? 0 : errno;
    };
    std::error_code error;
    fs::path failed;
    EXPECT_TRUE(ChooseOutputPath(c.folder, c.source, FORMAT_CSV, make, error, &failed).empty());
    const pipeline::Reason reason = OutputNamingFailure(c.folder, failed, error);
    EXPECT_EQ(reason.kind, c.kind) << c.source << " " << c.answer;
    EXPECT_EQ(reason.path, c.named) << c.source << " " << c.answer;
  }
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// Every name up to the last "(n)" taken: the failure says so in the
// program's sentence, naming the folder, not in the system's words.
TEST(OutputNamingTest, EveryNameTakenFailsWithTheProgramsSentence) {
  TempDir dir;
  const MakeOutputFolder taken = [](const fs::path&) { return EEXIST; };
  std::error_code error;
  fs::path failed;
  EXPECT_TRUE(ChooseOutputPath(dir.path(), "scan.pdf", FORMAT_CSV, taken, error, &failed).empty());
  const pipeline::Reason reason = OutputNamingFailure(dir.path(), failed, error);
  EXPECT_EQ(reason.kind, pipeline::ReasonKind::kOutputNamesTaken);
  EXPECT_EQ(reason.path, dir.path());
  EXPECT_EQ(pipeline::ReasonSentence(reason),
            u"Every name for the output is taken in the folder " + dir.path().u16string() + u".");
}

}  // namespace
}  // namespace rezirezu::test
