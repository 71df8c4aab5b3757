/*
 * Builds and drives the frameless main window: the list of imported documents, the command buttons
 * and format combo, the output setting and folder controls, the preview with its scroll bars, and
 * the area tools. documents_ holds the documents; RefreshFileList and WriteRow copy them into list
 * rows. Every change of selection or state ends in UpdateControls, which builds a ControlStates
 * from CurrentSituation and applies it to the widgets. An application-wide event filter sends
 * arrow keys to preview scrolling and Escape or Return to the list, and turns the page-range
 * edit's focus loss into a queued FinishPageRangeEdit. Closing hides the window at once and shuts
 * the engine down afterwards.
 */
#include "mainwindow/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include "documents/page_range.h"
#include "filelist/file_list.h"
#include "mainwindow/main_window_layout.h"
#include "mainwindow/output_folder_setting.h"
#include "preview/page_stack_geometry.h"
#include "preview/pdf_preview.h"
#include "skin/skin_buttons.h"
#include "skin/skin_controls.h"
#include "skin/skin_scroll_bar.h"
#include "startup/interface_language.h"
#include "startup/setting_names.h"

namespace rezirezu::app {

using namespace engine;

namespace {

// Output formats in the order of the format combo. Their names are the same
// in every interface language.
struct FormatEntry {
  const char* text;
  OutputFormat format;
};
// Each combo item's data is the format's number, which UpdateControls looks up again with
// findData.
constexpr FormatEntry kFormatEntries[] = {
    {"Word Document (.docx)", FORMAT_DOCX},
    {"Word 97-2003 Document (.doc)", FORMAT_DOC},
    {"Rich Text Format (.rtf)", FORMAT_RTF},
    {"PowerPoint Presentation (.pptx)", FORMAT_PPTX},
    {"Excel Workbook (.xlsx)", FORMAT_XLSX},
    {"Comma Separated Values (.csv)", FORMAT_CSV},
    {"EPUB (.epub)", FORMAT_EPUB},
    {"Plain Text (.txt)", FORMAT_TXT},
    {"Image (.jpeg)", FORMAT_JPEG},
};

constexpr int kProgressMaximum = 100;

QToolButton* MakeToolButton(QWidget* parent, const char* object_name, const QString& tip,
                            const QString& text = {}) {
  auto* button = new HoverToolButton(parent);
  button->setObjectName(QString::fromLatin1(object_name));
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  button->setText(text);
  button->setAutoRaise(true);
  // The button never takes keyboard focus, so clicking it leaves the focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QPushButton* MakeButton(QWidget* parent, const char* object_name, const QString& text) {
  auto* button = new HoverButton(parent);
  button->setText(text);
  button->setObjectName(QString::fromLatin1(object_name));
  return button;
}

QLabel* MakeCaption(QWidget* parent, const char* object_name, const QString& text) {
  // Captions are padded with one space on each side.
  auto* label = new QLabel(QLatin1Char(' ') + text + QLatin1Char(' '), parent);
  label->setObjectName(QString::fromLatin1(object_name));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kCaptionTextColour);
  label->setPalette(palette);
  return label;
}

}  // namespace

CTellvaneDlg::CTellvaneDlg(MainWindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), services_(services) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QStringLiteral("Rezirezu"));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kPanelColour);
  setPalette(palette);
  setAutoFillBackground(true);
  resize(kStartSize);
  setMinimumSize(kStartSize);
  setAcceptDrops(true);

  // Every row shows one of these two icons; WriteRow picks one by lock state.
  document_icon_ = style()->standardIcon(QStyle::SP_FileIcon);
  lock_icon_ = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  // Order matters here. Every widget must exist before layout, and RefreshFileList ends in
  // UpdateControls, which touches the buttons, combo and edits.
  CreateControls();
  CreateAreaEditing();
  FillFormatCombo();
  ConnectCommands();
  LayoutControls();
  RefreshFileList();
  // This filter sees events of every object in the application; eventFilter passes on those
  // outside this window.
  qApp->installEventFilter(this);
  add_->setFocus();
}

