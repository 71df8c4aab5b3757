#include "render/jpeg_file.h"

#include <stdio.h>
// libjpeg's headers need stdio's FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <setjmp.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <vector>

namespace rezirezu::render {
namespace {

// The encoder hands its output over in chunks of this size.
constexpr std::size_t kOutputChunk = 4096;
// The bytes in memory go straight into the caller's vector, reserved at the
// pixel bytes (within these bounds): a picture at our quality takes about
// half of them, and memory reserved but never written is never touched, so
// growing (a copy into memory touched anew at every step) is rare. A new
// vector whose picture used less than half its room is copied into a
// fitting block.
constexpr std::size_t kMinMemoryReserve = 10240;
constexpr std::size_t kMaxMemoryReserve = std::size_t{64} << 20;
constexpr int kRgbComponents = 3;
// A page record wider or taller than this is not a rendering of ours; the
// bound keeps the size arithmetic below far from overflowing.
constexpr double kMaxRecordSide = 1 << 20;

// The encoder's error handling is a longjmp back into CompressRgb. No
// function between that setjmp and the libjpeg calls below it may hold an
// object with a destructor: everything here is plain C data.

// Where the encoded bytes go: always a growing memory copy, and the file
// while it can be written.
struct JpegSink {
  jpeg_destination_mgr manager;  // first: libjpeg hands this pointer back
  FILE* file;                    // null: memory only
  int file_error;                // errno of the first failed write, 0 if none
  JOCTET chunk[kOutputChunk];
  std::vector<uint8_t>* memory;  // null: the file alone
};

struct JpegErrorTrap {
  jpeg_error_mgr manager;  // first: libjpeg hands this pointer back
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// The compressor, its error trap and its sink live outside the function
// that calls setjmp, so nothing it reads after a longjmp is a local that
// the jump could have left stale.
struct JpegJob {
  jpeg_compress_struct compressor;
  JpegErrorTrap trap;
  JpegSink sink;
};

JpegSink* SinkOf(j_compress_ptr cinfo) { return reinterpret_cast<JpegSink*>(cinfo->dest); }

void TrapErrorExit(j_common_ptr cinfo) {
  JpegErrorTrap* trap = reinterpret_cast<JpegErrorTrap*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, trap->message);
  longjmp(trap->jump, 1);
}

// Warnings (corrupt-data notices) are of no use to anyone here.
void IgnoreMessage(j_common_ptr) {}

// Hands `count` encoded bytes to the file and the memory copy.
void Deliver(j_compress_ptr cinfo, const JOCTET* data, std::size_t count) {
  JpegSink* sink = SinkOf(cinfo);
  if (sink->file != nullptr && sink->file_error == 0 &&
      fwrite(data, 1, count, sink->file) != count) {
    // A full disk costs the file, not the picture: the bytes in memory are
    // still made, and the caller removes what was written.
    sink->file_error = errno != 0 ? errno : EIO;
  }
  if (sink->memory == nullptr) return;
  // No exception may cross libjpeg; the error leaves by its trap, after the
  // handler is done.
  bool out_of_memory = false;
  try {
    sink->memory->insert(sink->memory->end(), data, data + count);
  } catch (const std::bad_alloc&) {
    out_of_memory = true;
  }
  if (out_of_memory) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
}

void InitDestination(j_compress_ptr cinfo) {
  JpegSink* sink = SinkOf(cinfo);
  sink->manager.next_output_byte = sink->chunk;
  sink->manager.free_in_buffer = kOutputChunk;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  JpegSink* sink = SinkOf(cinfo);
  // libjpeg calls this with the whole chunk full, whatever free_in_buffer says.
  Deliver(cinfo, sink->chunk, kOutputChunk);
  sink->manager.next_output_byte = sink->chunk;
  sink->manager.free_in_buffer = kOutputChunk;
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  JpegSink* sink = SinkOf(cinfo);
  const std::size_t left = kOutputChunk - sink->manager.free_in_buffer;
  if (left > 0) Deliver(cinfo, sink->chunk, left);
}

// Encodes `height` rows of `width` RGB pixels, each row `row_bytes` after
// the one before. False after a library error (message in
// job->trap.message). Plain C data only: see JpegSink.
bool CompressRgb(JpegJob* job, const unsigned char* pixels, JDIMENSION width, JDIMENSION height,
                 std::size_t row_bytes, UINT16 density_dpi) {
  j_compress_ptr cinfo = &job->compressor;
  cinfo->err = jpeg_std_error(&job->trap.manager);
  job->trap.manager.error_exit = TrapErrorExit;
  job->trap.manager.output_message = IgnoreMessage;
  if (setjmp(job->trap.jump) != 0) {
    jpeg_destroy_compress(cinfo);
    return false;
  }
  jpeg_create_compress(cinfo);
  job->sink.manager.init_destination = InitDestination;
  job->sink.manager.empty_output_buffer = EmptyOutputBuffer;
  job->sink.manager.term_destination = TermDestination;
  cinfo->dest = &job->sink.manager;

  cinfo->image_width = width;
  cinfo->image_height = height;
  cinfo->input_components = kRgbComponents;
  cinfo->in_color_space = JCS_RGB;
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, kJpegQuality, TRUE);
  cinfo->write_JFIF_header = TRUE;
  cinfo->density_unit = 1;  // dots per inch
  cinfo->X_density = density_dpi;
  cinfo->Y_density = density_dpi;

