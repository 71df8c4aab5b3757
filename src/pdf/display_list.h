#pragma once
// A page's drawing commands, recorded once and replayed into every capture
// and rendering device. Unlike MuPDF's own display list, each command keeps
// its drawing-order path id and its position in the list (node index), so
// every replay numbers commands the same way whatever it culls, and the
// replay can look at the command that follows.
#include <mupdf/fitz.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rezirezu::pdf {

enum class CommandKind : uint8_t {
  kFillPath,
  kStrokePath,
  kClipPath,
  kClipStrokePath,
  kFillText,
  kStrokeText,
  kClipText,
  kClipStrokeText,
  kIgnoreText,
  kFillShade,
  kFillImage,
  kFillImageMask,
  kClipImageMask,
  kPopClip,
  kBeginMask,
  kEndMask,
  kBeginGroup,
  kEndGroup,
  kBeginTile,
  kEndTile,
  kRenderFlags,
  kSetDefaultColorspaces,
  kBeginLayer,
  kEndLayer,
};

// One recorded command. Plain data: the MuPDF objects it points to are
// references held by the owning DisplayList, which drops them.
struct DisplayCommand {
  CommandKind kind = CommandKind::kPopClip;
  // Device-space bounds of what the command may touch; infinite for
  // commands that touch nothing by themselves (pops, ends, state changes).
  fz_rect bounds = fz_infinite_rect;
  fz_matrix ctm = fz_identity;

  fz_path* path = nullptr;
  fz_text* text = nullptr;
  fz_image* image = nullptr;
  fz_shade* shade = nullptr;
  fz_stroke_state* stroke = nullptr;
  fz_colorspace* colorspace = nullptr;
  fz_default_colorspaces* default_colorspaces = nullptr;
  float color[FZ_MAX_COLORS] = {};
  float alpha = 1;
  fz_color_params color_params = {};

  // Fill and clip paths: even-odd rule. Masks: luminosity.
  int even_odd = 0;
  // Groups.
  int isolated = 0;
  int knockout = 0;
  int blendmode = 0;
  // Tiles: area is `bounds`; view in pattern space, steps and the cache id.
  fz_rect view = fz_empty_rect;
  float xstep = 0;
  float ystep = 0;
  int tile_id = 0;
  // Render flags.
  int flags_set = 0;
  int flags_clear = 0;
  // Layers: index into DisplayList::layer_names, -1 for none.
  int layer = -1;

  // Drawing order for fills, strokes, shadings, images and tile ends; 0 for
  // every other command. A stroke of the path just filled shares the fill's.
  int32_t path_id = 0;
  // 1-based position in the list.
  int32_t node_index = 0;
};

// Owns the references of its commands. Borrows the MuPDF context it was made
// with: the context must outlive the list.
class DisplayList {
 public:
  explicit DisplayList(fz_context* ctx) : ctx_(ctx) {}
  ~DisplayList();
  DisplayList(const DisplayList&) = delete;
  DisplayList& operator=(const DisplayList&) = delete;

  const std::vector<DisplayCommand>& commands() const { return commands_; }
  std::vector<DisplayCommand>& commands() { return commands_; }
  const std::string& layer_name(int layer) const { return layer_names_[layer]; }
  bool empty() const { return commands_.empty(); }
  size_t size() const { return commands_.size(); }

  // Takes over the references in `command`, gives it its node index and
  // returns it. May throw std::bad_alloc, in which case the references are
  // dropped.
  DisplayCommand& Append(const DisplayCommand& command);
  int AddLayerName(const char* name);
  // A copy of `path` packed into the list's own memory, as MuPDF's display
  // list packs them: a page of 20,000 small squares would otherwise keep
  // 60,000 small blocks of the library's until the list is cleared, freed
  // and faulted in again with every page. Falls back to a reference to
  // `path` itself where it cannot be packed. Never throws.
  fz_path* KeepPath(const fz_path* path);
  // Makes room for `count` commands at once, so that a page of many small
  // drawings does not copy its list each time it outgrows it. Running out
  // of memory here is no failure: the list then grows as it goes.
  void Reserve(size_t count);

  // Drops every command. The list keeps its room, up to kMaxKeptRoomBytes,
  // so that the next page of a document records into the same memory.
  void Clear();
  // Commands the list has room for without growing.
  size_t Capacity() const { return commands_.capacity(); }

  // About 110,000 commands: a page of 20,000 drawings reserves some 10 MB.
  static constexpr size_t kMaxKeptRoomBytes = size_t{32} << 20;
  // Packed paths fill blocks of this size; blocks up to kMaxKeptRoomBytes
  // in all are kept by Clear.
  static constexpr size_t kPathBlockBytes = size_t{64} << 10;
  // Blocks of packed paths the list holds (for tests).
  size_t PathBlocks() const { return path_blocks_.size(); }

 private:
  void Drop(DisplayCommand& command);

  fz_context* ctx_;
  std::vector<DisplayCommand> commands_;
  std::vector<std::string> layer_names_;
  // The memory of packed paths: full blocks, then the one being filled.
  std::vector<std::unique_ptr<uint8_t[]>> path_blocks_;
  size_t path_block_ = 0;      // index of the block being filled
  size_t path_block_used_ = 0;  // bytes used of it
};

}  // namespace rezirezu::pdf