CTellvaneDlg::~CTellvaneDlg() {
  // The filter is removed first, so eventFilter, which reads the child widgets, is not reached
  // while they are being torn down.
  qApp->removeEventFilter(this);
  import_.reset();
  ShutDownEngine();
}

void CTellvaneDlg::CreateControls() {
  file_list_ = new CListCtrlEx(this);
  file_list_->setObjectName(QStringLiteral("fileList"));
  file_list_->setColumnCount(kFileListColumnCount);
  file_list_->setHeaderLabels({tr("No."), tr("File name"), tr("Size"), tr("Pages"), tr("Status")});
  file_list_->setRootIsDecorated(false);
  file_list_->setUniformRowHeights(true);
  file_list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  file_list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  file_list_->setIconSize(QSize(kRowIconSize, kRowIconSize));
  file_list_->setWordWrap(false);
  file_list_->header()->setStretchLastSection(false);
  {
    QPalette palette = file_list_->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, kFileListTextColour);
    file_list_->setPalette(palette);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kFileListFontPixels);
    file_list_->setFont(font);
  }
  connect(file_list_, &QTreeWidget::itemSelectionChanged, this, &CTellvaneDlg::OnSelectionChanged);
  connect(file_list_, &QTreeWidget::itemClicked, this, &CTellvaneDlg::OnItemClicked);

  add_ = MakeButton(this, "add", tr("Add"));
  remove_ = MakeButton(this, "remove", tr("Remove"));
  clear_ = MakeButton(this, "clear", tr("Clear"));
  convert_ = MakeButton(this, "convert", tr("Convert"));
  cancel_ = MakeButton(this, "cancel", tr("Cancel"));
  connect(add_, &QPushButton::clicked, this, &CTellvaneDlg::OnAdd);
  connect(remove_, &QPushButton::clicked, this, &CTellvaneDlg::OnRemove);
  connect(clear_, &QPushButton::clicked, this, &CTellvaneDlg::OnClear);
  connect(convert_, &QPushButton::clicked, this, &CTellvaneDlg::OnConvert);
  connect(cancel_, &QPushButton::clicked, this, &CTellvaneDlg::OnCancelConversion);
  progress_ = new SkinProgressBar(this);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setRange(0, kProgressMaximum);
  progress_->setTextVisible(false);

  format_caption_ = MakeCaption(this, "formatCaption", tr("Output Format"));
  format_combo_ = new SkinComboBox(this);
  format_combo_->setObjectName(QStringLiteral("formatCombo"));
  apply_to_all_ = new QCheckBox(tr("Apply to all imported files"), this);
  apply_to_all_->setObjectName(QStringLiteral("applyToAll"));
  {
    QPalette palette = apply_to_all_->palette();
    palette.setColor(QPalette::WindowText, kCaptionTextColour);
    apply_to_all_->setPalette(palette);
  }
  // Ticked at every start.
  apply_to_all_->setChecked(true);

  setting_caption_ = MakeCaption(this, "settingCaption", tr("Output Setting"));
  ocr_option_ = MakeButton(this, "ocrOption", tr("OCR Option"));
  option_ = MakeButton(this, "option", tr("Option"));
  page_range_ = new QLineEdit(this);
  page_range_->setObjectName(QStringLiteral("pageRange"));
  invalid_range_ = new QLabel(tr("Invalid"), this);
  invalid_range_->setObjectName(QStringLiteral("invalidRange"));
  {
    QPalette palette = invalid_range_->palette();
    palette.setColor(QPalette::WindowText, kInvalidTextColour);
    invalid_range_->setPalette(palette);
  }
  // The label stays hidden until a range is found invalid. While it shows, eventFilter swallows
  // clicks outside the range edit.
  invalid_range_->hide();
  CreatePageChoice();
  connect(page_range_, &QLineEdit::textChanged, this, &CTellvaneDlg::OnPageRangeChange);

  folder_caption_ = MakeCaption(this, "folderCaption", tr("Output Folder"));
  output_folder_ = new QLineEdit(this);
  output_folder_->setObjectName(QStringLiteral("outputFolder"));
  open_folder_ = MakeButton(this, "openFolder", tr("Open"));
  browse_ = MakeButton(this, "browse", tr("Browse"));
  connect(open_folder_, &QPushButton::clicked, this, &CTellvaneDlg::OnOpenOutputFolder);
  connect(browse_, &QPushButton::clicked, this, &CTellvaneDlg::OnBrowseOutputFolder);

  previous_page_ = MakeToolButton(this, "previousPage", tr("Previous page"), QStringLiteral("<"));
  next_page_ = MakeToolButton(this, "nextPage", tr("Next page"), QStringLiteral(">"));
  zoom_in_ = MakeToolButton(this, "zoomIn", tr("Zoom in"), QStringLiteral("+"));
  zoom_out_ = MakeToolButton(this, "zoomOut", tr("Zoom out"), QStringLiteral("-"));
  page_number_ = new QLineEdit(this);
  page_number_->setObjectName(QStringLiteral("pageNumber"));
  page_number_->setAlignment(Qt::AlignCenter);
  page_count_ = new QLabel(this);
  page_count_->setObjectName(QStringLiteral("pageCount"));

  help_ = MakeToolButton(this, "help", tr("Help"), QStringLiteral("?"));
  minimize_ = MakeToolButton(this, "minimize", tr("Minimize"), QStringLiteral("_"));
  maximize_ = MakeToolButton(this, "maximize", tr("Maximize"), QStringLiteral("□"));
  restore_ = MakeToolButton(this, "restore", tr("Restore"), QStringLiteral("❐"));
  close_ = MakeToolButton(this, "close", tr("Close"), QStringLiteral("×"));
  restore_->hide();
  connect(help_, &QToolButton::clicked, this, &CTellvaneDlg::OnHelpButton);
  connect(minimize_, &QToolButton::clicked, this, &QWidget::showMinimized);
  connect(maximize_, &QToolButton::clicked, this, &CTellvaneDlg::ToggleMaximized);
  connect(restore_, &QToolButton::clicked, this, &CTellvaneDlg::ToggleMaximized);
  connect(close_, &QToolButton::clicked, this, &QWidget::close);

  const std::pair<const char*, QString> tools[] = {
      {"showTable", tr("Show table")},
      {"editTableArea", tr("Edit table area")},
      {"markImageArea", tr("Mark image area")},
      {"removeTableArea", tr("Remove table area")},
      {"addHorizontalLine", tr("Add horizontal line")},
      {"addVerticalLine", tr("Add vertical line")},
      {"removeTableLine", tr("Remove table line")},
      {"mergeCells", tr("Merge cells")},
      {"splitCell", tr("Split cell")},
  };
  for (const auto& [name, tip] : tools) {
    // Each tool shows the first character of its tooltip as its text.
    QToolButton* tool = MakeToolButton(this, name, tip, tip.left(1));
    tool->setCheckable(true);
    area_tools_.push_back(tool);
  }
  // The edit-table-area tool starts pressed.
  area_tools_[1]->setChecked(true);
  rotate_left_ = MakeToolButton(this, "rotateLeft", tr("Rotate left"), QStringLiteral("↺"));
  rotate_right_ = MakeToolButton(this, "rotateRight", tr("Rotate right"), QStringLiteral("↻"));
  area_help_ = MakeToolButton(this, "areaHelp", tr("Help"), QStringLiteral("?"));

  preview_ = new CPDFPreview(this);
  preview_->SetFocusTarget(file_list_);
  connect(preview_, &CPDFPreview::wheelTurned, this, &CTellvaneDlg::OnWheelScroll);
  connect(preview_, &CPDFPreview::contextMenuAsked, this, &CTellvaneDlg::OnPreviewMenuAsked);
  vertical_bar_ = new ScrollBarEx(Qt::Vertical, this);
  vertical_bar_->setObjectName(QStringLiteral("previewVerticalBar"));
  horizontal_bar_ = new ScrollBarEx(Qt::Horizontal, this);
  horizontal_bar_->setObjectName(QStringLiteral("previewHorizontalBar"));
  // Both preview bars step by kScrollLinePixels and start hidden.
  for (QScrollBar* bar : {vertical_bar_, horizontal_bar_}) {
    bar->setSingleStep(kScrollLinePixels);
    bar->hide();
    connect(bar, &QScrollBar::valueChanged, this, &CTellvaneDlg::OnScrollBarMoved);
  }
  connect(previous_page_, &QToolButton::clicked, this, [this] { GoToPage(kPreviousPage); });
  connect(next_page_, &QToolButton::clicked, this, [this] { GoToPage(kNextPage); });
  connect(zoom_in_, &QToolButton::clicked, this, [this] { ZoomBy(kZoomStep); });
  connect(zoom_out_, &QToolButton::clicked, this, [this] { ZoomBy(-kZoomStep); });
  connect(rotate_left_, &QToolButton::clicked, this, [this] { RotateCurrentPage(90); });
  connect(rotate_right_, &QToolButton::clicked, this, [this] { RotateCurrentPage(-90); });
  connect(page_number_, &QLineEdit::editingFinished, this, &CTellvaneDlg::OnPageNumberEdited);
  ApplySkin();
}

