#pragma once
// CTellvaneDlg: the program's only main window. A frameless window that
// draws its own caption band: the left panel holds the command buttons,
// the file list and the output settings; the right part the page preview
// with its navigation, zoom and area tools.
//
// The window owns the conversion engine for its whole life. Closing it
// hides it at once and cancels the running file; the worker is joined once
// the window is out of sight, and at the latest by the destructor, so
// nothing the worker uses is freed under it.
//
// Esc and Enter never close the window: anywhere in it they move the focus
// to the file list and go no further.
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "dialogs/dialogs.h"
#include "engine/convert_engine.h"
#include "engine/output_naming.h"
#include "documents/conversion_engine.h"
#include "documents/doc_list.h"
#include "documents/document_import.h"
#include "documents/job_builder.h"
#include "mainwindow/control_states.h"
#include "mainwindow/main_window_areas.h"
#include "preview/page_stack_geometry.h"
#include "startup/settings_store.h"
#include "startup/shell.h"
#include "update/update_services.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;
class QTreeWidget;
class QTimer;
class QTreeWidgetItem;
class QUrl;

namespace rezirezu::app {

class CPDFPreview;
class CPageViewCache;
class RadioGroup;
class CDownloadDlg;

// What the window works with; every piece outlives the window.
struct MainWindowServices {
  ISettingsStore& settings;
  IDialogs& dialogs;
  IShell& shell;
};

class CTellvaneDlg final : public QWidget, private engine::IConvertObserver {
  Q_OBJECT

 public:
  explicit CTellvaneDlg(MainWindowServices services, QWidget* parent = nullptr);
  ~CTellvaneDlg() override;

  // The output folder from the settings (created and stored when none is
  // stored), then the engine with its data folder. False, with
  // EngineFailure() saying why, when the engine cannot run; the window still
  // works, and converting says so.
  bool LoadSettingsAndStartEngine(const QString& data_folder, const QString& documents_folder);
  const QString& EngineFailure() const { return engine_failure_; }
  IConversionEngine* Engine() { return engine_.get(); }
  // Puts another engine in place of the running one (tests script one).
  void UseEngine(std::unique_ptr<IConversionEngine> engine);
  // What the engine asks about the pages of the file being converted.
  engine::IJobPageSource& JobPages() { return job_pages_; }
  // Makes the folders of folder outputs in place of mkdir (tests make it
  // fail as a read-only or full disk would); null puts mkdir back.
  void UseOutputFolderMaker(engine::MakeOutputFolder make_folder) {
    make_output_folder_ = std::move(make_folder);
  }

  CDocList& Documents() { return documents_; }
  // Rewrites every row from the document list, keeping the selected rows
  // that still exist, then UpdateControls.
  void RefreshFileList();
  // Enables, disables, shows and hides the controls (control_states.h).
  void UpdateControls();
  // Selects exactly this row, gives the file list the focus and handles the
  // selection as a click on it would.
  void SelectListRow(int row);
  // Set while a conversion batch runs.
  void SetBusy(bool busy);
  bool IsBusy() const { return busy_; }

  // Adding documents. The files are probed off this thread; rows appear in
  // the order given, and after the last one the failure message, the notice
  // about protected files and the selection of the first new row follow.
  void ImportFiles(const QStringList& paths);
  // Dropped files: those whose names end in ".pdf" or ".PDF".
  void ImportDroppedFiles(const QList<QUrl>& urls);
  bool IsImporting() const { return import_ != nullptr; }
  // Asks for the password of a locked document until it opens or the user
  // cancels; true when it was unlocked.
  bool AskPassword(int32_t list_id);
  // The page-selection edit lost the focus: store, question or reset.
  void OnPageRangeKillFocus();

  // The default table-detection method of new documents, "2" stored when
  // none is.
  engine::TableDetectMethod GetTableDetectMethod();

  // A report of the conversion worker, on this window's thread.
  void HandleConvertReport(const engine::ConvertNotifyInfo& info);
  // The tooltip of a row's status cell: the output written (and the pages
  // it lacks), or why the file failed; empty otherwise.
  QString StatusTooltip(int row) const;

  // The Help menu, rebuilt with the current language checked.
  QMenu* BuildHelpMenu();
  // Stores the language and offers to restart in it now.
  void ChangeLanguage(int language_id);
  bool RestartRequested() const { return restart_; }

  const ControlStates& CurrentStates() const { return states_; }

