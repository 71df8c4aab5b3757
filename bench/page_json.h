#pragma once
// The page model as JSON, for `rezirezu-bench dump`. The keys are listed in
// bench/README.md; keys are added, never renamed or removed.
#include <cstdint>
#include <string>

namespace nsPDFData {
class CTextPage;
}

namespace rezirezu::bench {

// Appends one page object. A null page (one that could not be loaded) is
// written as its number with "failed": true.
void AppendPageJson(std::string& out, int32_t number, const nsPDFData::CTextPage* page);

}  // namespace rezirezu::bench
