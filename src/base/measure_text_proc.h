#pragma once
// The measuring callback through which page capture, layout, table
// detection and the writers measure text.
#include <functional>
#include <string>

namespace nsPDFData {

// (text, font family, size, bold, italic, width out, height out) -> true
// when the outputs are set. The size is in the unit the caller wants the
// results in; the page model uses points. A std::function so that the
// installed measurer can carry its own state (for example a per-engine
// line-height switch) instead of a process-wide global.
using MeasureTextProc =
    std::function<bool(const std::u16string& text, const std::u16string& family,
                       float size, bool bold, bool italic, float* width,
                       float* height)>;

}  // namespace nsPDFData