void CTellvaneDlg::FillFormatCombo() {
  for (const FormatEntry& entry : kFormatEntries) {
    format_combo_->addItem(QString::fromLatin1(entry.text), static_cast<int>(entry.format));
  }
  format_combo_->setCurrentIndex(0);
  // The handler is connected after filling, and to activated, which is emitted only on the user's
  // choice. Neither filling nor the setCurrentIndex calls in UpdateControls reach OnFormatChanged.
  connect(format_combo_, &QComboBox::activated, this, &CTellvaneDlg::OnFormatChanged);
}

void CTellvaneDlg::RefreshFileList() {
  // Selection is kept by row position, not by document. Example: with rows 2 and 5 selected, if
  // the list shrinks to 4 rows, only row 2 is selected again.
  std::vector<int> selected;
  for (const QModelIndex& index : file_list_->selectionModel()->selectedRows()) {
    selected.push_back(index.row());
  }
  {
    const QSignalBlocker blocker(file_list_);
    file_list_->clear();
    // documents_ alone decides the row count, and every row is rebuilt.
    for (int row = 0; row < documents_.Count(); ++row) AddListRow();
    for (int row : selected) {
      if (QTreeWidgetItem* item = file_list_->topLevelItem(row)) item->setSelected(true);
    }
  }
  // One selection update after the rebuild replaces the signals blocked above.
  OnSelectionChanged();
}

