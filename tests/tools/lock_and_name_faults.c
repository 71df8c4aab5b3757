/* Preloaded into a command (LD_PRELOAD), makes folder locks and output
 * names fail as a kill, a second machine or a crowded folder would:
 *
 * REZIREZU_SHIM_KILL_AT_LOCK=PATTERN: a flock on a file whose path matches
 *   PATTERN (fnmatch, "*" not crossing "/") kills the process with SIGKILL
 *   before the lock is taken, as a kill at that instant would.
 * REZIREZU_SHIM_LOCKS_UNSEEN=1: every flock succeeds without locking: the
 *   process cannot see another's locks, as on sshfs from a second mount.
 * REZIREZU_SHIM_TAKEN_IN=FOLDER: every renameat2 onto a name in FOLDER that
 *   is not hidden answers EEXIST, as if another job took each name at that
 *   instant. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <unistd.h>

typedef int (*FlockFunction)(int, int);
typedef int (*Renameat2Function)(int, const char*, int, const char*, unsigned int);

/* The path `fd` is open as, or an empty string. */
static void PathOf(int fd, char* path, size_t size) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, path, size - 1);
  path[length > 0 ? length : 0] = '\0';
}

int flock(int fd, int operation) {
  static FlockFunction real = NULL;
  if (real == NULL) real = (FlockFunction)dlsym(RTLD_NEXT, "flock");
  const char* pattern = getenv("REZIREZU_SHIM_KILL_AT_LOCK");
  if (pattern != NULL && (operation & LOCK_EX) != 0) {
    char path[PATH_MAX];
    PathOf(fd, path, sizeof path);
    if (fnmatch(pattern, path, FNM_PATHNAME) == 0) kill(getpid(), SIGKILL);
  }
  if (getenv("REZIREZU_SHIM_LOCKS_UNSEEN") != NULL) return 0;
  return real(fd, operation);
}

/* Whether `to` lies directly in the folder named by REZIREZU_SHIM_TAKEN_IN
 * and its name is not hidden. */
static int Taken(const char* to) {
  const char* folder = getenv("REZIREZU_SHIM_TAKEN_IN");
  if (folder == NULL) return 0;
  const char* name = strrchr(to, '/');
  if (name == NULL || name[1] == '.') return 0;
  const size_t length = strlen(folder);
  return (size_t)(name - to) == length && strncmp(to, folder, length) == 0;
}

int renameat2(int from_folder, const char* from, int to_folder, const char* to,
              unsigned int flags) {
  static Renameat2Function real = NULL;
  if (real == NULL) real = (Renameat2Function)dlsym(RTLD_NEXT, "renameat2");
  if (Taken(to)) {
    errno = EEXIST;
    return -1;
  }
  return real(from_folder, from, to_folder, to, flags);
}
