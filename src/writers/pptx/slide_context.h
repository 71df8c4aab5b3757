#pragma once
// What the element writers of one slide share while the slide is built.
#include <filesystem>

#include "base/measure_text_proc.h"

#include "writers/common/page_positions.h"
#include "writers/pptx/slide_relationships.h"

namespace rezirezu::pptx {

struct SlideContext {
  std::filesystem::path media_folder;             // ppt/media of the package
  const writers::PagePositions& page_positions;      // PDF page -> slide number
  SlideRelationshipList relationships;            // this slide's, in id order
  bool media_failed = false;                      // a media file could not be written
  const nsPDFData::MeasureTextProc& measure;      // for the line breaks of text boxes
};

}  // namespace rezirezu::pptx