  // The preview (main_window_preview.cpp). Each acts on the selected
  // document and does nothing when none is selected or it is locked.
  CPDFPreview* Preview() { return preview_; }
  // The page view of the selected usable document, opened when needed.
  CPageViewCache* SelectedPageView();
  // Composes the visible pages for the viewer (or its locked or welcome
  // view) and shows the page at the middle in the page box.
  void RefreshPreview();
  // Zoom by `delta` within 36..640, keeping the page at the top in place.
  void ZoomBy(float delta);
  // Page n (from 1) to the top of the view; kPreviousPage and kNextPage
  // step from the page at the view's middle.
  static constexpr int32_t kPreviousPage = -2;
  static constexpr int32_t kNextPage = -1;
  void GoToPage(int32_t n);
  // Turns the page at the view's middle counter-clockwise by `degrees`.
  void RotateCurrentPage(int32_t degrees);
  // Scrolls by a wheel delta (120 a notch, forward scrolls up).
  void OnWheelScroll(int delta);
  void OnArrowScroll(bool down);
  // The viewer's context menu; null when no listed document can be shown.
  QMenu* BuildPreviewMenu();
  // The page geometry of the selected document, for what is drawn over the
  // pages: the empty result (page 0, (0, 0), rotation 0, no pages) when no
  // usable document is selected.
  int32_t PageFromPoint(QPointF view_point);
  PagePoint ViewToPage(QPointF view_point, int32_t page);
  ViewPoint PageToView(PagePoint point, int32_t page);
  // Of the selected document, or of the one in `row` (from 0) when given.
  int32_t GetPageRotation(int32_t page, int row = -1);
  int32_t GetPageCenterOffset(int32_t page);
  int32_t GetPageCount();

  // Area editing (main_window_areas.cpp). The commands act on the selected
  // usable document and do nothing without one, or while a batch runs.
  CAreaEditor& AreaEditor() { return *area_editor_; }
  // Puts other notices and pickers in place of the message boxes (tests).
  void UseAreaNotices(IAreaNotices* notices) { area_notices_ = notices; }
  void SetAreaTool(AreaTool tool);
  void DetectTablesOnCurrentPage();
  void DetectTablesOnAllPages();
  void AnalyzeSelectedArea(bool data_structure, bool individual_data);
  void AnalyzeAllAreas(bool data_structure, bool individual_data);
  void ApplyRowToAllAreas();
  void ApplyColumnToAllAreas();
  void ApplyLayoutToAllPages();
  void DeleteSelectedArea();
  void DeleteAllAreas();
  void SetAutoDetection(bool on);
  void SaveAreaTemplateCommand(bool all_pages);
  void LoadAreaTemplateCommand(bool all_pages);
  // The table-editing notice; true when the user asked not to see it again.
  bool ShowModifyTips();
  // The question whether to detect tables by borders; true when the
  // selected document now does.
  bool SwitchToBorderDetection();
  bool ShouldShowModifyTips() const;
  // The detection dialog of the next all-pages run, before it runs (tests).
  std::function<void(CDlgDetectTable&)> before_detection_dialog;
  // Commands behind the option buttons and the Help menu
  // (main_window_commands.cpp). Each option command acts on the first
  // selected document.
  // The options of the document's output format, when it has any.
  void OnOption();
  // Recognition options, for every format but page images.
  void OnOcrOption();
  // Shows "Check for Update..." in the Help menu; choosing it runs `check`.
  void SetUpdateCheck(std::function<void()> check);
  // Online update (main_window_update.cpp). The manifest address is the
  // build's; while it is empty there is no update check and the Help menu
  // has no item for it.
  void SetUpdateManifestAddress(const QString& address);
  // The silent check at start-up: the dialog appears only for a newer
  // version the user has not skipped.
  void StartSilentUpdateCheck();
  // Help > "Check for Update...": the dialog at once, with every outcome.
  void CheckForUpdateNow();
  CDownloadDlg* UpdateDialog() { return update_dialog_; }

 signals:
  // Excel or CSV options were accepted: whether tables are now detected by
  // their borders, so that table areas apply.
  void borderDetectionChosen(bool borders);
  // A report of the conversion worker, delivered on this window's thread.
  void convertNotified(const engine::ConvertNotifyInfo& info);
  void importFinished();
  void batchFinished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void OnConvertNotify(const engine::ConvertNotifyInfo& info) override;
  void OnEngineStopping() override;

