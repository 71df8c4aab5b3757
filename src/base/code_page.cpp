#include "base/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "base/utf.h"

namespace rezirezu::base {

namespace {

// iconv's name for UTF-16 in the byte order std::u16string holds.
constexpr const char* kNativeUtf16 =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// Owns one iconv handle for the length of one conversion.
class IconvHandle {
 public:
  IconvHandle(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~IconvHandle() {
    if (ok()) iconv_close(handle_);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return handle_; }

 private:
  iconv_t handle_;
};

// Runs iconv over the input, growing the output as needed. On an input
// sequence it cannot convert it asks on_bad_input how many input bytes to
// skip and what to write instead, then goes on.
template <typename OnBadInput>
std::string Convert(iconv_t cd, const char* input, std::size_t input_size, OnBadInput on_bad_input) {
  std::string out;
  char buffer[4096];
  char* in = const_cast<char*>(input);
  std::size_t in_left = input_size;
  bool flushed = false;
  while (!flushed) {
    char* dst = buffer;
    std::size_t dst_left = sizeof buffer;
    // Once the input is used up, a call with no input writes whatever the
    // converter still holds (a shift back to the initial state).
    const bool flushing = in_left == 0;
    const std::size_t rc = flushing ? iconv(cd, nullptr, nullptr, &dst, &dst_left)
                                    : iconv(cd, &in, &in_left, &dst, &dst_left);
    const int error = rc == static_cast<std::size_t>(-1) ? errno : 0;
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (error == E2BIG) continue;
    if (!flushing && (error == EILSEQ || error == EINVAL)) {
      const std::size_t skip = std::min(in_left, on_bad_input(in, in_left, out));
      in += skip;
      in_left -= skip;
      continue;
    }
    // Any other failure is not expected from iconv; keep what was converted.
    if (error != 0 || flushing) flushed = true;
  }
  return out;
}

}  // namespace

std::u16string DecodeCharset(std::string_view bytes, const char* charset) {
  IconvHandle cd(kNativeUtf16, charset);
  if (!cd.ok()) return {};
  const std::string units =
      Convert(cd.get(), bytes.data(), bytes.size(),
              [](const char*, std::size_t, std::string& out) -> std::size_t {
                const char16_t replacement = kReplacementChar;
                out.append(reinterpret_cast<const char*>(&replacement), sizeof replacement);
                return 1;
              });
  std::u16string out(units.size() / sizeof(char16_t), u'\0');
  std::memcpy(out.data(), units.data(), out.size() * sizeof(char16_t));
  return out;
}

}  // namespace rezirezu::base
