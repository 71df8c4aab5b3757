/*
 * Commits output in one step. The pieces go into a uniquely named temporary file in the output's
 * folder, which is closed and then renamed over the output. Any failed step removes the temporary
 * file and reports a reason carrying the system error text.
 */
#include "writers/rtf/rtf_output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/output_text.h"

namespace rezirezu::rtf {

namespace {

namespace fs = std::filesystem;

// Names already taken (a crashed run's leftovers) are skipped this often.
constexpr int kNameAttempts = 100;

// Shared across calls so names within one process differ; the process id in the name separates
// processes.
std::atomic<unsigned> g_next_name{0};

std::u16string Reason(std::u16string_view what, int error_number) {
  return std::u16string(what) + Utf8ToWide(std::strerror(error_number)) + u".";
}

// Loops because write may take only part of the buffer, and retries calls interrupted by a signal.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool CommitOutputFile(const fs::path& output, const std::vector<std::string_view>& pieces,
                      std::u16string* failure) {
  const fs::path folder = output.parent_path().empty() ? fs::path(".") : output.parent_path();
  fs::path temporary;
  int fd = -1;
  // Example: output a.rtf gives a name like .a.rtf.<pid>-0.part. Only a name that is already taken
  // leads to another try.
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    temporary = folder / ("." + output.filename().string() + "." + std::to_string(::getpid()) +
                          "-" + std::to_string(g_next_name++) + ".part");
    // 0666 before the user's umask, as any new file of the user's.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    *failure = Reason(u"The output file could not be created in its folder: ", errno);
    return false;
  }

  bool written = true;
  int error_number = 0;
  for (std::string_view piece : pieces) {
    if (!WriteAll(fd, piece)) {
      written = false;
      error_number = errno;
      break;
    }
  }
  // A failed close counts as a failed write.
  if (::close(fd) != 0 && written) {
    written = false;
    error_number = errno;
  }
  // Renaming within one folder replaces the output at once, so it is either the old file or the
  // new one.
  if (written && std::rename(temporary.c_str(), output.c_str()) != 0) {
    written = false;
    error_number = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    *failure =
        Reason(u"The output file could not be written (the disk may be full): ", error_number);
  }
  return written;
}

}  // namespace rezirezu::rtf
