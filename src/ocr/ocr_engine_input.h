#pragma once
// What one recognition reads: a rendering held in memory or an image file.
// The call owns it, since a cancelled caller may be gone before the engine
// is done.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/page_image.h"
#include "ocr/ocr_engine_api.h"

namespace rezirezu::ocr {

struct EngineInput {
  std::unique_ptr<nsPDFData::CPageImage> rendering;
  std::string path;  // when there is no rendering
};

// False when the image file cannot be opened.
bool FileInput(const std::filesystem::path& image, EngineInput& input);

// False when the record holds no pixels: nothing to recognise.
bool RenderingInput(const nsPDFData::CPageImage& rendering, EngineInput& input);

// Runs the engine over the input: the rendering's pixels as they are, with
// no picture file encoded and decoded on the way. A record without a whole
// picture has nothing to recognise (true, not decoded).
bool RecognizeInput(const OcrEngineApi& api, const EngineInput& input, std::vector<OcrWord>* words,
                    bool* decoded);

}  // namespace rezirezu::ocr
