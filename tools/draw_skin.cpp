// Draws the program's skin pictures into res/skin/: a flat look in greys with
// one blue accent, at the sizes and cell layouts the controls expect.
// Build and run from the repository root:
//   g++ -std=c++20 -fPIC tools/draw_skin.cpp -o /tmp/draw_skin \
//       $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/draw_skin res/skin
// The pictures are committed; the program never runs this.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Draws each skin picture with QPainter into an offscreen QImage and writes it as a PNG into the
// folder named on the command line. main stores that folder in g_folder before it calls the Draw
// functions, and Save reads it, so it must be set first. The button pictures come from StateStrip,
// which lays four state cells side by side (normal, pressed, hover, disabled) and has an
// IconPainter callback draw the same icon in each cell with that state's ink, so one lambda yields
// all four looks. Small icon helpers draw into a given box and are shared by buttons, tools, frame
// pieces and the program mark. The remaining pictures (scroll-bar sheet, header columns, bands,
// corners) are painted pixel by pixel or with gradients, at the sizes the controls slice or
// stretch.
QString g_folder;

// Shared palette. Icon lambdas compare their ink with kInk by equality to recognise the
// normal-state cell, so kInk must stay distinct from every other state's ink.
const QColor kPanel(244, 244, 244);
const QColor kAccent(45, 125, 210);
const QColor kAccentDark(30, 95, 170);
const QColor kInk(88, 88, 88);
const QColor kInkLight(168, 168, 168);
const QColor kLine(208, 212, 218);
const QColor kCaptionBand(44, 62, 86);
const QColor kCaptionBandLight(58, 80, 108);

