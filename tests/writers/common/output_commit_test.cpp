#include "writers/common/output_commit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>

#include "base/no_replace_move.h"
#include "base/private_temp_dir.h"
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
  // Made in a hidden folder beside it that carries a held, marked lock, as
  // a folder output's does: one clean-up rule covers both.
  const fs::path hidden = pending.TemporaryPath().parent_path();
  EXPECT_EQ(hidden.parent_path(), dir.path());
  EXPECT_EQ(hidden.filename().string().front(), '.');
  const int hidden_fd = ::open(hidden.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(hidden_fd, 0);
  EXPECT_LT(base::TakeFreeFolderLock(hidden_fd), 0);
  ::close(hidden_fd);
  const std::string mark = ReadAll(hidden / base::kTempDirLockName);
  EXPECT_EQ(mark, base::FolderLockMark(::getpid())) << mark;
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
  // The folder that is missing, not the output that could not go in it.
  EXPECT_NE(message.find(u"missing."), std::u16string::npos);
  EXPECT_EQ(message.find(u"a.txt"), std::u16string::npos);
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

// What is kept of `name` in a name cut to fit: a prefix of it that ends
// where a character does.
void ExpectCutBetweenCharacters(const std::string& name, const std::string& kept) {
  EXPECT_EQ(name.rfind(kept, 0), 0u) << kept;
  if (kept.size() < name.size()) {
    EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80) << kept.size();
  }
}

// 255-byte names (the longest Linux file systems allow) whose cut point
// falls inside a one-, two- and three-byte character.
std::vector<std::string> LongestNames(std::string_view extension) {
  std::vector<std::string> names;
  for (const std::string character : {"x", "\xC3\x9F", "\xE8\xAA\x9E"}) {  // x ß 語
    std::string stem;
    while (stem.size() + character.size() + extension.size() <= 255) stem += character;
    while (stem.size() + extension.size() < 255) stem.insert(0, "y");
    names.push_back(stem + std::string(extension));
  }
  return names;
}

TEST(OutputCommit, HiddenNamesFitTheFileSystemWhateverTheFinalName) {
  test::TempDir dir;
  std::vector<std::string> names = LongestNames(".rtf");
  names.push_back("short.rtf");
  for (const std::string& name : names) {
    const std::string hidden = HiddenTemporaryPath(dir / name, "abcdefgh").filename().string();
    EXPECT_LE(hidden.size(), 255u) << name;
    EXPECT_EQ(hidden.rfind(".", 0), 0u);
    EXPECT_EQ(hidden.substr(hidden.size() - 14), ".abcdefgh.part");
    ExpectCutBetweenCharacters(name, hidden.substr(1, hidden.size() - 15));
    std::error_code error;
    EXPECT_EQ(WriteOutputFile(dir / name, "text", error), dir / name) << error.message();
  }
}

