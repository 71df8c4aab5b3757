#pragma once
// Annotations as the check reads them: the appearance each draws, as a
// form; hidden ones are never drawn.
#include "pdf/page_damage_read.h"

namespace rezirezu::pdf::damage {

// The appearances the page's annotations draw, read as forms.
void ReadAnnotations(PageRead& read, pdf_obj* page, pdf_obj* resources);

}  // namespace rezirezu::pdf::damage
