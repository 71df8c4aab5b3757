#pragma once
// Content streams and forms as the check reads them: every stream decoded
// to its end within the page's budget, the resources content names read
// after it, forms and tiling patterns as content of their own.
#include <functional>

#include "pdf/page_damage_content_names.h"
#include "pdf/page_damage_read.h"

namespace rezirezu::pdf::damage {

// Reads the stream `object` to its end, within the page's budget. With
// `uses`, reads it as content and notes what it uses.
void ReadStream(PageRead& read, pdf_obj* object, ContentUses* uses);

// Reads `streams` (one content stream or an array of them) and then every
// resource they name, and the colour spaces of their inline pictures.
void ReadContent(PageRead& read, pdf_obj* streams, pdf_obj* resources, int depth);

// A form, or a tiling pattern: content of its own, under its own resources
// or, lacking them, those of what draws it.
void ReadForm(PageRead& read, pdf_obj* form, pdf_obj* outer_resources, int depth);

// Tells `picture` of each inline picture in `streams`, read again within
// what is left of the page's budget: its dictionary, and the stream where
// its data begin, as the interpreter loads it from there; `picture` says
// whether to read on. Whatever it leaves of the data is skipped. Never
// raises: the rest of a stream that cannot be read is left (the first
// reading judged it).
using InlinePictureVisit = std::function<bool(pdf_obj* dictionary, fz_stream* data)>;
void ForEachInlinePicture(PageRead& read, pdf_obj* streams, const InlinePictureVisit& picture);

}  // namespace rezirezu::pdf::damage
