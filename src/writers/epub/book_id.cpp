/*
 * Builds a random version-4 UUID string from four 32-bit draws of std::random_device, each spread
 * over four bytes, lowest byte first.
 */
#include "writers/epub/book_id.h"

#include <array>
#include <cstdint>
#include <random>

namespace rezirezu::epub {

std::string NewBookId() {
  std::random_device source;
  std::array<uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const uint32_t value = source();
    for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(value >> (8 * k));
  }
  // The top four bits of byte 6 become 0100, so the 15th character of the text is always '4'.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // the RFC 4122 variant

  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string id;
  id.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits: 32 digits and 4
    // hyphens, 36 characters.
    if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
    id += kDigits[bytes[i] >> 4];
    id += kDigits[bytes[i] & 0x0F];
  }
  return id;
}

}  // namespace rezirezu::epub
