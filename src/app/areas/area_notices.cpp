/*
 * Shows the area editor's notices, its question about border detection and its template file
 * pickers as modal Qt dialogs, each built and run on the stack under the given parent window.
 * Every text and title goes through the "AreaNotices" translation context. Each picker returns the
 * first selected path or an empty string, so callers test for an empty result rather than for a
 * dialog code.
 */
#include "areas/area_notices.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace rezirezu::app {

namespace {

// Texts are marked with QT_TRANSLATE_NOOP so that lupdate collects them.
QString Translate(const char* text) { return QCoreApplication::translate("AreaNotices", text); }

}  // namespace

QString ModifyTipsText() {
  return Translate(QT_TRANSLATE_NOOP(
      "AreaNotices",
      "    Please make sure that table area is correct before you edit the table structures. "
      "Once you adjust the table area again, the rows and columns you add will be removed."));
}

QString BorderDetectionQuestion() {
  return Translate(QT_TRANSLATE_NOOP(
      "AreaNotices",
      "    When you choose ‘Detect tables based on data structures’, manually mark table "
      "area will not affect output results. Please mark or add table area when you select "
      "‘Detect tables based on table borders’.\n"
      "    Would you select 'Detect tables based on table borders now?'"));
}

bool MessageBoxAreaNotices::ShowModifyTips(QWidget* parent) {
  QMessageBox box(QMessageBox::Information, Translate(QT_TRANSLATE_NOOP("AreaNotices", "Notice")),
                  ModifyTipsText(), QMessageBox::Ok, parent);
  // The check box is owned by `box` through its parent, so it needs no delete and stays valid
  // until `box` leaves scope at the end of this function.
  auto* silence =
      new QCheckBox(Translate(QT_TRANSLATE_NOOP("AreaNotices", "Do not show this again.")), &box);
  box.setCheckBox(silence);
  box.exec();
  // Read however the box was closed.
  return silence->isChecked();
}

bool MessageBoxAreaNotices::AskSwitchToBorderDetection(QWidget* parent) {
  // OK is also the default button, so Enter answers yes; any other answer, Cancel included, gives
  // false.
  return QMessageBox::question(parent, Translate(QT_TRANSLATE_NOOP("AreaNotices", "Notice")),
                               BorderDetectionQuestion(), QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Ok) == QMessageBox::Ok;
}

QString MessageBoxAreaNotices::PickTemplateToSave(QWidget* parent, bool all_pages,
                                                  const QString& folder, const QString& name) {
  // kxap for a template of all pages, kxsp for one page; with all_pages true and the name "Report"
  // the file becomes "Report.kxap" unless the user typed a suffix, since the default suffix is
  // only added to a name without one.
  const QString suffix = all_pages ? QStringLiteral("kxap") : QStringLiteral("kxsp");
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDirectory(folder);
  dialog.selectFile(name);
  dialog.setNameFilter(QStringLiteral("(*.%1)").arg(suffix));
  dialog.setDefaultSuffix(suffix);
  // A rejected dialog, or an accepted one with no file selected, gives an empty QString, which
  // callers read as cancelled.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QString MessageBoxAreaNotices::PickTemplateToLoad(QWidget* parent, bool all_pages,
                                                  const QString& folder) {
  const QString suffix = all_pages ? QStringLiteral("kxap") : QStringLiteral("kxsp");
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // ExistingFile lets the user pick only a file that already exists, so the returned path named a
  // real file when it was chosen.
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDirectory(folder);
  dialog.setNameFilter(Translate(QT_TRANSLATE_NOOP("AreaNotices", "Template Files")) +
                       QStringLiteral(" (*.%1)").arg(suffix));
  dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

void MessageBoxAreaNotices::ShowTemplateFailure(QWidget* parent, const QString& text) {
  // Uses the same translated "Notice" title as the other boxes; `text` is shown as given, without
  // translation here.
  QMessageBox::warning(parent, Translate(QT_TRANSLATE_NOOP("AreaNotices", "Notice")), text);
}

}  // namespace rezirezu::app
