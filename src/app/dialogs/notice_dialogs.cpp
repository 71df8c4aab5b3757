/*
 * Builds the program's notice and prompt dialogs, each laid out in its constructor as a vertical
 * stack of notes, lists or fields over a row of buttons. Where a caller needs a value back (the
 * opt-out tick, the typed password), it reads it after the dialog closes. Widths come from
 * measured content: TitleRoom leaves room for the whole title, the file list sizes itself to its
 * rows, and the About box sizes itself to its notices. Help links appear only when an address
 * exists for them. The two opt-out notices come from factories that fix their texts and their
 * closing rule.
 */
#include "dialogs/notice_dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "areas/area_tip_pictures.h"
#include "dialogs/dialog_parts.h"
#include "dialogs/web_pages.h"
#include "skin/skin_images.h"
#include "startup/shell.h"
#include "third_party_notices.h"

namespace rezirezu::app {

namespace {

// The OCR sentence's spaces are swapped for this, so a wrapping label cannot break it and it keeps
// to one line.
constexpr char16_t kNoBreakSpace = u'\u00a0';
constexpr int kMinPasswordDialogWidth = 320;
// What a window manager puts beside a title: icon, buttons and margins.
constexpr int kTitleBarExtras = 140;
constexpr int kAboutMinWidth = 560, kAboutMinHeight = 320;
constexpr int kAboutLogoSize = 96;
// Used both in the About title and in the large name label.
const QString kProductName = QStringLiteral("Rezirezu");

// A centred label showing the sample picture for one area kind, given an object name so it can be
// found later.
QLabel* MakeTipPicture(nsPDFData::AreaKind kind, const char* object_name, QWidget* parent) {
  auto* picture = new QLabel(parent);
  picture->setObjectName(QString::fromLatin1(object_name));
  picture->setPixmap(QPixmap::fromImage(AreaTipPicture(kind)));
  picture->setAlignment(Qt::AlignHCenter);
  return picture;
}

}  // namespace

// Measures the title in a bold copy of the dialog's font, the wider of the two cases, then adds
// the fixed room for icon and buttons; a title 200 px wide in bold gives 340.
int TitleRoom(const QWidget& dialog) {
  QFont title_font = dialog.font();
  title_font.setBold(true);
  return QFontMetrics(title_font).horizontalAdvance(dialog.windowTitle()) + kTitleBarExtras;
}

CConvertFinishedDlg::CConvertFinishedDlg(const QStringList& paths, IShell& shell, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("convertFinishedDialog"));
  setWindowTitle(tr("Conversion finished"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Notice:"), this));
  layout->addWidget(
      MakeNote(tr("Following files probably contain scanned or image only pages, which don't have "
                  "any font and text information. In this case, you may get blank pages."),
               this));
  files_ = new QListWidget(this);
  files_->setObjectName(QStringLiteral("filesWithoutText"));
  // One entry per path in the given order; two paths with the same file name in different folders
  // show the same text twice.
  for (const QString& path : paths) files_->addItem(ListedName(path));
  // As tall as its rows up to a cap; beyond it the list scrolls.
  const int row_height = std::max(files_->sizeHintForRow(0), QFontMetrics(files_->font()).height());
  // An empty list still gets the height of one row; 3 paths give 3 rows, 20 give kVisibleRows and
  // a scroll bar.
  const int rows = std::clamp(static_cast<int>(paths.size()), 1, kVisibleRows);
  // The frame counts on both sides, and the 4 extra pixels keep the last row from being clipped.
  files_->setFixedHeight(rows * row_height + 2 * files_->frameWidth() + 4);
  layout->addWidget(files_);
  QString activate = tr("Please activate OCR in 'OCR Option' and try again.");
  activate.replace(QLatin1Char(' '), QChar(kNoBreakSpace));
  layout->addWidget(MakeNote(activate, this));

  auto* buttons = new QDialogButtonBox(this);
  // Without an address there is no Learn More button and OK is the only way out; with one, Enter
  // follows the link.
  if (const QUrl address = WebPageAddress(WebPage::kScannedPdf); !address.isEmpty()) {
    QPushButton* learn_more = buttons->addButton(tr("Learn More"), QDialogButtonBox::ActionRole);
    learn_more->setObjectName(QStringLiteral("learnMore"));
    learn_more->setDefault(true);
    // The shell is captured by reference, so it must outlive this dialog; the address is captured
    // by value. The dialog closes as accepted after the page is asked for.
    connect(learn_more, &QPushButton::clicked, this, [this, &shell, address] {
      shell.OpenWebPage(address);
      accept();
    });
  }
  // OK's accept role makes the box emit accepted, which closes the dialog; Learn More has the
  // action role, emits nothing of the kind and closes through its own handler.
  QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ok"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  // Runs after every widget is in place, though only the title is measured.
  setMinimumWidth(TitleRoom(*this));
}

// "/docs/a.pdf" gives "a.pdf"; "/docs/" has an empty file name and so gives the whole path; an
// empty path gives an empty string.
QString CConvertFinishedDlg::ListedName(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  return name.isEmpty() ? path : name;
}

CConversionProblemsDlg::CConversionProblemsDlg(const QList<FileProblem>& problems,
                                               QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("conversionProblemsDialog"));
  setWindowTitle(tr("Conversion finished"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeNote(tr("These files were not converted, or not completely:"), this));
  auto* list = new QPlainTextEdit(this);
  list->setObjectName(QStringLiteral("problems"));
  list->setReadOnly(true);
  list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QStringList lines;
  // One line per problem, in order; with no problems the box stays empty.
  for (const FileProblem& problem : problems) lines << ListedLine(problem);
  list->setPlainText(lines.join(QLatin1Char('\n')));
  list->setMinimumSize(480, 160);
  // Stretch 1 hands any extra height to the problem box rather than to the note or the buttons.
  layout->addWidget(list, 1);
  AddButtonRow(*this, *layout, false);
}

QString CConversionProblemsDlg::ListedLine(const FileProblem& problem) {
  // A problem of several lines (headings over page reasons) stands indented
  // under its file, so that the next file's name stands out.
  QString problem_text = problem.problem;
  // A path "x/b.pdf" with problem "Heading\npage 2" gives "b.pdf: Heading\n    page 2".
  problem_text.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
  return CConvertFinishedDlg::ListedName(problem.path) + QStringLiteral(": ") + problem_text;
}

COptOutNotice::COptOutNotice(const QString& title, const QString& text,
                             const QString& opt_out_text, Closing closing, QWidget* parent)
    : QDialog(parent), closing_(closing) {
  setObjectName(QStringLiteral("optOutNotice"));
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeNote(text, this));
  opt_out_ = new QCheckBox(opt_out_text, this);
  opt_out_->setObjectName(QStringLiteral("doNotShowAgain"));
  layout->addWidget(opt_out_);
  AddButtonRow(*this, *layout, false);
}

// Only meaningful once the dialog has closed: before that, result() is 0, which equals Rejected.
bool COptOutNotice::DoNotShowAgain() const {
  if (!opt_out_->isChecked()) return false;
  // Under kHoweverClosed a ticked box always counts; under kOnlyOk it counts only when the dialog
  // was accepted, so closing with Escape or the title-bar button leaves the notice on.
  return closing_ == Closing::kHoweverClosed || result() == QDialog::Accepted;
}

// The dialog is created with the given parent, which deletes it; with a null parent the caller
// must.
COptOutNotice* COptOutNotice::MakeEncryptedTip(QWidget* parent) {
  return new COptOutNotice(
      tr("Notice"),
      tr("You have imported open-password restricted PDF files, please click the lock icon and "
         "enter the correct password to continue."),
      tr("Do not show this again"), Closing::kOnlyOk, parent);
}

// Ticking the box silences this notice even when it is closed without OK.
COptOutNotice* COptOutNotice::MakeModifyTips(QWidget* parent) {
  return new COptOutNotice(
      tr("Notice"),
      tr("    Please make sure that table area is correct before you edit the table structures. "
         "Once you adjust the table area again, the rows and columns you add will be removed."),
      tr("Do not show this again."), Closing::kHoweverClosed, parent);
}

CGridTipsDlg::CGridTipsDlg(IShell& shell, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("gridTipsDialog"));
  setWindowTitle(tr("Tips"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      MakeNote(tr("In the built-in PDF reader, you can draw table or image areas."), this));

  auto* tables = new QGroupBox(tr("Table Areas"), this);
  auto* tables_layout = new QVBoxLayout(tables);
  tables_layout->addWidget(MakeTipPicture(nsPDFData::AREA_KIND_TABLE, "tableAreaPicture", tables));
  tables_layout->addWidget(MakeNote(
      tr("Click 'Show Table' button, the app will detect table data in current page "
         "automatically. If auto detection is not correct, you can mark the table area manually, "
         "draw lines for columns and rows, merge or split cells as you wish."),
      tables));
  // MakeWebLink may return null, and then the link is simply left out; this holds for all three
  // links here.
  if (QLabel* link = MakeWebLink(tr("Learn More..."), WebPage::kTableTutorial, shell, tables)) {
    link->setObjectName(QStringLiteral("tableTutorial"));
    tables_layout->addWidget(link);
  }
  layout->addWidget(tables);

  auto* images = new QGroupBox(tr("Image Areas"), this);
  auto* images_layout = new QVBoxLayout(images);
  images_layout->addWidget(MakeTipPicture(nsPDFData::AREA_KIND_IMAGE, "imageAreaPicture", images));
  images_layout->addWidget(MakeNote(tr("You can mark image areas."), images));
  if (QLabel* link = MakeWebLink(tr("Learn More..."), WebPage::kImageAreas, shell, images)) {
    link->setObjectName(QStringLiteral("imageAreas"));
    images_layout->addWidget(link);
  }
  layout->addWidget(images);
  if (QLabel* link =
          MakeWebLink(tr("Video tutorial on youtube"), WebPage::kVideoTutorial, shell, this)) {
    link->setObjectName(QStringLiteral("videoTutorial"));
    layout->addWidget(link);
  }
  AddButtonRow(*this, *layout, false);
}

CInputPasswordDlg::CInputPasswordDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("passwordDialog"));
  setWindowTitle(tr("Input Password"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(tr("Password:"), this));
  password_ = new QLineEdit(this);
  password_->setObjectName(QStringLiteral("password"));
  password_->setEchoMode(QLineEdit::Password);
  // Longer pasted or typed text is cut at this many characters by the edit itself.
  password_->setMaxLength(kMaxPasswordLength);
  // Nothing typed here goes to the clipboard or to an input method's memory.
  password_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                 Qt::ImhNoPredictiveText);
  row->addWidget(password_, 1);
  layout->addLayout(row);
  AddButtonRow(*this, *layout, true);
  // Wide enough for the window manager to show the whole title beside its
  // buttons, and for a password of some length.
  setMinimumWidth(std::max({kMinPasswordDialogWidth, TitleRoom(*this), sizeHint().width()}));
  // Typing starts in the field as soon as the dialog shows.
  password_->setFocus();
}

