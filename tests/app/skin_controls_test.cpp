// The skinned controls with the program's own skin pictures: each state
// shows its picture (a few pixels checked), and the controls behave as the
// window relies on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "qt_printers.h"
#include "skin/skin_buttons.h"
#include "skin/skin_controls.h"
#include "skin/skin_header.h"
#include "skin/skin_images.h"
#include "skin/skin_scroll_bar.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;

// Grabs the whole widget on every call, so each pixel shows the widget's state at that moment,
// such as hover, pressed or disabled.
QColor PixelOf(QWidget& widget, int x, int y) { return widget.grab().toImage().pixelColor(x, y); }

// Pixels of exactly this colour in the widget's picture.
int CountColour(QWidget& widget, QColor colour, QRect area = {}) {
  // The widget is grabbed once and the whole scan reads that one picture. QRect::bottom() and
  // right() are inclusive, so the loops cover the area's last row and column.
  const QImage image = widget.grab().toImage();
  // A default QRect is null, so leaving out the area counts the whole picture. For a 66 x 23
  // button that is 1518 pixels.
  if (area.isNull()) area = image.rect();
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      // rgb() forces alpha to opaque, so only red, green and blue must match.
      count += image.pixelColor(x, y).rgb() == colour.rgb();
    }
  }
  return count;
}

void Enter(QWidget& widget) {
  // Local, scene and global positions describe one point inside the widget. The widget then sees
  // the pointer enter without the real cursor moving.
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget.mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(&widget, &enter);
}

TEST(SkinControlsTest, EveryPictureTheWindowUsesIsThere) {
  for (const char* name :
       {"scroll_bar", "header_face", "header_separator", "header_end", "button_skin",
        "radio_glyphs", "progress_back", "progress_fore", "combo_face", "combo_face_disabled",
        "command_add", "command_convert", "command_cancel", "command_clear", "command_remove",
        "caption_left", "caption_middle", "caption_right", "corner", "grip", "row_document",
        "row_lock", "title", "tool_band", "status_band", "separator"}) {
    // Any name that fails to load is reported by name, so one missing picture does not hide the
    // others.
    EXPECT_FALSE(SkinPixmap(name).isNull()) << name;
  }
  // An unknown name gives a null pixmap instead of failing.
  EXPECT_TRUE(SkinPixmap("no_such_picture").isNull());
  // Cell layouts: four state images side by side; the scroll-bar skin 9 x 3
  // square cells.
  EXPECT_EQ(SkinPixmap("command_add").width() % 4, 0);
  EXPECT_EQ(SkinPixmap("button_skin").width(), 4 * kSkinCellWidth);
  EXPECT_EQ(SkinPixmap("radio_glyphs").size(), QSize(4 * kRadioGlyphWidth, 16));
  const QPixmap bar = SkinPixmap("scroll_bar");
  // Nine columns by three rows of square cells. For example, a width of 135 gives 135 / 9 * 3 = 45
  // as the height.
  EXPECT_EQ(bar.width() / 9 * 3, bar.height());
}

