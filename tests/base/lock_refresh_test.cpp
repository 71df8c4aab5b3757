#include "base/lock_refresh.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "base/private_temp_dir.h"
#include "fixtures/temp_dir.h"

namespace rezirezu::base {
namespace {

namespace fs = std::filesystem;

constexpr time_t kTwoMinutes = 120;

void SetBack(const fs::path& path) {
  const timespec then[2] = {{std::time(nullptr) - kTwoMinutes, 0},
                            {std::time(nullptr) - kTwoMinutes, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), then, 0), 0) << path;
}

// Changed within the last minute: what a clean-up takes for a living job's.
bool Fresh(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && std::time(nullptr) - info.st_mtime < 60;
}

// Waits until `done` holds; false when it never did (a guard against a
// refresher that never runs, not a bound on time).
template <typename Condition>
bool WaitUntil(Condition done) {
  for (int i = 0; i < 6000 && !done(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// A held folder lock keeps its file and its folder new while it is held,
// whatever the process does meanwhile, and stops once let go.
TEST(LockRefresh, AHeldLockAndItsFolderStayNewUntilTheLockIsLetGo) {
  test::TempDir dir;
  SetLockRefreshPeriod(std::chrono::milliseconds(10));
  const fs::path held = dir / "held";
  const fs::path let_go = dir / "let go";
  fs::create_directory(held);
  fs::create_directory(let_go);
  const int held_fd = CreateFolderLock(held);
  const int let_go_fd = CreateFolderLock(let_go);
  ASSERT_GE(held_fd, 0);
  ASSERT_GE(let_go_fd, 0);
  CloseFolderLock(let_go_fd);
  for (const fs::path& folder : {held, let_go}) {
    SetBack(folder / kTempDirLockName);
    SetBack(folder);
  }
  EXPECT_TRUE(WaitUntil([&] { return Fresh(held / kTempDirLockName) && Fresh(held); }));
  // Refreshed again since: the lock let go was passed over.
  SetBack(held);
  EXPECT_TRUE(WaitUntil([&] { return Fresh(held); }));
  EXPECT_FALSE(Fresh(let_go / kTempDirLockName));
  EXPECT_FALSE(Fresh(let_go));
  CloseFolderLock(held_fd);
  SetLockRefreshPeriod(kLockRefreshPeriod);
}

}  // namespace
}  // namespace rezirezu::base
