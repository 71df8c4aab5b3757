// The main window's documents: adding (dialog and drop), unlocking,
// removing, the page selection and the output format.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <chrono>

#include "documents/page_range.h"
#include "mainwindow/main_window.h"
#include "pipeline/page_extractor.h"
#include "startup/setting_names.h"

namespace rezirezu::app {

using namespace engine;

namespace {

// This is the file list's status column: clicking it on a converted row opens the output.
constexpr int kStatusColumn = 4;
// An unset setting or this value means the encrypted-files tip is still offered; once the user
// declines it, "NO" is stored.
constexpr char kEncryptedTipShown[] = "YES";
// The import is looked at this often, and its rows are added for at most
// this long at a time, so painting and input go on while files come in.
constexpr std::chrono::milliseconds kImportDrainInterval{5};
// Each 5 ms timer tick adds rows for at most 8 ms before returning to the event loop.
constexpr std::chrono::milliseconds kImportDrainBudget{8};

}  // namespace

// A missing setting is written as data detection on first read. Any stored value other than
// borders reads as data: "abc" gives toInt 0, which becomes TABLE_DETECT_DATA.
TableDetectMethod CTellvaneDlg::GetTableDetectMethod() {
  const QString stored = services_.settings.ReadSetting(kSettingTableDetectMethod);
  if (stored.isEmpty()) {
    services_.settings.WriteSetting(kSettingTableDetectMethod,
                                    QString::number(TABLE_DETECT_DATA));
    return TABLE_DETECT_DATA;
  }
  return stored.toInt() == TABLE_DETECT_BORDERS ? TABLE_DETECT_BORDERS : TABLE_DETECT_DATA;
}

void CTellvaneDlg::OnAdd() {
  const QStringList paths = services_.dialogs.PickPdfFiles(this);
  if (!paths.isEmpty()) ImportFiles(paths);
}

void CTellvaneDlg::dragEnterEvent(QDragEnterEvent* event) {
  // Drops are refused while a batch or an import runs, matching the guard in ImportFiles, so the
  // cursor shows the refusal.
  if (event->mimeData()->hasUrls() && !busy_ && import_ == nullptr) event->acceptProposedAction();
}

void CTellvaneDlg::dropEvent(QDropEvent* event) {
  // The drop is accepted regardless; ImportFiles itself ignores it when the list is busy.
  ImportDroppedFiles(event->mimeData()->urls());
  event->acceptProposedAction();
}

void CTellvaneDlg::ImportDroppedFiles(const QList<QUrl>& urls) {
  QStringList paths;
  for (const QUrl& url : urls) {
    const QString path = url.toLocalFile();
    // Exactly these two spellings; other files are passed over silently.
    if (path.endsWith(QLatin1String(".pdf")) || path.endsWith(QLatin1String(".PDF"))) {
      paths << path;
    }
  }
  if (!paths.isEmpty()) ImportFiles(paths);
}

void CTellvaneDlg::ImportFiles(const QStringList& paths) {
  // The list stays as it is while a batch runs or files are coming in.
  if (busy_ || import_ != nullptr || paths.isEmpty()) return;
  // These accumulators belong to one import: probes fill them and OnImportFinished reads them.
  import_failures_.clear();
  import_locked_ = false;
  first_imported_row_ = -1;
  // The import exists before UpdateControls runs, so the controls see an import in progress.
  import_ = std::make_unique<DocumentImport>(paths);
  UpdateControls();
  import_->Resume();
  // The timer is made once and reused by later imports; OnImportFinished stops it.
  if (import_timer_ == nullptr) {
    import_timer_ = new QTimer(this);
    import_timer_->setInterval(kImportDrainInterval);
    connect(import_timer_, &QTimer::timeout, this, &CTellvaneDlg::DrainImport);
  }
  import_timer_->start();
}

void CTellvaneDlg::DrainImport() {
  QElapsedTimer spent;
  spent.start();
  // OnImportFinished resets import_, which also ends the loop. elapsed() is in milliseconds,
  // matching the budget's count().
  while (import_ != nullptr && spent.elapsed() < kImportDrainBudget.count()) {
    ImportProbe probe;
    switch (import_->TakeNext(&probe)) {
      case DocumentImport::Take::kProbe:
        OnImportProbe(probe);
        break;
      case DocumentImport::Take::kNotYet:
        // No probe is ready yet; the next tick looks again.
        return;
      case DocumentImport::Take::kFinished:
        OnImportFinished();
        return;
    }
  }
}

void CTellvaneDlg::OnImportProbe(const ImportProbe& probe) {
  // Unreadable files are dropped without being listed as failures.
  if (!probe.readable) return;
  // A page count of zero or less fails the file, except the need-password code, which adds a
  // locked entry instead. Each failure adds a newline, four spaces and the quoted path to the
  // warning text.
  if (probe.pages <= 0 && probe.pages != pipeline::PDF_OPEN_NEED_PASSWORD) {
    import_failures_ += QStringLiteral("\n    \"") + probe.path + QLatin1Char('"');
    return;
  }
  // A new document starts with the stored table detection method.
  auto document = std::make_unique<CDocItem>(GetTableDetectMethod());
  document->path = probe.path;
  document->name = QFileInfo(probe.path).fileName();
  document->size_text = FileSizeText(probe.size);
  document->page_range = AllPagesText();
  if (probe.pages > 0) {
    document->SetPageCount(probe.pages);
    nothing_to_convert_ = false;
  } else {
    document->locked = true;
    import_locked_ = true;
  }
  // list_id is the 1-based position, row + 1; an appended row's id is therefore the new count.
  document->list_id = documents_.Count() + 1;
  document->output_format = FORMAT_DOCX;
  document->SetStatus(STATUS_IDLE);
  documents_.Append(std::move(document));
  const int row = AddListRow();
  // Only the first row added is remembered; it is selected once the import ends.
  if (first_imported_row_ < 0) first_imported_row_ = row;
  UpdateControls();
}

void CTellvaneDlg::OnImportFinished() {
  import_timer_->stop();
  import_.reset();
  if (!import_failures_.isEmpty()) {
    services_.dialogs.ShowWarning(
        this, tr("Notice"),
        tr("Failed to import the following files: they are not normal PDF files, or they are "
           "damaged.") +
            import_failures_);
  }
  if (import_locked_) {
    const QString shown = services_.settings.ReadSetting(kSettingShowEncryptedTip);
    // The tip shows when the setting is unset or "YES". A true return from the dialog stores "NO",
    // so it is not offered again.
    if (shown.isEmpty() || shown == QLatin1String(kEncryptedTipShown)) {
      if (services_.dialogs.ShowEncryptedTip(this)) {
        services_.settings.WriteSetting(kSettingShowEncryptedTip, QStringLiteral("NO"));
      }
    }
  }
  if (first_imported_row_ >= 0) SelectListRow(first_imported_row_);
  file_list_->setFocus();
  UpdateControls();
  emit importFinished();
}

// The loop asks until a password opens the file or the user cancels. It returns true only when the
// document was unlocked.
bool CTellvaneDlg::AskPassword(int32_t list_id) {
  CDocItem* document = documents_.FindItem(list_id);
  if (document == nullptr) return false;
  while (true) {
    const std::optional<QString> password = services_.dialogs.AskPassword(this);
    if (!password) return false;
    // UTF-8 is what the PDF library compares, so passwords in any script
    // open their files.
    const std::string utf8 = password->toStdString();
    const int32_t pages =
        pipeline::GetPdfPageCount(QFile::encodeName(document->path).toStdString(), utf8, utf8);
    if (pages > 0) {
      document->first_password = *password;
      document->second_password = *password;
      document->SetPageCount(pages);
      nothing_to_convert_ = false;
      // The row is rewritten and current_entry_ is cleared before OnSelectionChanged runs for the
      // unlocked document.
      WriteRow(list_id - 1);
      current_entry_ = 0;
      OnSelectionChanged();
      file_list_->setFocus();
      return true;
    }
    // A wrong password warns and asks again; only a cancel leaves the loop.
    services_.dialogs.ShowWarning(this, tr("Error"), tr("Invalid password, please try again."));
  }
}

void CTellvaneDlg::OnItemClicked(QTreeWidgetItem* item, int column) {
  const int row = file_list_->indexOfTopLevelItem(item);
  if (row < 0 || row >= documents_.Count()) return;
  CDocItem& document = documents_.At(row);
  // A click on the status column of a converted row opens its output. A click on the first column
  // of a locked row asks for its password, but not during a batch.
  if (column == kStatusColumn && document.status == STATUS_DONE) {
    OpenOutput(document.output_path);
  } else if (column == 0 && !document.IsUsable() && !busy_) {
    AskPassword(document.list_id);
  }
  UpdateControls();
}

void CTellvaneDlg::OpenOutput(const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  // Existence is checked first so that a moved or deleted output gets its own message rather than
  // a failed launch.
  if (!QFileInfo::exists(path)) {
    services_.dialogs.ShowWarning(this, tr("Notice"),
                                  tr("%1 no longer exists: it was moved or deleted.").arg(shown));
  } else {
    OpenWithDesktop(path);
  }
}

void CTellvaneDlg::OpenWithDesktop(const QString& path) {
  // The callback reports whether the desktop found a program; only a failure is shown.
  services_.shell.OpenLocalPath(path, this, [this, path](bool opened) {
    if (opened) return;
    services_.dialogs.ShowWarning(
        this, tr("Notice"),
        tr("%1 could not be opened: the desktop has no program for it.")
            .arg(QDir::toNativeSeparators(path)));
  });
}

void CTellvaneDlg::ShowDocument(CDocItem& document) {
  {
    // Signals are blocked so that showing a document does not fire the format and range handlers,
    // which would write the values back into the selected documents.
    const QSignalBlocker blocker(format_combo_);
    const int index = format_combo_->findData(static_cast<int>(document.output_format));
    // A format missing from the combo falls back to its first entry.
    format_combo_->setCurrentIndex(index < 0 ? 0 : index);
  }
  const QSignalBlocker blocker(page_range_);
  if (IsAllPages(document.page_range)) {
    page_range_->clear();
    all_pages_->setChecked(true);
  } else {
    some_pages_->setChecked(true);
    page_range_->setText(document.page_range);
  }
  invalid_range_->hide();
  // A locked document shows no page count.
  page_count_->setText(document.IsUsable() ? QString::number(document.page_count) : QString());
  ShowDocumentPages(document);
}

void CTellvaneDlg::OnRemove() {
  if (busy_ || import_ != nullptr) return;
  std::vector<int> rows;
  for (const QModelIndex& index : file_list_->selectionModel()->selectedRows()) {
    rows.push_back(index.row());
  }
  // Rows are removed from the highest down so earlier removals do not shift rows still to go: with
  // rows 1 and 3 selected, 3 goes first. RemoveAt takes the 1-based id, row + 1.
  std::sort(rows.rbegin(), rows.rend());
  for (int row : rows) documents_.RemoveAt(row + 1);
  // Renumbering restores list_id == row + 1, which FindItem and the list_id - 1 row lookups rely
  // on.
  documents_.Renumber();
  bool any_usable = false;
  for (int row = 0; row < documents_.Count(); ++row) {
    any_usable = any_usable || documents_.At(row).IsUsable();
  }
  // This is true only when documents remain and every one is locked; an empty list gives false.
  nothing_to_convert_ = documents_.Count() > 0 && !any_usable;
  current_entry_ = 0;
  open_view_entry_ = 0;
  {
    // The selection is cleared with signals blocked, so no selection handler runs on rows about to
    // change.
    const QSignalBlocker blocker(file_list_);
    file_list_->clearSelection();
  }
  RefreshFileList();
  // An empty list resets the panels directly; otherwise selecting row 0 refreshes them.
  if (documents_.Count() == 0) {
    ResetPageSelection();
    ResetPreviewArea();
    UpdateControls();
  } else {
    SelectListRow(0);
  }
}

void CTellvaneDlg::OnClear() {
  if (busy_ || import_ != nullptr) return;
  documents_.RemoveAll();
  nothing_to_convert_ = false;
  current_entry_ = 0;
  RefreshFileList();
  ResetPageSelection();
  ResetPreviewArea();
  UpdateControls();
}

void CTellvaneDlg::ResetPageSelection() {
  const QSignalBlocker blocker(page_range_);
  page_range_->clear();
  all_pages_->setChecked(true);
  invalid_range_->hide();
  page_count_->clear();
}

// The edit is cleared without firing OnPageRangeChange, then every selected document is set to all
// pages.
void CTellvaneDlg::SelectAllPages() {
  {
    const QSignalBlocker blocker(page_range_);
    page_range_->clear();
  }
  invalid_range_->hide();
  for (const QModelIndex& index : file_list_->selectionModel()->selectedRows()) {
    // Selected rows past the end of the documents are skipped.
    if (index.row() >= documents_.Count()) continue;
    documents_.At(index.row()).page_range = AllPagesText();
    WriteRow(index.row());
  }
}

void CTellvaneDlg::OnPageRangeChange() {
  // Empty text is ignored while typing. The first real character switches the choice to some
  // pages. Validation uses the shown entry's page count and marks the range invalid when no entry
  // is shown.
  const QString text = CleanPageRangeText(page_range_->text());
  if (text.isEmpty()) return;
  if (all_pages_->isChecked()) some_pages_->setChecked(true);
  const CDocItem* document = documents_.FindItem(current_entry_);
  invalid_range_->setVisible(document == nullptr ||
                             !ValidatePageRange(text, document->page_count));
}

void CTellvaneDlg::OnPageRangeKillFocus() {
  // Leaving the edit commits what was typed for the entry currently shown.
  FinishPageRangeEdit(current_entry_, page_range_->text());
}

void CTellvaneDlg::FinishPageRangeEdit(int32_t list_id, const QString& typed) {
  CDocItem* document = documents_.FindItem(list_id);
  if (busy_ || document == nullptr) return;
  // The edit controls are touched only when the edited document is the one shown.
  const bool shown = list_id == current_entry_;
  const QString text = CleanPageRangeText(typed);
  auto set_all_pages = [&] {
    document->page_range = AllPagesText();
    if (!shown) return;
    const QSignalBlocker blocker(page_range_);
    page_range_->clear();
    all_pages_->setChecked(true);
    invalid_range_->hide();
  };
  // Empty text means all pages, and a valid range is stored as cleaned. An invalid one asks: OK
  // sets all pages, Cancel refocuses the edit.
  if (text.isEmpty()) {
    set_all_pages();
  } else if (ValidatePageRange(text, document->page_count)) {
    document->page_range = text;
  } else if (services_.dialogs.AskOkCancel(
                 this, tr("Error"),
                 tr("Click \"OK\" to set as \"All Pages\", or click \"Cancel\" to retype again."))) {
    set_all_pages();
  } else {
    // On Cancel nothing is stored or rewritten, so the document keeps its previous range.
    if (shown) page_range_->setFocus();
    return;
  }
  WriteRow(document->list_id - 1);
}

void CTellvaneDlg::OnFormatChanged(int index) {
  if (busy_ || index < 0) return;
  // The format is read from the item's data, not its index, so combo order does not matter.
  const auto format = static_cast<OutputFormat>(format_combo_->itemData(index).toInt());
  std::vector<int> rows;
  // Apply-to-all changes every document; otherwise only the selected rows change.
  if (apply_to_all_->isChecked()) {
    for (int row = 0; row < documents_.Count(); ++row) rows.push_back(row);
  } else {
    for (const QModelIndex& selected : file_list_->selectionModel()->selectedRows()) {
      rows.push_back(selected.row());
    }
  }
  for (int row : rows) {
    if (row >= documents_.Count()) continue;
    CDocItem& document = documents_.At(row);
    document.output_format = format;
    // The status code stays: a converted row still opens its output.
    document.status_text = GetFormatLabel(format);
    WriteRow(row);
  }
  UpdateControls();
}

}  // namespace rezirezu::app