// The file name is folder + '/' + name + ".png", so folder res/skin and name "grip" give
// res/skin/grip.png. A failed save only prints to stderr and drawing carries on, so main still
// returns 0.
void Save(const QImage& image, const char* name) {
  const QString path = g_folder + QLatin1Char('/') + QLatin1String(name) + QLatin1String(".png");
  if (!image.save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// ARGB32 keeps the alpha channel in the PNG. The default transparent fill leaves unpainted pixels
// see-through; an explicit fill makes an opaque ground.
QImage Blank(int w, int h, QColor fill = Qt::transparent) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(fill);
  return image;
}

// The four state looks of a button: normal, pressed, hover, disabled.
struct StateLook {
  // face fills the cell, border is the outline (StateStrip draws no outline when its alpha is 0),
  // and ink is handed to the icon painter.
  QColor face;
  QColor border;
  QColor ink;
};
// The normal and disabled looks have zero-alpha face and border, so only pressed and hover show a
// face. The icon lambdas swap the accent in only when ink == kInk, which leaves the other three
// states in their own ink.
const StateLook kFlatStates[4] = {
    {QColor(244, 244, 244, 0), QColor(0, 0, 0, 0), kInk},
    {QColor(206, 222, 240), QColor(150, 180, 215), kAccentDark},
    {QColor(226, 236, 248), QColor(180, 204, 232), kAccent},
    {QColor(244, 244, 244, 0), QColor(0, 0, 0, 0), kInkLight},
};

using IconPainter = std::function<void(QPainter&, QRectF box, QColor ink)>;

// A strip of four w x h images, each with the state's rounded face and the
// icon drawn in `icon_box` (relative to one image).
QImage StateStrip(int w, int h, const StateLook (&looks)[4], QRectF icon_box,
                  const IconPainter& icon, double radius = 4) {
  // The strip is four cells wide: w = 108, h = 58 gives a 432 x 58 image.
  QImage image = Blank(4 * w, h);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  for (int k = 0; k < 4; ++k) {
    const StateLook& look = looks[k];
    // Offsetting by 0.5 and shrinking by 1 puts the 1-pixel antialiased outline on whole pixels
    // inside the cell. For k = 2 and w = 28 the cell spans x 56.5 to 83.5.
    const QRectF cell(k * w + 0.5, 0.5, w - 1, h - 1);
    p.setPen(look.border.alpha() ? QPen(look.border, 1) : Qt::NoPen);
    p.setBrush(look.face);
    p.drawRoundedRect(cell, radius, radius);
    // icon_box is relative to one cell, so shifting it by k * w puts the same icon at the same
    // place in each state.
    icon(p, icon_box.translated(k * w, 0), look.ink);
  }
  return image;
}

// Round caps and joins soften line ends at these small sizes. The default width is 1.6.
QPen Stroke(QColor ink, double width = 1.6) {
  return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Icons, each drawn into a square box.
void PageIcon(QPainter& p, QRectF b, QColor ink, QColor paper = Qt::white) {
  // The page is inset 18% of the box width on both sides, and its top-right corner is cut by a
  // fold of 28% of the width. In a 26 box that is an inset of 4.68 and a fold of 7.28. The pen is
  // width/16 with a floor of 1.2: 26 gives 1.625, while 19 gives 1.1875 and so 1.2.
  const double fold = b.width() * 0.28;
  QPainterPath page;
  page.moveTo(b.left() + b.width() * 0.18, b.top());
  page.lineTo(b.right() - b.width() * 0.18 - fold, b.top());
  page.lineTo(b.right() - b.width() * 0.18, b.top() + fold);
  page.lineTo(b.right() - b.width() * 0.18, b.bottom());
  page.lineTo(b.left() + b.width() * 0.18, b.bottom());
  page.closeSubpath();
  p.setPen(Stroke(ink, std::max(1.2, b.width() / 16)));
  p.setBrush(paper);
  p.drawPath(page);
}

// Both bars span the whole box through its centre, so the box sets the size and the width sets the
// weight.
void PlusIcon(QPainter& p, QRectF b, QColor ink, double width) {
  p.setPen(Stroke(ink, width));
  p.drawLine(QPointF(b.center().x(), b.top()), QPointF(b.center().x(), b.bottom()));
  p.drawLine(QPointF(b.left(), b.center().y()), QPointF(b.right(), b.center().y()));
}

void MinusIcon(QPainter& p, QRectF b, QColor ink, double width) {
  p.setPen(Stroke(ink, width));
  p.drawLine(QPointF(b.left(), b.center().y()), QPointF(b.right(), b.center().y()));
}

void CrossIcon(QPainter& p, QRectF b, QColor ink, double width) {
  p.setPen(Stroke(ink, width));
  p.drawLine(b.topLeft(), b.bottomRight());
  p.drawLine(b.topRight(), b.bottomLeft());
}

// Only the box width is used: r is half of it. The apex sits r/2 from the centre and the arms
// reach r to either side. For the combo box's QRectF(284, 9, 8, 6), r = 4 and the down chevron
// runs (284, 10), (288, 14), (292, 10).
void ChevronIcon(QPainter& p, QRectF b, QColor ink, double width, int direction) {
  // direction: 0 up, 1 down, 2 left, 3 right
  p.setPen(Stroke(ink, width));
  p.setBrush(Qt::NoBrush);
  const QPointF c = b.center();
  const double r = b.width() / 2;
  QPolygonF v;
  switch (direction) {
    case 0: v << QPointF(c.x() - r, c.y() + r / 2) << QPointF(c.x(), c.y() - r / 2) << QPointF(c.x() + r, c.y() + r / 2); break;
    case 1: v << QPointF(c.x() - r, c.y() - r / 2) << QPointF(c.x(), c.y() + r / 2) << QPointF(c.x() + r, c.y() - r / 2); break;
    case 2: v << QPointF(c.x() + r / 2, c.y() - r) << QPointF(c.x() - r / 2, c.y()) << QPointF(c.x() + r / 2, c.y() + r); break;
    default: v << QPointF(c.x() - r / 2, c.y() - r) << QPointF(c.x() + r / 2, c.y()) << QPointF(c.x() - r / 2, c.y() + r); break;
  }
  p.drawPolyline(v);
}

// The lens takes the top-left 68% of the box and the handle runs from near its lower right to the
// box corner. The plus or minus sits in the lens shrunk by 28% on each side: in a 14 box the lens
// is 9.52 and the mark about 4.2 wide.
void MagnifierIcon(QPainter& p, QRectF b, QColor ink, bool plus) {
  p.setPen(Stroke(ink, 1.8));
  p.setBrush(Qt::NoBrush);
  const QRectF lens(b.left(), b.top(), b.width() * 0.68, b.height() * 0.68);
  p.drawEllipse(lens);
  p.drawLine(QPointF(lens.right() - 1, lens.bottom() - 1), b.bottomRight());
  const QRectF mark = lens.adjusted(lens.width() * 0.28, lens.height() * 0.28,
                                    -lens.width() * 0.28, -lens.height() * 0.28);
  if (plus) PlusIcon(p, mark, ink, 1.6); else MinusIcon(p, mark, ink, 1.6);
}

// Qt arc angles are in sixteenths of a degree. The arc starts at the top and spans 270 degrees,
// counter-clockwise for a positive span and clockwise for a negative one. The two head strokes
// leave the top centre towards dir.
void RotateIcon(QPainter& p, QRectF b, QColor ink, bool left) {
  p.setPen(Stroke(ink, 1.8));
  p.setBrush(Qt::NoBrush);
  const QRectF arc = b.adjusted(1, 1, -1, -1);
  p.drawArc(arc, left ? 90 * 16 : 90 * 16, left ? 270 * 16 : -270 * 16);
  // Arrow head at the arc's start (top centre).
  const QPointF tip(arc.center().x(), arc.top());
  const double s = 3.5;
  const double dir = left ? 1 : -1;
  p.drawLine(tip, tip + QPointF(dir * s, -s));
  p.drawLine(tip, tip + QPointF(dir * s, s));
}

// Draws the frame plus columns - 1 and rows - 1 evenly spaced inner lines. With 3 x 3 in a 16 box
// the lines fall 5.33 and 10.67 from the edge; with 1 x 1 only the frame is drawn.
void GridIcon(QPainter& p, QRectF b, QColor ink, int columns, int rows) {
  p.setPen(Stroke(ink, 1.4));
  p.setBrush(Qt::NoBrush);
  p.drawRect(b);
  for (int c = 1; c < columns; ++c) {
    const double x = b.left() + b.width() * c / columns;
    p.drawLine(QPointF(x, b.top()), QPointF(x, b.bottom()));
  }
  for (int r = 1; r < rows; ++r) {
    const double y = b.top() + b.height() * r / rows;
    p.drawLine(QPointF(b.left(), y), QPointF(b.right(), y));
  }
}

// A ring, then a bold "?" at 72% of the box height, centred in the same box. The pen is reset to a
// plain one in the ink colour for the text.
void QuestionIcon(QPainter& p, QRectF b, QColor ink) {
  p.setPen(Stroke(ink, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(b);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(static_cast<int>(b.height() * 0.72));
  font.setBold(true);
  p.setFont(font);
  p.setPen(ink);
  p.drawText(b, Qt::AlignCenter, QStringLiteral("?"));
}

// The shackle is the upper half (0 to 180 degrees) of a rect 44% wide and 55% high. Its legs run
// from the arc's ends down to 45% of the height, where the body starts: a rounded rect 70% wide
// covering the lower 55%, with a white dot at 70% of the height.
void LockIcon(QPainter& p, QRectF b, QColor ink, QColor body) {
  p.setPen(Stroke(ink, 1.8));
  p.setBrush(Qt::NoBrush);
  const QRectF shackle(b.left() + b.width() * 0.28, b.top(), b.width() * 0.44, b.height() * 0.55);
  p.drawArc(shackle, 0, 180 * 16);
  p.drawLine(QPointF(shackle.left(), shackle.center().y()),
             QPointF(shackle.left(), b.top() + b.height() * 0.45));
  p.drawLine(QPointF(shackle.right(), shackle.center().y()),
             QPointF(shackle.right(), b.top() + b.height() * 0.45));
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawRoundedRect(QRectF(b.left() + b.width() * 0.15, b.top() + b.height() * 0.45,
                           b.width() * 0.7, b.height() * 0.55),
                    2, 2);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(b.center().x(), b.top() + b.height() * 0.7), 1.8, 1.8);
}

// Command buttons: 108 x 58 images, a 32-pixel icon on top; the caption is
// drawn below it by the program (from y 40).
void CommandButton(const char* name, const IconPainter& icon) {
  // The icon box is 26 square, centred across: (108 - 26) / 2 = 41. It runs from y 8 to 34, and
  // the face corners have radius 6.
  const int w = 108, h = 58;
  Save(StateStrip(w, h, kFlatStates, QRectF((w - 26) / 2.0, 8, 26, 26), icon, 6), name);
}

void DrawCommandButtons() {
  // The plus box is inset 9 on the sides, 11 at the top and 5 at the bottom. In a 26 box that
  // makes it 8 wide and 10 high, over the page's lower part. Its colour is the accent only in the
  // normal cell.
  CommandButton("command_add", [](QPainter& p, QRectF b, QColor ink) {
    PageIcon(p, b, ink);
    PlusIcon(p, b.adjusted(9, 11, -9, -5), ink == kInk ? kAccent : ink, 2.2);
  });
  // Two 150-degree arcs, from 30 to 180 and from 210 to 360, leave two 30-degree gaps. Point a
  // near the right and point c near the left each get two short head strokes, making a circular
  // two-arrow sign.
  CommandButton("command_convert", [](QPainter& p, QRectF b, QColor ink) {
    p.setPen(Stroke(ink == kInk ? kAccent : ink, 2.4));
    p.setBrush(Qt::NoBrush);
    const QRectF arc = b.adjusted(2, 2, -2, -2);
    p.drawArc(arc, 30 * 16, 150 * 16);
    p.drawArc(arc, 210 * 16, 150 * 16);
    const QPointF a(arc.right() - 1, arc.center().y() - 6), c(arc.left() + 1, arc.center().y() + 6);
    p.drawLine(a, a + QPointF(-5, -1));
    p.drawLine(a, a + QPointF(2, -5));
    p.drawLine(c, c + QPointF(5, 1));
    p.drawLine(c, c + QPointF(-2, 5));
  });
  // The ring and the filled square share a fixed colour in the normal cell and the state's ink
  // otherwise. The square is inset 9, so it is 8 x 8 in a 26 box.
  CommandButton("command_cancel", [](QPainter& p, QRectF b, QColor ink) {
    p.setPen(Stroke(ink == kInk ? QColor(205, 70, 60) : ink, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(b.adjusted(2, 2, -2, -2));
    p.setBrush(ink == kInk ? QColor(205, 70, 60) : ink);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(b.adjusted(9, 9, -9, -9), 1.5, 1.5);
  });
  // A full-width lid line at top + 5 and an 8-pixel handle at top + 1. The can tapers by 1.5 at
  // the bottom and has three ribs at the quarters of its width, kept 4 pixels clear of its top and
  // bottom.
  CommandButton("command_clear", [](QPainter& p, QRectF b, QColor ink) {
    p.setPen(Stroke(ink, 2));
    p.setBrush(Qt::NoBrush);
    const QRectF can = b.adjusted(6, 7, -6, 0);
    p.drawLine(QPointF(b.left() + 2, b.top() + 5), QPointF(b.right() - 2, b.top() + 5));
    p.drawLine(QPointF(b.center().x() - 4, b.top() + 1), QPointF(b.center().x() + 4, b.top() + 1));
    QPainterPath body;
    body.moveTo(can.topLeft());
    body.lineTo(can.left() + 1.5, can.bottom());
    body.lineTo(can.right() - 1.5, can.bottom());
    body.lineTo(can.topRight());
    p.drawPath(body);
    for (int i = 1; i <= 3; ++i) {
      const double x = can.left() + can.width() * i / 4;
      p.drawLine(QPointF(x, can.top() + 4), QPointF(x, can.bottom() - 4));
    }
  });
  // Uses the same box as the add button's plus with a thicker stroke, so the two icons line up.
  // The minus is tinted only in the normal cell.
  CommandButton("command_remove", [](QPainter& p, QRectF b, QColor ink) {
    PageIcon(p, b, ink);
    MinusIcon(p, b.adjusted(9, 11, -9, -5), ink == kInk ? QColor(205, 70, 60) : ink, 2.4);
  });
}

// Caption-band buttons: 18 x 18 on the dark band, light ink.
void DrawCaptionButtons() {
  // None of these looks has an outline. The pressed and hover faces are white at alpha 70 and 40,
  // so they lighten whatever dark band shows through.
  const StateLook looks[4] = {
      {QColor(0, 0, 0, 0), QColor(0, 0, 0, 0), QColor(225, 232, 240)},
      {QColor(255, 255, 255, 70), QColor(0, 0, 0, 0), Qt::white},
      {QColor(255, 255, 255, 40), QColor(0, 0, 0, 0), Qt::white},
      {QColor(0, 0, 0, 0), QColor(0, 0, 0, 0), QColor(120, 135, 155)},
  };
  // An 8-pixel box with 5 pixels on every side centres the icon in the 18 x 18 cell.
  const QRectF box(5, 5, 8, 8);
  Save(StateStrip(18, 18, looks, box, [](QPainter& p, QRectF b, QColor ink) {
         // The help ring is grown by 2 on every side, to 12 x 12 from 3 to 15, because the
         // question mark needs more room than the line icons.
         QuestionIcon(p, b.adjusted(-2, -2, 2, 2), ink);
       }, 3),
       "caption_help");
  Save(StateStrip(18, 18, looks, box, [](QPainter& p, QRectF b, QColor ink) {
         // Moving the box down 3 puts the minus at y 12 instead of the box centre 9, low in the
         // cell.
         MinusIcon(p, b.translated(0, 3), ink, 1.4);
       }, 3),
       "caption_minimize");
  Save(StateStrip(18, 18, looks, box, [](QPainter& p, QRectF b, QColor ink) {
         p.setPen(Stroke(ink, 1.3));
         p.setBrush(Qt::NoBrush);
         p.drawRect(b);
       }, 3),
       "caption_maximize");
  // The front window is the box less 2 on the right and 2 at the top. Only the back window's top
  // and right edges are drawn, 2 pixels up and to the right, so it reads as lying behind.
  Save(StateStrip(18, 18, looks, box, [](QPainter& p, QRectF b, QColor ink) {
         p.setPen(Stroke(ink, 1.2));
         p.setBrush(Qt::NoBrush);
         p.drawRect(b.adjusted(0, 2, -2, 0));
         p.drawLine(QPointF(b.left() + 2, b.top()), QPointF(b.right(), b.top()));
         p.drawLine(QPointF(b.right(), b.top()), QPointF(b.right(), b.bottom() - 2));
       }, 3),
       "caption_restore");
  // Copies the caption looks and changes only the pressed and hover faces to opaque colours. The
  // borders and inks stay as for the other caption buttons.
  StateLook close[4] = {looks[0], looks[1], looks[2], looks[3]};
  close[1].face = QColor(200, 50, 45);
  close[2].face = QColor(225, 70, 60);
  Save(StateStrip(18, 18, close, box, [](QPainter& p, QRectF b, QColor ink) {
         CrossIcon(p, b, ink, 1.4);
       }, 3),
       "caption_close");
}

// Navigation buttons, 28 x 28, on the pill behind the navigation row.
void DrawNavigationButtons() {
  // The corner radius 14 is half of 28, so the faces are circles. The chevron box is narrowed to
  // 8, which gives r = 4 in ChevronIcon; directions 2 and 3 are left and right.
  const QRectF box(8, 8, 12, 12);
  Save(StateStrip(28, 28, kFlatStates, box, [](QPainter& p, QRectF b, QColor ink) {
         ChevronIcon(p, b.adjusted(2, 0, -2, 0), ink, 2, 2);
       }, 14),
       "nav_previous");
  Save(StateStrip(28, 28, kFlatStates, box, [](QPainter& p, QRectF b, QColor ink) {
         ChevronIcon(p, b.adjusted(2, 0, -2, 0), ink, 2, 3);
       }, 14),
       "nav_next");
  // The magnifiers get a larger 14 x 14 box at (7, 7), still centred in the 28 cell.
  Save(StateStrip(28, 28, kFlatStates, QRectF(7, 7, 14, 14), [](QPainter& p, QRectF b, QColor ink) {
         MagnifierIcon(p, b, ink, false);
       }, 14),
       "nav_zoom_out");
  Save(StateStrip(28, 28, kFlatStates, QRectF(7, 7, 14, 14), [](QPainter& p, QRectF b, QColor ink) {
         MagnifierIcon(p, b, ink, true);
       }, 14),
       "nav_zoom_in");
}

// Area tools, 28 x 32 each.
void Tool(const char* name, const IconPainter& icon) {
  // The 16 x 16 icon box at (6, 8) leaves 6 pixels each side and 8 above and below in the 28 x 32
  // cell.
  Save(StateStrip(28, 32, kFlatStates, QRectF(6, 8, 16, 16), icon, 4), name);
}

void DrawAreaTools() {
  Tool("tool_show_table", [](QPainter& p, QRectF b, QColor ink) { GridIcon(p, b, ink, 3, 3); });
  // The grid is shrunk by 4 to free the bottom-right corner for two accent strokes.
  Tool("tool_edit_table_area", [](QPainter& p, QRectF b, QColor ink) {
    GridIcon(p, b.adjusted(0, 0, -4, -4), ink, 2, 2);
    p.setPen(Stroke(ink == kInk ? kAccent : ink, 2));
    p.drawLine(QPointF(b.right() - 6, b.bottom()), b.bottomRight() + QPointF(0, -6));
    p.drawLine(QPointF(b.right() - 7, b.bottom() - 7), b.bottomRight());
  });
  // A frame, a polyline of two peaks along the bottom, and a filled dot near the top-right corner.
  Tool("tool_mark_image_area", [](QPainter& p, QRectF b, QColor ink) {
    p.setPen(Stroke(ink, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(b);
    QPolygonF hill;
    hill << QPointF(b.left() + 1, b.bottom() - 1) << QPointF(b.left() + 6, b.top() + 7)
         << QPointF(b.left() + 10, b.bottom() - 4) << QPointF(b.left() + 12, b.bottom() - 6)
         << QPointF(b.right() - 1, b.bottom() - 1);
    p.drawPolyline(hill);
    p.setBrush(ink == kInk ? kAccent : ink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(b.right() - 4, b.top() + 4), 2, 2);
  });
  // Like the edit tool, the grid is shrunk by 4. A 6 x 6 cross sits in the freed bottom-right
  // corner.
  Tool("tool_remove_table_area", [](QPainter& p, QRectF b, QColor ink) {
    GridIcon(p, b.adjusted(0, 0, -4, -4), ink, 2, 2);
    CrossIcon(p, QRectF(b.right() - 6, b.bottom() - 6, 6, 6), ink == kInk ? QColor(205, 70, 60) : ink, 2);
  });
  Tool("tool_add_horizontal_line", [](QPainter& p, QRectF b, QColor ink) {
    GridIcon(p, b, ink, 1, 1);
    p.setPen(Stroke(ink == kInk ? kAccent : ink, 2));
    p.drawLine(QPointF(b.left(), b.center().y()), QPointF(b.right(), b.center().y()));
  });
  Tool("tool_add_vertical_line", [](QPainter& p, QRectF b, QColor ink) {
    GridIcon(p, b, ink, 1, 1);
    p.setPen(Stroke(ink == kInk ? kAccent : ink, 2));
    p.drawLine(QPointF(b.center().x(), b.top()), QPointF(b.center().x(), b.bottom()));
  });
  // A plain QPen rather than Stroke, so the dashed line keeps Qt's default caps and joins.
  Tool("tool_remove_table_line", [](QPainter& p, QRectF b, QColor ink) {
    GridIcon(p, b, ink, 1, 1);
    p.setPen(QPen(ink == kInk ? QColor(205, 70, 60) : ink, 2, Qt::DashLine));
    p.drawLine(QPointF(b.center().x(), b.top()), QPointF(b.center().x(), b.bottom()));
  });
  // Two arrows run from the left and right edges and meet at the centre.
  Tool("tool_merge_cells", [](QPainter& p, QRectF b, QColor ink) {
    GridIcon(p, b, ink, 1, 1);
    p.setPen(Stroke(ink == kInk ? kAccent : ink, 1.6));
    const double y = b.center().y();
    p.drawLine(QPointF(b.left() + 2, y), QPointF(b.center().x() - 1, y));
    p.drawLine(QPointF(b.center().x() - 4, y - 3), QPointF(b.center().x() - 1, y));
    p.drawLine(QPointF(b.center().x() - 4, y + 3), QPointF(b.center().x() - 1, y));
    p.drawLine(QPointF(b.right() - 2, y), QPointF(b.center().x() + 1, y));
    p.drawLine(QPointF(b.center().x() + 4, y - 3), QPointF(b.center().x() + 1, y));
    p.drawLine(QPointF(b.center().x() + 4, y + 3), QPointF(b.center().x() + 1, y));
  });
  // A grid split down the middle with arrows pointing outward from the centre to each edge, the
  // reverse of the merge icon.
  Tool("tool_split_cell", [](QPainter& p, QRectF b, QColor ink) {
    GridIcon(p, b, ink, 2, 1);
    p.setPen(Stroke(ink == kInk ? kAccent : ink, 1.6));
    const double y = b.center().y();
    p.drawLine(QPointF(b.left() + 2, y), QPointF(b.center().x() - 2, y));
    p.drawLine(QPointF(b.left() + 2, y), QPointF(b.left() + 5, y - 3));
    p.drawLine(QPointF(b.left() + 2, y), QPointF(b.left() + 5, y + 3));
    p.drawLine(QPointF(b.right() - 2, y), QPointF(b.center().x() + 2, y));
    p.drawLine(QPointF(b.right() - 2, y), QPointF(b.right() - 5, y - 3));
    p.drawLine(QPointF(b.right() - 2, y), QPointF(b.right() - 5, y + 3));
  });
  // The box is inset 1 here and RotateIcon insets it by 1 again, so the arc is 12 x 12 in the 16
  // box.
  Tool("tool_rotate_left", [](QPainter& p, QRectF b, QColor ink) { RotateIcon(p, b.adjusted(1, 1, -1, -1), ink, true); });
  Tool("tool_rotate_right", [](QPainter& p, QRectF b, QColor ink) { RotateIcon(p, b.adjusted(1, 1, -1, -1), ink, false); });
  Tool("tool_area_help", [](QPainter& p, QRectF b, QColor ink) { QuestionIcon(p, b, ink); });
}

// Scroll-bar skin: 9 columns x 3 rows of 15-pixel cells; columns 0-3 vertical
// (first arrow, second arrow, thumb, track), 4-7 horizontal; rows normal,
// hover, pressed.
void DrawScrollBar() {
  // The sheet is 9 x 15 = 135 wide and 45 high. Only columns 0 to 7 are painted over; column 8
  // keeps the background fill.
  const int t = 15;
  QImage image = Blank(9 * t, 3 * t, QColor(246, 247, 249));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor arrow_ink[3] = {QColor(140, 146, 156), QColor(80, 88, 100), kAccentDark};
  const QColor arrow_face[3] = {QColor(246, 247, 249), QColor(228, 232, 238), QColor(208, 220, 236)};
  const QColor thumb[3] = {QColor(196, 201, 209), QColor(160, 168, 180), kAccent};
  for (int row = 0; row < 3; ++row) {
    for (int horizontal = 0; horizontal < 2; ++horizontal) {
      // base is 0 for the vertical set and 4 for the horizontal one, so the two arrows of a set
      // land in columns base and base + 1.
      const int base = horizontal * 4;
      for (int arrow = 0; arrow < 2; ++arrow) {
        const QRectF cell((base + arrow) * t, row * t, t, t);
        p.fillRect(cell, arrow_face[row]);
        p.setPen(Qt::NoPen);
        p.setBrush(arrow_ink[row]);
        const QPointF c = cell.center();
        QPolygonF tri;
        // Vertical: first arrow up (0), second down (1). Horizontal: first left (2), second right
        // (3). These are the same codes ChevronIcon uses.
        const int direction = horizontal ? (arrow ? 3 : 2) : (arrow ? 1 : 0);
        switch (direction) {
          case 0: tri << QPointF(c.x() - 4, c.y() + 2) << QPointF(c.x(), c.y() - 2.5) << QPointF(c.x() + 4, c.y() + 2); break;
          case 1: tri << QPointF(c.x() - 4, c.y() - 2) << QPointF(c.x(), c.y() + 2.5) << QPointF(c.x() + 4, c.y() - 2); break;
          case 2: tri << QPointF(c.x() + 2, c.y() - 4) << QPointF(c.x() - 2.5, c.y()) << QPointF(c.x() + 2, c.y() + 4); break;
          default: tri << QPointF(c.x() - 2, c.y() - 4) << QPointF(c.x() + 2.5, c.y()) << QPointF(c.x() - 2, c.y() + 4); break;
        }
        p.drawPolygon(tri);
      }
      // Thumb: a rounded bar across the middle; its 3-pixel ends are the caps.
      const QRectF cell((base + 2) * t, row * t, t, t);
      p.fillRect(cell, QColor(246, 247, 249));
      p.setBrush(thumb[row]);
      const QRectF bar = horizontal ? QRectF(cell.left(), cell.top() + 3.5, t, t - 7)
                                    : QRectF(cell.left() + 3.5, cell.top(), t - 7, t);
      p.drawRoundedRect(bar.adjusted(horizontal ? 0.5 : 0, horizontal ? 0 : 0.5,
                                     horizontal ? -0.5 : 0, horizontal ? 0 : -0.5),
                        3, 3);
      // Track: plain, with a hairline towards the content.
      const QRectF track((base + 3) * t, row * t, t, t);
      p.fillRect(track, QColor(246, 247, 249));
      p.fillRect(horizontal ? QRectF(track.left(), track.top(), t, 1) : QRectF(track.left(), track.top(), 1, t),
                 QColor(228, 231, 236));
    }
  }
  Save(image, "scroll_bar");
}

void DrawHeader() {
  // One-pixel columns 32 high: face (a light gradient with a bottom rule),
  // a separator, and the end column.
  QImage face = Blank(1, 32);
  for (int y = 0; y < 32; ++y) {
    // y / 4 is integer division, so v steps from 250 at rows 0 to 3 down to 243 at rows 28 to 31.
    // Green and blue sit 1 and 3 above red, and row 31 is replaced by the rule.
    const int v = 250 - y / 4;
    face.setPixelColor(0, y, y == 31 ? QColor(196, 206, 220) : QColor(v, v + 1, v + 3));
  }
  Save(face, "header_face");
  // Copies the face and replaces rows 6 to 25 with the line colour, giving a 20-pixel mark centred
  // in the 32-pixel column. The end column replaces all 32 rows.
  QImage separator = face.copy();
  for (int y = 6; y < 26; ++y) separator.setPixelColor(0, y, QColor(206, 212, 222));
  Save(separator, "header_separator");
  QImage end = face.copy();
  for (int y = 0; y < 32; ++y) end.setPixelColor(0, y, QColor(206, 212, 222));
  Save(end, "header_end");
}

void DrawSmallControls() {
  // Generic button skin: four 7-pixel cells (3 edge, 1 middle, 3 edge), 23 high.
  {
    const StateLook looks[4] = {
        {Qt::white, QColor(190, 196, 204), kInk},
        {QColor(206, 222, 240), QColor(120, 160, 210), kInk},
        {QColor(232, 241, 251), QColor(130, 170, 220), kInk},
        {QColor(246, 246, 246), QColor(214, 214, 214), kInkLight},
    };
    // The 28 x 23 image holds four 7-pixel cells, one per state, in the order of the looks.
    QImage image = Blank(28, 23);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 4; ++k) {
      p.setPen(QPen(looks[k].border, 1));
      p.setBrush(looks[k].face);
      // A 7-pixel cell with 3-pixel rounded edges: drawn wide and squeezed.
      QImage wide = Blank(40, 23);
      QPainter w(&wide);
      w.setRenderHint(QPainter::Antialiasing);
      w.setPen(QPen(looks[k].border, 1));
      w.setBrush(looks[k].face);
      w.drawRoundedRect(QRectF(0.5, 0.5, 39, 22), 3, 3);
      w.end();
      p.drawImage(QPoint(7 * k, 0), wide.copy(0, 0, 3, 23));
      p.drawImage(QPoint(7 * k + 3, 0), wide.copy(20, 0, 1, 23));
      p.drawImage(QPoint(7 * k + 4, 0), wide.copy(37, 0, 3, 23));
    }
    p.end();
    Save(image, "button_skin");
  }
  // Radio glyphs: unchecked, checked, unchecked disabled, checked disabled.
  {
    // Each glyph gets a 16-pixel cell with a 13-pixel ring at 1.5. Odd k are checked and k from 2
    // up are disabled; the checked dot has radius 3.6 at the ring centre.
    QImage image = Blank(64, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 4; ++k) {
      const bool checked = k % 2 == 1;
      const bool disabled = k >= 2;
      const QRectF ring(16 * k + 1.5, 1.5, 13, 13);
      p.setPen(QPen(disabled ? QColor(200, 200, 200) : (checked ? kAccent : QColor(150, 156, 166)), 1.4));
      p.setBrush(disabled ? QColor(240, 240, 240) : Qt::white);
      p.drawEllipse(ring);
      if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(disabled ? QColor(190, 190, 190) : kAccent);
        p.drawEllipse(ring.center(), 3.6, 3.6);
      }
    }
    p.end();
    Save(image, "radio_glyphs");
  }
  // Progress bar, 300 x 14: a track and its filling.
  {
    // The bar is 9 high at y 2.5 inside 14, and radius 4.5 is half of that, so the ends are fully
    // round. The filling uses the same rect so it fits the track exactly, and its gradient spans
    // the full 300 width.
    QImage back = Blank(300, 14, Qt::transparent);
    QPainter p(&back);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 206, 214), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 2.5, 299, 9), 4.5, 4.5);
    p.end();
    Save(back, "progress_back");
    QImage fore = Blank(300, 14, Qt::transparent);
    QPainter f(&fore);
    f.setRenderHint(QPainter::Antialiasing);
    f.setPen(Qt::NoPen);
    QLinearGradient gradient(0, 0, 300, 0);
    gradient.setColorAt(0, QColor(60, 150, 230));
    gradient.setColorAt(1, kAccent);
    f.setBrush(gradient);
    f.drawRoundedRect(QRectF(0.5, 2.5, 299, 9), 4.5, 4.5);
    f.end();
    Save(fore, "progress_fore");
  }
  // Format list faces, 300 x 24: a field with a chevron in the last 14 pixels.
  for (int disabled = 0; disabled < 2; ++disabled) {
    QImage image = Blank(300, 24, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(disabled ? QColor(214, 214, 214) : QColor(190, 196, 204), 1));
    p.setBrush(disabled ? QColor(246, 246, 246) : Qt::white);
    p.drawRoundedRect(QRectF(0.5, 0.5, 299, 23), 3, 3);
    ChevronIcon(p, QRectF(284, 9, 8, 6), disabled ? kInkLight : kInk, 1.6, 1);
    p.end();
    Save(image, disabled ? "combo_face_disabled" : "combo_face");
  }
}

void DrawFrame() {
  // Caption band, 29 high: left and right ends and a middle to stretch.
  auto band = [](int w) {
    QImage image = Blank(w, 29);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, 29);
    g.setColorAt(0, kCaptionBandLight);
    g.setColorAt(1, kCaptionBand);
    p.fillRect(image.rect(), g);
    return image;
  };
  {
    QImage left = band(160);
    QPainter p(&left);
    p.setRenderHint(QPainter::Antialiasing);
    // The program's mark and name.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The page gets white ink over a translucent white fill. At width 19 its pen falls to the 1.2
    // floor. The arrow is drawn next along y 15, from x 14 to 22, with its head at 22.
    PageIcon(p, QRectF(9, 5, 19, 19), Qt::white, QColor(255, 255, 255, 40));
    p.setPen(Stroke(QColor(120, 190, 255), 1.8));
    p.drawLine(QPointF(14, 15), QPointF(22, 15));
    p.drawLine(QPointF(19, 12), QPointF(22, 15));
    p.drawLine(QPointF(19, 18), QPointF(22, 15));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // The name is set in a 120-wide rect from x 32, just right of the mark, and centred vertically
    // in the 29-pixel band.
    p.drawText(QRectF(32, 0, 120, 29), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Rezirezu"));
    p.end();
    Save(left, "caption_left");
  }
  Save(band(1), "caption_middle");
  Save(band(8), "caption_right");
  // Borders: 1-pixel columns in the band's colour, stretched down the sides.
  Save(Blank(1, 8, kCaptionBand), "border_left");
  Save(Blank(1, 8, kCaptionBand), "border_right");
  {
    // The left column and the bottom row are coloured, forming an L that joins the left border to
    // the bottom edge.
    QImage corner = Blank(6, 6);
    for (int i = 0; i < 6; ++i) {
      corner.setPixelColor(0, i, kCaptionBand);
      corner.setPixelColor(i, 5, kCaptionBand);
    }
    Save(corner, "corner_bottom_left");
  }
  // Separator: a pixel in the line colour, stretched.
  Save(Blank(1, 1, kLine), "separator");
  // Status band, 22 high.
  {
    QImage image = Blank(1, 22, QColor(236, 238, 241));
    image.setPixelColor(0, 0, kLine);
    Save(image, "status_band");
  }
  // Grip, 20 x 22: dots in the corner.
  {
    QImage image = Blank(20, 22, QColor(236, 238, 241));
    // This transparent fill replaces the colour Blank just laid down, so only the dots are opaque.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 166, 176));
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j <= i; ++j) {
        // A triangle of 1 + 2 + 3 = 6 dots, 4 pixels apart and anchored at (16, 18). i = 0 gives
        // (16, 18); i = 2 gives (16, 10), (12, 14) and (8, 18), filling the bottom-right corner.
        p.drawEllipse(QPointF(16 - j * 4, 18 - (i - j) * 4), 1.2, 1.2);
      }
    }
    p.end();
    Save(image, "grip");
  }
  // Tool band, 32 high, behind the area tools.
  {
    QImage image = Blank(1, 32, QColor(250, 250, 251));
    image.setPixelColor(0, 31, kLine);
    Save(image, "tool_band");
  }
  // Title image: the pill behind the navigation row, centred over the preview.
  {
    QImage image = Blank(300, 38);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kLine, 1));
    p.setBrush(Qt::white);
    // Radius 19 is half the 38-pixel height, so the ends are semicircles.
    p.drawRoundedRect(QRectF(0.5, 0.5, 299, 37), 19, 19);
    p.end();
    Save(image, "title");
  }
  // Band above the preview and the left panel's lower part.
  Save(Blank(1, 1, kPanel), "band_filler");
  Save(Blank(1, 1, kPanel), "panel_filler");
  // Behind a group caption: the panel colour with a rule along the middle.
  {
    QImage image = Blank(1, 18, kPanel);
    // The rule sits at row 9 of 18, along the middle where the caption text runs.
    image.setPixelColor(0, 9, kLine);
    Save(image, "group_caption_back");
  }
  // Corner, 5 x 5: key colour (0, 255, 255) marks what is cut from the window.
  {
    QImage image = Blank(5, 5, Qt::black);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 5; ++x) {
        // Distance is measured from each pixel centre to the bottom-right corner (5, 5), and only
        // pixels beyond 5.2 get the key colour. (0, 0) is 6.36 away and (1, 0) and (0, 1) are
        // 5.70, so they are cut; (2, 0) at 5.15 and (1, 1) at 4.95 stay black.
        const double dx = 5 - x - 0.5, dy = 5 - y - 0.5;
        if (std::hypot(dx, dy) > 5.2) image.setPixelColor(x, y, QColor(0, 255, 255));
      }
    }
    Save(image, "corner");
  }
}