TEST(OutputCommit, ANumberedNameFitsTheFileSystemWhateverTheFinalName) {
  for (const std::string& name : LongestNames(".docx")) {
    test::TempDir dir;
    std::error_code error;
    ASSERT_EQ(WriteOutputFile(dir / name, "first", error), dir / name) << error.message();
    // Taken: the next name loses the end of its stem, not its number.
    const fs::path second = WriteOutputFile(dir / name, "second", error);
    ASSERT_FALSE(second.empty()) << error.message();
    EXPECT_EQ(second, NumberedOutputName(dir / name, 1));
    const std::string written = second.filename().string();
    EXPECT_LE(written.size(), 255u);
    EXPECT_EQ(written.substr(written.size() - 8), "(1).docx");
    ExpectCutBetweenCharacters(name, written.substr(0, written.size() - 8));
    EXPECT_EQ(ReadAll(second), "second");

    // A folder output whose name the user's folder took meanwhile.
    // A folder's name has no extension: its number goes at the end.
    const std::string folder_name = name.substr(0, name.size() - 5) + "ab.cd";
    fs::create_directory(dir / folder_name);
    std::ofstream(dir / folder_name / "notes.txt") << "mine";
    PendingOutputFolder folder;
    ASSERT_TRUE(folder.Open(dir / folder_name, error)) << error.message();
    ASSERT_FALSE(WriteOutputFile(folder.TemporaryPath() / "1.csv", "a", error).empty());
    const fs::path committed = folder.Commit(error);
    ASSERT_FALSE(committed.empty()) << error.message();
    const std::string committed_name = committed.filename().string();
    EXPECT_LE(committed_name.size(), 255u);
    EXPECT_EQ(committed_name.substr(committed_name.size() - 3), "(1)");
    ExpectCutBetweenCharacters(folder_name, committed_name.substr(0, committed_name.size() - 3));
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

// A hidden folder as a job fills it: a lock file with the program's mark
// (of a process that is gone) and a page.
fs::path MakeHiddenFolder(const fs::path& parent, const std::string& name) {
  const fs::path folder = parent / name;
  fs::create_directory(folder);
  std::ofstream(folder / base::kTempDirLockName) << base::FolderLockMark(999999999);
  std::ofstream(folder / "Page1.csv") << "a,b";
  return folder;
}

void Age(const fs::path& path, time_t seconds) {
  const timespec then[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), then, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(OutputCommit, AFolderOutputBeingMadeHoldsALockAndNamesItsFinalName) {
  test::TempDir dir;
  std::error_code error;
  PendingOutputFolder folder;
  ASSERT_TRUE(folder.Open(dir / "scan", error)) << error.message();
  EXPECT_FALSE(folder.HoldsFiles());  // its lock file is no output
  const int folder_fd = ::open(folder.TemporaryPath().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder_fd, 0);
  EXPECT_LT(base::TakeFreeFolderLock(folder_fd), 0);
  ::close(folder_fd);
  // A failure inside it names the output the user will look for.
  EXPECT_EQ(DescribeOutputError(folder.TemporaryPath() / "3.jpeg",
                                std::make_error_code(std::errc::no_space_on_device)),
            u"No space left on the disk: " + (dir / "scan").u16string() + u".");
  ASSERT_FALSE(WriteOutputFile(folder.TemporaryPath() / "1.jpeg", "jpeg", error).empty());
  EXPECT_TRUE(folder.HoldsFiles());
  EXPECT_EQ(folder.Commit(error), dir / "scan");
  EXPECT_EQ(Names(dir / "scan"), std::vector<std::string>{"1.jpeg"});
}

TEST(OutputCommit, OnlyHiddenFoldersOfKilledJobsAreRemoved) {
  test::TempDir dir;
  test::TempDir elsewhere;
  const fs::path out = dir.path();
  std::error_code error;
  // A job still filling its folder: its lock is held, however old the folder.
  PendingOutputFolder running;
  ASSERT_TRUE(running.Open(out / "running", error)) << error.message();
  ASSERT_FALSE(WriteOutputFile(running.TemporaryPath() / "Page1.csv", "a", error).empty());

  const fs::path killed = MakeHiddenFolder(out, ".report.abcdefgh.part");
  const fs::path killed_long = MakeHiddenFolder(out, ".a.b c.9z9z9z9z.part");
  // A single-file job killed while writing, and one killed after its file
  // moved out: its lock file is all that is left.
  const fs::path killed_single = MakeHiddenFolder(out, ".report.doc.abcdefgh.part");
  std::ofstream(killed_single / "report.doc") << "partial";
  fs::remove(killed_single / "Page1.csv");
  const fs::path killed_after_move = MakeHiddenFolder(out, ".report.rtf.abcdefgh.part");
  fs::remove(killed_after_move / "Page1.csv");
  // A page's hidden temporary of a folder output.
  std::ofstream(killed / ".2.csv.abcdefgh.part") << "partial";
  std::vector<fs::path> kept = {
      running.TemporaryPath(),
      MakeHiddenFolder(out, ".fresh.abcdefgh.part"),  // made a moment ago
      // Not the pattern exactly.
      MakeHiddenFolder(out, ".report.abcdefg.part"),
      MakeHiddenFolder(out, ".report.ABCDEFGH.part"),
      MakeHiddenFolder(out, ".report.abcdefgh.parts"),
      MakeHiddenFolder(out, "report.abcdefgh.part"),
      MakeHiddenFolder(out, ".abcdefgh.part"),
      MakeHiddenFolder(out, ".notes"),
  };
  // The user's folders of our names: an empty ".lock", a mark that is not
  // ours, a file the program never writes there.
  const fs::path empty_lock = MakeHiddenFolder(out, ".empty.abcdefgh.part");
  std::ofstream(empty_lock / base::kTempDirLockName, std::ios::trunc);
  const fs::path other_mark = MakeHiddenFolder(out, ".other.abcdefgh.part");
  std::ofstream(other_mark / base::kTempDirLockName, std::ios::trunc) << "lock, process 12\n";
  const fs::path users_file = MakeHiddenFolder(out, ".notes.abcdefgh.part");
  std::ofstream(users_file / "notes.odt") << "mine";
  kept.insert(kept.end(), {empty_lock, other_mark, users_file});
  // No lock file; something besides regular files.
  const fs::path unlocked = MakeHiddenFolder(out, ".unlocked.abcdefgh.part");
  fs::remove(unlocked / base::kTempDirLockName);
  const fs::path nested = MakeHiddenFolder(out, ".nested.abcdefgh.part");
  fs::create_directory(nested / "inner");
  const fs::path target = MakeHiddenFolder(elsewhere.path(), ".target.abcdefgh.part");
  const fs::path with_link = MakeHiddenFolder(out, ".linked.abcdefgh.part");
  fs::create_symlink(target / "Page1.csv", with_link / "Page2.csv");
  const fs::path fifo = MakeHiddenFolder(out, ".fifo.abcdefgh.part");
  fs::remove(fifo / base::kTempDirLockName);
  ASSERT_EQ(::mkfifo((fifo / base::kTempDirLockName).c_str(), 0600), 0);
  kept.insert(kept.end(), {unlocked, nested, with_link, fifo});
  // A link with a matching name, to a folder that would itself qualify.
  fs::create_directory_symlink(target, out / ".link.abcdefgh.part");
  // A hidden file of a killed single-file job.
  std::ofstream(out / ".report.docx.abcdefgh.part") << "partial";

  for (const fs::path& folder : kept) {
    if (folder.filename() != ".fresh.abcdefgh.part") Age(folder, 120);
  }
  for (const fs::path& folder : {killed, killed_long, killed_single, killed_after_move, target}) {
    // The lock file as old as its folder: a living job keeps both new, and
    // the later of the two counts.
    Age(folder / base::kTempDirLockName, 120);
    Age(folder, 120);
  }
  Age(out / ".link.abcdefgh.part", 120);

  EXPECT_EQ(RemoveAbandonedOutputFolders(out), 4);
  for (const fs::path& folder : {killed, killed_long, killed_single, killed_after_move}) {
    EXPECT_FALSE(fs::exists(folder)) << folder;
  }
  for (const fs::path& folder : kept) EXPECT_TRUE(fs::exists(folder / "Page1.csv")) << folder;
  EXPECT_TRUE(fs::is_symlink(out / ".link.abcdefgh.part"));
  EXPECT_EQ(Names(target), (std::vector<std::string>{base::kTempDirLockName, "Page1.csv"}));
  EXPECT_TRUE(fs::exists(out / ".report.docx.abcdefgh.part"));
  EXPECT_EQ(running.Commit(error), out / "running") << error.message();
}

TEST(OutputCommit, EveryCommitLandsWholeWithoutReplacingWhereRenameFlagsOrHardLinksAreRefused) {
  struct Mode {
    const char* what;
    base::MoveRefusals refusals;
  };
  for (const Mode& mode : {Mode{"no rename flag", {true, false}},
                           Mode{"no rename flag, no hard links", {true, true}},
                           Mode{"no rename flag, no hard links, renamed folders lose files",
                                {.rename_flag = true,
                                 .hard_link = true,
                                 .folder_rename_keeping_files = true}}}) {
    SCOPED_TRACE(mode.what);
    test::TempDir dir;
    base::SetMoveRefusals(mode.refusals);
    std::error_code error;
    EXPECT_EQ(WriteOutputFile(dir / "a.txt", "first", error), dir / "a.txt") << error.message();
    EXPECT_EQ(WriteOutputFile(dir / "a.txt", "second", error), dir / "a(1).txt")
        << error.message();
    WriteFile(dir / "package.zip", "zip");
    EXPECT_EQ(CommitFinishedFile(dir / "package.zip", dir / "a.txt", error), dir / "a(2).txt")
        << error.message();
    // A folder output: a user's empty folder under its name stays theirs.
    PendingOutputFolder folder;
    ASSERT_TRUE(folder.Open(dir / "scan", error)) << error.message();
    ASSERT_FALSE(WriteOutputFile(folder.TemporaryPath() / "1.jpeg", "jpeg", error).empty());
    fs::create_directory(dir / "scan");
    EXPECT_EQ(folder.Commit(error), dir / "scan(1)") << error.message();
    base::SetMoveRefusals({});
    EXPECT_EQ(ReadAll(dir / "a.txt"), "first");
    EXPECT_EQ(ReadAll(dir / "a(1).txt"), "second");
    EXPECT_EQ(ReadAll(dir / "a(2).txt"), "zip");
    EXPECT_TRUE(fs::is_empty(dir / "scan"));
    EXPECT_EQ(Names(dir / "scan(1)"), std::vector<std::string>{"1.jpeg"});
    // Nothing hidden left beside them.
    EXPECT_EQ(Names(dir.path()),
              (std::vector<std::string>{"a(1).txt", "a(2).txt", "a.txt", "scan", "scan(1)"}));
  }
}

// A job killed while committing its folder output, after the lock went:
// no lock proves the folder ours, only what is in it, unchanged for a
// minute. NFS and FUSE leave a file removed while open under a name of
// their own; inside our folder it is ours.
TEST(OutputCommit, AHiddenFolderWithoutALockGoesWhenAllInItIsOursAndOld) {
  test::TempDir dir;
  const fs::path out = dir.path();
  auto unlocked = [&](const std::string& name, std::initializer_list<const char*> files) {
    const fs::path folder = MakeHiddenFolder(out, name);
    fs::remove(folder / base::kTempDirLockName);
    for (const char* file : files) std::ofstream(folder / file) << "x";
    return folder;
  };
  const fs::path killed =
      unlocked(".scan.abcdefgh.part", {"Page2.csv", ".Page3.csv.abcdefgh.part"});
  const fs::path leftover = unlocked(".scan2.abcdefgh.part", {".fuse_hidden0000000300000001"});
  const fs::path nfs = MakeHiddenFolder(out, ".scan3.abcdefgh.part");  // still marked, free
  std::ofstream(nfs / ".nfs000000000012345600000001") << "x";
  const fs::path users = unlocked(".mine.abcdefgh.part", {"notes.odt"});
  const fs::path fresh_file = unlocked(".fresh.abcdefgh.part", {});
  for (const fs::path& folder : {killed, leftover, nfs, users, fresh_file}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (folder != fresh_file) Age(entry.path(), 120);
    }
    Age(folder, 120);
  }

  EXPECT_EQ(RemoveAbandonedOutputFolders(out), 3);
  EXPECT_EQ(Names(out), (std::vector<std::string>{fresh_file.filename().string(),
                                                  users.filename().string()}));
}

// A hidden folder of the program's name goes only when every entry, with or
// without a lock, is one the program writes there: a user's folder of
// photos and notes stays with its files, however old, whatever their
// extensions.
TEST(OutputCommit, AHiddenFolderOfOurNameHoldingAnythingElseIsKept) {
  struct Case {
    const char* name;
    bool locked;  // a free lock file with the program's mark
    std::vector<std::string> files;
    bool removed;
  };
  const Case cases[] = {
      {".notes.abcdefgh.part", false, {"notes.xlsx"}, false},
      {".photo.abcdefgh.part", false, {"photo.jpeg", "notes.txt"}, false},
      {".camera.abcdefgh.part", false, {"IMG_0001.jpeg", "IMG_0002.jpeg"}, false},
      {".mixed.abcdefgh.part", false, {"notes.xlsx", "letter.txt", "holiday.jpeg", "thesis.docx"},
       false},
      {".marked.abcdefgh.part", true, {"photo.jpeg"}, false},
      // Names close to the program's page files.
      {".near.abcdefgh.part", false, {"1.csv", "Page0.csv", "Page01.csv", "0.jpeg", "page2.csv"},
       false},
      {".other.docx.abcdefgh.part", true, {"thesis.docx"}, false},
      // What the program writes there.
      {".table.abcdefgh.part", false, {"Page1.csv", "Page2.csv", ".Page3.csv.k2m4n6p8.part"}, true},
      {".scan.abcdefgh.part", true, {"1.jpeg", "12.jpeg"}, true},
      {".whole.abcdefgh.part", false, {"sheet.csv"}, true},
      {".report.docx.abcdefgh.part", false, {"report.docx"}, true},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    const fs::path folder = dir / c.name;
    fs::create_directory(folder);
    if (c.locked) {
      std::ofstream(folder / base::kTempDirLockName) << base::FolderLockMark(999999999);
    }
    for (const std::string& file : c.files) std::ofstream(folder / file) << "mine";
    for (const auto& entry : fs::directory_iterator(folder)) Age(entry.path(), 180);
    Age(folder, 180);
  }
  RemoveAbandonedOutputFolders(dir.path());
  for (const Case& c : cases) {
    EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    if (!c.removed) {
      for (const std::string& file : c.files) {
        EXPECT_EQ(ReadAll(dir / c.name / file), "mine") << c.name << " " << file;
      }
    }
  }
}

// What a free lock and a folder's name say of a hidden folder: a lock file
// left empty by a kill while it was made, alone in its folder, is the
// program's; the later of the lock file's time and the folder's counts (a
// living job refreshes both, and either may be the one a file system
// keeps); a single file's folder holds no page files of the program's.
TEST(OutputCommit, AHiddenFoldersLockAndNameSayWhetherItsJobIsGone) {
  struct Case {
    const char* name;
    const char* lock;  // "mark": the program's; "empty"
    std::vector<std::string> files;
    time_t folder_age;
    time_t lock_age;
    bool removed;
  };
  const Case cases[] = {
      {".scan.abcdefgh.part", "empty", {}, 120, 120, true},
      {".report.doc.abcdefgh.part", "empty", {}, 120, 120, true},
      {".locking.abcdefgh.part", "empty", {}, 120, 0, false},
      {".refreshed.abcdefgh.part", "mark", {"Page1.csv"}, 120, 0, false},
      {".touched.abcdefgh.part", "mark", {"Page1.csv"}, 0, 120, false},
      {".report.rtf.abcdefgh.part", "mark", {"report.rtf", ".report.rtf.k2m4n6p8.part"}, 120, 120,
       true},
      {".letter.docx.abcdefgh.part", "mark", {"letter.docx", "Page1.csv"}, 120, 120, false},
      {".notes.txt.abcdefgh.part", "mark", {"1.jpeg"}, 120, 120, false},
      {".table.abcdefgh.part", "mark", {"Page1.csv", "1.jpeg"}, 120, 120, true},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    const fs::path folder = dir / c.name;
    fs::create_directory(folder);
    std::ofstream(folder / base::kTempDirLockName)
        << (std::string(c.lock) == "mark" ? base::FolderLockMark(999999999) : "");
    for (const std::string& file : c.files) {
      std::ofstream(folder / file) << "x";
      Age(folder / file, c.folder_age);
    }
    Age(folder / base::kTempDirLockName, c.lock_age);
    Age(folder, c.folder_age);
  }
  RemoveAbandonedOutputFolders(dir.path());
  for (const Case& c : cases) {
    EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    if (!c.removed) {
      for (const std::string& file : c.files) EXPECT_TRUE(fs::exists(dir / c.name / file)) << file;
    }
  }
}

// The hidden folder of a folder output being committed file by file, and
// what the clean-up that the hook runs finds of it.
fs::path committing_folder;
int files_moving = 0;
int removed_while_moving = -1;

// Committed file by file (renamed folders lose their files, as on FAT
// through FUSE), a folder output's hidden folder keeps its lock until its
// last file is out: a job cleaning up meanwhile, however old the folder
// and its files look (FAT keeps a folder's time as files leave it), leaves
// it alone, and every file lands.
TEST(OutputCommit, AFolderCommittedFileByFileKeepsItsLockUntilItsLastFileIsOut) {
  test::TempDir dir;
  base::SetMoveRefusals(
      {.rename_flag = true, .hard_link = true, .folder_rename_keeping_files = true});
  std::error_code error;
  PendingOutputFolder folder;
  ASSERT_TRUE(folder.Open(dir / "scan", error)) << error.message();
  for (const char* name : {"1.jpeg", "2.jpeg", "3.jpeg"}) {
    ASSERT_FALSE(WriteOutputFile(folder.TemporaryPath() / name, name, error).empty());
  }
  committing_folder = folder.TemporaryPath();
  files_moving = 0;
  removed_while_moving = -1;
  SetCommitStageHook([](CommitStage stage) -> std::error_code {
    if (stage == CommitStage::kMovingFile && ++files_moving == 3) {
      for (const auto& entry : fs::directory_iterator(committing_folder)) Age(entry.path(), 120);
      Age(committing_folder, 120);
      removed_while_moving = RemoveAbandonedOutputFolders(committing_folder.parent_path());
    }
    return {};
  });
  const fs::path written = folder.Commit(error);
  SetCommitStageHook(nullptr);
  base::SetMoveRefusals({});
  EXPECT_EQ(removed_while_moving, 0);
  EXPECT_EQ(written, dir / "scan") << error.message();
  EXPECT_EQ(Names(dir / "scan"), (std::vector<std::string>{"1.jpeg", "2.jpeg", "3.jpeg"}));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"scan"});
}

