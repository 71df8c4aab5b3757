/* Preloaded into a command (LD_PRELOAD), makes rename answer as sshfs does
 * where a folder is renamed onto a folder that holds files: EPERM, not
 * ENOTEMPTY or EEXIST. With REZIREZU_SHIM_TAKE_IN=FOLDER set, the first
 * rename of a folder onto a name in FOLDER that is not hidden first makes
 * that name a folder holding one file, as another job would between the
 * look at the name and the rename. Rename flags are refused by the
 * launcher the tests run it with (rezirezu-no-rename-flags), as sshfs
 * refuses them. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <libgen.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

typedef int (*RenameFunction)(const char*, const char*);

static int taken_once = 0;

/* Whether `to` lies directly in the folder named by REZIREZU_SHIM_TAKE_IN
 * and its name is not hidden. */
static int InTakenFolder(const char* to) {
  const char* folder = getenv("REZIREZU_SHIM_TAKE_IN");
  if (folder == NULL) return 0;
  char copy[PATH_MAX];
  snprintf(copy, sizeof copy, "%s", to);
  char* name = strrchr(copy, '/');
  if (name == NULL || name[1] == '.') return 0;
  *name = '\0';
  return strcmp(copy, folder) == 0;
}

int rename(const char* from, const char* to) {
  static RenameFunction real = NULL;
  if (real == NULL) real = (RenameFunction)dlsym(RTLD_NEXT, "rename");
  struct stat info;
  const int folder = lstat(from, &info) == 0 && S_ISDIR(info.st_mode);
  if (folder && !taken_once && InTakenFolder(to)) {
    taken_once = 1;
    if (mkdir(to, 0777) == 0) {
      char file[PATH_MAX];
      snprintf(file, sizeof file, "%s/other.txt", to);
      const int fd = open(file, O_WRONLY | O_CREAT | O_EXCL, 0666);
      if (fd >= 0) {
        if (write(fd, "another job's", 13) != 13) {
          /* the folder holds the file all the same */
        }
        close(fd);
      }
    }
  }
  const int result = real(from, to);
  if (result != 0 && folder && (errno == ENOTEMPTY || errno == EEXIST)) errno = EPERM;
  return result;
}