// The program's mark (as on its icon) in a square box: the page with the
// arrow, on the caption band's blue.
void Mark(QPainter& p, QRectF b) {
  // save and restore keep the translate and scale from leaking into the caller's later drawing.
  // All coordinates below are in a 64-unit square, so a 176 box scales them by 2.75. The page's
  // pen is 40 / 16 = 2.5 units before scaling.
  p.save();
  p.translate(b.topLeft());
  p.scale(b.width() / 64, b.height() / 64);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kCaptionBand);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  PageIcon(p, QRectF(12, 9, 40, 46), Qt::white, QColor(255, 255, 255, 40));
  p.setPen(Stroke(QColor(120, 190, 255), 4));
  p.drawLine(QPointF(22, 36), QPointF(42, 36));
  p.drawLine(QPointF(35, 29), QPointF(42, 36));
  p.drawLine(QPointF(35, 43), QPointF(42, 36));
  p.restore();
}

void DrawRowIcons() {
  {
    // A page outline with a filled label over its lower part, lettered "PDF" at 6 pixels in white.
    QImage image = Blank(24, 24);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PageIcon(p, QRectF(3, 2, 18, 20), QColor(200, 60, 50), Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 60, 50));
    p.drawRoundedRect(QRectF(4, 12, 13, 7), 1.5, 1.5);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(6);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 12, 13, 7), Qt::AlignCenter, QStringLiteral("PDF"));
    p.end();
    Save(image, "row_document");
  }
  {
    QImage image = Blank(24, 24);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    LockIcon(p, QRectF(4, 2, 16, 20), QColor(190, 130, 20), QColor(220, 160, 40));
    p.end();
    Save(image, "row_lock");
  }
  {
    // At 64 x 64 the mark is drawn at scale 1, in its own units.
    QImage image = Blank(64, 64);
    QPainter p(&image);
    Mark(p, QRectF(0, 0, 64, 64));
    p.end();
    Save(image, "app_icon");
  }
}

