#pragma once
// Fonts as the check reads them: only a Type3 face's glyph procedures,
// which are content. A font program that fails gives way to a stand-in
// face unseen and is never read.
#include "pdf/page_damage_read.h"

namespace rezirezu::pdf::damage {

// The glyph procedures of a Type3 face: the page's drawing loses what
// fails; the words stay, their codes are in the content.
void ReadType3(PageRead& read, pdf_obj* font);

}  // namespace rezirezu::pdf::damage