TEST(SkinControlsTest, CommandButtonShowsTheImageOfItsState) {
  QWidget parent;
  HoverButton button(&parent);
  button.setText(QStringLiteral("Add"));
  const QPixmap strip = SkinPixmap("command_add");
  // The button takes one quarter of the strip as its size. The caption band checked further down
  // starts at the same y of 40.
  button.LoadSkinWithCaption(strip, button.text(), SkinFont(QStringLiteral("Arial"), 13), 40);
  EXPECT_EQ(button.size(), QSize(strip.width() / 4, strip.height()));
  parent.show();
  // A point of the face that only the pressed and hover images fill.
  const QPoint face(6, 30);
  const QImage images = strip.toImage();
  const int w = strip.width() / 4;
  // Image index times the quarter width finds each state's cell in the strip, and the face point
  // is added to it.
  const QColor pressed_face = images.pixelColor(w * kImagePressed + face.x(), face.y());
  const QColor hover_face = images.pixelColor(w * kImageHover + face.x(), face.y());
  // If the two reference colours were equal, the pressed and hover checks below would prove
  // nothing.
  ASSERT_NE(pressed_face, hover_face);

  EXPECT_EQ(button.CurrentImage(), kImageNormal);
  // For the normal image only "not hover" is checked, and no exact colour.
  EXPECT_NE(PixelOf(button, face.x(), face.y()), hover_face);
  Enter(button);
  EXPECT_TRUE(button.Hovered());
  EXPECT_EQ(PixelOf(button, face.x(), face.y()), hover_face);
  // setDown marks the button pressed without mouse events. The pointer is still inside, so this
  // shows that pressed wins over hover.
  button.setDown(true);
  EXPECT_EQ(PixelOf(button, face.x(), face.y()), pressed_face);
  button.setDown(false);
  QEvent leave(QEvent::Leave);
  // The leave event clears hover. The button is no longer down, so the face must drop back from
  // the hover image.
  QApplication::sendEvent(&button, &leave);
  EXPECT_NE(PixelOf(button, face.x(), face.y()), hover_face);
  // Checked by its owner: the hover image with the pointer elsewhere.
  button.setCheckable(true);
  button.setChecked(true);
  // The pointer has left, so the hover image here can only come from the checked state.
  EXPECT_EQ(PixelOf(button, face.x(), face.y()), hover_face);
  // Disabled: the disabled image, whatever else holds; its caption is light.
  const QRect caption(0, 40, button.width(), button.height() - 40);
  // The caption ink must be present while enabled, or the disabled check after it would pass
  // trivially.
  EXPECT_GT(CountColour(button, kCaptionInk, caption), 0);
  button.setEnabled(false);
  EXPECT_EQ(button.CurrentImage(), kImageDisabled);
  EXPECT_EQ(CountColour(button, kCaptionInk, caption), 0);
  EXPECT_GT(CountColour(button, kDisabledCaptionInk, caption), 0);
  // The pointing-hand cursor stays even while the button is disabled.
  EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
}

TEST(SkinControlsTest, TextButtonIsStretchedFromTheGenericSkin) {
  HoverButton button;
  const QFont font = SkinFont(QStringLiteral("Arial"), 12);
  button.CreateTextButton(SkinPixmap("button_skin"), QStringLiteral("Browse"), font, 66, 23);
  EXPECT_EQ(button.size(), QSize(66, 23));
  const QImage skin = SkinPixmap("button_skin").toImage();
  // The middle column of cell 0 fills the face; its edges sit at both ends.
  EXPECT_EQ(PixelOf(button, 30, 3), skin.pixelColor(3, 3));
  EXPECT_EQ(PixelOf(button, 65, 11), skin.pixelColor(6, 11));
  button.setEnabled(false);
  // Disabled uses cell 3, which starts at 7 * 3 = 21. Its middle column is therefore x 24.
  EXPECT_EQ(PixelOf(button, 30, 3), skin.pixelColor(7 * 3 + 3, 3));
  // Without a skin the button is drawn the platform's way at the asked size.
  HoverButton plain;
  // A null skin still gives the requested size, and HasSkin reports that there is no picture.
  plain.CreateTextButton(QPixmap(), QStringLiteral("Browse"), font, 66, 23);
  EXPECT_FALSE(plain.HasSkin());
  EXPECT_EQ(plain.size(), QSize(66, 23));
}