  jpeg_start_compress(cinfo, TRUE);
  while (cinfo->next_scanline < cinfo->image_height) {
    // libjpeg's row type is not const; it only reads the rows.
    JSAMPROW row = const_cast<JSAMPROW>(pixels + cinfo->next_scanline * row_bytes);
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  jpeg_destroy_compress(cinfo);
  return true;
}

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

std::string FileError(const std::filesystem::path& path, const char* what, int error) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// The size of a picture JPEG can hold, or false with target.error set.
bool JpegSize(JpegFileTarget& target, float pixel_width, float pixel_height, JDIMENSION* width,
              JDIMENSION* height) {
  const float w = std::trunc(pixel_width);
  const float h = std::trunc(pixel_height);
  if (!(w >= 1 && h >= 1)) {
    target.error = "the picture has no pixels";
    return false;
  }
  if (w > static_cast<float>(JPEG_MAX_DIMENSION) || h > static_cast<float>(JPEG_MAX_DIMENSION)) {
    target.error = "the picture is too large for a JPEG file";
    return false;
  }
  *width = static_cast<JDIMENSION>(w);
  *height = static_cast<JDIMENSION>(h);
  return true;
}

// Encodes `pixels` (width x height RGB, rows from the top, each `row_bytes`
// after the one before; 0: packed) into the file at target.path when there
// is one and, when `encoded` is given, into it: a vector that already has
// room is a buffer its caller reuses, and keeps it; a new one is fitted to
// the picture. The outcome fields of `target` as WriteJpegFile describes
// them.
bool EncodeRgb(JpegFileTarget& target, const unsigned char* pixels, JDIMENSION width,
               JDIMENSION height, std::vector<uint8_t>* encoded, std::size_t row_bytes = 0) {
  const std::size_t pixel_bytes = static_cast<std::size_t>(width) * height * kRgbComponents;
  if (row_bytes == 0) row_bytes = static_cast<std::size_t>(width) * kRgbComponents;
  // Value-initialised, so zeroed: a library error before the compressor is
  // fully made must find null pointers, not garbage, when it is destroyed.
  std::unique_ptr<JpegJob> job;
  try {
    job = std::make_unique<JpegJob>();
  } catch (const std::bad_alloc&) {
    target.error = "out of memory";
    return false;
  }
  const bool reused = encoded != nullptr && encoded->capacity() > 0;
  if (encoded != nullptr) {
    encoded->clear();
    try {
      encoded->reserve(std::clamp(pixel_bytes, kMinMemoryReserve, kMaxMemoryReserve));
    } catch (const std::bad_alloc&) {
      target.error = "out of memory";
      return false;
    }
    job->sink.memory = encoded;
  }

  const bool want_file = !target.path.empty();
  if (want_file) {
    // "e": the descriptor is not inherited by programs started later.
    job->sink.file = fopen(target.path.c_str(), "wbe");
    if (job->sink.file == nullptr) {
      target.file_errno = errno;
      target.error = FileError(target.path, "cannot create", errno);
    }
  }

  // The label is a 16-bit field; a resolution it cannot hold keeps the
  // usual label rather than a wrapped one.
  const UINT16 density = target.density_dpi >= 1 && target.density_dpi <= 65535
                             ? static_cast<UINT16>(target.density_dpi)
                             : static_cast<UINT16>(kJpegDensityDpi);
  const bool encoded_ok = CompressRgb(job.get(), pixels, width, height, row_bytes, density);

  if (job->sink.file != nullptr) {
    if (fclose(job->sink.file) != 0 && job->sink.file_error == 0) {
      job->sink.file_error = errno != 0 ? errno : EIO;
    }
    job->sink.file = nullptr;
    if (!encoded_ok || job->sink.file_error != 0) {
      RemoveQuietly(target.path);
    } else {
      target.file_written = true;
    }
    if (encoded_ok && job->sink.file_error != 0) {
      target.file_errno = job->sink.file_error;
      target.error = FileError(target.path, "cannot write", job->sink.file_error);
    }
  }

  if (encoded != nullptr) {
    if (!encoded_ok) {
      // Never half a picture.
      *encoded = std::vector<uint8_t>();
    } else if (!reused && encoded->capacity() / 2 > encoded->size()) {
      encoded->shrink_to_fit();
    }
  }
  if (!encoded_ok) target.error = job->trap.message;
  return encoded_ok;
}

// Clears the target's outcome and checks the image: a size JPEG can hold
// and at least the pixels that size needs. False, with target.error set,
// when the image cannot be encoded.
bool StartEncoding(JpegFileTarget& target, const PagePixels& image, JDIMENSION* width,
                   JDIMENSION* height) {
  target.file_written = false;
  target.error.clear();
  if (!JpegSize(target, image.pixel_width, image.pixel_height, width, height)) return false;
  const std::size_t pixel_bytes = static_cast<std::size_t>(*width) * *height * kRgbComponents;
  if (image.data == nullptr || image.size < pixel_bytes) {
    target.error = "the picture holds fewer pixels than its size says";
    return false;
  }
  return true;
}

}  // namespace

bool WriteJpegFile(JpegFileTarget& target, nsPDFData::CPageImage& image) {
  JDIMENSION width = 0;
  JDIMENSION height = 0;
  if (!StartEncoding(target, image, &width, &height)) return false;
  std::vector<uint8_t> encoded;
  if (!EncodeRgb(target, image.pixels.data(), width, height, &encoded)) return false;
  image.pixels = std::move(encoded);
  return true;
}

bool EncodeJpeg(JpegFileTarget& target, const nsPDFData::CPageImage& image,
                std::vector<uint8_t>& bytes) {
  JDIMENSION width = 0;
  JDIMENSION height = 0;
  if (!StartEncoding(target, image, &width, &height)) return false;
  JpegFileTarget memory_only;
  const bool encoded = EncodeRgb(memory_only, image.pixels.data(), width, height, &bytes);
  target.error = memory_only.error;
  return encoded;
}

bool WriteJpegFileFromPixels(JpegFileTarget& target, const PagePixels& image) {
  if (target.path.empty()) {
    target.file_written = false;
    target.error = "no file to write";
    return false;
  }
  JDIMENSION width = 0;
  JDIMENSION height = 0;
  if (!StartEncoding(target, image, &width, &height)) return false;
  return EncodeRgb(target, image.data, width, height, nullptr) && target.file_written;
}

bool WriteEncodedJpeg(JpegFileTarget& target, const nsPDFData::CPageImage& image) {
  target.file_written = false;
  target.error.clear();
  if (target.path.empty() || image.pixels.empty()) {
    target.error = "nothing to write";
    return false;
  }
  FILE* file = fopen(target.path.c_str(), "wbe");
  if (file == nullptr) {
    target.file_errno = errno;
    target.error = FileError(target.path, "cannot create", errno);
    return false;
  }
  int error = 0;
  if (fwrite(image.pixels.data(), 1, image.pixels.size(), file) != image.pixels.size()) {
    error = errno != 0 ? errno : EIO;
  }
  if (fclose(file) != 0 && error == 0) error = errno != 0 ? errno : EIO;
  if (error != 0) {
    RemoveQuietly(target.path);
    target.file_errno = error;
    target.error = FileError(target.path, "cannot write", error);
    return false;
  }
  target.file_written = true;
  return true;
}

bool SaveImageRegionAsJpeg(nsPDFData::CPageImage& region, JpegFileTarget& target,
                           const PagePixels& page_pixels, float dpi) {
  const double page_width = std::trunc(page_pixels.pixel_width);
  const double page_height = std::trunc(page_pixels.pixel_height);
  if (!(page_width >= 1 && page_height >= 1) || !(dpi > 0)) return false;
  if (page_width > kMaxRecordSide || page_height > kMaxRecordSide) return false;
  const std::size_t page_w = static_cast<std::size_t>(page_width);
  const std::size_t page_h = static_cast<std::size_t>(page_height);
  if (page_pixels.data == nullptr || page_pixels.size < page_w * page_h * kRgbComponents) {
    return false;
  }

  const double scale = static_cast<double>(dpi) / 72.0;
  const nsPDFData::FloatRect& r = region.rect;
  double left = std::trunc(scale * r.x);
  double top = std::trunc(scale * r.y);
  double right = std::ceil(scale * (static_cast<double>(r.x) + r.width));
  double bottom = std::ceil(scale * (static_cast<double>(r.y) + r.height));
  // NaN fails every comparison below and is refused with them.
  right = std::min(right, page_width);
  bottom = std::min(bottom, page_height);
  left = std::max(left, 0.0);
  top = std::max(top, 0.0);
  if (!(right - left > 0) || !(bottom - top > 0) || !(right > 0) || !(bottom > 0)) return false;

  const auto x0 = static_cast<std::size_t>(left);
  const auto y0 = static_cast<std::size_t>(top);
  const auto cut_w = static_cast<std::size_t>(right - left);
  const auto cut_h = static_cast<std::size_t>(bottom - top);
  region.pixel_width = static_cast<float>(cut_w);
  region.pixel_height = static_cast<float>(cut_h);
  region.rect = {static_cast<float>(left / scale), static_cast<float>(top / scale),
                 static_cast<float>((right - left) / scale),
                 static_cast<float>((bottom - top) / scale)};
  // Encoded straight from the page's rows: no copy of the cut is made.
  target.file_written = false;
  target.error.clear();
  JDIMENSION width = 0;
  JDIMENSION height = 0;
  if (!JpegSize(target, region.pixel_width, region.pixel_height, &width, &height)) return false;
  const uint8_t* first = page_pixels.data + (y0 * page_w + x0) * kRgbComponents;
  std::vector<uint8_t> encoded;
  if (!EncodeRgb(target, first, width, height, &encoded, page_w * kRgbComponents)) return false;
  region.pixels = std::move(encoded);
  return true;
}

}  // namespace rezirezu::render
