/*
 * Owns a page's recorded commands and the MuPDF references they hold, and keeps their memory from
 * page to page. Append takes over a command's references and numbers it by its position. KeepPath
 * packs paths into 64 KB blocks that the list owns. Clear drops every reference in one pass, then
 * trims the command room and the path blocks to kMaxKeptRoomBytes. A packed path lives in a block
 * that Clear hands to the next page, so it must not be used after Clear.
 */
#include "pdf/display_list.h"

#include <algorithm>
#include <exception>
#include <new>

#include "pdf/display_list_context.h"

namespace rezirezu::pdf {

// A function-local static, made on the first call and shared by every caller.
PathIdCounter& PathIdCounter::Process() {
  static PathIdCounter counter;
  return counter;
}

DisplayList::~DisplayList() { Clear(); }

// Each pointer is nulled after its drop, so a second Drop of the same command drops nothing again.
void DisplayList::Drop(DisplayCommand& c) {
  // The drop functions accept null and never throw.
  fz_drop_path(ctx_, c.path);
  fz_drop_text(ctx_, c.text);
  fz_drop_image(ctx_, c.image);
  fz_drop_shade(ctx_, c.shade);
  fz_drop_stroke_state(ctx_, c.stroke);
  fz_drop_colorspace(ctx_, c.colorspace);
  fz_drop_default_colorspaces(ctx_, c.default_colorspaces);
  c.path = nullptr;
  c.text = nullptr;
  c.image = nullptr;
  c.shade = nullptr;
  c.stroke = nullptr;
  c.colorspace = nullptr;
  c.default_colorspaces = nullptr;
}

DisplayCommand& DisplayList::Append(const DisplayCommand& command) {
  try {
    commands_.push_back(command);
  } catch (...) {
    DisplayCommand dropped = command;
    Drop(dropped);
    throw;
  }
  DisplayCommand& added = commands_.back();
  // Set after push_back, so the index is 1-based: the first command gets 1.
  added.node_index = static_cast<int32_t>(commands_.size());
  return added;
}

fz_path* DisplayList::KeepPath(const fz_path* path) {
  const int packed_size = fz_packed_path_size(path);
  // Whole words, as a path's pointers need.
  const size_t size = (static_cast<size_t>(std::max(packed_size, 0)) + 7) & ~size_t{7};
  if (size == 0 || size > kPathBlockBytes) return fz_keep_path(ctx_, path);
  try {
    // A path never spans two blocks: when the rest of this block is too small, the next block is
    // started. The size check above makes sure the path fits an empty block.
    if (path_block_ < path_blocks_.size() && path_block_used_ + size > kPathBlockBytes) {
      ++path_block_;
      path_block_used_ = 0;
    }
    // Blocks kept by Clear are reused first; only past the last one is a new block made.
    if (path_block_ == path_blocks_.size()) {
      path_blocks_.push_back(std::make_unique_for_overwrite<uint8_t[]>(kPathBlockBytes));
      path_block_used_ = 0;
    }
  } catch (const std::exception&) {
    return fz_keep_path(ctx_, path);
  }
  uint8_t* room = path_blocks_[path_block_].get() + path_block_used_;
  fz_context* ctx = ctx_;
  bool packed = false;
  // The flag is set inside fz_try, which rests on setjmp; fz_var keeps its value across the jump.
  fz_var(packed);
  fz_try(ctx) {
    fz_pack_path(ctx, room, size, path);
    packed = true;
  }
  fz_catch(ctx) {}
  if (!packed) return fz_keep_path(ctx_, path);
  // The used bytes move on only after a successful pack, so a failed pack leaves its room for the
  // next path.
  path_block_used_ += size;
  return reinterpret_cast<fz_path*>(room);
}

void DisplayList::Reserve(size_t count) {
  try {
    commands_.reserve(count);
  } catch (const std::exception&) {
  }
}

int DisplayList::AddLayerName(const char* name) {
  layer_names_.emplace_back(name != nullptr ? name : "");
  return static_cast<int>(layer_names_.size()) - 1;
}

void DisplayList::Clear() {
  if (!commands_.empty()) {
    // A picture let go with tiles in the library's store has the whole
    // store scanned for them: one pass for the list, not one a picture.
    fz_defer_reap_start(ctx_);
    for (DisplayCommand& c : commands_) Drop(c);
    fz_defer_reap_end(ctx_);
  }
  commands_.clear();
  // clear() keeps the capacity, so room above the cap is let go by swapping with an empty vector.
  if (commands_.capacity() * sizeof(DisplayCommand) > kMaxKeptRoomBytes) {
    std::vector<DisplayCommand>().swap(commands_);
  }
  layer_names_.clear();
  // The packed paths were dropped above; their blocks serve the next page.
  path_blocks_.resize(std::min(path_blocks_.size(), kMaxKeptRoomBytes / kPathBlockBytes));
  path_block_ = 0;
  path_block_used_ = 0;
}

}  // namespace rezirezu::pdf