// A folder under a final name that a killed job left marked (a reservation,
// a folder filled file by file in part) goes with what the program wrote
// in it; anything of the user's keeps the folder, and a folder without
// the program's mark, or whose job lives, or that changed a moment ago, is
// not touched.
TEST(OutputCommit, AMarkedFolderGoesWhenItsJobIsGoneAndWithItOnlyWhatTheProgramWrote) {
  struct Case {
    const char* name;
    const char* lock;  // "mark": the program's, "empty": a user's ".lock", "": none
    std::vector<std::string> files;
    time_t age;
    bool gone;  // the folder
  };
  const Case cases[] = {
      {"reserved", "mark", {}, 120, true},
      {"in part", "mark", {"Page1.csv", "Page2.csv", ".Page3.csv.abcdefgh.part"}, 120, true},
      {"with the user's", "mark", {"Page1.csv", "notes.txt"}, 120, false},
      {"fresh", "mark", {"1.jpeg"}, 0, false},
      {"user's lock", "empty", {"1.jpeg"}, 120, false},
      {"a whole output", "", {"1.jpeg", "2.jpeg"}, 120, false},
      // Killed while its mark was made: an empty lock file alone.
      {"killed while marking", "empty", {}, 120, true},
      {"being marked", "empty", {}, 0, false},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    const fs::path folder = dir / c.name;
    fs::create_directory(folder);
    const std::string lock = c.lock;
    if (lock == "mark") {
      std::ofstream(folder / base::kTempDirLockName) << base::FolderLockMark(999999999);
    }
    if (lock == "empty") std::ofstream(folder / base::kTempDirLockName) << "";
    for (const std::string& file : c.files) std::ofstream(folder / file) << "x";
    if (c.age > 0) {
      for (const auto& entry : fs::directory_iterator(folder)) Age(entry.path(), c.age);
      Age(folder, c.age);
    }
  }
  for (const Case& c : cases) {
    EXPECT_EQ(RemoveAbandonedOutputMark(dir / c.name), c.gone) << c.name;
    EXPECT_EQ(fs::exists(dir / c.name), !c.gone) << c.name;
  }
  EXPECT_EQ(Names(dir / "with the user's"), std::vector<std::string>{"notes.txt"});
  EXPECT_EQ(Names(dir / "a whole output"), (std::vector<std::string>{"1.jpeg", "2.jpeg"}));
  EXPECT_EQ(Names(dir / "user's lock"), (std::vector<std::string>{".lock", "1.jpeg"}));

  // A reservation of this process: its lock is held, however old.
  fs::create_directory(dir / "mine");
  ASSERT_EQ(ReserveOutputFolder(dir / "mine"), 0);
  Age(dir / "mine" / base::kTempDirLockName, 120);
  Age(dir / "mine", 120);
  EXPECT_FALSE(RemoveAbandonedOutputMark(dir / "mine"));
  GiveUpOutputFolder(dir / "mine");
  EXPECT_FALSE(fs::exists(dir / "mine"));
}

