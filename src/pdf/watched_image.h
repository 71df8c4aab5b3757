#pragma once
// A picture that learns, as it is decoded for drawing, which of its rows
// decode. The library pads the rows it cannot decode with zeros (black, or
// grey where a JPEG ends early) and only warns; a watched picture decodes
// through the same library code but leaves those rows transparent, so the
// drawing shows what the file holds and nothing else, and keeps what it
// found for the damage check. A picture no output draws is never decoded:
// outputs without pictures learn nothing and pay nothing.
struct fz_context;
struct fz_image;

namespace rezirezu::pdf {

// A picture that draws as `image` does (kept), watched as above. Kinds
// the library decodes whole (JPX, PNG ...) and pictures that are not
// compressed data are returned as they are (kept): they are not watched.
//
// MuPDF calling convention: raises a library error when it cannot allocate.
fz_image* WatchImage(fz_context* ctx, fz_image* image);

// The rows of `image`, from the top, that decoded the last time a watched
// picture was drawn when some did not: 0 when none did. -1 when the
// picture is not watched, was never drawn or decoded whole.
int WatchedImageRows(const fz_image* image);

}  // namespace rezirezu::pdf