  void CreateControls();
  void FillFormatCombo();
  void LayoutControls();
  void LayoutOutputRows();
  WindowSituation CurrentSituation() const;
  // The format of the first selected document; none without a selection.
  std::optional<engine::OutputFormat> SelectedFormat() const;
  void OnSelectionChanged();
  void OnItemClicked(QTreeWidgetItem* item, int column);
  void ShowDocument(CDocItem& item);
  // Opens a finished file with the desktop's program for it, or says why
  // it cannot.
  void OpenOutput(const QString& path);
  // Hands a file or folder to the desktop's opener; a warning names the path
  // when the desktop has no program for it.
  void OpenWithDesktop(const QString& path);
  void WriteRow(int row);
  // Only the status column: what a batch changes.
  void WriteStatus(int row);
  // Appends the row of the last entry of the list; returns its index.
  int AddListRow();
  // Adds the rows of the files probed so far, for a few milliseconds at most.
  void DrainImport();
  void OnImportProbe(const ImportProbe& probe);
  void OnImportFinished();
  void OnAdd();
  void OnRemove();
  void OnClear();
  void ResetPageSelection();
  void SelectAllPages();
  void OnPageRangeChange();
  // Takes the range typed for the entry with this id when the edit lost the
  // focus, whichever entry is shown by the time this runs.
  void FinishPageRangeEdit(int32_t list_id, const QString& typed);
  void OnFormatChanged(int index);
  void OnConvert();
  void StartJob(int32_t list_id);
  void OnBatchFinished();
  void OnCancelConversion();
  // The entry failed for `reason`; it names no output.
  void FailEntry(CDocItem& document, const QString& reason);
  // Why a file failed, in the user's language.
  static QString FailureText(const engine::ConvertNotifyInfo& info);
  void OnProgress(const engine::ConvertNotifyInfo& info);
  // Why the output-folder edit's text cannot serve as the output folder;
  // empty when it names an existing folder by its full path.
  static QString OutputFolderProblem(const QString& folder);
  void OnOpenOutputFolder();
  void OnBrowseOutputFolder();
  void OnHelpButton();
  void ToggleMaximized();
  void ShutDownEngine();

  // The preview's side of showing a document: fit its width, reset the
  // scroll, lay out the bars.
  void ShowDocumentPages(CDocItem& document);
  // The list was emptied: no bars, the welcome view.
  void ResetPreviewArea();
  // The area the viewer and its bars share, in window pixels.
  QRect PreviewArea() const;
  // Shows, places and sizes the bars for the selected document's extent,
  // and moves the viewer to what is left.
  void UpdateScrollBars();
  // In each direction: a stack smaller than the view stands centred, a
  // larger one is kept from running past its end; then the bars follow.
  void SettleScroll();
  void SyncScrollBars();
  void OnScrollBarMoved();
  void OnPageNumberEdited();
  void OnPreviewMenuAsked(QPoint global);
  // Whether the pointer is over the file list (arrow keys then move its
  // selection; elsewhere they scroll the pages).
  bool PointerOverFileList() const;

  // Area editing (main_window_areas.cpp).
  friend class MainWindowAreaHost;
  void CreateAreaEditing();
  void UpdateAreaControls(const ControlStates& states);
  // The marks of the pages in view, over the composed page image.
  void PaintAreaMarks(QImage& image);
  void AddAreaMenuItems(QMenu* menu);
  bool HandlePreviewMouse(QEvent* event);
  void HandleAreaMouse(QEvent* event);
  // The border-detection question put off by the viewer's mouse handling,
  // asked once no button is held.
  void AskPendingBorderQuestion();
  CDocItem* AreaDocument();
  // After a command changed areas: the editor forgets them, the viewer
  // redraws, Merge and Split go off.
  void AfterAreaCommand();
  void RunDetectionDialog(DetectionMode mode);
  QString TemplateFolder() const;

  MainWindowAreaHost area_host_{*this};
  std::unique_ptr<CAreaEditor> area_editor_;
  MessageBoxAreaNotices message_box_notices_;
  IAreaNotices* area_notices_ = &message_box_notices_;
  QPointF right_click_point_;  // view point of the last right-click
  bool area_button_held_ = false;
  // The viewer's mouse event is being handled; a question asked meanwhile
  // waits until it is done and the button is released.
  bool area_mouse_busy_ = false;
  bool border_question_pending_ = false;
  // A detection run owns the document's areas until it ends.
  bool area_detection_running_ = false;

