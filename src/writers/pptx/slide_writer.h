#pragma once
// One page as one slide part and its relationships part.
//
// Steps:
//  1. Pictures and vector paths, sorted by the order in which the PDF drew
//     them, become pictures and freeform shapes, the lowest first.
//  2. Every column of the block flow becomes a text box, then every
//     floating item a text box or table frame; text lies above drawing.
//  3. The part is the slide's group frame holding those elements, written
//     into the package's ppt/slides/slide<n>.xml as it grows.
//  4. The relationships the elements collected (layout, pictures, links)
//     go to ppt/slides/_rels/slide<n>.xml.rels.
#include <filesystem>
#include <string>

#include "base/measure_text_proc.h"
#include "model/text_page.h"
#include "writers/common/page_positions.h"
#include "writers/pptx/pptx_package.h"
#include "pipeline/reason.h"

namespace rezirezu::pptx {

// The group frame of a slide has id 1; element ids start above it.
inline constexpr int kFirstShapeId = 2;

// Counters that run over the whole document: shape ids, so that ids never
// repeat on a slide, and picture numbers, which name the media parts.
struct SlideCounters {
  int next_shape_id = kFirstShapeId;
  int pictures = 0;  // the number of the last picture written
};

// Writes slide `slide_number` of the page into the package. False, with
// *failure saying why, when a part or a media file cannot be written.
bool WriteSlide(CPptxPackage& package, SlideCounters& counters, const nsPDFData::CTextPage& page,
                const writers::PagePositions& positions, const nsPDFData::MeasureTextProc& measure,
                int slide_number, pipeline::Reason* failure);

}  // namespace rezirezu::pptx