// The edit is emptied after reading, so a second call returns an empty string.
QString CInputPasswordDlg::TakePassword() {
  QString typed = password_->text();
  password_->clear();
  return typed;
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("aboutDialog"));
  setWindowTitle(tr("About %1").arg(kProductName));
  auto* layout = new QVBoxLayout(this);
  auto* logo = new QLabel(this);
  logo->setObjectName(QStringLiteral("logo"));
  // Fitted into a 96 px square with its aspect ratio kept, whatever size the skin image has.
  logo->setPixmap(SkinPixmap("about_logo").scaled(kAboutLogoSize, kAboutLogoSize,
                                                  Qt::KeepAspectRatio, Qt::SmoothTransformation));
  logo->setAlignment(Qt::AlignHCenter);
  layout->addWidget(logo);
  auto* name = new QLabel(kProductName, this);
  name->setObjectName(QStringLiteral("productName"));
  QFont name_font = name->font();
  // 1.6 times the label's default point size, in bold.
  name_font.setPointSizeF(name_font.pointSizeF() * 1.6);
  name_font.setBold(true);
  name->setFont(name_font);
  name->setAlignment(Qt::AlignHCenter);
  layout->addWidget(name);
  auto* version = new QLabel(tr("Version %1").arg(ProgramVersion()), this);
  version->setObjectName(QStringLiteral("version"));
  version->setAlignment(Qt::AlignHCenter);
  layout->addWidget(version);
  auto* notices = new QTextBrowser(this);
  notices->setObjectName(QStringLiteral("thirdPartyNotices"));
  // Shown, never followed: the notices name pages but the box opens none.
  notices->setOpenLinks(false);
  notices->setOpenExternalLinks(false);
  notices->setMarkdown(ThirdPartyNotices());
  // Long names and addresses break where they must: the notices scroll
  // down only, never sideways.
  notices->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  notices->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // As wide as the widest thing that cannot wrap (a table's narrowest
  // layout), within the screen.
  QTextDocument* document = notices->document();
  // At text width 0 the document lays out as narrow as it can, so its width becomes that of the
  // widest piece that cannot wrap.
  document->setTextWidth(0);
  // Rounded up so a fractional width never clips a pixel.
  const int content = static_cast<int>(std::ceil(document->size().width()));
  // -1 clears the forced width, so the browser lays the text out to its own width again.
  document->setTextWidth(-1);
  // The vertical scroll bar's width is added because the notices usually scroll, plus the frame on
  // both sides and an 8 px margin.
  int width = content + 2 * notices->frameWidth() +
              notices->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
  if (const QScreen* screen = this->screen()) {
    // Capped at nine tenths of the screen's available width; an available width of 1920 gives at
    // most 1728.
    width = std::min(width, screen->availableGeometry().width() * 9 / 10);
  }
  // Never narrower than 560 px nor shorter than 320 px, however small the notices are.
  notices->setMinimumSize(std::max(width, kAboutMinWidth), kAboutMinHeight);
  layout->addWidget(notices, 1);
  AddButtonRow(*this, *layout, false);
}

QString CAboutDlg::ThirdPartyNotices() {
  // fromRawData wraps the static array without copying; fromUtf8 then builds its own QString, so
  // nothing refers to the array once this returns.
  const QByteArray bytes = QByteArray::fromRawData(
      reinterpret_cast<const char*>(kThirdPartyNoticesBytes),
      static_cast<qsizetype>(sizeof kThirdPartyNoticesBytes));
  return QString::fromUtf8(bytes);
}

}  // namespace rezirezu::app
