/*
 * Implements the file list as a QTreeWidget subclass with a private item delegate. The delegate
 * asks the list, through IsLinkCell, which status cells to draw as links, and it draws the grid
 * after each cell. Column widths come from FitColumns, which divides the viewport width by the
 * shares and texts given to SetColumnFit and runs again on every viewport Resize; fitting_ stops
 * nested runs. Tooltips, the hand cursor and the context menu all read the row data the window
 * wrote, including the lock flag in column 0's Qt::UserRole. Selection changes made here block
 * signals while they happen, then emit itemSelectionChanged and itemNotified once.
 */
#include "filelist/file_list.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "documents/doc_item.h"
#include "skin/skin_header.h"
#include "skin/skin_images.h"
#include "skin/skin_scroll_bar.h"

namespace rezirezu::app {

namespace {

constexpr int kTooltipLimit = 79;
constexpr int kTooltipHead = 66;
constexpr int kTooltipTail = 10;
constexpr int kFontPixels = 15;
constexpr int kRowIconSize = 24;
const QColor kTextColour{65, 65, 65};
const QColor kLinkColour{0, 0, 255};
const QColor kGridColour{228, 230, 234};

// Draws the grid lines and gives output names the link look.
class FileListDelegate final : public QStyledItemDelegate {
 public:
  // The delegate keeps the list so it can ask, cell by cell, whether a status cell is a link.
  explicit FileListDelegate(CListCtrlEx* list) : QStyledItemDelegate(list), list_(list) {}

  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // An output name that does not fit keeps its end: the extension tells
    // the formats apart.
    if (index.column() == kListStatusColumn) option->textElideMode = Qt::ElideMiddle;
    if (list_->IsLinkCell(index.row(), index.column())) {
      option->font.setUnderline(true);
      // On a selected row the name keeps the selection's text colour, so
      // that it stays readable; the underline still marks the link.
      if (!(option->state & QStyle::State_Selected)) {
        option->palette.setColor(QPalette::Text, kLinkColour);
        option->palette.setColor(QPalette::HighlightedText, kLinkColour);
      }
    }
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The base paint comes first, then the cell's bottom and right edges are drawn in the grid
    // colour. save/restore keeps the pen change from reaching later drawing.
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(kGridColour);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
  }

 private:
  CListCtrlEx* list_;
};

}  // namespace

QString ShortTooltip(const QString& text) {
  if (text.size() <= kTooltipLimit) return text;
  // Head, dots and tail together make exactly kTooltipLimit (66 + 3 + 10 = 79), so an 80-character
  // text gains nothing from them and is simply cut to 79.
  if (text.size() == kTooltipLimit + 1) return text.left(kTooltipLimit);
  return text.left(kTooltipHead) + QStringLiteral("...") + text.right(kTooltipTail);
}

bool IsOutputNameStatus(const QString& status) {
  if (status.isEmpty()) return false;
  // The status is compared with the translated texts, so the check holds in any interface
  // language. A non-empty status that matches none of them is treated as an output name.
  for (const char* text : {"Waiting...", "Skipped", "Converting...", "Stopping...", "Failed"}) {
    if (status == QCoreApplication::translate("CDocItem", text)) return false;
  }
  for (engine::OutputFormat format :
       {engine::FORMAT_DOCX, engine::FORMAT_PPTX, engine::FORMAT_XLSX, engine::FORMAT_CSV,
        engine::FORMAT_TXT, engine::FORMAT_EPUB, engine::FORMAT_JPEG, engine::FORMAT_DOC,
        engine::FORMAT_RTF}) {
    if (status == GetFormatLabel(format)) return false;
  }
  return true;
}

CListCtrlEx::CListCtrlEx(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("fileList"));
  setHeader(new SkinHeader(this));
  setColumnCount(5);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setIconSize(QSize(kRowIconSize, kRowIconSize));
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  setAllColumnsShowFocus(true);
  header()->setStretchLastSection(false);
  setItemDelegate(new FileListDelegate(this));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, kTextColour);
  // The selection stays visible when the focus is elsewhere.
  palette.setColor(QPalette::Inactive, QPalette::Highlight,
                   palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(palette);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(kFontPixels);
  setFont(font);
  setFrameShape(QFrame::Box);
  setLineWidth(1);

  const QPixmap skin = SkinPixmap("scroll_bar");
  vertical_bar_ = new ScrollBarEx(Qt::Vertical, this);
  vertical_bar_->setObjectName(QStringLiteral("fileListVerticalBar"));
  vertical_bar_->LoadSkin(skin);
  setVerticalScrollBar(vertical_bar_);
  auto* horizontal = new ScrollBarEx(Qt::Horizontal, this);
  horizontal->LoadSkin(skin);
  setHorizontalScrollBar(horizontal);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DropOnly);
  // Reports the topmost selected row, which need not be the clicked one. Only when nothing is
  // selected is the clicked item's row used. A row of -1 is not reported.
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
    const std::vector<int> selected = SelectedRows();
    const int row = !selected.empty() ? selected.front() : indexOfTopLevelItem(item);
    if (row >= 0) emit itemNotified(row, column);
  });
}

