#pragma once
// The MuPDF contexts of the program, and the little of MuPDF that all of
// them share.
//
// Every extractor and every probe makes a context of its own, with its own
// resource store, glyph cache and FreeType library; a context is used by
// one thread at a time. Contexts share no store, so MuPDF's locks stay
// empty and contexts never wait for one another. What MuPDF keeps for the
// whole process:
//  - Its 1-bit unpacking and AES tables, filled on first use without a
//    lock. NewLibraryContext fills them once, before the first context is
//    handed out, so no two pages ever fill them at the same time.
//  - A variable through which it points the allocators of its own JPEG 2000
//    decoder and text shaper at the calling context. Debian's MuPDF uses
//    the system's openjpeg and HarfBuzz, which allocate with malloc and
//    never read it, and the shaper serves only HTML layout, which nothing
//    here calls; so its writes are harmless. A MuPDF built with its bundled
//    openjpeg reads it: such a build needs one FZ_LOCK_FREETYPE mutex shared
//    by all contexts here (at the price of JPEG 2000 decodes waiting for one
//    another and for FreeType calls).
#include <cstddef>

struct fz_context;

namespace rezirezu::pdf {

// A new context with a resource store of at most `store_bytes`; null when
// it cannot be made. Its large buffers are kept from page to page
// (pdf/block_keeper.h) until it is dropped. The caller drops it with
// DropLibraryContext, never with fz_drop_context. Safe to call from any
// thread.
fz_context* NewLibraryContext(std::size_t store_bytes);

// Drops a context made by NewLibraryContext (null is fine) and gives back
// what it kept.
void DropLibraryContext(fz_context* ctx);

}  // namespace rezirezu::pdf
