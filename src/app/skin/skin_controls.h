#pragma once
// The small skinned controls: the two-item radio group of bitmap radio
// buttons, the progress bar painted from two pictures, the format list with
// its picture face, the link, and the flat look of the small dialogs.
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QUrl>
#include <functional>
#include <vector>

namespace rezirezu::app {

// A radio button drawn from four images: unchecked, checked, unchecked
// disabled, checked disabled. Operated with the mouse only.
class SkinRadioButton final : public QRadioButton {
  Q_OBJECT

 public:
  explicit SkinRadioButton(const QString& caption, QWidget* parent = nullptr);
  void LoadImages(const QPixmap& strip);
  int CurrentImage() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap strip_;
};

// The strip of a radio button w x h: four cells of w + 16 pixels filled with
// the panel colour, glyph k of `glyphs` (four 16-pixel glyphs) at the left of
// cell k and the caption after it. Chinese interfaces set the caption 2
// pixels lower.
QPixmap ComposeRadioStrip(const QPixmap& glyphs, const QString& caption, const QFont& font,
                          QSize item, bool chinese);
inline constexpr int kRadioGlyphWidth = 16;

// Two radio buttons as one choice, known by command ids. Checking the first
// item reports firstChecked(); checking the second moves the keyboard focus
// to the focus target.
class RadioGroup final : public QObject {
  Q_OBJECT

 public:
  explicit RadioGroup(QObject* parent = nullptr) : QObject(parent) {}
  // Items beyond the second are kept but get no button.
  void AddItem(int id, const QString& caption, const QRect& rect);
  // Makes the buttons (the first checked) as children of `parent`, from the
  // glyph strip; `spacing` >= 0 moves item k down by k x spacing.
  void CreateButtons(QWidget* parent, const QPixmap& glyphs, const QFont& font, bool chinese,
                     int spacing = -1);
  // The id of the first checked button; 0 when none is or the group is empty.
  int GetCheckedId() const;
  void SetChecked(int id);
  void EnableAll(bool enable);
  void SetFocusTarget(QWidget* target) { focus_target_ = target; }
  SkinRadioButton* Button(int index) const;

 signals:
  void firstChecked();

 private:
  struct Item {
    int id = 0;
    QString caption;
    QRect rect;
  };
  std::vector<Item> items_;
  std::vector<SkinRadioButton*> buttons_;
  QWidget* focus_target_ = nullptr;
};

// A progress bar drawn as a background picture with the foreground picture
// over its leftmost part.
class SkinProgressBar final : public QProgressBar {
  Q_OBJECT

 public:
  explicit SkinProgressBar(QWidget* parent = nullptr);
  void LoadImages(const QPixmap& background, const QPixmap& foreground);
  // Takes a position inside the range and returns true; keeps the old one
  // and returns false otherwise.
  bool SetPos(int position);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap background_;
  QPixmap foreground_;
};

// A drop-down list whose face is a picture, with the current text centred
// (the last 14 pixels are the arrow's). Disabled, it shows the disabled face
// and grey text.
class SkinComboBox final : public QComboBox {
  Q_OBJECT

 public:
  explicit SkinComboBox(QWidget* parent = nullptr);
  void LoadFaces(const QPixmap& normal, const QPixmap& disabled);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap normal_;
  QPixmap disabled_;
};
inline constexpr int kComboArrowWidth = 14;
inline const QColor kComboDisabledText{183, 183, 183};

// A text that opens its address when clicked anywhere in it. Only web and
// mail addresses are opened.
class HyperLink final : public QLabel {
  Q_OBJECT

 public:
  explicit HyperLink(QWidget* parent = nullptr);
  void SetTarget(const QUrl& target) { target_ = target; }
  const QUrl& Target() const { return target_; }
  bool Visited() const { return visited_; }
  // Tests open nothing: they put a recorder here.
  void SetOpener(std::function<void(const QUrl&)> opener) { opener_ = std::move(opener); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Follow();

  QUrl target_;
  bool visited_ = false;
  std::function<void(const QUrl&)> opener_;
};
inline const QColor kLinkColour{61, 90, 254};

// The flat look of the update dialogs: the panel colour behind everything
// and their texts in a warm grey.
void ApplyFlatDialogLook(QWidget* dialog);
inline const QColor kFlatBackground{244, 244, 244};
inline const QColor kFlatText{103, 92, 92};

}  // namespace rezirezu::app
