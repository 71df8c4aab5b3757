#pragma once
// Hand-made page records for the PowerPoint writer tests: vector paths of
// straight or curved segments, and pictures holding a small JPEG.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/page_image.h"
#include "model/path_records.h"
#include "model/text_page.h"

namespace rezirezu::test::pptx {

struct Point {
  float x = 0, y = 0;
};

// A path through the points, one straight segment between each two; its
// bounds are the points' bounding box. Filled and stroked as capture marks
// them (alpha 255 or 0).
inline std::unique_ptr<nsPDFData::CPathObject> MakePath(const std::vector<Point>& points,
                                                        bool filled, bool stroked,
                                                        int32_t path_id = 0) {
  auto path = std::make_unique<nsPDFData::CPathObject>();
  float left = points.front().x, top = points.front().y, right = left, bottom = top;
  for (std::size_t i = 1; i < points.size(); ++i) {
    auto s = std::make_unique<nsPDFData::CPathSegment>();
    s->start_x = s->control1_x = s->control2_x = points[i - 1].x;
    s->start_y = s->control1_y = s->control2_y = points[i - 1].y;
    s->end_x = points[i].x;
    s->end_y = points[i].y;
    s->stroke_colour.alpha = stroked ? 255.0 : 0.0;
    s->line_width = 1;
    path->segments.push_back(std::move(s));
  }
  for (const Point& p : points) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  path->bounds = {left, top, right - left, bottom - top};
  path->fill_colour.red = 255;
  path->fill_colour.alpha = filled ? 255.0 : 0.0;
  path->filled = filled;
  path->path_id = path_id;
  return path;
}

// The start of a baseline JPEG; the writers check the markers only.
inline std::vector<uint8_t> JpegBytes(uint8_t tag = 0) {
  return {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, tag, 0xFF, 0xD9};
}

inline std::unique_ptr<nsPDFData::CPageImage> MakeImage(nsPDFData::FloatRect rect,
                                                        int32_t path_id = 0,
                                                        int32_t link_kind = nsPDFData::LINK_KIND_NONE,
                                                        std::u16string link = {}) {
  auto image = std::make_unique<nsPDFData::CPageImage>();
  image->rect = rect;
  image->pixels = JpegBytes(static_cast<uint8_t>(path_id));
  image->path_id = path_id;
  image->link_kind = link_kind;
  image->link_target = std::move(link);
  return image;
}

inline std::size_t Count(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos;
       at = text.find(piece, at + piece.size())) {
    ++count;
  }
  return count;
}

// The namespaces a slide element needs, around a fragment, for parsing.
inline std::string InSlideRoot(const std::string& fragment) {
  return "<r xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
         "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\">" +
         fragment + "</r>";
}

}  // namespace rezirezu::test::pptx
