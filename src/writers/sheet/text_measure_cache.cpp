/*
 * Answers text-measurement requests from a map keyed by every argument, calling the measuring
 * callback only on a miss. A failure is stored as a zero size, so it is not retried. Once the map
 * holds kMaxEntries it is emptied before the new entry goes in.
 */
#include "writers/sheet/text_measure_cache.h"

#include <cstdint>
#include <cstring>

namespace rezirezu::sheet {

bool TextMeasureCache::Measure(const std::u16string& text, const std::u16string& family,
                               float size, bool bold, bool italic, float* width, float* height) {
  // The key holds every argument, the family after its length, so no two
  // requests share one.
  const uint32_t family_length = static_cast<uint32_t>(family.size());
  // The raw bytes of the length and the size are packed into UTF-16 units: four units when float
  // has four bytes.
  char16_t bits[(sizeof family_length + sizeof size) / sizeof(char16_t)];
  std::memcpy(bits, &family_length, sizeof family_length);
  std::memcpy(reinterpret_cast<char*>(bits) + sizeof family_length, &size, sizeof size);
  std::u16string key(bits, sizeof bits / sizeof *bits);
  key += family;
  key += static_cast<char16_t>((bold ? 1 : 0) | (italic ? 2 : 0));
  key += text;
  auto found = known_.find(key);
  if (found == known_.end()) {
    Size measured;
    measured.ok = measure_ && measure_(text, family, size, bold, italic, &measured.width,
                                       &measured.height);
    if (!measured.ok) measured = Size{};
    if (known_.size() >= kMaxEntries) known_.clear();
    found = known_.emplace(std::move(key), measured).first;
  }
  *width = found->second.width;
  *height = found->second.height;
  return found->second.ok;
}

}  // namespace rezirezu::sheet
