#include "pdf/display_list.h"

#include <exception>
#include <new>

#include "pdf/display_list_context.h"

namespace rezirezu::pdf {

PathIdCounter& PathIdCounter::Process() {
  static PathIdCounter counter;
  return counter;
}

DisplayList::~DisplayList() { Clear(); }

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
  added.node_index = static_cast<int32_t>(commands_.size());
  return added;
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
  for (DisplayCommand& c : commands_) Drop(c);
  commands_.clear();
  if (commands_.capacity() * sizeof(DisplayCommand) > kMaxKeptRoomBytes) {
    std::vector<DisplayCommand>().swap(commands_);
  }
  layer_names_.clear();
}

}  // namespace rezirezu::pdf
