/*
 * Checks MoveWithoutReplacing, which moves a file or folder only onto a free name, across three
 * sets of file-system refusals installed through SetMoveRefusals. Each set makes the move take a
 * different route, as the mode labels say. In every mode, any existing target (a file, an empty or
 * full folder, or a dangling link) keeps its inode and content, the source stays whole, and the
 * call returns file_exists. Other errors come back as their own codes and leave nothing behind. A
 * folder is refused with operation_not_supported where renaming would lose its files. The Refusing
 * guard restores the real answers even when an assertion leaves a test early.
 */
#include "base/no_replace_move.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "fixtures/file_bytes.h"
#include "fixtures/temp_dir.h"

namespace rezirezu::base {
namespace {

namespace fs = std::filesystem;

using test::ReadBytes;

// Returns 0 when lstat fails, as it does for a free name. lstat looks at a link itself, so a
// dangling link gets its own inode rather than a failure.
ino_t InodeOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Puts the file system's answers back whatever a test ends with.
class Refusing {
 public:
  // Installs the refusals for the guard's lifetime. The destructor puts back the empty set, so a
  // failed ASSERT inside the scope cannot leak refusals into later tests.
  explicit Refusing(MoveRefusals refusals) { SetMoveRefusals(refusals); }
  ~Refusing() { SetMoveRefusals({}); }
};

// kDanglingLink is a symlink to a missing path: exists() reports false for it, but it still
// occupies the name and must count as taken.
enum class Target { kFree, kFile, kEmptyFolder, kFullFolder, kDanglingLink };

TEST(NoReplaceMove, MovesOntoAFreeNameOnlyAndNeverReplacesWhateverTheFileSystemRefuses) {
  struct Mode {
    const char* what;
    MoveRefusals refusals;
  };
  // Each mode adds one refusal to the last, so the same fifteen file and folder cases run through
  // each fallback route in turn.
  const Mode modes[] = {{"rename flag", {false, false}},
                        {"hard link (no rename flag)", {true, false}},
                        {"claim and rename (no flag, no hard links)", {true, true}}};
  const Target targets[] = {Target::kFree, Target::kFile, Target::kEmptyFolder,
                            Target::kFullFolder, Target::kDanglingLink};
  for (const Mode& mode : modes) {
    for (const MoveKind kind : {MoveKind::kFile, MoveKind::kFolder}) {
      for (const Target target : targets) {
        // The target appears as its enum number, so a failure for kEmptyFolder reads "target 2".
        const std::string label = std::string(mode.what) +
                                  (kind == MoveKind::kFile ? ", a file" : ", a folder") +
                                  ", target " + std::to_string(static_cast<int>(target));
        test::TempDir dir;
        const fs::path from = dir / ".out.abcdefgh.part";
        const fs::path to = dir / "out";
        if (kind == MoveKind::kFile) {
          std::ofstream(from) << "new";
        } else {
          fs::create_directory(from);
          std::ofstream(from / "1.csv") << "new";
        }
        switch (target) {
          case Target::kFree: break;
          case Target::kFile: std::ofstream(to) << "old"; break;
          case Target::kEmptyFolder: fs::create_directory(to); break;
          case Target::kFullFolder:
            fs::create_directory(to);
            std::ofstream(to / "1.csv") << "old";
            break;
          case Target::kDanglingLink: fs::create_symlink(dir / "nowhere", to); break;
        }
        // Taken before the move so that a replacement shows up as a changed inode, even when the
        // content looks the same.
        const ino_t before = InodeOf(to);

        std::error_code moved;
        {
          Refusing refusing(mode.refusals);
          moved = MoveWithoutReplacing(from, to, kind);
        }
        const fs::path written = kind == MoveKind::kFile ? to : to / "1.csv";
        if (target == Target::kFree) {
          EXPECT_FALSE(moved) << label << ": " << moved.message();
          EXPECT_EQ(ReadBytes(written), "new") << label;
          EXPECT_FALSE(fs::exists(fs::symlink_status(from))) << label;
          // For a free name, exactly one entry ("out") is left in the folder: no temporary name or
          // leftover source remains.
          EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
              << label;
          continue;
        }
        // From here the target was taken: the result must be exactly file_exists, because callers
        // treat that code as "try another name".
        EXPECT_EQ(moved, std::errc::file_exists) << label << ": " << moved.message();
        // What was there is there as it was; what was to move is still whole.
        EXPECT_EQ(InodeOf(to), before) << label;
        switch (target) {
          case Target::kFree: break;
          case Target::kFile: EXPECT_EQ(ReadBytes(to), "old") << label; break;
          case Target::kEmptyFolder: EXPECT_TRUE(fs::is_empty(to)) << label; break;
          case Target::kFullFolder: EXPECT_EQ(ReadBytes(to / "1.csv"), "old") << label; break;
          case Target::kDanglingLink: EXPECT_TRUE(fs::is_symlink(to)) << label; break;
        }
        // The source is checked last: a refused move must neither consume nor empty it.
        EXPECT_EQ(ReadBytes(kind == MoveKind::kFile ? from : from / "1.csv"), "new") << label;
      }
    }
  }
}

// Runs with the real file system and with every refusal on. A missing parent folder and a missing
// source both give no_such_file_or_directory, never file_exists, and no "b" is created by any
// claim step.
TEST(NoReplaceMove, AnErrorOtherThanTakenIsTheMovesOwnAndChangesNothing) {
  for (const bool refused : {false, true}) {
    test::TempDir dir;
    std::ofstream(dir / "a") << "new";
    Refusing refusing({refused, refused});
    // A missing folder is no "taken": the caller must not number on.
    EXPECT_EQ(MoveWithoutReplacing(dir / "a", dir / "missing" / "a", MoveKind::kFile),
              std::errc::no_such_file_or_directory);
    EXPECT_EQ(MoveWithoutReplacing(dir / "gone", dir / "b", MoveKind::kFile),
              std::errc::no_such_file_or_directory);
    EXPECT_FALSE(fs::exists(dir / "b")) << refused;  // no claim left behind
    EXPECT_EQ(ReadBytes(dir / "a"), "new");
  }
}

// Some FUSE modules lose the files of a folder they rename: there a folder
// is left where it is, for its caller to move file by file.
TEST(NoReplaceMove, AFolderStaysWhereARenamedFolderWouldLoseItsFiles) {
  test::TempDir dir;
  // A local disk keeps them, and the probe leaves nothing behind.
  EXPECT_TRUE(RenamedFolderKeepsFiles(dir.path()));
  EXPECT_TRUE(fs::is_empty(dir.path()));
  fs::create_directory(dir / "from");
  std::ofstream(dir / "from" / "1.csv") << "a";
  fs::create_directory(dir / "taken");
  {
    // Designated initialisers must follow the field order of MoveRefusals; members not named stay
    // false.
    Refusing refusing({.rename_flag = true, .folder_rename_keeping_files = true});
    EXPECT_FALSE(RenamedFolderKeepsFiles(dir.path()));
    // operation_not_supported tells the caller to move the files one by one. The folder and its
    // file stay untouched, while a taken target still reports file_exists.
    EXPECT_EQ(MoveWithoutReplacing(dir / "from", dir / "to", MoveKind::kFolder),
              std::errc::operation_not_supported);
    EXPECT_FALSE(fs::exists(dir / "to"));
    EXPECT_EQ(ReadBytes(dir / "from" / "1.csv"), "a");
    EXPECT_EQ(MoveWithoutReplacing(dir / "from", dir / "taken", MoveKind::kFolder),
              std::errc::file_exists);
  }
  // Where the rename flag is taken, the folder moves whole as ever.
  Refusing refusing({.folder_rename_keeping_files = true});
  // With only folder_rename_keeping_files set, the rename flag is used, so the folder moves whole.
  EXPECT_FALSE(MoveWithoutReplacing(dir / "from", dir / "to", MoveKind::kFolder));
  EXPECT_EQ(ReadBytes(dir / "to" / "1.csv"), "a");
}

}  // namespace
}  // namespace rezirezu::base
