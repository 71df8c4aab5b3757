#pragma once
// Detecting tables on every page of a document, or analysing every marked
// table area of it, on a worker thread behind a small modal dialog that
// shows the page in hand and can cancel.
//
// TableDetectionRun is the work: Start runs it on its own thread, page 1 to
// the last, and the thread ends by itself after the last page. Progress and
// the end come as queued signals on the thread that made the run, so none
// is lost however early it is sent. Cancel is seen before the next page:
// the page in hand finishes and the pages done keep their results. The
// thread is joined, never killed.
//
// While a run works, the entry's areas and its table extractor are the
// worker's: the modal dialog keeps the rest of the window from touching
// them, and nothing else reads them until `finished` arrives.
#include <QDialog>
#include <atomic>
#include <functional>

#include "documents/doc_item.h"
#include "threads/thread_base.h"

class QLabel;
class QPushButton;

namespace rezirezu::app {

struct DetectionMode {
  bool detect = true;  // detect tables page by page; else analyse the table areas
  bool data_structure = false;
  bool individual_data = false;
};

class TableDetectionRun final : public QObject, private CThreadBase_Win32 {
  Q_OBJECT

 public:
  TableDetectionRun(CDocItem& entry, DetectionMode mode);
  ~TableDetectionRun() override;

  void Start();
  void Cancel() { cancel_.store(true); }
  // Waits for the worker to end.
  void Wait();
  // Called on the worker before each page (tests stop a run part-way).
  void SetBeforePage(std::function<void(int32_t page)> hook) { before_page_ = std::move(hook); }
  int32_t PageCount() const { return page_count_; }

 signals:
  // Page p of n is done (p is 1 at the start as well).
  void progressed(int page, int page_count);
  // The worker ended after `pages_done` pages.
  void finished(int pages_done, bool cancelled);

 private:
  void Run() override;

  CDocItem& entry_;
  const DetectionMode mode_;
  const int32_t page_count_;
  std::atomic<bool> cancel_{false};
  std::function<void(int32_t)> before_page_;
};

class CDlgDetectTable final : public QDialog {
  Q_OBJECT

 public:
  CDlgDetectTable(CDocItem& entry, DetectionMode mode, QWidget* parent = nullptr);
  ~CDlgDetectTable() override;

  TableDetectionRun& Worker() { return run_; }
  QString ProgressText() const;
  // Pages done when the run ended.
  int PagesDone() const { return pages_done_; }

  // Starts the worker when the dialog is shown.
  int exec() override;
  // Closing the dialog cancels; it closes once the worker has ended.
  void reject() override;
  void OnCancel();

 private:
  void OnProgress(int page, int page_count);
  void OnFinished(int pages_done, bool cancelled);

  TableDetectionRun run_;
  const bool detect_;
  QLabel* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool ended_ = false;
  int pages_done_ = 0;
};

}  // namespace rezirezu::app
