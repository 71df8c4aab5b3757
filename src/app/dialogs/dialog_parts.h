#pragma once
// Pieces the program's dialogs share: the OK and Cancel row, wrapped
// notes, and links that open one of the program's web pages.
#include <QString>

class QBoxLayout;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QWidget;

namespace rezirezu::app {

class IShell;
enum class WebPage;

// OK (the default button) and, when asked, Cancel, wired to accept and
// reject, with their texts from the program's translations.
QDialogButtonBox* AddButtonRow(QDialog& dialog, QBoxLayout& layout, bool with_cancel);

// A label that wraps its text and grows with it.
QLabel* MakeNote(const QString& text, QWidget* parent);

// A link with `text` that opens `page` through the shell; null, and nothing
// shown, when the build set no address for the page.
QLabel* MakeWebLink(const QString& text, WebPage page, IShell& shell, QWidget* parent);

}  // namespace rezirezu::app
