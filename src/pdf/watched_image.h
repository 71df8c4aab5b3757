#pragma once
// A picture that learns, as it is decoded for drawing, which of its rows
// decode. The library pads the rows it cannot decode with zeros (black, or
// grey where a JPEG ends early) and only warns; a watched picture decodes
// through the same library code but leaves those rows transparent, so the
// drawing shows what the file holds and nothing else, and keeps what it
// found for the damage check. A picture no output draws is never decoded:
// outputs without pictures learn nothing and pay nothing.
#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

struct fz_colorspace;
struct fz_context;
struct fz_image;

namespace rezirezu::pdf {

// A picture that draws as `image` does (kept), watched as above. Kinds
// the library decodes whole (JPX, PNG ...) and pictures that are not
// compressed data are returned as they are (kept): they are not watched.
//
// MuPDF calling convention: raises a library error when it cannot allocate.
fz_image* WatchImage(fz_context* ctx, fz_image* image);

// The watched pictures of one document, kept from page to page so that a
// picture drawn on many pages is decoded once (the library's tile cache is
// keyed by the picture): up to kMaxKeptBytes of their compressed data or,
// where larger, of their decoded pixels (which the tile cache holds for as
// long as a picture is kept), the least recently drawn let go first, and
// with it its tiles, but never one the page being drawn draws. A picture
// that does not fit beside those, or larger than the budget on its own (a
// letterhead or background scanned at 600 dpi), is kept apart, for as long
// as every page drawn draws it, and let go at the end of the first page
// that does not: it is decoded once for a run of pages, and a file whose
// every page is such a scan of its own keeps none for the next page.
// Borrows the context it was made with.
class WatchedImages {
 public:
  static constexpr std::size_t kMaxKeptBytes = std::size_t{64} << 20;

  explicit WatchedImages(fz_context* ctx) : ctx_(ctx) {}
  ~WatchedImages();
  WatchedImages(const WatchedImages&) = delete;
  WatchedImages& operator=(const WatchedImages&) = delete;

  // The watched picture for `image` (kept), as WatchImage makes it.
  // MuPDF calling convention: raises a library error when it cannot
  // allocate.
  fz_image* Watch(fz_image* image);

  // Whether Watch watches: an output that shows no pictures has nothing
  // to learn of them, and a page of many pictures would pay for each.
  // Unwatched, Watch hands back the picture itself. On at first.
  void SetWatching(bool watching) { watching_ = watching; }

  // Ends one page's drawing (its recording): the pictures kept apart that
  // the page did not draw are let go.
  void EndPage();

  // Pictures in `space` (kept) are left out from now on: Watch gives for
  // each a picture that paints nothing and tells that no row decoded.
  // MuPDF calling convention: raises a library error when it cannot
  // allocate.
  void LeaveOutPicturesIn(fz_colorspace* space);

 private:
  struct Kept {
    fz_image* image;    // borrowed: the watched picture keeps it
    fz_image* watched;  // kept
    std::size_t bytes;
    std::size_t page;   // the last page that drew it (page_ then)
  };
  // Drops the least recently drawn picture.
  void LetGoOldest();

  fz_context* ctx_;
  // Least recently drawn first; a page of many pictures finds each by key
  // and lets the oldest go without moving the rest.
  std::list<Kept> kept_;
  std::unordered_map<const fz_image*, std::list<Kept>::iterator> by_image_;
  std::size_t bytes_ = 0;
  // The pictures kept apart, outside the count above: those of about one
  // page, by key.
  std::unordered_map<const fz_image*, Kept> apart_;
  // Counts the pages ended: the page being drawn.
  std::size_t page_ = 0;
  std::vector<fz_colorspace*> left_out_;  // kept
  bool watching_ = true;
};

// The rows of `image`, from the top, that decoded the last time a watched
// picture was drawn when some did not: 0 when none did. -1 when the
// picture is not watched, was never drawn or decoded whole.
int WatchedImageRows(const fz_image* image);

}  // namespace rezirezu::pdf
