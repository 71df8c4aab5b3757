#pragma once
// The questions and notices of area editing, and its file pickers, behind
// one interface, so that the editing logic runs in tests without a modal
// loop. MessageBoxAreaNotices is the program's plain form of them.
#include <QString>

class QWidget;

namespace rezirezu::app {

class IAreaNotices {
 public:
  virtual ~IAreaNotices() = default;
  // The notice before a table's structure is edited; true when the user
  // ticked "Do not show this again.".
  virtual bool ShowModifyTips(QWidget* parent) = 0;
  // Whether to detect the document's tables by their borders now; true for
  // OK.
  virtual bool AskSwitchToBorderDetection(QWidget* parent) = 0;
  // A template path to write or read; empty when the user cancelled.
  // `all_pages` picks ".kxap" over ".kxsp".
  virtual QString PickTemplateToSave(QWidget* parent, bool all_pages, const QString& folder,
                                     const QString& name) = 0;
  virtual QString PickTemplateToLoad(QWidget* parent, bool all_pages, const QString& folder) = 0;
  // A template could not be written or read.
  virtual void ShowTemplateFailure(QWidget* parent, const QString& text) = 0;
};

class MessageBoxAreaNotices final : public IAreaNotices {
 public:
  bool ShowModifyTips(QWidget* parent) override;
  bool AskSwitchToBorderDetection(QWidget* parent) override;
  QString PickTemplateToSave(QWidget* parent, bool all_pages, const QString& folder,
                             const QString& name) override;
  QString PickTemplateToLoad(QWidget* parent, bool all_pages, const QString& folder) override;
  void ShowTemplateFailure(QWidget* parent, const QString& text) override;
};

// The texts, for the notices and for tests.
QString ModifyTipsText();
QString BorderDetectionQuestion();

}  // namespace rezirezu::app