// FAT and exFAT through FUSE answer EPERM or ENOENT for a name holding a
// character they cannot hold: where the folder takes other names, the name
// is named as refused. A folder that does not exist is named itself.
TEST(OutputCommit, ANameTheDiskRefusesIsNamedSoAndAMissingFolderIsNamedItself) {
  test::TempDir dir;
  using pipeline::ReasonKind;
  struct Case {
    fs::path path;
    std::errc error;
    ReasonKind kind;
    fs::path named;
  };
  const Case cases[] = {
      {dir / "a:b.docx", std::errc::operation_not_permitted, ReasonKind::kOutputNameRefused,
       dir / "a:b.docx"},
      {dir / "a?b", std::errc::no_such_file_or_directory, ReasonKind::kOutputNameRefused,
       dir / "a?b"},
      {dir / "a\"b|c.txt", std::errc::operation_not_permitted, ReasonKind::kOutputNameRefused,
       dir / "a\"b|c.txt"},
      {dir / "ab.docx", std::errc::operation_not_permitted, ReasonKind::kOutputNoPermission,
       dir / "ab.docx"},
      {dir / "gone" / "a.docx", std::errc::no_such_file_or_directory,
       ReasonKind::kOutputFolderMissing, dir / "gone"},
      {dir / "gone" / "a:b.docx", std::errc::no_such_file_or_directory,
       ReasonKind::kOutputFolderMissing, dir / "gone"},
      {dir / "gone" / "a:b.docx", std::errc::operation_not_permitted,
       ReasonKind::kOutputNoPermission, dir / "gone" / "a:b.docx"},
      // A folder that takes the name, hidden as the program's: not the
      // name's fault, whatever letters it holds.
      {dir / "café.docx", std::errc::operation_not_permitted, ReasonKind::kOutputNoPermission,
       dir / "café.docx"},
      {dir / "отчёт", std::errc::permission_denied, ReasonKind::kOutputNoPermission,
       dir / "отчёт"},
      // Every "(n)" name taken: the folder is named.
      {dir / "a.docx", std::errc::file_exists, ReasonKind::kOutputNamesTaken, dir.path()},
  };
  for (const Case& c : cases) {
    const pipeline::Reason reason = OutputErrorReason(c.path, std::make_error_code(c.error));
    EXPECT_EQ(reason.kind, c.kind) << c.path;
    EXPECT_EQ(reason.path, c.named) << c.path;
  }
  EXPECT_TRUE(Names(dir.path()).empty());  // the look at the folder left nothing
}

