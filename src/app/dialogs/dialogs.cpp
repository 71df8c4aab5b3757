#include "dialogs/dialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace rezirezu::app {

bool MessageBoxDialogs::AskOkCancel(QWidget* parent, const QString& caption, const QString& text) {
  return QMessageBox::question(parent, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Ok) == QMessageBox::Ok;
}

void MessageBoxDialogs::ShowNotice(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox::information(parent, caption, text);
}

QString MessageBoxDialogs::PickFolder(QWidget* parent, const QString& title, const QString& start) {
  return QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
}

QStringList MessageBoxDialogs::PickPdfFiles(QWidget* parent) {
  return QFileDialog::getOpenFileNames(parent, {}, {}, QCoreApplication::translate("MessageBoxDialogs", "PDF Files (*.pdf)"));
}

std::optional<QString> MessageBoxDialogs::AskPassword(QWidget* parent) {
  bool ok = false;
  const QString password = QInputDialog::getText(parent, QCoreApplication::translate("MessageBoxDialogs", "Input Password"), QCoreApplication::translate("MessageBoxDialogs", "Password:"),
                                                 QLineEdit::Password, {}, &ok);
  if (!ok) return std::nullopt;
  return password;
}

bool MessageBoxDialogs::ShowEncryptedTip(QWidget* parent) {
  QMessageBox box(QMessageBox::Information, QCoreApplication::translate("MessageBoxDialogs", "Notice"),
                  QCoreApplication::translate("MessageBoxDialogs", "You have imported open-password restricted PDF files, please click the lock "
                     "icon and enter the correct password to continue."),
                  QMessageBox::Ok, parent);
  auto* do_not_show = new QCheckBox(QCoreApplication::translate("MessageBoxDialogs", "Do not show this again"), &box);
  box.setCheckBox(do_not_show);
  // Only OK with the box ticked silences it.
  return box.exec() == QMessageBox::Ok && do_not_show->isChecked();
}

void MessageBoxDialogs::ShowFilesWithoutText(QWidget* parent, const QStringList& paths) {
  QMessageBox box(QMessageBox::Information, QCoreApplication::translate("MessageBoxDialogs", "Conversion finished"),
                  QCoreApplication::translate("MessageBoxDialogs", "Following files probably contain scanned or image only pages, which don't "
                     "have any font and text information. In this case, you may get blank "
                     "pages."),
                  QMessageBox::Ok, parent);
  box.setInformativeText(QCoreApplication::translate("MessageBoxDialogs", "Please activate OCR in 'OCR Option' and try again."));
  box.setDetailedText(paths.join(QLatin1Char('\n')));
  box.exec();
}

}  // namespace rezirezu::app
