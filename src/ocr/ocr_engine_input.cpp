/*
 * Builds what a recognition reads and passes it to the engine's table of functions. FileInput
 * checks that an image file opens and keeps its path; RenderingInput copies a rendering's size and
 * pixels into a record the call owns. RecognizeInput later uses recognize_file when no rendering
 * was copied, and recognize_pixels when one was.
 */
#include "ocr/ocr_engine_input.h"

#include <cstdint>
#include <cstdio>

#include "ocr/ocr_page_builder.h"

namespace rezirezu::ocr {

bool FileInput(const std::filesystem::path& image, EngineInput& input) {
  // The file is opened only to learn that it can be; the engine opens it again by its path.
  if (FILE* file = std::fopen(image.c_str(), "rbe")) {
    std::fclose(file);
  } else {
    std::fprintf(stderr, "Image file %s cannot be opened!\n", image.c_str());
    return false;
  }
  input.path = image.string();
  return true;
}

bool RenderingInput(const nsPDFData::CPageImage& rendering, EngineInput& input) {
  if (rendering.pixels.empty()) return false;
  input.rendering = std::make_unique<nsPDFData::CPageImage>();
  input.rendering->pixel_width = rendering.pixel_width;
  input.rendering->pixel_height = rendering.pixel_height;
  input.rendering->pixels = rendering.pixels;
  return true;
}

bool RecognizeInput(const OcrEngineApi& api, const EngineInput& input, std::vector<OcrWord>* words,
                    bool* decoded) {
  if (!input.rendering) {
    return api.recognize_file(input.path.c_str(), kOcrResolution, words, decoded);
  }
  const nsPDFData::CPageImage& rendering = *input.rendering;
  const auto width = static_cast<int32_t>(rendering.pixel_width);
  const auto height = static_cast<int32_t>(rendering.pixel_height);
  // A zero or negative side counts no pixels, so the depth is 0 and the input is not decoded. For
  // example, 100 x 50 pixels with 15000 bytes gives 3 bytes per pixel (RGB), while 14999 bytes
  // gives 2 by integer division: not decoded, true with no words.
  const size_t pixel_count = width > 0 && height > 0 ? static_cast<size_t>(width) *
                                                           static_cast<size_t>(height)
                                                     : 0;
  // Grey or RGB, told apart by the byte count.
  const size_t bytes_per_pixel = pixel_count > 0 ? rendering.pixels.size() / pixel_count : 0;
  *decoded = (bytes_per_pixel == 1 || bytes_per_pixel == 3) &&
             rendering.pixels.size() == pixel_count * bytes_per_pixel;
  if (!*decoded) return true;
  const auto depth = static_cast<int32_t>(bytes_per_pixel);
  return api.recognize_pixels(rendering.pixels.data(), width, height, depth, width * depth,
                              kOcrResolution, words);
}

}  // namespace rezirezu::ocr
