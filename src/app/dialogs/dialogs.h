#pragma once
// The program's message boxes and pickers behind one interface, so that the
// logic that shows them runs in tests without entering a modal loop.
#include <QString>

class QWidget;

namespace rezirezu::app {

class IDialogs {
 public:
  virtual ~IDialogs() = default;
  // A question with OK and Cancel; true for OK.
  virtual bool AskOkCancel(QWidget* parent, const QString& caption, const QString& text) = 0;
  // A notice with an OK button.
  virtual void ShowNotice(QWidget* parent, const QString& caption, const QString& text) = 0;
  // A folder picker; empty when the user cancelled.
  virtual QString PickFolder(QWidget* parent, const QString& title, const QString& start) = 0;
};

class MessageBoxDialogs final : public IDialogs {
 public:
  bool AskOkCancel(QWidget* parent, const QString& caption, const QString& text) override;
  void ShowNotice(QWidget* parent, const QString& caption, const QString& text) override;
  QString PickFolder(QWidget* parent, const QString& title, const QString& start) override;
};

}  // namespace rezirezu::app
