#pragma once
// One font of a page as run font assignment settled it.
#include <string>

namespace nsPDFData {

// The four font names of a word (CFontAttr), keyed by the stripped PDF font
// name. A page keeps at most one record per key, in the order added.
struct PageFontRecord {
  std::u16string family;         // the family written to the output
  std::u16string substitute;
  std::u16string third_name;
  std::u16string stripped_name;  // the key
};

}  // namespace nsPDFData
