#pragma once
// The state a page's display list shares with the devices it is replayed
// into: the drawing-order id counter, what the replay publishes about the
// command it is replaying, and the switches that steer it.
#include <atomic>
#include <cstdint>
#include <unordered_set>

#include "model/capture_state.h"

struct fz_font;

namespace rezirezu::pdf {

class GlyphAdvanceCache;
class PathObjectKeeper;

// Drawing-order ids for fills, strokes, shadings, images and tiles. One
// counter serves the whole process, so ids keep growing across pages and
// documents and anything captured can be ordered against anything else.
// Extractors on several threads take ids from it at once: it is atomic, and
// each thread's ids still grow in the order it takes them, which is all a
// page's drawing order needs (ids are compared, never counted on to be
// consecutive).
class PathIdCounter {
 public:
  // The next id; the counter moves on.
  int32_t Take() { return next_.fetch_add(1, std::memory_order_relaxed); }
  // The id the next Take will return.
  int32_t Peek() const { return next_.load(std::memory_order_relaxed); }

  // The counter every extractor uses.
  static PathIdCounter& Process();

 private:
  std::atomic<int32_t> next_{0};
};

// One per extractor; used by one thread at a time. The devices a replay
// drives read the `current_*` fields while a call is in progress.
struct CaptureContext {
  explicit CaptureContext(nsPDFData::CaptureState& capture_lists,
                          PathIdCounter& ids = PathIdCounter::Process())
      : lists(capture_lists), path_ids(ids) {}

  // Excluded paths are read from here, bold text commands written here.
  nsPDFData::CaptureState& lists;
  PathIdCounter& path_ids;

  // Published by the replay.
  int32_t current_path_id = 0;     // id of the last replayed id-carrying command
  int32_t current_node_index = 0;  // 1-based position in the list; 0 before the first
  // 1 while the command is the duplicate stroke of bold text or invisible text.
  int32_t current_text_suppressed = 0;

  // Switches.
  bool keep_excluded_paths = true;  // false: skip paths listed in lists.excluded_paths
  bool bold_detection_on = false;   // only while replaying into the text capture device
  bool pending_bold = false;        // the next command is the stroke of a bold fill

  // Fonts whose character codes were decoded from glyph names (filled by the
  // font pre-pass of a page); their metrics are read in thousandths of an em.
  std::unordered_set<const fz_font*> glyph_name_decoded_fonts;
  // The document's glyph advances read so far; null reads every advance
  // from the font program.
  GlyphAdvanceCache* glyph_advances = nullptr;
  // The path objects of the document's pages done with, which the graphics
  // capture fills in again; null makes new ones.
  PathObjectKeeper* path_objects = nullptr;
};

}  // namespace rezirezu::pdf
