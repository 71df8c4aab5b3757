#pragma once
// A large scratch buffer for pixels, kept from page to page. Its bytes are
// never zeroed on the program's behalf (every user paints the whole area it
// asks for), and it is mapped in 2 MiB-aligned pieces the kernel may back
// with huge pages: a page-sized buffer then costs a few page faults instead
// of one per 4 KiB, which dominates a short conversion on some machines.
#include <cstddef>
#include <cstdint>

namespace rezirezu::base {

class PixelBuffer {
 public:
  PixelBuffer() = default;
  ~PixelBuffer() { Release(); }
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;
  PixelBuffer(PixelBuffer&& other) noexcept;
  PixelBuffer& operator=(PixelBuffer&& other) noexcept;

  // At least `bytes` bytes, their contents unspecified (what the last user
  // left); the pointer stays valid until the next Reserve that grows the
  // buffer, or Release. Null when the memory cannot be had; the buffer is
  // then empty.
  uint8_t* Reserve(size_t bytes) noexcept;
  // Gives the memory back.
  void Release() noexcept;

  uint8_t* data() const noexcept { return data_; }
  size_t capacity() const noexcept { return capacity_; }

 private:
  uint8_t* data_ = nullptr;
  size_t capacity_ = 0;
};

}  // namespace rezirezu::base
