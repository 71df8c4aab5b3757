#pragma once
// The program's notices and small prompts: the end of a batch with files
// that gave no text, notices the user can silence, the tips on marking
// areas, the password prompt and the About box.
#include <QDialog>
#include <QStringList>

#include "dialogs/dialogs.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace rezirezu::app {

class IShell;

// The width a dialog needs for a window manager to show its whole title.
int TitleRoom(const QWidget& dialog);

// The end of a batch in which some files gave no text: their names in a
// list that scrolls once it holds more than a few, so the buttons stay on
// screen however many files there are.
class CConvertFinishedDlg final : public QDialog {
  Q_OBJECT

 public:
  // Rows the list shows before it scrolls.
  static constexpr int kVisibleRows = 8;

  CConvertFinishedDlg(const QStringList& paths, IShell& shell, QWidget* parent = nullptr);
  // A path's name as listed: the part after its last separator, the whole
  // path when that part is empty.
  static QString ListedName(const QString& path);

 private:
  QListWidget* files_ = nullptr;
};

// The end of a batch in which files failed or their outputs lack pages:
// each file's name with what went wrong, in a box that scrolls.
class CConversionProblemsDlg final : public QDialog {
  Q_OBJECT

 public:
  explicit CConversionProblemsDlg(const QList<FileProblem>& problems, QWidget* parent = nullptr);
  // "name: problem", the name as CConvertFinishedDlg lists it.
  static QString ListedLine(const FileProblem& problem);
};

// A notice with a "Do not show this again" box.
class COptOutNotice final : public QDialog {
  Q_OBJECT

 public:
  enum class Closing {
    kOnlyOk,       // the box counts only when the notice is closed with OK
    kHoweverClosed,  // it counts however the notice is closed
  };
  COptOutNotice(const QString& title, const QString& text, const QString& opt_out_text,
                Closing closing, QWidget* parent = nullptr);
  // After the notice closed: whether the user asked not to see it again.
  bool DoNotShowAgain() const;

  // The two notices of the program.
  static COptOutNotice* MakeEncryptedTip(QWidget* parent);
  static COptOutNotice* MakeModifyTips(QWidget* parent);

 private:
  QCheckBox* opt_out_ = nullptr;
  Closing closing_;
};

// Where to draw table and image areas, with links to the help pages.
class CGridTipsDlg final : public QDialog {
  Q_OBJECT

 public:
  CGridTipsDlg(IShell& shell, QWidget* parent = nullptr);
};

// The open password of a file, typed masked. The text is read once, after
// OK, and is not kept by the dialog.
class CInputPasswordDlg final : public QDialog {
  Q_OBJECT

 public:
  // Longer typed passwords are cut to this many characters.
  static constexpr int kMaxPasswordLength = 259;

  explicit CInputPasswordDlg(QWidget* parent = nullptr);
  // The typed text; the edit is emptied.
  QString TakePassword();

 private:
  QLineEdit* password_ = nullptr;
};

// The product name, the version of this build and the third-party notices.
class CAboutDlg final : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
  // The notices shipped with the program (Markdown); empty when missing.
  static QString ThirdPartyNotices();
};

}  // namespace rezirezu::app
