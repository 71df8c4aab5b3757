// The file list on its own, with rows written the way the window writes
// them: its menu, keyboard rules, tooltips, link look and drops.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "filelist/file_list.h"
#include "qt_printers.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;

struct Row {
  const char* name;
  const char* status;
  bool locked = false;
};

class FileListTest : public ::testing::Test {
 protected:
  void Fill(std::initializer_list<Row> rows) {
    int number = 1;
    for (const Row& row : rows) {
      auto* item = new QTreeWidgetItem(&list_);
      item->setText(0, QString::number(number++));
      item->setText(1, QString::fromLatin1(row.name));
      item->setText(4, QString::fromLatin1(row.status));
      item->setData(0, Qt::UserRole, row.locked);
    }
    list_.resize(456, 194);
    for (int column = 0; column < 5; ++column) list_.setColumnWidth(column, 88);
    list_.show();
  }
  void Select(std::initializer_list<int> rows) {
    list_.clearSelection();
    for (int row : rows) list_.topLevelItem(row)->setSelected(true);
    if (rows.size() > 0) {
      list_.setCurrentItem(list_.topLevelItem(*rows.begin()), 0, QItemSelectionModel::NoUpdate);
    }
  }
  std::vector<int> Selected() {
    std::vector<int> rows;
    for (const QModelIndex& index : list_.selectionModel()->selectedRows()) {
      rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&list_, &press);
  }
  QPoint CellCentre(int row, int column) {
    return list_.visualRect(list_.model()->index(row, column)).center();
  }

  CListCtrlEx list_;
  QSignalSpy notified_{&list_, &CListCtrlEx::itemNotified};
  bool pointer_inside_ = true;
};

// An empty list builds no menu, and a non-null menu belongs to the caller, which is why the test
// keeps it in a unique_ptr and resets it before each rebuild.
TEST_F(FileListTest, MenuOnlyWithRowsAndPasswordOnlyForOneLockedRow) {
  // Because nothing is returned here, nothing is notified either, so the spy starts the
  // filled-list checks at zero.
  EXPECT_EQ(list_.BuildContextMenu(), nullptr);  // empty list: no menu

  Fill({{"a.pdf", "docx"}, {"b.pdf", "docx", true}, {"c.pdf", "docx"}});
  auto password = [](QMenu* menu) {
    return menu->findChild<QAction*>(QStringLiteral("inputPassword"));
  };
  std::unique_ptr<QMenu> menu(list_.BuildContextMenu());
  ASSERT_NE(menu, nullptr);
  // The three actions are the ones found by name below: inputPassword, removeItem and clearItems.
  EXPECT_EQ(menu->actions().size(), 3);
  // With rows but no selection the menu is still built and nothing is notified, as the next line
  // checks.
  EXPECT_FALSE(password(menu.get())->isEnabled());  // nothing selected
  EXPECT_EQ(notified_.count(), 0);

  Select({0, 1});
  menu.reset(list_.BuildContextMenu());
  EXPECT_FALSE(password(menu.get())->isEnabled());
  // With rows 0 and 1 selected, building the menu reports once, with the first selected row and 2
  // as the second value.
  ASSERT_EQ(notified_.count(), 1);
  EXPECT_EQ(notified_.takeFirst(), (QList<QVariant>{0, 2}));

  Select({0});
  menu.reset(list_.BuildContextMenu());
  EXPECT_FALSE(password(menu.get())->isEnabled());  // not locked
  // One unlocked row reports (0, -1), and the password item stays off because only a single locked
  // row enables it.
  EXPECT_EQ(notified_.takeFirst(), (QList<QVariant>{0, -1}));

  Select({1});
  menu.reset(list_.BuildContextMenu());
  // The spy is cleared after building, so the entry checked below comes only from triggering the
  // password action.
  notified_.clear();
  QAction* action = password(menu.get());
  ASSERT_TRUE(action->isEnabled());
  QSignalSpy asked(&list_, &CListCtrlEx::passwordRequested);
  action->trigger();
  EXPECT_EQ(asked.count(), 1);
  // passwordRequested carries the row index, here 1 for the locked row.
  EXPECT_EQ(asked.takeFirst().at(0).toInt(), 1);
  EXPECT_EQ(notified_.takeFirst(), (QList<QVariant>{1, 0}));

  QSignalSpy removed(&list_, &CListCtrlEx::removeRequested);
  QSignalSpy cleared(&list_, &CListCtrlEx::clearRequested);
  // Only the signals are checked here; the window test checks what the window does when they
  // arrive.
  menu->findChild<QAction*>(QStringLiteral("removeItem"))->trigger();
  menu->findChild<QAction*>(QStringLiteral("clearItems"))->trigger();
  EXPECT_EQ(removed.count(), 1);
  EXPECT_EQ(cleared.count(), 1);
}

