#pragma once
// What the damage check (pdf/page_damage.h) carries while it reads one
// page's objects, shared by the files that read each kind of object:
//   page_damage.cpp              the page-tree entry; what the drawing showed
//   page_damage_read.*           what every reading step shares (here)
//   page_damage_content.*        content streams, forms, the resources content names
//   page_damage_content_names.*  which resources a content stream names
//   page_damage_colours.*        colour spaces, their tables and tint functions, shadings
//   page_damage_pictures.*       pictures, as drawn from the resources or inline
//   page_damage_fonts.*          Type3 glyph procedures
//   page_damage_annotations.*    annotations' appearances
//
// Every reading step records a failure in `PageRead::failed`; Charge then
// moves it into what the object being read costs the page (its content,
// its pictures or its drawn glyphs), as `PageRead::charged` says.
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cstddef>
#include <set>
#include <utility>

#include "pdf/page_damage.h"

namespace rezirezu::pdf::damage {

// How deep forms, patterns and soft masks may nest inside each other, and
// colour spaces and functions inside theirs, before the rest is taken as
// sound: a hostile file may nest without end.
inline constexpr int kMaxNesting = 16;

// The library's messages while the check reads. A compressed stream that
// ends early is only warned about, and reads as a stream that ends there.
struct Messages {
  bool ended_early = false;
};

// Holds back the library's messages for as long as it lives, watching for
// a stream that ends early.
class HeldMessages {
 public:
  explicit HeldMessages(fz_context* ctx);
  ~HeldMessages();
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;

  // Whether a stream ended early since the last call.
  bool TakeEndedEarly();

 private:
  fz_context* ctx_;
  Messages messages_;
  void* error_user_ = nullptr;
  void* warning_user_ = nullptr;
  fz_error_cb* error_report_ = nullptr;
  fz_warning_cb* warning_report_ = nullptr;
};

// What a failing object read now costs the page.
enum class Loss { kContent, kPicture, kGlyph };

// What reading the page's objects found so far.
struct PageRead {
  fz_context* ctx = nullptr;
  pdf_document* doc = nullptr;
  HeldMessages* messages = nullptr;
  DamageMemo* memo = nullptr;
  LostObjects lost;       // what was found missing or undecodable
  Loss charged = Loss::kContent;  // what an object read now loses when it fails
  bool failed = false;    // an object was missing or did not decode
  std::size_t bytes = 0;  // decoded, counted up to kMaxCheckedContentBytes
  std::set<int> visited;  // numbers of the objects already read on this page
};

// Moves `read.failed` into what the object being read loses.
void Charge(PageRead& read);

// Reads the object `object` with `body` once a file: an object met before
// on this page is skipped, one read on an earlier page gives what it gave
// then. Direct objects are always read.
template <typename Body>
void ReadOnce(PageRead& read, pdf_obj* object, Body&& body) {
  const int number = pdf_to_num(read.ctx, object);
  if (number > 0) {
    if (const auto known = read.memo->read.find(number); known != read.memo->read.end()) {
      read.lost.content |= known->second.content;
      read.lost.pictures |= known->second.pictures;
      read.lost.glyphs |= known->second.glyphs;
      return;
    }
    if (!read.visited.insert(number).second) return;
  }
  Charge(read);
  const LostObjects before = std::exchange(read.lost, LostObjects{});
  body();
  Charge(read);
  // An object read only in part (the budget spent) is read again later.
  if (number > 0 && read.bytes < kMaxCheckedContentBytes) {
    try {
      read.memo->read.emplace(number, read.lost);
    } catch (...) {
    }
  }
  read.lost.content |= before.content;
  read.lost.pictures |= before.pictures;
  read.lost.glyphs |= before.glyphs;
}

}  // namespace rezirezu::pdf::damage