std::vector<int> CListCtrlEx::SelectedRows() const {
  std::vector<int> rows;
  // selectedRows() need not come in row order; sorting makes front() the topmost selected row,
  // which every caller relies on.
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

bool CListCtrlEx::IsLockedRow(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  // Only a row whose column 0 holds the UserRole flag set to true counts as locked; a missing row
  // is never locked.
  return item != nullptr && item->data(0, Qt::UserRole).toBool();
}

bool CListCtrlEx::IsLinkCell(int row, int column) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item != nullptr && column == kListStatusColumn &&
         IsOutputNameStatus(item->text(kListStatusColumn));
}

QString CListCtrlEx::CellTooltip(int row, int column) const {
  // Cases are checked in this order: the lock text for column 0 of a locked row; the status source
  // for the status column; the full name only when the name column is cut short. Everything else,
  // and a status cell with no source set, gets no tooltip.
  if (topLevelItem(row) == nullptr) return {};
  if (column == 0 && IsLockedRow(row)) {
    return ShortTooltip(tr("Please click lock icon to input user password or ownerpassword"));
  }
  if (column == kListStatusColumn && status_tooltip_) return status_tooltip_(row);
  if (column == kListNameColumn && IsElided(row, column)) return topLevelItem(row)->text(column);
  return {};
}

bool CListCtrlEx::IsElided(int row, int column) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  if (item == nullptr) return false;
  // Needed width is the style's size for the text, plus the icon width and its margin on both
  // sides when the cell has an icon. It is compared with the column's present width.
  int needed = TextWidth(item->text(column));
  if (!item->icon(column).isNull()) {
    needed += iconSize().width() + 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  }
  return needed > columnWidth(column);
}

QString CListCtrlEx::ShownText(int row, int column) const {
  const QModelIndex index = model()->index(row, column);
  if (!index.isValid()) return {};
  // As the common style draws an item's text: the text rectangle less a
  // margin on each side, the text cut short with the item's elide mode.
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualRect(index);
  // With any other delegate installed, the cell's whole text is returned uncut.
  const auto* delegate = dynamic_cast<const FileListDelegate*>(itemDelegate());
  if (delegate == nullptr) return index.data().toString();
  delegate->initStyleOption(&option, index);
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  const int room =
      style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this).width() - 2 * margin;
  const QFontMetrics metrics(option.font);
  // Text that fits is returned whole rather than run through elidedText.
  if (metrics.horizontalAdvance(option.text) <= room) return option.text;
  return metrics.elidedText(option.text, option.textElideMode, room);
}

int CListCtrlEx::TextWidth(const QString& text) const {
  // As the style sizes an item of the list with this text.
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  // HasDisplay makes the style count the text in the size it returns.
  option.features |= QStyleOptionViewItem::HasDisplay;
  option.text = text;
  return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width();
}

void CListCtrlEx::SetColumnFit(std::vector<double> shares, std::vector<QStringList> texts) {
  column_shares_ = std::move(shares);
  column_texts_ = std::move(texts);
  FitColumns();
}

int CListCtrlEx::NeededWidth(int column) const {
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  int needed = 0;
  if (const QTreeWidgetItem* header = headerItem()) {
    // The skinned header draws its title 2 pixels in from each side of its
    // 1-pixel borders.
    needed = QFontMetrics(this->header()->font()).horizontalAdvance(header->text(column)) + 8;
  }
  // A column beyond the given texts is sized by its header alone, and the column 0 icon is added
  // below.
  if (column < static_cast<int>(column_texts_.size())) {
    for (const QString& text : column_texts_[column]) needed = std::max(needed, TextWidth(text));
  }
  // The first column carries the row's icon before its number.
  if (column == 0) needed += iconSize().width() + 2 * margin;
  return needed;
}

