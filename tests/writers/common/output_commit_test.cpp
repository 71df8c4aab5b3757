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

TEST(OutputCommit, AFolderOutputAppearsWholeUnderAFreeNameOrNotAtAll) {
  struct Case {
    const char* name;
    const char* reserved;  // the final name: "empty" folder, "user" folder, "none"
    bool commit;
    const char* written;  // the folder name committed; empty: none
  };
  const Case cases[] = {
      {"reserved and committed", "empty", true, "my.pages"},
      {"nothing reserved", "none", true, "my.pages"},
      {"the name holds the user's folder", "user", true, "my.pages(1)"},
      {"abandoned", "empty", false, ""},
      {"abandoned beside the user's folder", "user", false, ""},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const fs::path final_path = dir / "my.pages";
    const std::string reserved = c.reserved;
    if (reserved != "none") fs::create_directory(final_path);
    if (reserved == "user") std::ofstream(final_path / "notes.txt") << "mine";
    std::ofstream(dir / "outside.jpeg") << "x";

    std::error_code error;
    std::vector<std::string> written_names;
    {
      PendingOutputFolder folder;
      ASSERT_TRUE(folder.Open(final_path, error)) << c.name << error.message();
      // The reservation is given up at once; the user's folder stays.
      EXPECT_EQ(fs::exists(final_path), reserved == "user") << c.name;
      const fs::path hidden = folder.TemporaryPath();
      EXPECT_EQ(hidden.parent_path(), dir.path()) << c.name;
      EXPECT_EQ(hidden.filename().string().front(), '.') << c.name;
      ASSERT_FALSE(WriteOutputFile(hidden / "1.jpeg", "jpeg", error).empty()) << c.name;
      fs::create_symlink(dir / "outside.jpeg", hidden / "2.jpeg");
      if (c.commit) {
        const fs::path written = folder.Commit(error);
        EXPECT_EQ(written, dir / c.written) << c.name << error.message();
        written_names = Names(written);
      }
    }
    EXPECT_TRUE(fs::exists(dir / "outside.jpeg")) << c.name;  // a link is never followed
    if (reserved == "user") {
      EXPECT_EQ(Names(final_path), std::vector<std::string>{"notes.txt"}) << c.name;
    }
    std::vector<std::string> expected = {"outside.jpeg"};
    if (reserved == "user") expected.push_back("my.pages");
    if (c.commit) expected.push_back(c.written);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(dir.path()), expected) << c.name;  // nothing hidden left
    if (c.commit) {
      EXPECT_EQ(written_names, (std::vector<std::string>{"1.jpeg", "2.jpeg"})) << c.name;
    }
  }
}

TEST(OutputCommit, HiddenNamesFitTheFileSystemWhateverTheFinalName) {
  test::TempDir dir;
  std::string longest = "x";
  for (int i = 0; i < 127; ++i) longest += "\xC3\x9F";  // ß: 255 bytes in all
  for (const std::string& name : {std::string("short.rtf"), longest}) {
    const std::string hidden = HiddenTemporaryPath(dir / name, "abcdefgh").filename().string();
    EXPECT_LE(hidden.size(), 255u) << name;
    EXPECT_EQ(hidden.rfind(".", 0), 0u);
    EXPECT_EQ(hidden.substr(hidden.size() - 14), ".abcdefgh.part");
    // Cut between characters: what is kept of the name ends where one does.
    const std::string kept = hidden.substr(1, hidden.size() - 15);
    EXPECT_EQ(name.rfind(kept, 0), 0u);
    if (kept.size() < name.size()) {
      EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80) << kept.size();
    }
  }
  std::error_code error;
  EXPECT_EQ(WriteOutputFile(dir / longest, "text", error), dir / longest) << error.message();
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