// Arrow handling depends on the injected pointer test, so each case checks both the selection it
// leaves and the single (row, 3) report it sends.
TEST_F(FileListTest, ArrowKeysMoveTheSelectionOneRowWithinTheList) {
  Fill({{"a.pdf", "docx"}, {"b.pdf", "docx"}, {"c.pdf", "docx"}});
  // The injected callback stands in for the real pointer check, so the result does not depend on
  // where the desktop cursor happens to be.
  list_.SetPointerInsideTest([this] { return pointer_inside_; });
  struct Case {
    std::initializer_list<int> selected;
    int key;
    std::vector<int> after;
    int sent;  // the row sent with column 3; -1 for nothing
  };
  // Each case gives the starting selection, the key, the selection expected afterwards and the row
  // reported; for example {1, 2} with Up moves from row 1 to row 0, collapsing the two-row
  // selection to one.
  const Case cases[] = {
      {{}, Qt::Key_Down, {0}, 0},        // no selection: down selects the first row
      {{}, Qt::Key_Up, {}, -1},
      {{0}, Qt::Key_Down, {1}, 1},
      {{1, 2}, Qt::Key_Up, {0}, 0},      // from the first selected row
      {{2}, Qt::Key_Down, {2}, -1},      // the last row stays
      {{0}, Qt::Key_Up, {0}, -1},        // the first row stays
      {{1}, Qt::Key_End, {1}, -1},       // other keys do nothing
      {{1}, Qt::Key_PageDown, {1}, -1},
  };
  // Select runs before the spy is cleared, so reports caused by setting up the selection are not
  // counted.
  for (const Case& c : cases) {
    Select(c.selected);
    notified_.clear();
    Key(c.key);
    EXPECT_EQ(Selected(), c.after) << c.key;
    if (c.sent < 0) {
      EXPECT_EQ(notified_.count(), 0) << c.key;
    } else {
      ASSERT_EQ(notified_.count(), 1);
      EXPECT_EQ(notified_.takeFirst(), (QList<QVariant>{c.sent, 3}));
    }
  }

  // With the pointer elsewhere the arrows scroll the pages instead.
  pointer_inside_ = false;
  Select({1});
  notified_.clear();
  // The argument is true for Down and false for Up, and the selection and the spy stay untouched.
  QSignalSpy scrolled(&list_, &CListCtrlEx::arrowScrollRequested);
  Key(Qt::Key_Down);
  Key(Qt::Key_Up);
  EXPECT_EQ(Selected(), std::vector<int>{1});
  ASSERT_EQ(scrolled.count(), 2);
  EXPECT_TRUE(scrolled.at(0).at(0).toBool());
  EXPECT_FALSE(scrolled.at(1).at(0).toBool());
  EXPECT_EQ(notified_.count(), 0);
}

// Ctrl+A is tried first on the empty list, where it must not report, and then on three rows.
TEST_F(FileListTest, ControlASelectsEveryRow) {
  list_.SetPointerInsideTest([] { return true; });
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(notified_.count(), 0);  // an empty list sends nothing
  Fill({{"a.pdf", "docx"}, {"b.pdf", "docx"}, {"c.pdf", "docx"}});
  Select({1});
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(notified_.count(), 1);
  // Selecting every row reports (0, 3), the same column value that an arrow move sends.
  EXPECT_EQ(notified_.takeFirst(), (QList<QVariant>{0, 3}));
}

TEST_F(FileListTest, TooltipsAreShortenedTo79Characters) {
  const QString a79(79, QLatin1Char('a'));
  EXPECT_EQ(ShortTooltip(a79), a79);
  // 80 characters lose only the last one, with no ellipsis.
  EXPECT_EQ(ShortTooltip(a79 + QLatin1Char('b')), a79);  // exactly 80: the last one goes
  QString hundred;
  for (int i = 0; i < 100; ++i) hundred += QChar(u'a' + i % 26);
  const QString shown = ShortTooltip(hundred);
  // 100 characters become the first 66, "..." and the last 10: 66 + 3 + 10 = 79.
  EXPECT_EQ(shown, hundred.left(66) + QStringLiteral("...") + hundred.right(10));
  EXPECT_EQ(shown.size(), 79);
  EXPECT_EQ(ShortTooltip(QString()), QString());

  Fill({{"a.pdf", "a-rather...-name.docx"}, {"b.pdf", "docx", true}});
  const QString long_name = QString(96, QLatin1Char('x')) + QStringLiteral(".doc");
  // The source callback gives the status tip for each row; row 0 gets a 100-character name, and
  // every other row gets an empty string.
  list_.SetStatusTooltipSource([&](int row) { return row == 0 ? long_name : QString(); });
  // The status tip is the source's text, not the cell text, and it is not shortened even though it
  // is over 79 characters.
  EXPECT_EQ(list_.CellTooltip(0, 4), long_name);  // as the window words it
  // A name that fits its 88-pixel column gets no tip, and an unlocked number cell gets none
  // either.
  EXPECT_EQ(list_.CellTooltip(0, 1), QString());  // the file name fits: no tip
  EXPECT_EQ(list_.CellTooltip(0, 0), QString());  // not locked
  EXPECT_EQ(list_.CellTooltip(1, 0),
            QStringLiteral("Please click lock icon to input user password or ownerpassword"));
  // The locked row's status tip is empty because its source text is empty.
  EXPECT_EQ(list_.CellTooltip(1, 4), QString());  // no output yet
}