int CTellvaneDlg::AddListRow() {
  auto* item = new QTreeWidgetItem(file_list_);
  // The new item is appended, so its row is the last one.
  const int row = file_list_->indexOfTopLevelItem(item);
  WriteRow(row);
  return row;
}

void CTellvaneDlg::WriteRow(int row) {
  QTreeWidgetItem* item = file_list_->topLevelItem(row);
  if (item == nullptr || row >= documents_.Count()) return;
  const CDocItem& document = documents_.At(row);
  item->setText(0, QString::number(row + 1));
  item->setText(1, document.name);
  item->setText(2, document.size_text);
  QString pages;
  // The Pages column shows "Unknown" for a document that is not usable, "Part" when any range
  // other than all pages is set, and otherwise the page count.
  if (!document.IsUsable()) {
    pages = QCoreApplication::translate("CDocItem", "Unknown");
  } else if (!IsAllPages(document.page_range)) {
    pages = tr("Part");
  } else {
    pages = QString::number(document.page_count);
  }
  item->setText(3, pages);
  item->setText(4, document.status_text);
  const bool locked = !document.IsUsable();
  // The icon and flag are rewritten only when the icon is missing or the lock state flips.
  // CListCtrlEx reads the flag for the lock tooltip, the hand cursor and the password menu item.
  if (item->icon(0).isNull() || item->data(0, Qt::UserRole).toBool() != locked) {
    item->setIcon(0, locked ? lock_icon_ : document_icon_);
    item->setData(0, Qt::UserRole, locked);
  }
}

void CTellvaneDlg::WriteStatus(int row) {
  // Only the status cell is touched; a row past the document count is left alone.
  if (QTreeWidgetItem* item = file_list_->topLevelItem(row); item && row < documents_.Count()) {
    item->setText(4, documents_.At(row).status_text);
  }
}

