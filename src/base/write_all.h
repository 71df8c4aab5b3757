#pragma once
// Writing a whole buffer to a file descriptor, through short writes and
// interrupted calls.
#include <string_view>
#include <system_error>

namespace rezirezu::base {

// Writes every byte of `bytes` to `fd`; the system's error when a write
// fails (ENOSPC for a full disk), an empty code when all was written.
std::error_code WriteAll(int fd, std::string_view bytes);

}  // namespace rezirezu::base
