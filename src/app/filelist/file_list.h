#pragma once
// CListCtrlEx: the main window's list of imported files, one row per
// document, five columns (No., File name, Size, Pages, Status).
//
// Besides a plain list it
//   - reports to the window what a click, a keyboard move or select-all did
//     (itemNotified(row, column)); column 3 means "moved by the keyboard";
//   - offers a menu: remove the selected rows, clear the list, enter the
//     password of the locked row;
//   - moves the selection itself with Up and Down while the pointer is over
//     it, and asks the window to scroll the pages when the pointer is
//     elsewhere; Ctrl+A selects every row; other keys do nothing;
//   - draws a finished row's output name as a link (blue, underlined) and
//     shows the hand over it and over a lock icon;
//   - gives tooltips for the lock icon, the status cell (as the window
//     words it) and a file name cut short to fit its column;
//   - hands dropped files to the window.
//
// The window writes the rows; column 0 carries Qt::UserRole = true on a row
// whose document is locked (its icon is the lock).
#include <QList>
#include <QTreeWidget>
#include <QUrl>
#include <functional>
#include <vector>

class QMenu;

namespace rezirezu::app {

class ScrollBarEx;

inline constexpr int kListNameColumn = 1;
inline constexpr int kListStatusColumn = 4;
inline constexpr int kListKeyboardColumn = 3;  // what itemNotified says for a keyboard move

// A tooltip of at most 79 characters: a text longer than 80 is shown as its
// first 66, "..." and its last 10; one of exactly 80 loses its last.
QString ShortTooltip(const QString& text);
// Whether a status cell holds an output name: not empty and none of the
// format labels or the waiting, skipped, converting, stopping and failed
// texts.
bool IsOutputNameStatus(const QString& status);

class CListCtrlEx final : public QTreeWidget {
  Q_OBJECT

 public:
  explicit CListCtrlEx(QWidget* parent = nullptr);

  // The tooltip of a row's status cell (empty for none): the window says
  // what was written, or why it failed.
  void SetStatusTooltipSource(std::function<QString(int row)> source) {
    status_tooltip_ = std::move(source);
  }
  // How the columns share the list's width: each gets at least the room its
  // header and the given texts need; the rest is shared in these parts.
  // Refitted whenever the visible width changes (a vertical scroll bar
  // appearing takes its room from the shares, never adds a horizontal
  // one). Only when the needs alone exceed the width does the list scroll
  // sideways.
  void SetColumnFit(std::vector<double> shares, std::vector<QStringList> texts);
  void FitColumns();
  // The room a column's header and fitted texts need, in pixels.
  int NeededWidth(int column) const;
  // Whether the pointer is over the list; by default asks the cursor.
  // Tests put their own answer here.
  void SetPointerInsideTest(std::function<bool()> test) { pointer_inside_ = std::move(test); }

  // The context menu for the current selection; null when the list is
  // empty and nothing is selected. The caller owns it.
  QMenu* BuildContextMenu();
  // What the tooltip of a cell says; empty for none.
  QString CellTooltip(int row, int column) const;
  // Whether the cell under `viewport_point` shows the hand.
  bool HandAt(QPoint viewport_point) const;
  bool IsLinkCell(int row, int column) const;
  bool IsLockedRow(int row) const;
  // Whether the cell's text is wider than its column and shown cut short.
  bool IsElided(int row, int column) const;
  // The cell's text as the style draws it in the cell's present width, cut
  // short where it does not fit.
  QString ShownText(int row, int column) const;
  ScrollBarEx* VerticalBar() const { return vertical_bar_; }

 signals:
  void itemNotified(int row, int column);
  void removeRequested();
  void clearRequested();
  void passwordRequested(int row);
  void arrowScrollRequested(bool down);
  void filesDropped(const QList<QUrl>& urls);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  std::vector<int> SelectedRows() const;
  // The width the style gives a cell showing `text` whole.
  int TextWidth(const QString& text) const;
  bool PointerInside() const;
  void MoveSelection(bool down);
  // After a click: when no row is selected any more, `mark` (the row that
  // was current) is selected again.
  void KeepARowSelected(int mark);

  std::function<QString(int)> status_tooltip_;
  std::vector<double> column_shares_;
  std::vector<QStringList> column_texts_;
  bool fitting_ = false;
  std::function<bool()> pointer_inside_;
  ScrollBarEx* vertical_bar_ = nullptr;
};

}  // namespace rezirezu::app
