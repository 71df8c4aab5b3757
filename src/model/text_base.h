#pragma once
// The base of every element of the page tree, and the pointer type of the
// element lists.
#include <cstdint>
#include <list>
#include <memory>

#include "base/float_rect.h"

namespace nsPDFData {

// What an element stands for. The class of an element says what it is made
// of; the kind says its role in the tree (page > blocks > columns > lines and
// tables, or paragraphs after paragraph assembly > words).
enum TextItemKind : int32_t {
  TEXT_ITEM_WORD = 0,
  TEXT_ITEM_LINE = 1,
  TEXT_ITEM_PARAGRAPH = 2,  // lines of one column, or one table; none = blank band
  TEXT_ITEM_TABLE = 3,
  TEXT_ITEM_COLUMN = 4,
  TEXT_ITEM_BLOCK = 5,
  TEXT_ITEM_PAGE = 6,
};

class CTextBase {
 public:
  virtual ~CTextBase() = default;
  CTextBase& operator=(const CTextBase&) = delete;

  FloatRect Rect() const { return {x, y, width, height}; }
  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
  void SetRect(const FloatRect& r) {
    x = r.x;
    y = r.y;
    width = r.width;
    height = r.height;
  }

  TextItemKind kind;
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

 protected:
  explicit CTextBase(TextItemKind k) : kind(k) {}
  CTextBase(const CTextBase&) = default;
};

// Deleter of an element-list entry. An entry either owns its element (the
// normal case, and what std::make_unique gives) or borrows it: snapshot
// copies of lines (CTextLineCopy) list the page's own words without owning
// them, so erasing such an entry, or deleting the snapshot, never deletes a
// word the page still holds.
struct ElementDeleter {
  bool owned = true;

  ElementDeleter() = default;
  explicit ElementDeleter(bool owns) : owned(owns) {}
  // Lets std::unique_ptr<CTextWord> and friends move into an element list.
  template <class U>
  ElementDeleter(const std::default_delete<U>&) {}  // NOLINT: implicit on purpose

  void operator()(CTextBase* element) const {
    if (owned) delete element;
  }
};

// An entry of an element list: owning unless made with BorrowElement.
using ElementPtr = std::unique_ptr<CTextBase, ElementDeleter>;

// Element lists are linked lists: layout and assembly walks insert, splice
// and erase while they iterate, which a list allows without invalidating the
// other positions. std::list::sort is stable, as the walks require.
using ElementList = std::list<ElementPtr>;

// An entry that points to an element owned elsewhere.
inline ElementPtr BorrowElement(CTextBase* element) {
  return ElementPtr(element, ElementDeleter(false));
}

}  // namespace nsPDFData
