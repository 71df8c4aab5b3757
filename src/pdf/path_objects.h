#pragma once
// Turns what the capture draw device recorded into the page's path objects
// and image regions. On the way it drops what draws nothing (empty
// segments, dots, tiny or page-covering paths), drops paths and images lying
// in the user's image areas (those are exported as pictures of their own),
// turns a very thick single line into a filled rectangle and clamps simple
// paths that stick out of the page.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "model/marked_area.h"
#include "model/path_records.h"
#include "model/text_page.h"
#include "pdf/draw_capture_records.h"

namespace rezirezu::pdf {

using rezirezu::pdf::CapturedImage;
using rezirezu::pdf::CapturedPath;
using rezirezu::pdf::CapturedSegment;

// The path objects and segments of the pages a document is done with, and
// the capture records they were built from, kept for its next page to fill
// in again. A page of 20,000 small squares makes 20,000 objects, their
// segments and as many records, some 15 MB in 60,000 small blocks; freed
// when the page goes, they leave the top of the worker's malloc arena free,
// glibc gives it back to the system, and the next page faults every block
// in again (with the display list, some 4,000 faults a page). Kept, the
// next page of the same drawing makes nothing new.
//
// Bounds: at most kMaxKeptBytes are kept; what is handed back beyond them is
// freed. Everything kept is freed with the keeper or by Release, that is when
// the document is closed. Used by one thread at a time, as its extractor.
class PathObjectKeeper {
 public:
  static constexpr std::size_t kMaxKeptBytes = std::size_t{64} << 20;

  PathObjectKeeper() = default;
  PathObjectKeeper(const PathObjectKeeper&) = delete;
  PathObjectKeeper& operator=(const PathObjectKeeper&) = delete;

  // Takes over `objects` (and their segments), leaving it empty.
  void Keep(std::vector<std::unique_ptr<nsPDFData::CPathObject>>& objects);
  void Keep(std::unique_ptr<nsPDFData::CPathObject> object);
  void Keep(std::unique_ptr<nsPDFData::CPathSegment> segment);
  // A path object or segment as new: a kept one reset, else a new one.
  std::unique_ptr<nsPDFData::CPathObject> TakeObject();
  std::unique_ptr<nsPDFData::CPathSegment> TakeSegment();

  // An empty list of path records with the room the last page's had.
  std::vector<CapturedPath> TakeRecordList();
  // An empty segment list of a record, with room.
  std::vector<CapturedSegment> TakeSegmentList();
  // Takes over the room of `records` and of their segment lists, leaving
  // `records` empty.
  void KeepRecords(std::vector<CapturedPath>& records);
  // Frees everything kept.
  void Release();

  std::size_t KeptObjects() const { return objects_.size(); }
  std::size_t KeptSegments() const { return segments_.size(); }
  // How many objects and segments were made new rather than taken from
  // the kept ones (for tests and the bench).
  std::size_t MadeObjects() const { return made_objects_; }
  std::size_t MadeSegments() const { return made_segments_; }
  std::size_t KeptSegmentLists() const { return segment_lists_.size(); }

 private:
  std::size_t KeptBytes() const;

  std::vector<std::unique_ptr<nsPDFData::CPathObject>> objects_;
  std::vector<std::unique_ptr<nsPDFData::CPathSegment>> segments_;
  std::vector<CapturedPath> record_list_;
  std::vector<std::vector<CapturedSegment>> segment_lists_;
  std::size_t segment_list_bytes_ = 0;
  std::size_t made_objects_ = 0;
  std::size_t made_segments_ = 0;
};

// Appends a path object per kept path record to the page, in record order,
// and empties `records`. Segments lying in one of the page's image areas are
// left out. The objects and segments come from `keeper` when one is given.
void BuildPathObjects(std::vector<CapturedPath>& records, nsPDFData::CTextPage& page,
                      PathObjectKeeper* keeper = nullptr);

// Appends an image region per image record to the page, in record order,
// unless it lies mostly in one of `image_areas` (the user's image areas of
// the page being processed); empties `records`.
void BuildPageImages(std::vector<CapturedImage>& records,
                     std::span<nsPDFData::CMarkedArea* const> image_areas,
                     nsPDFData::CTextPage& page);

// Replaces a single segment by the four unstroked sides of the rectangle it
// paints: a thick line becomes a filled rectangle in its colour.
void ThickLineToOutline(std::vector<std::unique_ptr<nsPDFData::CPathSegment>>& segments);

// False when the path object is to be dropped (smaller than a point both
// ways, or a background far larger than any page). A simple straight path
// that sticks out of the page is clamped into it.
bool FitPathObjectToPage(const nsPDFData::CTextPage& page, nsPDFData::CPathObject& path);

}  // namespace rezirezu::pdf
