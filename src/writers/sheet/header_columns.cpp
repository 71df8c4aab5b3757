#include "writers/sheet/header_columns.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/text_word.h"
#include "writers/sheet/grid_rows.h"

namespace rezirezu::sheet {

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;
using nsPDFData::FloatRect;

std::vector<const CTextWord*> WordsOf(const CTextLine& piece) {
  std::vector<const CTextWord*> words;
  for (const auto& element : piece.words) {
    if (const auto* word = dynamic_cast<const CTextWord*>(element.get())) words.push_back(word);
  }
  return words;
}

// A blank parts words[j] from the word before it.
bool GapBefore(const std::vector<const CTextWord*>& words, std::size_t j) {
  return words[j]->x - words[j - 1]->Right() > 0.0f;
}

// The gap before words[j] is narrower than ordinary word spacing: the
// words were set tight against each other, as two values can be, not as
// the words of one value are.
bool TightGapBefore(const std::vector<const CTextWord*>& words, std::size_t j) {
  const float gap = words[j]->x - words[j - 1]->Right();
  return gap > 0.0f && gap < kOrdinaryWordGapEm * words[j]->font.size;
}

// A new piece over words[first, end) of the piece, on its line.
std::unique_ptr<CTextLine> PartOf(const CTextLine& piece,
                                  const std::vector<const CTextWord*>& words, std::size_t first,
                                  std::size_t end) {
  auto part = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_LINE);
  for (std::size_t i = first; i < end; ++i) {
    part->words.push_back(nsPDFData::BorrowElement(const_cast<CTextWord*>(words[i])));
  }
  part->SetRect(
      {words[first]->x, piece.y, words[end - 1]->Right() - words[first]->x, piece.height});
  return part;
}

bool Cuttable(const CSortCell& cell) {
  return cell.rotation == 0 && cell.text_line->children.empty() && !ReadsAsNumber(*cell.text_line);
}

// Where values start in the rows under a header: each value's left edge and
// every word of it that follows a gap.
struct ValueStart {
  float x;
  float right;  // of the word that starts there
  uint32_t row;
};

class HeaderColumns {
 public:
  HeaderColumns(std::vector<CSortCell>& cells, CDataSheetOptions& options)
      : cells_(cells), options_(options) {}

  void SplitBand(const std::vector<std::vector<std::size_t>>& by_row, uint32_t first,
                 uint32_t last) {
    // A line across several columns near the band's top (a title, a group
    // header) must not carry the column it joins over the columns to its
    // right: it widens none, as a cell alone in its row does not.
    for (uint32_t r = first; r < last && r < first + kHeaderRows; ++r) {
      for (std::size_t h : by_row[r]) {
        if (LiesAcrossColumns(by_row, h, r, last)) cells_[h].second_marker = 1;
      }
    }
    const uint32_t header = HeaderRow(by_row, first, last);
    if (header == 0 || header == last) return;
    headers_.clear();
    for (std::size_t i : by_row[header]) headers_.push_back(cells_[i].rect);
    std::sort(headers_.begin(), headers_.end(),
              [](const FloatRect& a, const FloatRect& b) { return a.x < b.x; });
    starts_.clear();
    for (uint32_t r = header + 1; r <= last; ++r) {
      for (std::size_t i : by_row[r]) {
        const CSortCell& cell = cells_[i];
        if (cell.rotation != 0) continue;
        const std::vector<const CTextWord*> words = WordsOf(*cell.text_line);
        const float first_right =
            words.empty() ? cell.rect.x + cell.rect.width : words.front()->Right();
        starts_.push_back({cell.rect.x, first_right, r});
        for (std::size_t j = 1; j < words.size(); ++j) {
          if (GapBefore(words, j)) starts_.push_back({words[j]->x, words[j]->Right(), r});
        }
      }
    }
    std::sort(starts_.begin(), starts_.end(),
              [](const ValueStart& a, const ValueStart& b) { return a.x < b.x; });
    for (uint32_t r = header + 1; r <= last; ++r) {
      for (std::size_t i : by_row[r]) {
        if (Cuttable(cells_[i])) CutAtHeaders(i);
      }
    }
  }

 private:
  // The first of the band's first kHeaderRows rows that holds two cells or
  // more, when none of them is a number and each stands over one column
  // (StandsOverColumns); else 0. A title or an account line above the
  // header row is passed over.
  uint32_t HeaderRow(const std::vector<std::vector<std::size_t>>& by_row, uint32_t first,
                     uint32_t last) const {
    for (uint32_t r = first; r <= last && r < first + kHeaderRows; ++r) {
      if (by_row[r].size() < 2) continue;
      const bool names = std::all_of(by_row[r].begin(), by_row[r].end(), [&](std::size_t i) {
        return cells_[i].rotation == 0 && !ReadsAsNumber(*cells_[i].text_line);
      });
      if (!names) return 0;
      if (StandsOverColumns(by_row, r, last)) return r;
    }
    return 0;
  }

  // No cell of the row lies across two cells of one row below it: a line
  // in parts ("Account ...", "Period ...") or a title running over several
  // columns names none of them.
  bool StandsOverColumns(const std::vector<std::vector<std::size_t>>& by_row, uint32_t row,
                         uint32_t last) const {
    return std::none_of(by_row[row].begin(), by_row[row].end(), [&](std::size_t h) {
      return LiesAcrossColumns(by_row, h, row, last);
    });
  }