TEST_F(FileListTest, FinishedRowsLookAndPointLikeLinks) {
  // Only the fixed labels and the empty string are statuses; any other text, such as
  // "report.docx", counts as an output name and looks like a link.
  const std::pair<const char*, bool> statuses[] = {
      {"docx", false},   {"image", false},          {"Waiting...", false}, {"Skipped", false},
      {"Failed", false}, {"Converting...", false}, {"", false},           {"report.docx", true},
      {"Docx", true},  // case-sensitive: only the exact labels are statuses
  };
  for (const auto& [status, link] : statuses) {
    EXPECT_EQ(IsOutputNameStatus(QString::fromLatin1(status)), link) << status;
  }

  Fill({{"a.pdf", "report.docx"}, {"b.pdf", "Converting..."}, {"c.pdf", "docx", true}});
  EXPECT_TRUE(list_.HandAt(CellCentre(0, 4)));
  EXPECT_FALSE(list_.HandAt(CellCentre(0, 1)));
  EXPECT_FALSE(list_.HandAt(CellCentre(1, 4)));
  const QRect lock_cell = list_.visualRect(list_.model()->index(2, 0));
  // The hand shows only near the left of a locked row's number cell, where the lock is drawn: 8
  // pixels in counts, 2 pixels from the right edge does not.
  EXPECT_TRUE(list_.HandAt(QPoint(lock_cell.left() + 8, lock_cell.center().y())));
  EXPECT_FALSE(list_.HandAt(QPoint(lock_cell.right() - 2, lock_cell.center().y())));

  // The output name is drawn in blue; the other statuses are not.
  auto blue_pixels = [&](int row) {
    // The viewport is grabbed and a pixel is counted as link blue when blue is above 200 and red
    // and green are below 90.
    const QImage image = list_.viewport()->grab().toImage();
    const QRect cell = list_.visualRect(list_.model()->index(row, 4));
    int count = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
      for (int x = cell.left(); x <= cell.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        count += c.blue() > 200 && c.red() < 90 && c.green() < 90;
      }
    }
    return count;
  };
  // At least 11 such pixels are required for the link, which leaves room for antialiasing, and
  // none at all for the plain status.
  EXPECT_GT(blue_pixels(0), 10);
  EXPECT_EQ(blue_pixels(1), 0);

  // The pointer over the output name turns into the hand.
  QTest::mouseMove(list_.viewport(), CellCentre(0, 4));
  // The cursor is set on the viewport as the mouse moves and goes back to the arrow away from the
  // link.
  EXPECT_EQ(list_.viewport()->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseMove(list_.viewport(), CellCentre(1, 4));
  EXPECT_EQ(list_.viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FileListTest, AClickBelowTheRowsKeepsTheSelectionAndClicksAreReported) {
  Fill({{"a.pdf", "docx"}, {"b.pdf", "docx"}});
  // A click on row 1's middle column selects that row alone and reports (1, 2).
  QTest::mouseClick(list_.viewport(), Qt::LeftButton, {}, CellCentre(1, 2));
  EXPECT_EQ(Selected(), std::vector<int>{1});
  ASSERT_EQ(notified_.count(), 1);
  EXPECT_EQ(notified_.takeFirst(), (QList<QVariant>{1, 2}));
  // 5 pixels above the viewport's bottom lies below both rows, and that click must not clear the
  // selection.
  QTest::mouseClick(list_.viewport(), Qt::LeftButton, {}, QPoint(40, list_.viewport()->height() - 5));
  EXPECT_EQ(Selected(), std::vector<int>{1});
}

TEST_F(FileListTest, DroppedFilesAreHandedOn) {
  // Fill with no rows still sizes and shows the list, so the viewport can take the drag events.
  Fill({});
  QSignalSpy dropped(&list_, &CListCtrlEx::filesDropped);
  QMimeData data;
  const QList<QUrl> urls{QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf")),
                         QUrl::fromLocalFile(QStringLiteral("/tmp/b.PDF"))};
  data.setUrls(urls);
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(list_.viewport(), &enter);
  // In Qt a drag only goes on to a drop when the enter event is accepted.
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(list_.viewport(), &drop);
  ASSERT_EQ(dropped.count(), 1);
  EXPECT_EQ(dropped.at(0).at(0).value<QList<QUrl>>(), urls);
}

}  // namespace
}  // namespace rezirezu::test