// Where a renamed folder loses its files, a folder output is committed file
// by file into a folder claimed under its name: every file lands, nothing
// of the user's is touched, nothing hidden stays.
TEST(OutputCommit, AFolderOutputIsCommittedFileByFileWhereRenamedFoldersLoseTheirFiles) {
  test::TempDir dir;
  base::SetMoveRefusals(
      {.rename_flag = true, .hard_link = true, .folder_rename_keeping_files = true});
  fs::create_directory(dir / "scan");
  std::ofstream(dir / "scan" / "mine.txt") << "mine";
  std::ofstream(dir / "scan(1)") << "a file";
  std::error_code error;
  PendingOutputFolder folder;
  ASSERT_TRUE(folder.Open(dir / "scan", error)) << error.message();
  for (const char* name : {"1.jpeg", "2.jpeg", "3.jpeg"}) {
    ASSERT_FALSE(WriteOutputFile(folder.TemporaryPath() / name, name, error).empty());
  }
  const fs::path written = folder.Commit(error);
  base::SetMoveRefusals({});
  EXPECT_EQ(written, dir / "scan(2)") << error.message();
  EXPECT_EQ(Names(dir / "scan(2)"), (std::vector<std::string>{"1.jpeg", "2.jpeg", "3.jpeg"}));
  EXPECT_EQ(ReadAll(dir / "scan(2)" / "3.jpeg"), "3.jpeg");
  EXPECT_EQ(Names(dir / "scan"), std::vector<std::string>{"mine.txt"});
  EXPECT_EQ(ReadAll(dir / "scan(1)"), "a file");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"scan", "scan(1)", "scan(2)"}));
}

}  // namespace
}  // namespace rezirezu::writers
