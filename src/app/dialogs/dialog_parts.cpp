/*
 * Builds small widgets for dialogs: an OK and Cancel row added to a layout, a wrapping plain-text
 * label, and an underlined link label whose click is handed to the shell.
 */
#include "dialogs/dialog_parts.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

#include "dialogs/web_pages.h"
#include "skin/skin_controls.h"
#include "startup/shell.h"

namespace rezirezu::app {

QDialogButtonBox* AddButtonRow(QDialog& dialog, QBoxLayout& layout, bool with_cancel) {
  auto* buttons = new QDialogButtonBox(&dialog);
  // Texts come from the "Dialogs" translation context; as the default button, OK answers the Enter
  // key.
  QPushButton* ok = buttons->addButton(QCoreApplication::translate("Dialogs", "OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  if (with_cancel) {
    QPushButton* cancel = buttons->addButton(QCoreApplication::translate("Dialogs", "Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
  }
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout.addWidget(buttons);
  return buttons;
}

QLabel* MakeNote(const QString& text, QWidget* parent) {
  auto* note = new QLabel(text, parent);
  note->setWordWrap(true);
  // Plain text, so any markup in the message is shown as written.
  note->setTextFormat(Qt::PlainText);
  return note;
}

QLabel* MakeWebLink(const QString& text, WebPage page, IShell& shell, QWidget* parent) {
  const QUrl address = WebPageAddress(page);
  // Checked before any widget is made, so a page without an address leaves nothing behind.
  if (address.isEmpty()) return nullptr;
  auto* link = new HyperLink(parent);
  // Plain text: the address is fixed, and passed to the shell rather than
  // followed by the label.
  link->setTextFormat(Qt::PlainText);
  link->setText(text);
  QFont font = link->font();
  font.setUnderline(true);
  link->setFont(font);
  link->SetTarget(address);
  // The opener keeps a reference to the shell, which therefore has to outlive the link.
  link->SetOpener([&shell](const QUrl& target) { shell.OpenWebPage(target); });
  return link;
}

}  // namespace rezirezu::app
