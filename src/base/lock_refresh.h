#pragma once
// Keeping the folder locks this process holds visibly fresh.
//
// A held flock tells a clean-up on this machine that a folder's job lives,
// but not one on another machine where the file system does not share
// locks between machines (sshfs holds a flock per mount): there a living
// job's lock looks free, and only the folder's age tells it from a dead
// job's. So while a lock is held, its file's time and its folder's are set
// to the present every kLockRefreshPeriod by a thread of the process,
// whatever its jobs are doing (a page's recognition may take minutes), and
// a clean-up takes the later of the two as the folder's age: a minute
// unchanged never happens to a living job's folder.
#include <chrono>
#include <filesystem>

namespace rezirezu::base {

// Well within the minute after which a clean-up takes an unchanged folder
// with a free lock for a dead job's: three refreshes fit in it.
inline constexpr std::chrono::seconds kLockRefreshPeriod{20};

// Keeps the lock file open as `lock_fd` and the folder `folder` that holds
// it fresh until StopKeepingLockFresh(lock_fd).
void KeepLockFresh(int lock_fd, const std::filesystem::path& folder);

// Stops refreshing the lock open as `lock_fd` (nothing when it is not
// kept); once it returns no refresh uses the descriptor, which may be
// closed.
void StopKeepingLockFresh(int lock_fd);

// The period of the refreshes (kLockRefreshPeriod unless set), for the
// tests and the bench that see a refresh without waiting that long.
// Production code sets none.
void SetLockRefreshPeriod(std::chrono::milliseconds period);

}  // namespace rezirezu::base
