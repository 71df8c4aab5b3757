#include "writers/sheet/label_continuation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string_view>

#include "model/text_word.h"
#include "writers/sheet/column_reading.h"
#include "writers/sheet/letter_case.h"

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

std::u16string_view FirstWordText(const CTextLine& line) {
  for (const auto& element : line.words) {
    if (const auto* word = dynamic_cast<const nsPDFData::CTextWord*>(element.get())) {
      return word->text;
    }
  }
  return {};
}

std::u16string_view LastWordText(const CTextLine& line) {
  for (auto it = line.words.rbegin(); it != line.words.rend(); ++it) {
    if (const auto* word = dynamic_cast<const nsPDFData::CTextWord*>(it->get())) {
      return word->text;
    }
  }
  return {};
}

// The line reads as the rest of a sentence: it begins with a small letter,
// and the label above it ends with no full stop or colon.
bool GoesOnFrom(const CTextLine& above, const CTextLine& line) {
  const std::u16string_view first = FirstWordText(line);
  const std::u16string_view last = LastWordText(above);
  if (first.empty() || last.empty()) return false;
  const char16_t end = last.back();
  return BeginsInLowerCase(first) && end != u'.' && end != u':';
}

// The cell of the row that stands right after its label: the sub-row's own
// label when it is text. Null when the row has no such cell.
const CSortCell* SubLabel(const std::vector<CSortCell>& band, const std::vector<std::size_t>& row,
                          uint32_t label_column) {
  const CSortCell* next = nullptr;
  for (std::size_t i : row) {
    const CSortCell& cell = band[i];
    if (cell.column <= label_column) continue;
    if (next == nullptr || cell.rect.x < next->rect.x) next = &cell;
  }
  if (next == nullptr || next->rotation != 0 || ReadsAsNumber(*next->text_line)) return nullptr;
  return next;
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
  const CTextLine* last_line = nullptr;  // the label's last line so far
  bool joined_sub_rows = false;  // the label's row goes on with a sub-row's own label
  // The line at band[line_index] goes on with the label at band[label].
  auto join = [&](std::size_t line_index) {
    CSortCell& owner = band[label];
    const CSortCell& line = band[line_index];
    if (joined == nullptr) {
      options.pieces.push_back(std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_LINE));
      joined = options.pieces.back().get();
      joined->children.push_back(
          nsPDFData::BorrowElement(const_cast<CTextLine*>(owner.text_line)));
      joined->SetRect(owner.text_line->Rect());
      wrapped.insert(joined);
      owner.text_line = joined;
    }
    joined->children.push_back(nsPDFData::BorrowElement(const_cast<CTextLine*>(line.text_line)));
    const nsPDFData::FloatRect both = joined->Rect();
    const float left = std::min(both.x, line.text_line->x);
    const float right = std::max(both.x + both.width, line.text_line->Right());
    joined->SetRect({left, both.y, right - left, line.text_line->Bottom() - both.y});
    owner.rect = joined->Rect();
    leaves[line_index] = true;
    last_line = line.text_line;
  };
  // The row's label line goes on with the label above it, beside the
  // row's own sub-label: not set out left of it, ending before the
  // sub-label, and reading as the rest of its sentence.
  auto goes_on_from_sub_row = [&](const BandRow& row, std::size_t row_label) {
    const CSortCell* sub_label = SubLabel(band, row.cells, label_column);
    const CSortCell& line = band[row_label];
    return sub_label != nullptr && last_line != nullptr &&
           line.rect.x >= band[label].rect.x - kColumnAlignTolerance &&
           line.rect.x + line.rect.width < sub_label->rect.x &&
           GoesOnFrom(*last_line, *line.text_line);
  };
  // Sub-rows show themselves by body rows (below the first row holding a
  // number) with a sub-label and a number but no label of their own;
  // without them, a label in small letters under another ("italy" under
  // "hungary") is a row of its own.
  uint32_t first_number_row = UINT32_MAX;
  for (const CSortCell& cell : band) {
    if (ReadsAsNumber(*cell.text_line)) first_number_row = std::min(first_number_row, cell.row);
  }
  const bool has_sub_rows = std::any_of(rows.begin(), rows.end(), [&](const auto& entry) {
    const BandRow& row = entry.second;
    bool labelled = false;
    bool number = false;
    for (std::size_t i : row.cells) {
      labelled = labelled || band[i].column == label_column;
      number = number || ReadsAsNumber(*band[i].text_line);
    }
    return entry.first > first_number_row && number && !labelled &&
           SubLabel(band, row.cells, label_column) != nullptr;
  });
  uint32_t previous_row = 0;
  float previous_top = 0;
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    const auto& [number, row] = *it;
    const bool follows = label < band.size() && number == previous_row + 1;
    std::size_t row_label = band.size();
    for (std::size_t i : row.cells) {
      if (band[i].column == label_column && Joinable(band[i])) row_label = i;
    }
    if (has_sub_rows && holds_values(row) && follows && joined_sub_rows &&
        row_label < band.size() &&
        goes_on_from_sub_row(row, row_label)) {
      // A label over sub-rows wraps beside the next sub-row's own label
      // and values: its line joins the label, and the sub-row keeps its
      // values.
      join(row_label);
    } else if (holds_values(row)) {
      label = row_label;
      joined = nullptr;
      last_line = label < band.size() ? band[label].text_line : nullptr;
      joined_sub_rows = label < band.size() && SubLabel(band, row.cells, label_column) != nullptr;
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
        join(row.cells.front());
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
