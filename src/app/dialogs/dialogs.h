#pragma once
// The program's message boxes, prompts and pickers behind one interface, so
// that the logic that shows them runs in tests without entering a modal
// loop.
#include <QString>
#include <QStringList>
#include <optional>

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
  // PDF files to add; empty when the user cancelled.
  virtual QStringList PickPdfFiles(QWidget* parent) = 0;
  // The open password of a file, typed masked; none when cancelled.
  virtual std::optional<QString> AskPassword(QWidget* parent) = 0;
  // The notice after protected files were imported; true when the user
  // asked not to see it again.
  virtual bool ShowEncryptedTip(QWidget* parent) = 0;
  // The end of a batch in which some files yielded no text.
  virtual void ShowFilesWithoutText(QWidget* parent, const QStringList& paths) = 0;
};

class MessageBoxDialogs final : public IDialogs {
 public:
  bool AskOkCancel(QWidget* parent, const QString& caption, const QString& text) override;
  void ShowNotice(QWidget* parent, const QString& caption, const QString& text) override;
  QString PickFolder(QWidget* parent, const QString& title, const QString& start) override;
  QStringList PickPdfFiles(QWidget* parent) override;
  std::optional<QString> AskPassword(QWidget* parent) override;
  bool ShowEncryptedTip(QWidget* parent) override;
  void ShowFilesWithoutText(QWidget* parent, const QStringList& paths) override;
};

}  // namespace rezirezu::app