WindowSituation CTellvaneDlg::CurrentSituation() const {
  WindowSituation situation;
  situation.row_count = file_list_->topLevelItemCount();
  situation.busy = busy_;
  situation.cancelling = cancelling_;
  situation.importing = import_ != nullptr;
  situation.nothing_to_convert = nothing_to_convert_;
  std::vector<int> rows;
  for (const QModelIndex& index : file_list_->selectionModel()->selectedRows()) {
    rows.push_back(index.row());
  }
  // Sorting puts the topmost selected row first, as WindowSituation::selected expects. Selected
  // rows past the document count are skipped below.
  std::sort(rows.begin(), rows.end());
  for (int row : rows) {
    if (row >= documents_.Count()) continue;
    const CDocItem& document = documents_.At(row);
    situation.selected.push_back(
        {document.output_format, document.IsUsable(), document.CurrentMethod(), document.ocr});
  }
  return situation;
}

std::optional<OutputFormat> CTellvaneDlg::SelectedFormat() const {
  const WindowSituation situation = CurrentSituation();
  if (situation.selected.empty()) return std::nullopt;
  return situation.selected.front().format;
}

void CTellvaneDlg::UpdateControls() {
  states_ = ComputeControlStates(CurrentSituation());
  const ControlStates& s = states_;
  add_->setEnabled(s.add);
  remove_->setEnabled(s.remove);
  clear_->setEnabled(s.clear);
  convert_->setEnabled(s.convert);
  cancel_->setEnabled(s.cancel);
  convert_->setVisible(s.convert_shown);
  cancel_->setVisible(s.cancel_shown);
  progress_->setVisible(s.progress_shown);
  format_combo_->setEnabled(s.format_combo);
  // Index -1 leaves the combo showing nothing. Otherwise the combo shows the topmost selected
  // document's format, set with the combo's signals blocked.
  if (s.clear_format_selection) {
    format_combo_->setCurrentIndex(-1);
  } else if (const std::optional<OutputFormat> format = SelectedFormat()) {
    const QSignalBlocker blocker(format_combo_);
    format_combo_->setCurrentIndex(format_combo_->findData(static_cast<int>(*format)));
  }
  ocr_option_->setEnabled(s.ocr_option);
  option_->setEnabled(s.option);
  for (QWidget* control : {static_cast<QWidget*>(all_pages_), static_cast<QWidget*>(some_pages_),
                           static_cast<QWidget*>(page_range_)}) {
    control->setEnabled(s.page_selection);
  }
  for (QWidget* control :
       {static_cast<QWidget*>(previous_page_), static_cast<QWidget*>(next_page_),
        static_cast<QWidget*>(zoom_in_), static_cast<QWidget*>(zoom_out_),
        static_cast<QWidget*>(page_number_)}) {
    control->setEnabled(s.page_navigation);
  }
  browse_->setEnabled(s.output_folder);
  output_folder_->setEnabled(s.output_folder);
  for (QToolButton* tool : area_tools_) tool->setVisible(s.area_tools_shown);
  if (s.hide_range_label_and_rotation) {
    invalid_range_->hide();
    rotate_left_->hide();
    rotate_right_->hide();
  } else {
    // Turning pages is for recognition; it changes what a running
    // conversion may read, so not while one runs.
    const WindowSituation situation = CurrentSituation();
    // area_editor_ocr already requires a single, non-JPEG OCR document. Rotation therefore shows
    // only for one usable document of that kind, and its read-only flag here follows busy alone.
    const bool rotate =
        s.area_editor_ocr && !situation.selected.empty() && situation.selected.front().usable;
    rotate_left_->setVisible(rotate);
    rotate_right_->setVisible(rotate);
    rotate_left_->setEnabled(!s.area_editor_read_only);
    rotate_right_->setEnabled(!s.area_editor_read_only);
  }
  UpdateAreaControls(s);
}

