#pragma once
// Which fill colour lies under each unit of a page, so that a cell's shading
// is read from one map instead of testing every filled rectangle per cell.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "model/logic_table.h"
#include "model/path_records.h"

namespace rezirezu::tables {

// One number per unit square of the page, row-major: 0 where nothing is
// filled, else the 1-based number of a colour in `colours`. Numbers are 16
// bits wide, so a page with hundreds of fill colours still tells them apart;
// past the last number a fill paints kMixedFill, which shades nothing.
struct FillMap {
  static constexpr uint16_t kNoFill = 0;
  static constexpr uint16_t kMixedFill = 0xFFFF;

  int32_t width = 0;
  int32_t height = 0;
  // width x height colour numbers, row by row, kNoFill where nothing was
  // painted. Zeroed memory from calloc: the system hands it over untouched,
  // so only the rows a fill covers are ever written (a page-sized map
  // written whole cost more than the rest of the page's table detection).
  struct FreeNumbers {
    void operator()(uint16_t* numbers) const { std::free(numbers); }
  };
  std::unique_ptr<uint16_t[], FreeNumbers> numbers;
  std::vector<nsPDFData::RgbaColor> colours;  // red, green, blue, fill alpha
  // The tallest candidate, so that a cell's walk over the candidates (sorted
  // by y) can start near the cell instead of at the top of the page.
  float tallest_candidate = 0;

  uint16_t At(int32_t x, int32_t y) const {
    return numbers[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// The map of a page of the given size (each side truncated + 1 units),
// painted with the candidates in drawing order, so a later fill covers an
// earlier one. Null when there is no candidate, or when the page size is
// not a number or so large that the map would not be worth its memory, or
// when memory runs out (no cell is then shaded). The candidates end sorted by y.
std::unique_ptr<FillMap> BuildFillMap(std::vector<nsPDFData::CPathObject*>& rectangle_candidates,
                                      float page_width, float page_height);

// The 1-based number of the colour in the list (every component within
// 1e-10), appending it when new; kMixedFill once the numbers run out.
uint16_t FindFillColour(std::vector<nsPDFData::RgbaColor>& colours,
                        const nsPDFData::RgbaColor& colour);

// True when a was drawn before b (smaller path id); for stable sorts.
bool ComparePathObjectsById(const nsPDFData::CPathObject* a, const nsPDFData::CPathObject* b);

}  // namespace rezirezu::tables
