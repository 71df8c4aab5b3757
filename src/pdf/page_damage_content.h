#pragma once
// Content streams and forms as the check reads them: every stream decoded
// to its end within the page's budget, the resources content names read
// after it, forms and tiling patterns as content of their own.
#include "pdf/page_damage_content_names.h"
#include "pdf/page_damage_read.h"

namespace rezirezu::pdf::damage {

// Reads the stream `object` to its end, within the page's budget. With
// `used`, reads it as content and notes the resources it names.
void ReadStream(PageRead& read, pdf_obj* object, UsedNames* used);

// Reads `streams` (one content stream or an array of them) and then every
// resource they name.
void ReadContent(PageRead& read, pdf_obj* streams, pdf_obj* resources, int depth);

// A form, or a tiling pattern: content of its own, under its own resources
// or, lacking them, those of what draws it.
void ReadForm(PageRead& read, pdf_obj* form, pdf_obj* outer_resources, int depth);

}  // namespace rezirezu::pdf::damage