void DrawDialogPictures() {
  // The About box's logo, 192 x 192 (shown at half size, sharp on dense
  // screens): the mark with a soft shadow.
  {
    QImage image = Blank(192, 192);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Six rounded rects at alpha 6, shrinking from i = 6 to 1. They pile up to six layers in the
    // middle and thin out towards the edge, giving a soft falloff. Each is centred at (96, 100), 6
    // pixels below the mark's centre at (96, 94).
    for (int i = 6; i >= 1; --i) {
      p.setBrush(QColor(0, 0, 0, 6));
      p.drawRoundedRect(QRectF(12 - i, 16 - i, 168 + 2 * i, 168 + 2 * i), 34 + i, 34 + i);
    }
    Mark(p, QRectF(8, 6, 176, 176));
    p.end();
    Save(image, "about_logo");
  }
  // The update dialog's band, 150 x 280: the caption band's blue from top to
  // bottom, the mark, and a download arrow into a tray.
  {
    QImage image = Blank(150, 280);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 280);
    g.setColorAt(0, kCaptionBandLight);
    g.setColorAt(1, kCaptionBand);
    p.fillRect(image.rect(), g);
    // Faint rings behind the mark.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
      // The rings fade from alpha 18 to 13 to 8 as the radius grows from 50 to 66 to 82. They
      // share the mark's centre: 35 + 40 = 75 and 38 + 40 = 78.
      p.setPen(QPen(QColor(255, 255, 255, 18 - 5 * i), 2));
      p.drawEllipse(QPointF(75, 78), 50 + 16 * i, 50 + 16 * i);
    }
    Mark(p, QRectF(35, 38, 80, 80));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 128, 150, 24), Qt::AlignCenter, QStringLiteral("Rezirezu"));
    // The arrow and the tray.
    const QColor accent(120, 190, 255);
    p.setPen(Stroke(accent, 5));
    // The shaft runs from y 178 to 222 and both head strokes meet at 223, just inside the tray.
    // The tray is a 58-wide open-topped path from y 220 to 238.
    p.drawLine(QPointF(75, 178), QPointF(75, 222));
    p.drawLine(QPointF(58, 206), QPointF(75, 223));
    p.drawLine(QPointF(92, 206), QPointF(75, 223));
    p.setPen(Stroke(Qt::white, 4));
    QPainterPath tray;
    tray.moveTo(46, 220);
    tray.lineTo(46, 238);
    tray.lineTo(104, 238);
    tray.lineTo(104, 220);
    p.drawPath(tray);
    p.end();
    Save(image, "update_band");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The QGuiApplication must exist before any QFont is used or text is drawn; the offscreen
  // platform lets it start without a display.
  QGuiApplication app(argc, argv);
  // Exactly one argument, the folder, is required. Anything else prints usage and exits with 2
  // before a file is written.
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_skin FOLDER\n");
    return 2;
  }
  // Save reads g_folder, so it must be set before the first Draw call. The calls share nothing
  // else but the constants and each writes its own names, so their order does not change the
  // output.
  g_folder = QString::fromLocal8Bit(argv[1]);
  DrawCommandButtons();
  DrawCaptionButtons();
  DrawNavigationButtons();
  DrawAreaTools();
  DrawScrollBar();
  DrawHeader();
  DrawSmallControls();
  DrawFrame();
  DrawRowIcons();
  DrawDialogPictures();
  return 0;
}