// Example: width 600 with shares {1,4,1,1,2} first gives 66, 266, 66, 66, 133. If column 0 needs
// 80, it is fixed at 80, and the next pass shares 520 over 8 parts: 260, 65, 65, 130, totalling
// 600. Every pass that changes something fixes at least one more column, so the loop ends within
// count + 1 passes.
void CListCtrlEx::FitColumns() {
  const int count = static_cast<int>(column_shares_.size());
  // fitting_ turns away a call made while widths are being set, for example a viewport Resize
  // reaching here through viewportEvent. With no shares set, the columns are left as they are.
  if (count == 0 || fitting_) return;
  fitting_ = true;
  const int room = viewport()->width();
  std::vector<int> widths(count, 0);
  std::vector<bool> at_need(count, false);
  // Columns whose share is below their need take their need; the others
  // share what is left, until no share falls below its need.
  for (bool changed = true; changed;) {
    changed = false;
    int left = room;
    double parts = 0;
    for (int column = 0; column < count; ++column) {
      if (at_need[column]) {
        left -= NeededWidth(column);
      } else {
        parts += column_shares_[column];
      }
    }
    for (int column = 0; column < count; ++column) {
      if (at_need[column]) {
        widths[column] = NeededWidth(column);
        continue;
      }
      // A column found short in this pass still gets its share for now; the next pass recomputes
      // every column with its need taken out. parts is 0 only when no unfixed column has a share,
      // which gives width 0.
      widths[column] = parts > 0 ? static_cast<int>(left * column_shares_[column] / parts) : 0;
      if (widths[column] < NeededWidth(column)) {
        at_need[column] = true;
        changed = true;
      }
    }
  }
  // Rounding leaves a few pixels; the file name takes them.
  int used = 0;
  for (int width : widths) used += width;
  // When the needs alone exceed the room, nothing is taken back: the widths sum to more than the
  // viewport and the list scrolls sideways. count > kListNameColumn keeps a short shares vector
  // from indexing past its end.
  if (used < room && count > kListNameColumn) widths[kListNameColumn] += room - used;
  for (int column = 0; column < count; ++column) setColumnWidth(column, widths[column]);
  fitting_ = false;
}

bool CListCtrlEx::HandAt(QPoint viewport_point) const {
  const QModelIndex index = indexAt(viewport_point);
  if (!index.isValid()) return false;
  if (IsLinkCell(index.row(), index.column())) return true;
  if (index.column() == 0 && IsLockedRow(index.row())) {
    // Only over the icon, which sits at the cell's left.
    const QRect cell = visualRect(index);
    // Only points within the icon width plus 6 pixels of the cell's left edge count; further
    // right, over the row number, the arrow cursor stays.
    return viewport_point.x() < cell.left() + iconSize().width() + 6;
  }
  return false;
}

bool CListCtrlEx::PointerInside() const {
  // A hook set through SetPointerInsideTest replaces the cursor check entirely.
  if (pointer_inside_) return pointer_inside_();
  return rect().contains(mapFromGlobal(QCursor::pos()));
}

QMenu* CListCtrlEx::BuildContextMenu() {
  const std::vector<int> selected = SelectedRows();
  // first is -1 when nothing is selected. While rows exist, the menu is still built in that case,
  // so Clear stays reachable.
  const int first = selected.empty() ? -1 : selected.front();
  if (first < 0 && topLevelItemCount() == 0) return nullptr;
  // Before the menu opens, the window hears column 2 for several selected rows and -1 for one;
  // with no selection it hears nothing.
  if (selected.size() >= 2) {
    emit itemNotified(first, 2);
  } else if (selected.size() == 1) {
    emit itemNotified(first, -1);
  }
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("fileListMenu"));
  QAction* remove = menu->addAction(tr("Remove This Item"));
  remove->setObjectName(QStringLiteral("removeItem"));
  QAction* clear = menu->addAction(tr("Clear All Items"));
  clear->setObjectName(QStringLiteral("clearItems"));
  QAction* password = menu->addAction(tr("Input Password"));
  password->setObjectName(QStringLiteral("inputPassword"));
  // Password entry needs exactly one selected row, that row locked, and a valid current index.
  password->setEnabled(currentIndex().isValid() && selected.size() == 1 && IsLockedRow(first));
  connect(remove, &QAction::triggered, this, &CListCtrlEx::removeRequested);
  connect(clear, &QAction::triggered, this, &CListCtrlEx::clearRequested);
  // The selection is read again when the action fires, not when the menu was built.
  connect(password, &QAction::triggered, this, [this] {
    if (topLevelItemCount() == 0) return;
    const std::vector<int> rows = SelectedRows();
    const int row = rows.empty() ? -1 : rows.front();
    emit itemNotified(row, 0);
    emit passwordRequested(row);
  });
  return menu;
}

