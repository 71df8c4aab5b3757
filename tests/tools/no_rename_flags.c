/* Runs a command as it would run on a network or FUSE file system that
 * knows no rename flags: every renameat2 with a flag answers EINVAL, as the
 * Linux NFS client and FUSE mounts without rename flags do. With
 * --no-links, link and linkat answer EPERM as well, as a FAT file system
 * does. The filter is inherited by everything the command starts.
 *
 *   rezirezu-no-rename-flags [--no-links] PROGRAM [ARGUMENT...]
 *
 * Exit status: that of PROGRAM, or 125 when the filter could not be
 * installed and 127 when PROGRAM could not be started. */
#include <errno.h>
#include <seccomp.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <unistd.h>

static int Refuse(scmp_filter_ctx filter, int syscall_number, int error) {
  return seccomp_rule_add(filter, SCMP_ACT_ERRNO(error), syscall_number, 0);
}

int main(int argc, char** argv) {
  int first = 1;
  int no_links = 0;
  if (first < argc && strcmp(argv[first], "--no-links") == 0) {
    no_links = 1;
    ++first;
  }
  if (first >= argc) {
    fprintf(stderr, "usage: %s [--no-links] PROGRAM [ARGUMENT...]\n", argv[0]);
    return 125;
  }
  /* Without it an unprivileged process may not install a filter, and a
   * set-user-ID program could be made to misbehave under it. */
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
    perror("prctl(PR_SET_NO_NEW_PRIVS)");
    return 125;
  }
  scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
  if (filter == NULL) {
    fprintf(stderr, "seccomp_init failed\n");
    return 125;
  }
  /* renameat2(olddirfd, oldpath, newdirfd, newpath, flags): a plain rename
   * (flags 0) goes through. */
  int status = seccomp_rule_add(filter, SCMP_ACT_ERRNO(EINVAL), SCMP_SYS(renameat2), 1,
                                SCMP_A4(SCMP_CMP_NE, 0));
  if (status == 0 && no_links) status = Refuse(filter, SCMP_SYS(link), EPERM);
  if (status == 0 && no_links) status = Refuse(filter, SCMP_SYS(linkat), EPERM);
  if (status == 0) status = seccomp_load(filter);
  seccomp_release(filter);
  if (status != 0) {
    fprintf(stderr, "installing the filter failed: %s\n", strerror(-status));
    return 125;
  }
  execvp(argv[first], argv + first);
  fprintf(stderr, "%s: %s\n", argv[first], strerror(errno));
  return 127;
}
