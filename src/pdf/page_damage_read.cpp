#include "pdf/page_damage_read.h"

#include <cstring>

namespace rezirezu::pdf::damage {

namespace {

void Silent(void*, const char*) {}

void Watch(void* user, const char* message) {
  // "premature end of data in flate filter", "Premature end of JPEG file".
  if (std::strstr(message, "remature end") != nullptr) {
    static_cast<Messages*>(user)->ended_early = true;
  }
}

}  // namespace

HeldMessages::HeldMessages(fz_context* ctx) : ctx_(ctx) {
  error_report_ = fz_error_callback(ctx, &error_user_);
  warning_report_ = fz_warning_callback(ctx, &warning_user_);
  fz_flush_warnings(ctx);
  fz_set_error_callback(ctx, Silent, nullptr);
  fz_set_warning_callback(ctx, Watch, &messages_);
}

HeldMessages::~HeldMessages() {
  // A repeated message is held back until the next other one: it goes
  // now, to the watch.
  fz_flush_warnings(ctx_);
  fz_set_error_callback(ctx_, error_report_, error_user_);
  fz_set_warning_callback(ctx_, warning_report_, warning_user_);
}

bool HeldMessages::TakeEndedEarly() {
  fz_flush_warnings(ctx_);
  return std::exchange(messages_.ended_early, false);
}

void Charge(PageRead& read) {
  if (!read.failed) return;
  read.failed = false;
  switch (read.charged) {
    case Loss::kContent: read.lost.content = true; break;
    case Loss::kPicture: read.lost.pictures = true; break;
    case Loss::kGlyph: read.lost.glyphs = true; break;
  }
}

}  // namespace rezirezu::pdf::damage
