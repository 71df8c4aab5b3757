#pragma once
// The program's message boxes, prompts and pickers behind one interface, so
// that the logic that shows them runs in tests without entering a modal
// loop.
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

#include "dialogs/option_choices.h"

class QWidget;

namespace rezirezu::app {

class IShell;

// A file of a batch that failed, or whose output lacks pages, and why.
struct FileProblem {
  QString path;
  QString problem;
};

class IDialogs {
 public:
  virtual ~IDialogs() = default;
  // A question with OK and Cancel; true for OK.
  virtual bool AskOkCancel(QWidget* parent, const QString& caption, const QString& text) = 0;
  // A notice with an OK button.
  virtual void ShowNotice(QWidget* parent, const QString& caption, const QString& text) = 0;
  // Something the user asked for did not happen (warning), or the program
  // cannot work (error). By default shown as a notice.
  virtual void ShowWarning(QWidget* parent, const QString& caption, const QString& text) {
    ShowNotice(parent, caption, text);
  }
  virtual void ShowError(QWidget* parent, const QString& caption, const QString& text) {
    ShowNotice(parent, caption, text);
  }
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
  // The end of a batch in which files failed or lost pages. By default a
  // plain notice listing them.
  virtual void ShowConversionProblems(QWidget* parent, const QList<FileProblem>& problems);

  // Option dialogs. Each is given one document's values and hands back the
  // user's choice on OK; none when the user cancelled or closed it.
  // `csv` asks for the variant for comma-separated values.
  virtual std::optional<ExcelChoice> AskExcelOptions(QWidget* parent, bool csv,
                                                     const ExcelChoice& current) = 0;
  virtual std::optional<EpubChoice> AskEpubOptions(QWidget* parent,
                                                   const engine::EpubOptions& current) = 0;
  virtual std::optional<ImageChoice> AskImageOptions(QWidget* parent, int32_t dots_per_inch) = 0;
  virtual std::optional<TextChoice> AskTextOptions(QWidget* parent, bool show_page_number) = 0;
  // `current.apply_to_all` is the choice the dialog starts with.
  virtual std::optional<OcrChoice> AskOcrOptions(QWidget* parent, const OcrChoice& current) = 0;

  // The notice before the structure of a table area is edited; true when
  // the user asked not to see it again (however it was closed).
  virtual bool ShowModifyTips(QWidget* parent) = 0;
  // The tips on marking table and image areas.
  virtual void ShowGridTips(QWidget* parent) = 0;
  // The About box, modeless, centred over `parent`; one box per program.
  virtual void ShowAbout(QWidget* parent) = 0;
};

class MessageBoxDialogs final : public IDialogs {
 public:
  // Links in the dialogs open their pages through `shell`, which outlives
  // this object.
  explicit MessageBoxDialogs(IShell& shell) : shell_(shell) {}
  ~MessageBoxDialogs() override;

  bool AskOkCancel(QWidget* parent, const QString& caption, const QString& text) override;
  void ShowNotice(QWidget* parent, const QString& caption, const QString& text) override;
  void ShowWarning(QWidget* parent, const QString& caption, const QString& text) override;
  void ShowError(QWidget* parent, const QString& caption, const QString& text) override;
  QString PickFolder(QWidget* parent, const QString& title, const QString& start) override;
  QStringList PickPdfFiles(QWidget* parent) override;
  std::optional<QString> AskPassword(QWidget* parent) override;
  bool ShowEncryptedTip(QWidget* parent) override;
  void ShowFilesWithoutText(QWidget* parent, const QStringList& paths) override;
  void ShowConversionProblems(QWidget* parent, const QList<FileProblem>& problems) override;
  std::optional<ExcelChoice> AskExcelOptions(QWidget* parent, bool csv,
                                             const ExcelChoice& current) override;
  std::optional<EpubChoice> AskEpubOptions(QWidget* parent,
                                           const engine::EpubOptions& current) override;
  std::optional<ImageChoice> AskImageOptions(QWidget* parent, int32_t dots_per_inch) override;
  std::optional<TextChoice> AskTextOptions(QWidget* parent, bool show_page_number) override;
  std::optional<OcrChoice> AskOcrOptions(QWidget* parent, const OcrChoice& current) override;
  bool ShowModifyTips(QWidget* parent) override;
  void ShowGridTips(QWidget* parent) override;
  void ShowAbout(QWidget* parent) override;

 private:
  IShell& shell_;
  QPointer<QWidget> about_;  // the About box, once shown
};

}  // namespace rezirezu::app
