#pragma once
// JPEG encoding of page pixels: every picture of an output and every
// rendered page passes through here. The encoded bytes always stay in
// memory (the writers embed them without reading a file back); a file is
// written as well when a path is given.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/page_image.h"

namespace rezirezu::render {

// Quality and JFIF label of every JPEG the program writes. The OCR engine
// reads the label: its font sizes assume 72 dots per inch (see ocr.h).
inline constexpr int kJpegQuality = 100;
inline constexpr int kJpegDensityDpi = 72;

// Where an encoding goes besides memory, and what became of it.
struct JpegFileTarget {
  std::filesystem::path path;  // empty: encode in memory only
  // The resolution the JFIF header declares, dots per inch: the one a
  // page image was rendered at, so it prints at the page's size.
  int density_dpi = kJpegDensityDpi;
  // Set by WriteJpegFile: the complete file is at `path`. A file that could
  // not be created or written is removed again, never left half written.
  bool file_written = false;
  // What went wrong, for the encoding or for the file; empty when nothing did.
  std::string error;
  // The system's error number when the file could not be created or
  // written (ENOSPC for a full disk); 0 otherwise.
  int file_errno = 0;
};

// The pixels of a rendered page as SaveImageRegionAsJpeg reads them: RGB,
// 3 bytes per pixel, rows from the top without padding. A page record is
// one (and converts to one); so are the samples of an RGB pixmap without
// alpha, read in place.
struct PagePixels {
  PagePixels() = default;
  PagePixels(const nsPDFData::CPageImage& record)  // NOLINT: a record is page pixels
      : data(record.pixels.data()),
        size(record.pixels.size()),
        pixel_width(record.pixel_width),
        pixel_height(record.pixel_height) {}
  const uint8_t* data = nullptr;
  std::size_t size = 0;  // bytes at `data`
  float pixel_width = 0;
  float pixel_height = 0;
};

// Encodes `image` (RGB, 3 bytes per pixel, rows from the top, pixel_width x
// pixel_height) at kJpegQuality, writes the file when target.path is set,
// and replaces the image's pixels by the encoded bytes. False, with the
// pixels untouched and target.error set, when the image cannot be encoded
// (no pixels, too few bytes, too large for JPEG, a library error). A file
// that cannot be written is not a failure of the encoding: the result is
// true with target.file_written false and target.error saying why.
bool WriteJpegFile(JpegFileTarget& target, nsPDFData::CPageImage& image);

// Encodes `pixels` as WriteJpegFile does, into the file at target.path
// alone: the pixels stay as they are and no copy of the bytes is made. For
// renderings whose only use is the file. False when there is no path, the
// pixels cannot be encoded or the file cannot be written (nothing is then
// left at the path); target.error says why.
bool WriteJpegFileFromPixels(JpegFileTarget& target, const PagePixels& pixels);

// Encodes `image` as WriteJpegFile does into `bytes`, leaving the image as
// it is and writing no file. False, with target.error set, when it cannot
// be encoded.
bool EncodeJpeg(JpegFileTarget& target, const nsPDFData::CPageImage& image,
                std::vector<uint8_t>& bytes);

// Writes JPEG bytes an image already holds (after WriteJpegFile) to
// target.path, with the same outcome fields: file_written and error. False
// when there is no path, no bytes or the file could not be written (nothing
// is then left at the path).
bool WriteEncodedJpeg(JpegFileTarget& target, const nsPDFData::CPageImage& image);


// Cuts the part of a rendered page that region.rect (points) covers out of
// `page_pixels` (pixel_width x pixel_height, drawn at `dpi`), rounding
// outwards to whole pixels and clipping to the bitmap, and encodes it as
// WriteJpegFile does, straight from the page's rows. The region then holds the JPEG bytes, its
// size in pixels and, as its rectangle, exactly what was cut. False, with
// the region untouched, when the page pixels are missing or the region has
// no pixel inside the bitmap.
bool SaveImageRegionAsJpeg(nsPDFData::CPageImage& region, JpegFileTarget& target,
                           const PagePixels& page_pixels, float dpi);

}  // namespace rezirezu::render