  MainWindowServices services_;
  CDocList documents_;
  // Declared before the engine, which reads it until it is destroyed.
  JobPageSnapshot job_pages_;
  std::unique_ptr<IConversionEngine> engine_;
  engine::MakeOutputFolder make_output_folder_;
  QString engine_failure_;
  std::unique_ptr<DocumentImport> import_;
  QTimer* import_timer_ = nullptr;  // drains the import while it runs
  QString import_failures_;    // one quoted path a line
  bool import_locked_ = false;  // a protected file was imported
  int first_imported_row_ = -1;
  int32_t current_job_ = 1;    // list id of the job queued last
  int32_t current_entry_ = 0;  // list id of the entry shown; 0 for none
  // The entry whose document the preview holds open; 0 for none.
  int32_t open_view_entry_ = 0;
  bool syncing_bars_ = false;  // the bars are being set from the scroll
  // Set when the engine shuts down: reports still on their way are dropped.
  std::atomic<bool> engine_stopping_{false};

  ControlStates states_;
  bool busy_ = false;
  bool cancelling_ = false;  // Cancel was pressed; the batch has not ended yet
  bool nothing_to_convert_ = false;
  bool restart_ = false;

  // Children; the window owns them through Qt's parent links.
  QTreeWidget* file_list_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* convert_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* format_caption_ = nullptr;
  QComboBox* format_combo_ = nullptr;
  QCheckBox* apply_to_all_ = nullptr;
  QLabel* setting_caption_ = nullptr;
  QPushButton* ocr_option_ = nullptr;
  QPushButton* option_ = nullptr;
  QRadioButton* all_pages_ = nullptr;
  QRadioButton* some_pages_ = nullptr;
  QLineEdit* page_range_ = nullptr;
  QLabel* invalid_range_ = nullptr;
  QLabel* folder_caption_ = nullptr;
  QLineEdit* output_folder_ = nullptr;
  QPushButton* open_folder_ = nullptr;
  QPushButton* browse_ = nullptr;
  QToolButton* previous_page_ = nullptr;
  QToolButton* next_page_ = nullptr;
  QToolButton* zoom_in_ = nullptr;
  QToolButton* zoom_out_ = nullptr;
  QLineEdit* page_number_ = nullptr;
  QLabel* page_count_ = nullptr;
  QToolButton* help_ = nullptr;
  QToolButton* minimize_ = nullptr;
  QToolButton* maximize_ = nullptr;
  QToolButton* restore_ = nullptr;
  QToolButton* close_ = nullptr;
  std::vector<QToolButton*> area_tools_;  // show table .. split cell, in row order
  QToolButton* rotate_left_ = nullptr;
  QToolButton* rotate_right_ = nullptr;
  QToolButton* area_help_ = nullptr;
  CPDFPreview* preview_ = nullptr;
  QScrollBar* vertical_bar_ = nullptr;
  QScrollBar* horizontal_bar_ = nullptr;
  QPointer<QMenu> preview_menu_;
  QPointer<QMenu> help_menu_;

  // Commands (main_window_commands.cpp).
  void ConnectCommands();
  // The Help menu's items after the languages: support pages, update check
  // and About.
  void AddHelpMenuItems(QMenu& menu);
  // The apply-to-all choice of the recognition options: ticked at start,
  // then as the user last accepted it; never stored.
  bool ocr_apply_to_all_ = true;
  std::function<void()> update_check_;
  QIcon document_icon_;
  QIcon lock_icon_;  // a document that needs its password

  // The look (main_window_look.cpp): skin pictures on the controls, the
  // page choice as a radio group, the window's shape, and moving and
  // resizing by the caption band and the grip.
  void ApplySkin();
  void CreatePageChoice();
  void ConnectFileList();
  void ApplyWindowShape();
  // A press on the caption band or the grip; true when it starts a move or
  // a resize.
  bool StartFrameDrag(QMouseEvent* event);
  enum class FrameDrag { kNone, kMove, kResize };
  FrameDrag frame_drag_ = FrameDrag::kNone;
  QPoint frame_drag_start_;  // global pointer position at the press
  QRect frame_drag_geometry_;  // the window's geometry at the press
  RadioGroup* page_choice_ = nullptr;
  // Online update (main_window_update.cpp).
  // Points the Help menu's update item at the check when there is a
  // manifest address; without one it leaves the item as it is.
  void WireUpdateCheck();
  CDownloadDlg& EnsureUpdateDialog();
  QString update_manifest_address_ = BuiltInManifestAddress();
  CDownloadDlg* update_dialog_ = nullptr;  // a child; made at the first check
};

}  // namespace rezirezu::app
