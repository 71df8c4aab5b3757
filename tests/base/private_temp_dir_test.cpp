#include "base/private_temp_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <fstream>

#include "fixtures/temp_dir.h"

namespace rezirezu::base {
namespace {

namespace fs = std::filesystem;

// A private folder as a process makes it: mode 0700, with a lock file.
fs::path MakeFolder(const fs::path& parent, const char* name, bool with_lock = true,
                    fs::perms mode = fs::perms::owner_all) {
  const fs::path folder = parent / name;
  fs::create_directory(folder);
  std::ofstream(folder / "part.xml") << "<x/>";
  if (with_lock) std::ofstream(folder / kTempDirLockName);
  fs::permissions(folder, mode);
  return folder;
}

TEST(RemoveStaleTempDirs, RemovesOnlyThisUsersUnlockedPrivateFolders) {
  test::TempDir parent;
  const fs::path dead = MakeFolder(parent.path(), "rezirezu-dead01");
  const fs::path live = MakeFolder(parent.path(), "rezirezu-live01");
  const fs::path open_mode = MakeFolder(parent.path(), "rezirezu-open01", true,
                                        fs::perms::owner_all | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read |
                                            fs::perms::others_exec);
  const fs::path fresh_unlocked = MakeFolder(parent.path(), "rezirezu-new001", false);
  const fs::path old_unlocked = MakeFolder(parent.path(), "rezirezu-old001", false);
  const timespec two_hours_ago[2] = {{std::time(nullptr) - 7200, 0}, {std::time(nullptr) - 7200, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, old_unlocked.c_str(), two_hours_ago, 0), 0);
  // Hidden: a process killed while making its folder, and one making it now.
  const fs::path hidden_old = MakeFolder(parent.path(), ".rezirezu-old002");
  ASSERT_EQ(::utimensat(AT_FDCWD, hidden_old.c_str(), two_hours_ago, 0), 0);
  const fs::path hidden_fresh = MakeFolder(parent.path(), ".rezirezu-new002");
  const fs::path other_name = MakeFolder(parent.path(), "rezirezu-test-abcdef");
  test::TempDir elsewhere;
  const fs::path target = MakeFolder(elsewhere.path(), "rezirezu-targ01");
  fs::create_directory_symlink(target, parent / "rezirezu-link01");

  // A living process holds its lock; flock locks belong to the open file,
  // so this one stands for another process.
  const int held = ::open((live / kTempDirLockName).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  EXPECT_EQ(RemoveStaleTempDirs(parent.path()), 3);
  ::close(held);

  EXPECT_FALSE(fs::exists(dead));
  EXPECT_FALSE(fs::exists(old_unlocked));
  EXPECT_FALSE(fs::exists(hidden_old));
  for (const fs::path& kept : {live, open_mode, fresh_unlocked, hidden_fresh, other_name, target}) {
    EXPECT_TRUE(fs::exists(kept / "part.xml")) << kept;
  }
  EXPECT_TRUE(fs::is_symlink(parent / "rezirezu-link01"));
}

TEST(PrivateTempDir, HoldsItsLockWhileItLivesAndGoesWithIt) {
  fs::path made;
  {
    PrivateTempDir dir;
    ASSERT_TRUE(dir.ok()) << dir.error();
    made = dir.path();
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
    const int probe = ::open((made / kTempDirLockName).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0);  // not stale: another start keeps it
    ::close(probe);
    EXPECT_TRUE(fs::exists(made));
  }
  EXPECT_FALSE(fs::exists(made));
}

TEST(PrivateTempDir, SurvivesAnotherProcessCleaningUpBeforeItIsLocked) {
  test::TempDir parent;
  bool cleaned = false;
  PrivateTempDir dir(parent.path(), [&](const fs::path& being_made) {
    // The folder and its lock file exist and nobody holds the lock yet:
    // another process's clean-up runs now.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(RemoveStaleTempDirs(parent.path()));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);  // it removed nothing
    EXPECT_TRUE(fs::exists(being_made / kTempDirLockName));
    cleaned = true;
  });
  ASSERT_TRUE(cleaned);
  ASSERT_TRUE(dir.ok()) << dir.error();
  EXPECT_EQ(dir.path().parent_path(), parent.path());
  EXPECT_EQ(dir.path().filename().string().rfind("rezirezu-", 0), 0u) << dir.path();
  EXPECT_TRUE(fs::exists(dir.path() / kTempDirLockName));
  // Named and locked: the next clean-up leaves it too, and nothing hidden
  // stays beside it.
  EXPECT_EQ(RemoveStaleTempDirs(parent.path()), 0);
  EXPECT_TRUE(fs::exists(dir.path()));
  EXPECT_EQ(std::distance(fs::directory_iterator(parent.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace rezirezu::base
