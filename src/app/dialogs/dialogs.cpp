/*
 * Implements the dialog interface with Qt's standard boxes and the program's own dialogs, plus the
 * interface's default for ShowConversionProblems. Each modal method builds its dialog on the stack
 * or in a unique_ptr, runs exec and reads the answer back, so none of these dialogs outlives the
 * call. Option dialogs hand back their Choice only when accepted. The About box is the exception:
 * it is modeless, kept in a QPointer and reused.
 */
#include "dialogs/dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <memory>

#include "dialogs/notice_dialogs.h"
#include "dialogs/ocr_option_dialog.h"
#include "dialogs/output_option_dialogs.h"

namespace rezirezu::app {

// Calls the virtual ShowNotice, so an override of it, such as a test double, receives the list:
// one line per problem, formatted as the problems dialog lists it, joined with newlines.
void IDialogs::ShowConversionProblems(QWidget* parent, const QList<FileProblem>& problems) {
  QStringList lines;
  for (const FileProblem& problem : problems) {
    lines << CConversionProblemsDlg::ListedLine(problem);
  }
  ShowNotice(parent, CConversionProblemsDlg::tr("Conversion finished"),
             lines.join(QLatin1Char('\n')));
}

bool MessageBoxDialogs::AskOkCancel(QWidget* parent, const QString& caption, const QString& text) {
  // OK is the default button; any answer other than OK gives false.
  return QMessageBox::question(parent, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Ok) == QMessageBox::Ok;
}

void MessageBoxDialogs::ShowNotice(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox::information(parent, caption, text);
}

void MessageBoxDialogs::ShowWarning(QWidget* parent, const QString& caption,
                                    const QString& text) {
  QMessageBox::warning(parent, caption, text);
}

void MessageBoxDialogs::ShowError(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox::critical(parent, caption, text);
}

QString MessageBoxDialogs::PickFolder(QWidget* parent, const QString& title, const QString& start) {
  return QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
}

QStringList MessageBoxDialogs::PickPdfFiles(QWidget* parent) {
  // No caption or start folder is given, so the picker uses its own; only the filter text is
  // translated.
  return QFileDialog::getOpenFileNames(parent, {}, {}, QCoreApplication::translate("MessageBoxDialogs", "PDF Files (*.pdf)"));
}

// QPointer clears itself when a parent deletes the box, so only a live box without a parent is
// deleted here.
MessageBoxDialogs::~MessageBoxDialogs() {
  // The box belongs to its parent window; one without a parent is ours.
  if (about_ && about_->parent() == nullptr) delete about_.data();
}

std::optional<QString> MessageBoxDialogs::AskPassword(QWidget* parent) {
  CInputPasswordDlg dialog(parent);
  // TakePassword is called on the cancel path as well, with its result dropped, so it runs however
  // the dialog ends.
  if (dialog.exec() != QDialog::Accepted) {
    dialog.TakePassword();
    return std::nullopt;
  }
  return dialog.TakePassword();
}

bool MessageBoxDialogs::ShowEncryptedTip(QWidget* parent) {
  // DoNotShowAgain is read after exec whatever closed the notice; the unique_ptr deletes the
  // notice when the method returns.
  std::unique_ptr<COptOutNotice> notice(COptOutNotice::MakeEncryptedTip(parent));
  notice->exec();
  return notice->DoNotShowAgain();
}

void MessageBoxDialogs::ShowFilesWithoutText(QWidget* parent, const QStringList& paths) {
  CConvertFinishedDlg dialog(paths, shell_, parent);
  dialog.exec();
}

void MessageBoxDialogs::ShowConversionProblems(QWidget* parent,
                                               const QList<FileProblem>& problems) {
  CConversionProblemsDlg dialog(problems, parent);
  dialog.exec();
}

std::optional<ExcelChoice> MessageBoxDialogs::AskExcelOptions(QWidget* parent, bool csv,
                                                              const ExcelChoice& current) {
  CExcelOptionDlg dialog(csv, current, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

std::optional<EpubChoice> MessageBoxDialogs::AskEpubOptions(QWidget* parent,
                                                            const engine::EpubOptions& current) {
  EPUBOptionDlg dialog(current, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

std::optional<ImageChoice> MessageBoxDialogs::AskImageOptions(QWidget* parent,
                                                              int32_t dots_per_inch) {
  CImageOptionDlg dialog(dots_per_inch, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

std::optional<TextChoice> MessageBoxDialogs::AskTextOptions(QWidget* parent,
                                                            bool show_page_number) {
  CTextOptionDlg dialog(show_page_number, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

std::optional<OcrChoice> MessageBoxDialogs::AskOcrOptions(QWidget* parent,
                                                          const OcrChoice& current) {
  OCROptionDlg dialog(current, shell_, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

bool MessageBoxDialogs::ShowModifyTips(QWidget* parent) {
  std::unique_ptr<COptOutNotice> notice(COptOutNotice::MakeModifyTips(parent));
  notice->exec();
  return notice->DoNotShowAgain();
}

void MessageBoxDialogs::ShowGridTips(QWidget* parent) {
  CGridTipsDlg dialog(shell_, parent);
  dialog.exec();
}

void MessageBoxDialogs::ShowAbout(QWidget* parent) {
  // Made once, with the first parent given; later calls reuse that box, still parented there, and
  // only move it.
  if (!about_) about_ = new CAboutDlg(parent);
  // Sized before its frame is read, so the centring uses the final size.
  about_->adjustSize();
  if (parent != nullptr) {
    QRect frame = about_->frameGeometry();
    frame.moveCenter(parent->frameGeometry().center());
    about_->move(frame.topLeft());
  }
  // raise and activateWindow bring an already open box to the front rather than opening a second
  // one.
  about_->show();
  about_->raise();
  about_->activateWindow();
}

}  // namespace rezirezu::app
