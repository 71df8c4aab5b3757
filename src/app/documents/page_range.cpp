/*
 * Reads the page selection the user typed in three steps. CleanPageRangeText removes blanks and
 * plain-izes full-width commas. ValidatePageRange walks the text one character at a time.
 * ParsePageRange runs the validator and then expands the text into page numbers. Both
 * ValidatePageRange and ParsePageRange check IsAllPages first, so an empty or "All Pages" text
 * never reaches the number checks.
 */
#include "documents/page_range.h"

#include <QCoreApplication>

namespace rezirezu::app {

QString AllPagesText() { return QCoreApplication::translate("CDocItem", "All Pages"); }

bool IsAllPages(const QString& range) { return range.isEmpty() || range == AllPagesText(); }

QString CleanPageRangeText(const QString& typed) {
  QString clean;
  clean.reserve(typed.size());
  for (const QChar c : typed) {
    if (c == QLatin1Char(' ')) continue;
    clean += c == QChar(0xFF0C) ? QLatin1Char(',') : c;
  }
  return clean;
}

// Example with 10 pages: "1,3-5" ends 1 at the comma, 3 at the dash and 5 at the end, each above
// the one before, so it is accepted. "3-3" and "5,2" fail because each number must be strictly
// greater than its predecessor. "1-2-3" fails at its second dash, since only a comma resets the
// dash count.
bool ValidatePageRange(const QString& range, int32_t page_count) {
  if (IsAllPages(range)) return true;
  int64_t previous = 0;
  int64_t number = 0;
  int dashes = 0;
  // An ended number must come after the previous one and lie on a page;
  // an empty one counts as 0 and so fails.
  auto end_number = [&] {
    if (number <= previous || number > page_count) return false;
    previous = number;
    number = 0;
    return true;
  };
  for (const QChar c : range) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      number = number * 10 + (c.unicode() - '0');
      if (number > page_count) return false;
    } else if (c == QLatin1Char(',')) {
      dashes = 0;
      if (!end_number()) return false;
    } else if (c == QLatin1Char('-')) {
      if (++dashes > 1 || !end_number()) return false;
    } else {
      return false;
    }
  }
  return end_number();
}

std::vector<int32_t> ParsePageRange(const QString& range, int32_t page_count) {
  std::vector<int32_t> pages;
  if (IsAllPages(range)) {
    for (int32_t page = 1; page <= page_count; ++page) pages.push_back(page);
    return pages;
  }
  if (!ValidatePageRange(range, page_count)) return pages;
  // Validation has already passed, so each item is "a" or "a-b" with a < b; "1,3-5" gives 1, 3, 4,
  // 5.
  for (const QString& item : range.split(QLatin1Char(','))) {
    const qsizetype dash = item.indexOf(QLatin1Char('-'));
    const int32_t first = item.left(dash < 0 ? item.size() : dash).toInt();
    const int32_t last = dash < 0 ? first : item.mid(dash + 1).toInt();
    for (int32_t page = first; page <= last; ++page) pages.push_back(page);
  }
  return pages;
}

}  // namespace rezirezu::app
