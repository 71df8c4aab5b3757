#include "writers/sheet/label_continuation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace rezirezu::sheet {

namespace {

using nsPDFData::CTextLine;

struct BandRow {
  std::vector<std::size_t> cells;
  float top = INFINITY;
};

bool Joinable(const CSortCell& cell) {
  return cell.rotation == 0 && cell.text_line->children.empty() && !cell.text_line->words.empty();
}

}  // namespace

void JoinWrappedLabels(std::vector<CSortCell>& band, std::vector<bool>& joined_rows,
                       std::unordered_set<const CTextLine*>& wrapped, CDataSheetOptions& options) {
  if (band.size() < 3) return;
  std::map<uint32_t, BandRow> rows;
  std::map<uint32_t, float> column_left;
  for (std::size_t i = 0; i < band.size(); ++i) {
    const CSortCell& cell = band[i];
    BandRow& row = rows[cell.row];
    row.cells.push_back(i);
    row.top = std::min(row.top, cell.rect.y);
    auto [it, added] = column_left.emplace(cell.column, cell.rect.x);
    if (!added) it->second = std::min(it->second, cell.rect.x);
  }
  uint32_t label_column = 0;
  float leftmost = INFINITY;
  for (const auto& [column, left] : column_left) {
    if (left < leftmost) {
      leftmost = left;
      label_column = column;
    }
  }
  float values_start = INFINITY;
  for (const CSortCell& cell : band) {
    if (cell.column != label_column) values_start = std::min(values_start, cell.rect.x);
  }
  if (!std::isfinite(values_start)) return;

  auto holds_values = [](const BandRow& row) { return row.cells.size() >= 2; };
  float pitch = INFINITY;
  for (auto it = rows.begin(); std::next(it) != rows.end(); ++it) {
    const auto next = std::next(it);
    if (next->first == it->first + 1 && holds_values(it->second) && holds_values(next->second)) {
      pitch = std::min(pitch, next->second.top - it->second.top);
    }
  }

  std::vector<bool> leaves(band.size(), false);
  std::size_t label = band.size();  // the cell a continuation would join; none
  CTextLine* joined = nullptr;      // the label's joined piece, once made
  uint32_t previous_row = 0;
  float previous_top = 0;
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    const auto& [number, row] = *it;
    const bool follows = label < band.size() && number == previous_row + 1;
    if (holds_values(row)) {
      label = band.size();
      joined = nullptr;
      for (std::size_t i : row.cells) {
        if (band[i].column == label_column && Joinable(band[i])) label = i;
      }
    } else if (follows) {
      CSortCell& line = band[row.cells.front()];
      float row_pitch = pitch;
      if (!std::isfinite(row_pitch) && std::next(it) != rows.end() &&
          std::next(it)->first == number + 1) {
        row_pitch = std::next(it)->second.top - row.top;
      }
      // Without a pitch to measure by, nothing tells a wrapped label from
      // a line of its own.
      const bool continues = std::isfinite(row_pitch) && line.column == label_column &&
                             Joinable(line) && line.rect.x + line.rect.width <= values_start &&
                             row.top - previous_top < kWrapPitchShare * row_pitch;
      if (continues) {
        CSortCell& owner = band[label];
        if (joined == nullptr) {
          options.pieces.push_back(std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_LINE));
          joined = options.pieces.back().get();
          joined->children.push_back(
              nsPDFData::BorrowElement(const_cast<CTextLine*>(owner.text_line)));
          joined->SetRect(owner.text_line->Rect());
          wrapped.insert(joined);
          owner.text_line = joined;
        }
        joined->children.push_back(
            nsPDFData::BorrowElement(const_cast<CTextLine*>(line.text_line)));
        const nsPDFData::FloatRect both = joined->Rect();
        const float left = std::min(both.x, line.text_line->x);
        const float right = std::max(both.x + both.width, line.text_line->Right());
        joined->SetRect({left, both.y, right - left, line.text_line->Bottom() - both.y});
        owner.rect = joined->Rect();
        leaves[row.cells.front()] = true;
        joined_rows[number] = true;
      } else {
        label = band.size();
        joined = nullptr;
      }
    } else {
      label = band.size();
      joined = nullptr;
    }
    previous_row = number;
    previous_top = row.top;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < band.size(); ++i) {
    if (!leaves[i]) band[kept++] = band[i];
  }
  band.resize(kept);
}

}  // namespace rezirezu::sheet