void CListCtrlEx::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = BuildContextMenu();
  if (menu == nullptr) return;
  // popup() returns at once and nothing else keeps the menu, so it deletes itself when closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void CListCtrlEx::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool control = event->modifiers() & Qt::ControlModifier;
  // Up/Down without Ctrl either ask the window to scroll the preview or move the selection,
  // depending on where the pointer is. The event is accepted either way, so the base class never
  // moves the current item on its own.
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && !control) {
    if (!PointerInside()) {
      emit arrowScrollRequested(key == Qt::Key_Down);
    } else {
      MoveSelection(key == Qt::Key_Down);
    }
    event->accept();
    return;
  }
  if (key == Qt::Key_A && control) {
    if (topLevelItemCount() > 0) {
      selectAll();
      // Select-all is reported as a keyboard move from row 0.
      emit itemNotified(0, kListKeyboardColumn);
    }
    event->accept();
    return;
  }
  // Every other key does nothing here.
  event->accept();
}

void CListCtrlEx::MoveSelection(bool down) {
  const std::vector<int> selected = SelectedRows();
  // With rows present but nothing selected, the anchor is -1: Down selects row 0 and Up does
  // nothing. On the first or last row, the key pointing outward does nothing.
  if (selected.empty() && topLevelItemCount() == 0) return;
  const int anchor = selected.empty() ? -1 : selected.front();
  int target = -1;
  if (down && anchor + 1 < topLevelItemCount()) target = anchor + 1;
  if (!down && anchor >= 1) target = anchor - 1;
  if (target < 0) return;
  QTreeWidgetItem* item = topLevelItem(target);
  {
    // Blocking signals keeps the clear and the select from emitting itemSelectionChanged with an
    // empty selection in between; one signal is emitted by hand afterwards. NoUpdate moves the
    // current item without touching the selection.
    const QSignalBlocker blocker(this);
    clearSelection();
    setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    item->setSelected(true);
  }
  scrollToItem(item);
  emit itemSelectionChanged();
  emit itemNotified(target, kListKeyboardColumn);
}

void CListCtrlEx::KeepARowSelected(int mark) {
  if (selectionModel()->hasSelection()) return;
  if (QTreeWidgetItem* item = topLevelItem(mark)) {
    const QSignalBlocker blocker(this);
    setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    item->setSelected(true);
    emit itemSelectionChanged();
  }
}

void CListCtrlEx::mousePressEvent(QMouseEvent* event) {
  // The current row is read before the base class handles the event, since a press on empty space
  // or a Ctrl-click on the only selected row can leave nothing selected. KeepARowSelected then
  // restores that row; with no current row (-1) nothing is restored.
  const int mark = currentIndex().row();
  QTreeWidget::mousePressEvent(event);
  KeepARowSelected(mark);
}

void CListCtrlEx::mouseReleaseEvent(QMouseEvent* event) {
  const int mark = currentIndex().row();
  QTreeWidget::mouseReleaseEvent(event);
  KeepARowSelected(mark);
}

void CListCtrlEx::mouseDoubleClickEvent(QMouseEvent* event) {
  const int mark = currentIndex().row();
  QTreeWidget::mouseDoubleClickEvent(event);
  KeepARowSelected(mark);
}

void CListCtrlEx::mouseMoveEvent(QMouseEvent* event) {
  // The cursor is updated on every move, including one made with a button held.
  viewport()->setCursor(HandAt(event->position().toPoint()) ? Qt::PointingHandCursor
                                                            : Qt::ArrowCursor);
  // A move with a button held would start a rubber band or a drag; the list
  // has neither.
  if (event->buttons() == Qt::NoButton) QTreeWidget::mouseMoveEvent(event);
}

bool CListCtrlEx::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Resize) {
    const bool handled = QTreeWidget::viewportEvent(event);
    FitColumns();
    return handled;
  }
  // The tooltip event is always consumed. An empty text hides any tooltip on show; a shown tooltip
  // is tied to the cell's rectangle, so it goes once the pointer leaves that cell.
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.isValid() ? CellTooltip(index.row(), index.column()) : QString();
    if (text.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
    }
    return true;
  }
  return QTreeWidget::viewportEvent(event);
}

void CListCtrlEx::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags carrying URLs are accepted, here and on move, so any other drag shows no drop.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CListCtrlEx::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CListCtrlEx::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasUrls()) return;
  event->acceptProposedAction();
  // The URLs are handed on unfiltered.
  emit filesDropped(event->mimeData()->urls());
}

}  // namespace rezirezu::app
