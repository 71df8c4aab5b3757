#pragma once
// Prints a captured text page as plain data, one span a line, so anyone can
// see what the text capture made of a page (bench dump, test failures).
#include <string>

#include "pdf/text_capture.h"

namespace rezirezu::pdf {

// UTF-8 text, one line per span:
//   b0 l0 s0 id=0 node=3 style=0 font=Helvetica size=12 rgb=0,0,0
//     suppressed=0 box=10,40.2,52.1,52.4 "Hello"
// Inside the quotes `"` and `\` get a backslash; everything else is written
// as it is.
std::string DumpTextCapturePage(fz_context* ctx, const TextCapturePage& page);

}  // namespace rezirezu::pdf
