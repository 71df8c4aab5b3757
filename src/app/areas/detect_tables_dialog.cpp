/*
 * Runs table detection or analysis page by page on a worker thread behind a modal dialog. The run
 * reports through progressed and finished, which the dialog connects queued, so its slots run on
 * its own thread inside the modal loop that exec enters right after starting the run. Cancelling
 * only sets a flag the worker checks between pages. The dialog closes through OnFinished once the
 * worker has reported its end.
 */
#include "areas/detect_tables_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "areas/area_operations.h"

namespace rezirezu::app {

using nsPDFData::AREA_KIND_TABLE;

TableDetectionRun::TableDetectionRun(CDocItem& entry, DetectionMode mode)
    : entry_(entry), mode_(mode), page_count_(entry.page_count) {}

// Cancel first so a running worker stops before its next page; StopThread then waits for it
// instead of leaving it working on the entry.
TableDetectionRun::~TableDetectionRun() {
  Cancel();
  StopThread();
}

void TableDetectionRun::Start() { Resume(); }

void TableDetectionRun::Wait() { StopThread(); }

void TableDetectionRun::Run() {
  int32_t done = 0;
  bool cancelled = false;
  // Sent before any page so the dialog shows page 1 at once; after that each count names a
  // finished page.
  emit progressed(1, page_count_);
  for (int32_t page = 1; page <= page_count_; ++page) {
    // Checked before each page, the first included: a cancel never cuts a page short, and `done`
    // stays at the last page completed.
    if (cancel_.load() || StopRequested()) {
      cancelled = true;
      break;
    }
    if (before_page_) before_page_(page);
    if (mode_.detect) {
      DetectTablesOnPage(entry_, page);
    } else if (AreaList* areas = entry_.EditPageAreas(page)) {
      for (auto& area : *areas) {
        if (area->kind == AREA_KIND_TABLE) {
          AnalyzeTableArea(entry_, *area, mode_.data_structure, mode_.individual_data);
        }
      }
    }
    done = page;
    emit progressed(page, page_count_);
  }
  emit finished(done, cancelled);
}

CDlgDetectTable::CDlgDetectTable(CDocItem& entry, DetectionMode mode, QWidget* parent)
    : QDialog(parent), run_(entry, mode), detect_(mode.detect) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setObjectName(QStringLiteral("detectTableDialog"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  progress_ = new QLabel(this);
  progress_->setObjectName(QStringLiteral("detectProgress"));
  progress_->setMinimumWidth(260);
  cancel_ = new QPushButton(tr("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("detectCancel"));
  layout->addWidget(progress_);
  layout->addWidget(cancel_, 0, Qt::AlignHCenter);
  connect(cancel_, &QPushButton::clicked, this, &CDlgDetectTable::OnCancel);
  connect(&run_, &TableDetectionRun::progressed, this, &CDlgDetectTable::OnProgress,
          Qt::QueuedConnection);
  connect(&run_, &TableDetectionRun::finished, this, &CDlgDetectTable::OnFinished,
          Qt::QueuedConnection);
}

CDlgDetectTable::~CDlgDetectTable() {
  run_.Cancel();
  run_.Wait();
}

QString CDlgDetectTable::ProgressText() const { return progress_->text(); }

int CDlgDetectTable::exec() {
  run_.Start();
  return QDialog::exec();
}

void CDlgDetectTable::OnProgress(int page, int page_count) {
  if (ended_) return;
  // Numbered arguments let a language put the page and the count in its own order.
  const QString text = detect_ ? tr("Detecting page %1 of %2") : tr("Analyzing page %1 of %2");
  progress_->setText(text.arg(page).arg(page_count));
}

void CDlgDetectTable::OnCancel() {
  if (ended_) return;
  progress_->setText(tr("Canceling..."));
  cancel_->setEnabled(false);
  run_.Cancel();
}

void CDlgDetectTable::reject() {
  // The window's close button cancels like the Cancel button; the dialog
  // closes when the worker reports its end.
  if (!ended_) {
    OnCancel();
    return;
  }
  QDialog::reject();
}

// `ended_` is set first so any later progress, cancel or close is ignored; the thread, whose last
// act was this signal, is joined before the dialog accepts.
void CDlgDetectTable::OnFinished(int pages_done, bool /*cancelled*/) {
  ended_ = true;
  pages_done_ = pages_done;
  run_.Wait();
  accept();
}

}  // namespace rezirezu::app