  // The cell overlaps (WidthsOverlap) two cells of one row below it, up to
  // the band's last row.
  bool LiesAcrossColumns(const std::vector<std::vector<std::size_t>>& by_row, std::size_t cell,
                         uint32_t row, uint32_t last) const {
    const FloatRect& line = cells_[cell].rect;
    for (uint32_t r = row + 1; r <= last; ++r) {
      int overlapped = 0;
      for (std::size_t i : by_row[r]) {
        if (WidthsOverlap(line, cells_[i].rect) && ++overlapped == 2) return true;
      }
    }
    return false;
  }

  // The header's column of values takes the word starting at x: the word
  // starts under the header, or, for a header centred or right-aligned
  // over values wider than itself, values in other rows start at x and
  // reach past the header's centre while the header before ends short of
  // x.
  bool ColumnTakes(const FloatRect& before, const FloatRect& header, float x,
                   uint32_t row) const {
    const float right = header.x + header.width;
    if (x >= header.x - kColumnAlignTolerance && x <= right + kColumnAlignTolerance) {
      return StartsElsewhere(x, row) > -INFINITY;
    }
    if (!(x < header.x) || before.x + before.width > x + kColumnAlignTolerance) return false;
    return StartsElsewhere(x, row) + kColumnAlignTolerance >= header.x + header.width / 2.0f;
  }

  // The furthest right edge of the words that start at x (within the
  // tolerance) in rows other than `row`; -INFINITY when none does.
  float StartsElsewhere(float x, uint32_t row) const {
    auto it =
        std::lower_bound(starts_.begin(), starts_.end(), x - kColumnAlignTolerance,
                         [](const ValueStart& start, float least) { return start.x < least; });
    float reach = -INFINITY;
    for (; it != starts_.end() && it->x <= x + kColumnAlignTolerance; ++it) {
      if (it->row != row) reach = std::max(reach, it->right);
    }
    return reach;
  }

  void CutAtHeaders(std::size_t index) {
    const CTextLine& piece = *cells_[index].text_line;
    const uint32_t row = cells_[index].row;
    const std::vector<const CTextWord*> words = WordsOf(piece);
    if (words.size() < 2) return;
    std::vector<std::size_t> cuts;  // first word of each part after the first
    std::size_t from = 0;
    // Only headers that start after the value does can take a part of it.
    const auto first_header =
        std::upper_bound(headers_.begin(), headers_.end(), words.front()->x,
                         [](float x, const FloatRect& header) { return x < header.x; });
    for (auto k = static_cast<std::size_t>(first_header - headers_.begin());
         k < headers_.size() && headers_[k].x < words.back()->Right(); ++k) {
      if (k == 0) continue;
      const FloatRect& before = headers_[k - 1];
      const FloatRect& header = headers_[k];
      const float start = words[from]->x;
      // From under the header before (or further left) past this one's left edge.
      if (start > before.x + before.width + kColumnAlignTolerance ||
          !(start < header.x - kColumnAlignTolerance) ||
          !(words.back()->Right() > header.x + kColumnAlignTolerance)) {
        continue;
      }
      for (std::size_t j = from + 1; j < words.size(); ++j) {
        if (!TightGapBefore(words, j) || !ColumnTakes(before, header, words[j]->x, row)) {
          continue;
        }
        cuts.push_back(j);
        from = j;
        break;
      }
    }
    if (cuts.empty()) return;
    cuts.push_back(words.size());
    std::size_t part_start = 0;
    for (std::size_t c = 0; c < cuts.size(); ++c) {
      options_.pieces.push_back(PartOf(piece, words, part_start, cuts[c]));
      const CTextLine& part = *options_.pieces.back();
      if (c == 0) {
        cells_[index].text_line = &part;
        cells_[index].rect = part.Rect();
        cells_[index].second_marker = 0;
      } else {
        CSortCell cell;
        cell.text_line = &part;
        cell.row = row;
        cell.second_marker = 0;
        cell.rect = part.Rect();
        cells_.push_back(cell);
      }
      part_start = cuts[c];
    }
  }

  std::vector<CSortCell>& cells_;
  CDataSheetOptions& options_;
  std::vector<FloatRect> headers_;  // by left edge
  std::vector<ValueStart> starts_;
};

}  // namespace

void SplitAtHeaderColumns(std::vector<CSortCell>& cells, const std::vector<uint32_t>& bands,
                          CDataSheetOptions& options) {
  const uint32_t row_count = static_cast<uint32_t>(bands.size()) - 1;
  if (row_count < 2) return;
  std::vector<std::vector<std::size_t>> by_row(row_count + 1);
  for (std::size_t i = 0; i < cells.size(); ++i) by_row[cells[i].row].push_back(i);
  HeaderColumns columns(cells, options);
  for (uint32_t first = 1; first <= row_count;) {
    uint32_t last = first;
    while (last < row_count && bands[last + 1] == bands[first]) ++last;
    columns.SplitBand(by_row, first, last);
    first = last + 1;
  }
}

}  // namespace rezirezu::sheet
