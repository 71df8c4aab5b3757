#include "dialogs/dialogs.h"

#include <QFileDialog>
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

}  // namespace rezirezu::app