void CTellvaneDlg::OnSelectionChanged() {
  const QList<QTreeWidgetItem*> selected = file_list_->selectedItems();
  if (!selected.isEmpty()) {
    // The topmost selected row decides which document is shown.
    int first = file_list_->indexOfTopLevelItem(selected.front());
    for (QTreeWidgetItem* item : selected) {
      first = std::min(first, file_list_->indexOfTopLevelItem(item));
    }
    // Comparing list_id with current_entry_ keeps a reselection of the shown document from showing
    // it again.
    if (first < documents_.Count() && documents_.At(first).list_id != current_entry_) {
      current_entry_ = documents_.At(first).list_id;
      ShowDocument(documents_.At(first));
    }
  }
  // This runs even with nothing selected, so the controls follow an emptied selection.
  UpdateControls();
}

void CTellvaneDlg::SelectListRow(int row) {
  QTreeWidgetItem* item = file_list_->topLevelItem(row);
  if (item == nullptr) return;
  {
    // Blocking signals makes the clear and select produce one OnSelectionChanged (called below)
    // instead of several.
    const QSignalBlocker blocker(file_list_);
    file_list_->clearSelection();
    file_list_->setCurrentItem(item);
    item->setSelected(true);
  }
  file_list_->setFocus();
  OnSelectionChanged();
}

void CTellvaneDlg::SetBusy(bool busy) {
  busy_ = busy;
  // Leaving busy also ends cancelling; entering busy restarts the bar at 0.
  if (!busy) cancelling_ = false;
  if (busy) progress_->setValue(0);
  UpdateControls();
}

QMenu* CTellvaneDlg::BuildHelpMenu() {
  // A new menu is built on each opening, so the checked language always follows g_UiLanguage. The
  // old menu is released through deleteLater rather than deleted at once.
  if (help_menu_) help_menu_->deleteLater();
  help_menu_ = new QMenu(this);
  help_menu_->setObjectName(QStringLiteral("helpMenu"));
  QMenu* languages = help_menu_->addMenu(tr("Language"));
  languages->setObjectName(QStringLiteral("languageMenu"));
  // The group makes the language entries exclusive, so only one stays checked.
  auto* group = new QActionGroup(languages);
  for (const InterfaceLanguage& language : InterfaceLanguages()) {
    QAction* action = languages->addAction(QString::fromUtf8(language.endonym));
    action->setCheckable(true);
    action->setChecked(language.id == g_UiLanguage);
    action->setData(language.id);
    group->addAction(action);
    const int id = language.id;
    connect(action, &QAction::triggered, this, [this, id] { ChangeLanguage(id); });
  }
  WireUpdateCheck();
  AddHelpMenuItems(*help_menu_);
  return help_menu_;
}

void CTellvaneDlg::OnHelpButton() {
  QMenu* menu = BuildHelpMenu();
  menu->popup(help_->mapToGlobal(QPoint(0, help_->height())));
}

void CTellvaneDlg::ChangeLanguage(int language_id) {
  // The choice is saved before asking, so it holds from the next start even when the restart is
  // declined.
  services_.settings.WriteSetting(kSettingLanguage, QString::number(language_id));
  if (services_.dialogs.AskOkCancel(
          this, tr("Notice"),
          tr("Your primary language has changed. Do you want to restart the program now?"))) {
    // closeEvent reads restart_ and starts the program again while this window closes.
    restart_ = true;
    close();
  }
}

// Checks run in this order. "docs/out" gets the full-path message. An empty text, or a path that
// is not an existing directory, gets the does-not-exist message. An empty result means no problem.
QString CTellvaneDlg::OutputFolderProblem(const QString& folder) {
  // A relative path would depend on where the program happened to start.
  if (!folder.isEmpty() && !QDir::isAbsolutePath(folder)) {
    return tr("The output folder needs its full path, starting with \"/\": type it in full or "
              "select the folder with Browse.");
  }
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    return tr("Output folder does not exist, please select another one.");
  }
  return {};
}

void CTellvaneDlg::OnOpenOutputFolder() {
  const QString folder = output_folder_->text();
  const QString problem = OutputFolderProblem(folder);
  if (problem.isEmpty()) {
    OpenWithDesktop(folder);
  } else {
    services_.dialogs.ShowWarning(this, tr("Notice"), problem);
  }
}