TEST(SkinControlsTest, RadioGroupChecksOneItemAndActsOnTheChoice) {
  QWidget parent;
  QWidget range_edit(&parent);
  // StrongFocus lets the edit take focus when the second item is chosen.
  range_edit.setFocusPolicy(Qt::StrongFocus);
  RadioGroup group;
  EXPECT_EQ(group.GetCheckedId(), 0);  // empty
  group.AddItem(1017, QStringLiteral("All pages"), QRect(18, 10, 120, 20));
  group.AddItem(1018, QStringLiteral("Selected particular pages"), QRect(18, 36, 120, 20));
  // The test expects no button for this third item.
  group.AddItem(1019, QStringLiteral("never made"), QRect(18, 60, 120, 20));
  group.CreateButtons(&parent, SkinPixmap("radio_glyphs"), QFont(), false);
  group.SetFocusTarget(&range_edit);
  parent.show();
  parent.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
  EXPECT_EQ(group.Button(2), nullptr);
  // Creating the buttons checks the first item.
  EXPECT_EQ(group.GetCheckedId(), 1017);
  SkinRadioButton* all = group.Button(0);
  SkinRadioButton* some = group.Button(1);
  EXPECT_EQ(all->size(), QSize(136, 20));
  // Counts only transitions onto the first item. Choosing the second item, or creating the
  // buttons, must not emit it.
  QSignalSpy first(&group, &RadioGroup::firstChecked);

  // The glyph's centre: the accent when checked, white when not.
  const QPoint dot(8, 10);
  const QColor checked_dot = PixelOf(*all, dot.x(), dot.y());
  const QColor unchecked_dot = PixelOf(*some, dot.x(), dot.y());
  EXPECT_NE(checked_dot, unchecked_dot);
  EXPECT_EQ(unchecked_dot, QColor(Qt::white));

  QTest::mouseClick(some, Qt::LeftButton);
  EXPECT_EQ(group.GetCheckedId(), 1018);
  EXPECT_FALSE(all->isChecked());
  EXPECT_EQ(PixelOf(*some, dot.x(), dot.y()), checked_dot);
  // Choosing the second item hands focus to the range edit set as the focus target.
  EXPECT_EQ(QApplication::focusWidget(), &range_edit);
  EXPECT_EQ(first.count(), 0);
  QTest::mouseClick(all, Qt::LeftButton);
  EXPECT_EQ(group.GetCheckedId(), 1017);
  // Returning to the first item emits the signal exactly once.
  EXPECT_EQ(first.count(), 1);

  // Disabled: the disabled images, checked or not; the pointer changes nothing.
  group.EnableAll(false);
  // Disabled images: 3 for checked and 2 for unchecked, the same as RadioButtonImage(false,
  // checked).
  EXPECT_EQ(all->CurrentImage(), 3);
  EXPECT_EQ(some->CurrentImage(), 2);
  EXPECT_NE(PixelOf(*all, dot.x(), dot.y()), checked_dot);
}

TEST(SkinControlsTest, ProgressBarFillsItsShareAndRefusesPositionsOutsideTheRange) {
  SkinProgressBar bar;
  bar.LoadImages(SkinPixmap("progress_back"), SkinPixmap("progress_fore"));
  bar.resize(300, 14);
  const QImage fore = SkinPixmap("progress_fore").toImage();
  const QImage back = SkinPixmap("progress_back").toImage();
  ASSERT_TRUE(bar.SetPos(50));
  // Position 50 of 0..100 over 300 pixels fills 150. So x 149 is the last foreground pixel and x
  // 150 the first background pixel, both at the same spot in their source pictures.
  EXPECT_EQ(PixelOf(bar, 149, 7), fore.pixelColor(149, 7));
  EXPECT_EQ(PixelOf(bar, 150, 7), back.pixelColor(150, 7));
  EXPECT_FALSE(bar.SetPos(101));
  EXPECT_FALSE(bar.SetPos(-1));
  // Rejected positions leave the value at 50.
  EXPECT_EQ(bar.value(), 50);
  ASSERT_TRUE(bar.SetPos(100));
  // At 100 the fill spans all 300 pixels, so x 298 still shows the foreground.
  EXPECT_EQ(PixelOf(bar, 298, 7), fore.pixelColor(298, 7));
}

