#include "writers/common/output_commit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "fixtures/temp_dir.h"

namespace rezirezu::writers {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Everything in the folder, hidden files included.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutputCommit, NumbersBeforeTheLastExtension) {
  EXPECT_EQ(NumberedOutputName("/o/report.docx", 0), fs::path("/o/report.docx"));
  EXPECT_EQ(NumberedOutputName("/o/report.docx", 2), fs::path("/o/report(2).docx"));
  EXPECT_EQ(NumberedOutputName("/o/a.b.txt", 1), fs::path("/o/a.b(1).txt"));
  EXPECT_EQ(NumberedOutputName("/o/pages", 3), fs::path("/o/pages(3)"));
}

TEST(OutputCommit, NothingUnderTheFinalNameUntilCommitted) {
  test::TempDir dir;
  const fs::path target = dir / "out.txt";
  std::error_code error;
  PendingOutputFile pending;
  ASSERT_TRUE(pending.Open(target, error)) << error.message();
  ASSERT_TRUE(pending.Write("hello", error));
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(pending.TemporaryPath().parent_path(), dir.path());
  EXPECT_EQ(pending.TemporaryPath().filename().string().front(), '.');
  EXPECT_EQ(pending.Commit(error), target);
  EXPECT_EQ(ReadAll(target), "hello");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"out.txt"});
  // The usual mode of a new file (0666 less the umask), not a private 0600.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(static_cast<mode_t>(fs::status(target).permissions()) & 0777, 0666 & ~mask);
}

TEST(OutputCommit, AFileThatAppearsMeanwhileIsKeptAndTheNextNameIsUsed) {
  test::TempDir dir;
  const fs::path target = dir / "same.docx";
  std::error_code error;
  PendingOutputFile first;
  PendingOutputFile second;
  ASSERT_TRUE(first.Open(target, error));
  ASSERT_TRUE(second.Open(target, error));
  ASSERT_TRUE(first.Write("one", error));
  ASSERT_TRUE(second.Write("two", error));
  WriteFile(target, "the user's");
  EXPECT_EQ(first.Commit(error), dir / "same(1).docx");
  EXPECT_EQ(second.Commit(error), dir / "same(2).docx");
  EXPECT_EQ(ReadAll(target), "the user's");
  EXPECT_EQ(ReadAll(dir / "same(1).docx"), "one");
  EXPECT_EQ(ReadAll(dir / "same(2).docx"), "two");
}

TEST(OutputCommit, AnAbandonedFileLeavesNothing) {
  test::TempDir dir;
  std::error_code error;
  {
    PendingOutputFile pending;
    ASSERT_TRUE(pending.Open(dir / "x.rtf", error));
    ASSERT_TRUE(pending.Write("partial", error));
  }
  EXPECT_TRUE(Names(dir.path()).empty());
}

TEST(OutputCommit, AFinishedPackageMovesInWithoutReplacing) {
  test::TempDir work;
  test::TempDir out;
  WriteFile(work / "pkg.zip", "zip bytes");
  WriteFile(out / "book.epub", "older");
  std::error_code error;
  EXPECT_EQ(CommitFinishedFile(work / "pkg.zip", out / "book.epub", error), out / "book(1).epub");
  EXPECT_FALSE(fs::exists(work / "pkg.zip"));
  EXPECT_EQ(ReadAll(out / "book.epub"), "older");
  EXPECT_EQ(ReadAll(out / "book(1).epub"), "zip bytes");
}

TEST(OutputCommit, FailuresNameThePathAndTheCause) {
  test::TempDir dir;
  std::error_code error;
  EXPECT_TRUE(WriteOutputFile(dir / "missing" / "a.txt", "x", error).empty());
  const std::u16string message = DescribeOutputError(dir / "missing" / "a.txt", error);
  EXPECT_NE(message.find(u"The folder does not exist"), std::u16string::npos);
  EXPECT_NE(message.find(u"missing/a.txt"), std::u16string::npos);
  EXPECT_NE(DescribeOutputError("/x", std::make_error_code(std::errc::no_space_on_device))
                .find(u"No space left"),
            std::u16string::npos);
}

}  // namespace
}  // namespace rezirezu::writers

namespace rezirezu::writers {
namespace {

TEST(OutputCommit, AFailedJobTakesBackOnlyWhatItPutInItsFolder) {
  struct Case {
    const char* name;
    bool user_file_before;  // the user put a file there before the job
    bool folder_gone;
  };
  const Case cases[] = {
      {"reserved and empty", false, true},
      {"holding the user's file", true, false},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const fs::path folder = dir / "pages";
    fs::create_directory(folder);
    std::ofstream(dir / "outside.jpeg") << "x";
    if (c.user_file_before) std::ofstream(folder / "notes.txt") << "mine";
    const std::vector<std::string> before = FolderEntryNames(folder);

    std::error_code error;
    ASSERT_FALSE(WriteOutputFile(folder / "1.jpeg", "jpeg", error).empty());
    fs::create_symlink(dir / "outside.jpeg", folder / "2.jpeg");
    PendingOutputFile pending;  // a temporary file whose job was killed
    ASSERT_TRUE(pending.Open(folder / "3.jpeg", error));

    RemoveJobFolder(folder, before);
    EXPECT_EQ(!fs::exists(folder), c.folder_gone) << c.name;
    EXPECT_TRUE(fs::exists(dir / "outside.jpeg")) << c.name;  // a link is never followed
    if (c.user_file_before) {
      EXPECT_EQ(FolderEntryNames(folder), std::vector<std::string>{"notes.txt"}) << c.name;
    }
  }
}

TEST(OutputCommit, ACopiedOutputHasTheUsualModeNotThePrivateOne) {
  test::TempDir dir;
  const fs::path rendering = dir / "cpc1.jpg";
  std::ofstream(rendering) << "jpeg";
  fs::permissions(rendering, fs::perms::owner_read | fs::perms::owner_write);
  const mode_t old_mask = ::umask(022);
  std::error_code error;
  const fs::path written = CopyIntoOutputFile(rendering, dir / "1.jpeg", error);
  ::umask(old_mask);
  ASSERT_EQ(written, dir / "1.jpeg");
  EXPECT_EQ(fs::status(written).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  EXPECT_TRUE(fs::exists(rendering));
}

}  // namespace
}  // namespace rezirezu::writers