void CTellvaneDlg::OnBrowseOutputFolder() {
  const QString folder =
      services_.dialogs.PickFolder(this, tr("Select Output Folder"), output_folder_->text());
  // An empty answer leaves both the edit and the saved setting unchanged.
  if (folder.isEmpty()) return;
  output_folder_->setText(folder);
  services_.settings.WriteSetting(kSettingOutputDir, folder);
}

void CTellvaneDlg::ToggleMaximized() {
  if (isMaximized()) {
    showNormal();
  } else {
    showMaximized();
  }
}

void CTellvaneDlg::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    // Maximize and Restore swap places on every window-state change, whatever caused it.
    maximize_->setVisible(!isMaximized());
    restore_->setVisible(isMaximized());
  }
  QWidget::changeEvent(event);
}

bool CTellvaneDlg::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // Only events of this window and its descendants are handled here; all others go to the base
  // filter.
  if (widget == nullptr || (widget != this && !isAncestorOf(widget))) {
    return QWidget::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // A click below the last row keeps the selection as it is, so the
      // shown document does not vanish under the user's pointer.
      if (widget == file_list_->viewport() && file_list_->topLevelItemCount() > 0 &&
          file_list_->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()) == nullptr) {
        file_list_->setFocus();
        return true;
      }
      break;
    default:
      break;
  }
  // A focus loss caused by a popup, or by another window becoming active, does not finish the
  // edit. Any other loss does, including the setFocus calls made for keys and clicks below.
  if (event->type() == QEvent::FocusOut && widget == page_range_ &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
    // Handled after the edit has let the focus go (a question asked from
    // inside the focus change would steal it back in the middle of it), for
    // the entry and text of this moment: the click that took the focus may
    // select another row first.
    QMetaObject::invokeMethod(
        this, [this, entry = current_entry_, typed = page_range_->text()] {
          FinishPageRangeEdit(entry, typed);
        },
        Qt::QueuedConnection);
  }
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key_event = static_cast<QKeyEvent*>(event);
      const int key = key_event->key();
      // The arrow keys scroll the pages unless the pointer is over the list.
      if (widget == file_list_ && (key == Qt::Key_Up || key == Qt::Key_Down) &&
          !(key_event->modifiers() & Qt::ControlModifier) && !PointerOverFileList()) {
        OnArrowScroll(key == Qt::Key_Down);
        return true;
      }
      // Escape, Return and Enter anywhere in the window are consumed and move focus to the list. A
      // focused edit loses its focus that way, which for the page-range edit runs the check above.
      if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        file_list_->setFocus();
        return true;
      }
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // While the typed page range is invalid, a click elsewhere goes no
      // further, so that the range is dealt with first.
      if (invalid_range_->isVisible() && widget != page_range_) {
        // Moving focus to the list makes a focused range edit lose focus, so the range is checked
        // again.
        file_list_->setFocus();
        return true;
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void CTellvaneDlg::mousePressEvent(QMouseEvent* event) {
  // A press that StartFrameDrag takes goes no further. Any other press on the window's own
  // background sends focus to the list.
  if (StartFrameDrag(event)) return;
  file_list_->setFocus();
  QWidget::mousePressEvent(event);
}

void CTellvaneDlg::closeEvent(QCloseEvent* event) {
  // The window goes at once, even while the worker is inside a page: the
  // worker is told to stop, its later reports are dropped, and it is joined
  // only once nothing of the window is on screen.
  engine_stopping_ = true;
  if (engine_) engine_->RequestCancel();
  hide();
  busy_ = false;
  cancelling_ = false;
  // Files still being probed are not added to a window that goes.
  if (import_timer_ != nullptr) import_timer_->stop();
  import_.reset();
  // Queued so that it runs only after hide() and this handler have returned.
  QMetaObject::invokeMethod(this, [this] { ShutDownEngine(); }, Qt::QueuedConnection);
  // The new instance is started while this one is still closing, only when a language change asked
  // for it.
  if (restart_) services_.shell.StartProgram(QApplication::applicationFilePath());
  event->accept();
}

}  // namespace rezirezu::app