TEST(SkinControlsTest, FormatListShowsItsFaceAndGreyTextWhenDisabled) {
  SkinComboBox combo;
  combo.LoadFaces(SkinPixmap("combo_face"), SkinPixmap("combo_face_disabled"));
  combo.addItem(QStringLiteral("Word Document (.docx)"));
  combo.resize(300, 24);
  const QImage normal = SkinPixmap("combo_face").toImage();
  const QImage disabled = SkinPixmap("combo_face_disabled").toImage();
  // The face is drawn unscaled at this point, so the pixel equals the picture's own pixel.
  EXPECT_EQ(PixelOf(combo, 4, 12), normal.pixelColor(4, 12));
  // Black pixels can only come from the enabled item text.
  EXPECT_GT(CountColour(combo, Qt::black), 0);
  combo.setEnabled(false);
  EXPECT_EQ(PixelOf(combo, 4, 12), disabled.pixelColor(4, 12));
  EXPECT_EQ(CountColour(combo, Qt::black), 0);
  // Disabled text switches entirely from black to kComboDisabledText.
  EXPECT_GT(CountColour(combo, kComboDisabledText), 0);
}

TEST(SkinControlsTest, LinkOpensWebAddressesFromAnywhereInItsRectangle) {
  HyperLink link;
  link.setText(QStringLiteral("Site"));
  link.resize(200, 20);
  QList<QUrl> opened;
  // The capture lambda takes the place of real opening, so clicks are recorded and no browser
  // starts.
  link.SetOpener([&](const QUrl& url) { opened << url; });
  link.SetTarget(QUrl(QStringLiteral("https://example.org/page")));
  // Well right of the text, still inside the rectangle.
  QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(190, 10));
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/page"))});
  EXPECT_TRUE(link.Visited());
  // A local file or program is never opened from a link.
  link.SetTarget(QUrl(QStringLiteral("file:///usr/bin/true")));
  QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 10));
  // The file URL is refused, so the list still holds only the first address.
  EXPECT_EQ(opened.size(), 1);
}

TEST(SkinControlsTest, HeaderIsTallerAndPlacesItsEndColumnByDisplayOrder) {
  QTreeWidget list;
  auto* header = new SkinHeader(&list);
  list.setHeaderLabels({QStringLiteral("No."), QStringLiteral("File name"), QStringLiteral("Size")});
  // The plain header gets the skinned header's font, so the two heights are compared on the same
  // font.
  list.header()->setFont(header->font());
  const int plain_height = list.header()->sizeHint().height();
  list.setHeader(header);
  list.setHeaderLabels({QStringLiteral("No."), QStringLiteral("File name"), QStringLiteral("Size")});
  for (int column = 0; column < 3; ++column) list.setColumnWidth(column, 60);
  list.resize(240, 120);
  list.show();
  // 135 percent of the plain height, truncated. For example, 20 becomes 27.
  EXPECT_EQ(header->sizeHint().height(), plain_height * 135 / 100);
  const QColor end = SkinPixmap("header_end").toImage().pixelColor(0, 2);
  const QColor face = SkinPixmap("header_face").toImage().pixelColor(0, 2);
  // If the end and face pictures shared this pixel, the placement checks below could not tell them
  // apart.
  ASSERT_NE(end, face);
  // Three 60-pixel sections span 0..59, 60..119 and 120..179. x 179 is the right edge of the last
  // shown section.
  EXPECT_EQ(PixelOf(*header, 179, 2), end);   // column 2 is shown last
  EXPECT_EQ(PixelOf(*header, 59, 2), face);
  // Column 2 dragged to the front: column 1 is now the last shown, and
  // column 2, first shown, has no end column any more.
  header->moveSection(2, 0);
  ASSERT_EQ(header->visualIndex(1), 2);
  EXPECT_EQ(PixelOf(*header, 179, 2), end);
  EXPECT_EQ(PixelOf(*header, 59, 2), face);
  // x 0 is now the left edge of column 2, the first shown section, which has no separator on its
  // left.
  EXPECT_EQ(PixelOf(*header, 0, 2), face);
  // Header titles are drawn in kHeaderTitleColour.
  EXPECT_GT(CountColour(*header, kHeaderTitleColour), 0);
}

}  // namespace
}  // namespace rezirezu::test
