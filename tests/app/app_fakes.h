#pragma once
// Stand-ins for what the desktop program asks of the user, the desktop and
// the engine: they record what was asked and answer as the test says, so no
// modal loop runs, nothing is opened or started, and batches run at the
// test's pace.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "dialogs/dialogs.h"
#include "documents/conversion_engine.h"
#include "startup/shell.h"

namespace rezirezu::test {

class FakeDialogs final : public app::IDialogs {
 public:
  bool ok_answer = true;
  QString picked_folder;
  QStringList picked_files;
  std::deque<QString> passwords;  // typed in turn; then the prompt is cancelled
  bool silence_encrypted_tip = false;
  int encrypted_tips = 0;
  QStringList files_without_text;
  QStringList asked;  // every question and notice text, in order

  bool AskOkCancel(QWidget*, const QString&, const QString& text) override {
    asked << text;
    return ok_answer;
  }
  void ShowNotice(QWidget*, const QString&, const QString& text) override { asked << text; }
  // Warnings and errors are asked texts too; these say which they were.
  QStringList warnings;
  QStringList errors;
  void ShowWarning(QWidget*, const QString&, const QString& text) override {
    asked << text;
    warnings << text;
  }
  void ShowError(QWidget*, const QString&, const QString& text) override {
    asked << text;
    errors << text;
  }
  QList<app::FileProblem> problems;  // of the last batch that had any
  void ShowConversionProblems(QWidget*, const QList<app::FileProblem>& given) override {
    problems = given;
  }
  QString PickFolder(QWidget*, const QString&, const QString&) override { return picked_folder; }
  QStringList PickPdfFiles(QWidget*) override { return picked_files; }
  std::optional<QString> AskPassword(QWidget*) override {
    if (passwords.empty()) return std::nullopt;
    const QString typed = passwords.front();
    passwords.pop_front();
    return typed;
  }
  bool ShowEncryptedTip(QWidget*) override {
    ++encrypted_tips;
    return silence_encrypted_tip;
  }
  void ShowFilesWithoutText(QWidget*, const QStringList& paths) override {
    files_without_text = paths;
  }

  // Option dialogs and notices: each shown one is named in `shown` ("excel",
  // "csv", "epub", "image", "text", "ocr", "modifyTips", "gridTips",
  // "about"); an option dialog records what it was given and answers with
  // its answer (none: cancelled).
  QStringList shown;
  app::ExcelChoice excel_given;
  std::optional<app::ExcelChoice> excel_answer;
  engine::EpubOptions epub_given;
  std::optional<app::EpubChoice> epub_answer;
  int32_t image_given = 0;
  std::optional<app::ImageChoice> image_answer;
  bool text_given = false;
  std::optional<app::TextChoice> text_answer;
  app::OcrChoice ocr_given;
  std::optional<app::OcrChoice> ocr_answer;
  bool silence_modify_tips = false;

  std::optional<app::ExcelChoice> AskExcelOptions(QWidget*, bool csv,
                                                  const app::ExcelChoice& current) override {
    shown << QString::fromLatin1(csv ? "csv" : "excel");
    excel_given = current;
    return excel_answer;
  }
  std::optional<app::EpubChoice> AskEpubOptions(QWidget*,
                                                const engine::EpubOptions& current) override {
    shown << QStringLiteral("epub");
    epub_given = current;
    return epub_answer;
  }
  std::optional<app::ImageChoice> AskImageOptions(QWidget*, int32_t dots_per_inch) override {
    shown << QStringLiteral("image");
    image_given = dots_per_inch;
    return image_answer;
  }
  std::optional<app::TextChoice> AskTextOptions(QWidget*, bool show_page_number) override {
    shown << QStringLiteral("text");
    text_given = show_page_number;
    return text_answer;
  }
  std::optional<app::OcrChoice> AskOcrOptions(QWidget*, const app::OcrChoice& current) override {
    shown << QStringLiteral("ocr");
    ocr_given = current;
    return ocr_answer;
  }
  bool ShowModifyTips(QWidget*) override {
    shown << QStringLiteral("modifyTips");
    return silence_modify_tips;
  }
  void ShowGridTips(QWidget*) override { shown << QStringLiteral("gridTips"); }
  void ShowAbout(QWidget*) override { shown << QStringLiteral("about"); }
};

class FakeShell final : public app::IShell {
 public:
  QStringList opened;
  QStringList started;
  bool can_open = true;  // false: the desktop has no program for it

  // Answers at once, where the desktop's opener answers later.
  void OpenLocalPath(const QString& path, QObject*, std::function<void(bool)> done) override {
    opened << path;
    done(can_open);
  }
  bool StartProgram(const QString& program) override {
    started << program;
    return true;
  }
  QList<QUrl> web_pages;
  bool OpenWebPage(const QUrl& address) override {
    web_pages << address;
    return true;
  }
};

// Takes jobs and cancel requests; the test sends the reports.
class FakeEngine final : public app::IConversionEngine {
 public:
  std::vector<engine::CConvertJob> jobs;
  int batches = 0;
  bool cancelled = false;
  std::vector<std::filesystem::path> without_text;

  void BeginBatch() override {
    ++batches;
    cancelled = false;
  }
  bool SubmitJob(const engine::CConvertJob& job) override {
    jobs.push_back(job);
    return true;
  }
  void RequestCancel() override { cancelled = true; }
  std::vector<std::filesystem::path> FilesWithoutText() const override { return without_text; }
};

// A stand-in for an engine busy inside a long page: each job's page runs
// on a thread of its own and ends only when cancelled, as a recognition
// page with a cancel callback would. Reports nothing. Destroying it
// cancels, joins the thread, then calls `on_destroyed`.
class HeldEngine final : public app::IConversionEngine {
 public:
  explicit HeldEngine(std::function<void()> on_destroyed = {})
      : on_destroyed_(std::move(on_destroyed)) {}
  ~HeldEngine() override {
    RequestCancel();
    if (worker_.joinable()) worker_.join();
    if (on_destroyed_) on_destroyed_();
  }

  void BeginBatch() override {
    const std::lock_guard<std::mutex> lock(mutex_);
    cancel_ = false;
  }
  bool SubmitJob(const engine::CConvertJob&) override {
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(mutex_);
      cancelled_.wait(lock, [this] { return cancel_; });
    });
    return true;
  }
  void RequestCancel() override {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      cancel_ = true;
    }
    cancelled_.notify_all();
  }
  std::vector<std::filesystem::path> FilesWithoutText() const override { return {}; }

 private:
  std::function<void()> on_destroyed_;
  std::mutex mutex_;
  std::condition_variable cancelled_;
  bool cancel_ = false;  // under mutex_
  std::thread worker_;
};

}  // namespace rezirezu::test
