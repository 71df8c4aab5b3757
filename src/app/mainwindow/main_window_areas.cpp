// The main window's side of area editing: the viewer's mouse goes to the
// area editor, the area tool buttons and the viewer's menu run the area
// commands, the marks are painted over the composed pages, and the editor's
// host answers for the document selected in the file list.
//
// While a conversion runs nothing here changes a document: the editor is
// read-only and every command returns at once. While a detection run works
// the document's areas are the worker's: they are neither painted nor
// handed to the editor until it ends.
#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "areas/area_operations.h"
#include "areas/area_template.h"
#include "mainwindow/main_window.h"
#include "preview/page_view_cache.h"
#include "preview/pdf_preview.h"
#include "startup/setting_names.h"

namespace rezirezu::app {

using nsPDFData::AREA_KIND_TABLE;
using nsPDFData::CMarkedArea;

namespace {

// The area tool row of the main window, by index into area_tools_.
enum AreaButton : size_t {
  // Each value is used directly as an index into area_tools_, so it must stay in step with that
  // array's layout; kShowTable, kRemoveTableArea, kMergeCells and kSplitCell are one-shot buttons,
  // while the other five each select an editor tool.
  kShowTable = 0,
  kEditTableArea = 1,
  kMarkImageArea = 2,
  kRemoveTableArea = 3,
  kAddHorizontalLine = 4,
  kAddVerticalLine = 5,
  kRemoveTableLine = 6,
  kMergeCells = 7,
  kSplitCell = 8,
};

// Pairs each tool-selecting button with the editor tool it picks. CreateAreaEditing wires clicks
// from this table, and UpdateAreaControls and SetAreaTool check exactly the button whose tool is
// current. The context menu keeps its own tool list in AddAreaMenuItems, so a new tool needs an
// entry in both places.
constexpr std::pair<AreaButton, AreaTool> kToolButtons[] = {
    {kEditTableArea, AREA_TOOL_TABLE},       {kMarkImageArea, AREA_TOOL_IMAGE},
    {kAddHorizontalLine, AREA_TOOL_ROW_LINE}, {kAddVerticalLine, AREA_TOOL_COLUMN_LINE},
    {kRemoveTableLine, AREA_TOOL_DELETE_LINE}};

// Hands the viewer's events to a function before the viewer sees them.
class EventHook final : public QObject {
 public:
  // The parent passed in (the viewer) owns the hook, so the hook is deleted together with the
  // viewer.
  EventHook(QObject* parent, std::function<bool(QEvent*)> hook)
      : QObject(parent), hook_(std::move(hook)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A true result from the hook swallows the event; otherwise the base filter runs, which lets
    // it through. HandlePreviewMouse always answers false, so the viewer still gets every event
    // the editor has seen.
    return hook_(event) || QObject::eventFilter(watched, event);
  }

 private:
  std::function<bool(QEvent*)> hook_;
};

// A black X, 32 by 32, hot spot at its centre: a click removes the line.
const QCursor& DeleteCursor() {
  // The static local is built on first use only; the painter must end before the pixmap becomes a
  // cursor.
  static const QCursor cursor = [] {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(8, 8, 24, 24);
    painter.drawLine(24, 8, 8, 24);
    painter.end();
    // Both strokes run from 8 to 24 on each axis, so they cross at (16, 16), which is where the
    // hot spot goes.
    return QCursor(picture, 16, 16);
  }();
  return cursor;
}

// Maps the editor's cursor kinds onto Qt cursors; kArrow and any value not listed fall through to
// the plain arrow.
QCursor CursorFor(AreaCursor cursor) {
  switch (cursor) {
    case AreaCursor::kSizeFDiag: return Qt::SizeFDiagCursor;
    case AreaCursor::kSizeBDiag: return Qt::SizeBDiagCursor;
    case AreaCursor::kSizeHor: return Qt::SizeHorCursor;
    case AreaCursor::kSizeVer: return Qt::SizeVerCursor;
    case AreaCursor::kMove: return Qt::SizeAllCursor;
    case AreaCursor::kCross: return Qt::CrossCursor;
    case AreaCursor::kHand: return Qt::PointingHandCursor;
    case AreaCursor::kForbidden: return Qt::ForbiddenCursor;
    case AreaCursor::kDelete: return DeleteCursor();
    case AreaCursor::kArrow: break;
  }
  return Qt::ArrowCursor;
}

// The file name without a final ".pdf" in any case; other names whole.
QString TemplateBaseName(const QString& name) {
  // For example, "Report.PDF" (10 characters) keeps its left 6, giving "Report", while
  // "notes.pdf.bak" is returned unchanged.
  if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return name.left(name.size() - 4);
  return name;
}

// Pages are numbered 1 through page_count inclusive, and the scan stops at the first page that has
// an area. A document with page_count 0 gives false; the result only decides whether the context
// menu treats the document as having areas.
bool HasAnyArea(const CDocItem& document) {
  for (int32_t page = 1; page <= document.page_count; ++page) {
    if (!document.PageAreas(page).empty()) return true;
  }
  return false;
}

}  // namespace

// The host.

int32_t MainWindowAreaHost::PageFromPoint(QPointF view_point) {
  // The host keeps no state beyond the window reference: geometry questions are forwarded to the
  // window unchanged.
  return window_.PageFromPoint(view_point);
}

PagePoint MainWindowAreaHost::ViewToPage(QPointF view_point, int32_t page) {
  return window_.ViewToPage(view_point, page);
}

ViewPoint MainWindowAreaHost::PageToView(PagePoint point, int32_t page) {
  return window_.PageToView(point, page);
}

int32_t MainWindowAreaHost::PageRotation(int32_t page) { return window_.GetPageRotation(page); }

// The result is null while AreaDocument gives no document (none selected, not usable, or a
// detection run in progress), and EditPageAreas may also give null for a page, so callers must
// test it.
AreaList* MainWindowAreaHost::PageAreas(int32_t page) {
  CDocItem* document = window_.AreaDocument();
  return document == nullptr ? nullptr : document->EditPageAreas(page);
}

bool MainWindowAreaHost::AddArea(std::unique_ptr<CMarkedArea> area) {
  CDocItem* document = window_.AreaDocument();
  // Refused while a conversion runs (busy_) or when the area's page has no list; on refusal the
  // unique_ptr parameter still owns the area, so the area is destroyed when this returns.
  if (document == nullptr || window_.busy_ || document->EditPageAreas(area->page) == nullptr) {
    return false;
  }
  document->AddArea(std::move(area));
  return true;
}

void MainWindowAreaHost::DeleteArea(const CMarkedArea* area) {
  CDocItem* document = window_.AreaDocument();
  if (document == nullptr || area == nullptr || window_.busy_) return;
  if (AreaList* areas = document->EditPageAreas(area->page)) {
    // Matches by object identity, not by content, so only the very area the editor points at is
    // erased, even if another area has equal bounds.
    std::erase_if(*areas, [area](const auto& listed) { return listed.get() == area; });
  }
}

void MainWindowAreaHost::AnalyzeArea(CMarkedArea& area, bool data_structure,
                                     bool individual_data) {
  CDocItem* document = window_.AreaDocument();
  // Same guards as the other commands; the area is analysed in place within the current document.
  if (document == nullptr || window_.busy_) return;
  AnalyzeTableArea(*document, area, data_structure, individual_data);
}

bool MainWindowAreaHost::ShowModifyTips() { return window_.ShowModifyTips(); }

bool MainWindowAreaHost::SwitchToBorderDetection() { return window_.SwitchToBorderDetection(); }

void MainWindowAreaHost::SetAreaCursor(AreaCursor cursor) {
  // The cursor is set on the viewer widget, so it changes only while the pointer is over the
  // pages.
  window_.preview_->setCursor(CursorFor(cursor));
}

void MainWindowAreaHost::SetCellButtons(bool merge, bool split) {
  // Before the editor exists, the buttons count as editable; once it exists, a read-only editor
  // disables both buttons whatever merge and split say.
  const bool editable = !window_.area_editor_ || !window_.area_editor_->IsReadOnly();
  window_.area_tools_[kMergeCells]->setEnabled(merge && editable);
  window_.area_tools_[kSplitCell]->setEnabled(split && editable);
}

// The window.

CDocItem* CTellvaneDlg::AreaDocument() {
  // Answering null while detection runs makes every command, every paint and the host see "no
  // document" until the dialog's worker has finished with the areas.
  if (area_detection_running_) return nullptr;
  CDocItem* document = documents_.FindItem(current_entry_);
  return document != nullptr && document->IsUsable() ? document : nullptr;
}

void CTellvaneDlg::CreateAreaEditing() {
  // The click handlers below dereference area_editor_ without a check, so the editor must exist
  // before any of them can fire.
  area_editor_ = std::make_unique<CAreaEditor>(area_host_);
  // Tips are due while the setting is still empty; ShowModifyTips writes it once the user has seen
  // them.
  area_editor_->SetNoticeFlag(ShouldShowModifyTips());
  // These four run a command once per click instead of selecting a tool, so they do not stay
  // pressed.
  for (AreaButton button : {kShowTable, kRemoveTableArea, kMergeCells, kSplitCell}) {
    area_tools_[button]->setCheckable(false);
  }
  for (const auto& [button, tool] : kToolButtons) {
    // The init-capture copies the tool, because a structured binding cannot be captured by name
    // before C++20.
    connect(area_tools_[button], &QToolButton::clicked, this,
            [this, tool = tool] { SetAreaTool(tool); });
  }
  connect(area_tools_[kShowTable], &QToolButton::clicked, this,
          &CTellvaneDlg::DetectTablesOnCurrentPage);
  connect(area_tools_[kRemoveTableArea], &QToolButton::clicked, this,
          &CTellvaneDlg::DeleteSelectedArea);
  connect(area_tools_[kMergeCells], &QToolButton::clicked, this, [this] {
    // A redraw happens only when the editor reports that the merge changed something.
    if (!busy_ && area_editor_->MergeSelectedCells()) RefreshPreview();
  });
  connect(area_tools_[kSplitCell], &QToolButton::clicked, this, [this] {
    if (!busy_ && area_editor_->SplitSelectedCells()) RefreshPreview();
  });
  connect(area_help_, &QToolButton::clicked, this, [this] { services_.dialogs.ShowGridTips(this); });
  // Tracking makes move events arrive with no button held, which UpdateHoverCursor needs to change
  // the cursor as the pointer passes over edges and lines.
  preview_->setMouseTracking(true);
  // The viewer owns the hook as its parent, so it needs no separate deletion.
  preview_->installEventFilter(
      new EventHook(preview_, [this](QEvent* event) { return HandlePreviewMouse(event); }));
}

void CTellvaneDlg::UpdateAreaControls(const ControlStates& states) {
  if (!area_editor_) return;
  const bool shown = AreaDocument() != nullptr;
  // The editor is read-only when the caller's states ask for it, when a conversion runs, or when
  // there is no usable document, including during a detection run.
  const bool read_only = states.area_editor_read_only || busy_ || !shown;
  // The editor is told on every change, and again on each update while read-only; while editable
  // it is told only on the change into that state.
  if (read_only != area_editor_->IsReadOnly() || read_only) area_editor_->SetReadOnly(read_only);
  area_editor_->SetBorderDetection(states.table_areas_apply);
  for (AreaButton button : {kShowTable, kEditTableArea, kMarkImageArea, kAddHorizontalLine,
                            kAddVerticalLine, kRemoveTableLine}) {
    area_tools_[button]->setEnabled(!read_only);
  }
  // Remove, merge and split also depend on what the editor has selected, so they are recomputed on
  // each update.
  area_tools_[kRemoveTableArea]->setEnabled(!read_only && area_editor_->SelectedArea() != nullptr);
  area_tools_[kMergeCells]->setEnabled(!read_only && area_editor_->CanMerge());
  area_tools_[kSplitCell]->setEnabled(!read_only && area_editor_->SelectionHasMergedCell());
  for (const auto& [button, tool] : kToolButtons) {
    area_tools_[button]->setChecked(area_editor_->Tool() == tool);
  }
}

// The tool is changed first so the redraw below paints with the new tool. The cursor drops back to
// the arrow because the hover cursor belonged to the old tool; the next move event sets the right
// one.
void CTellvaneDlg::SetAreaTool(AreaTool tool) {
  area_editor_->SetTool(tool);
  for (const auto& [button, button_tool] : kToolButtons) {
    area_tools_[button]->setChecked(button_tool == tool);
  }
  preview_->setCursor(Qt::ArrowCursor);
  RefreshPreview();
}

bool CTellvaneDlg::HandlePreviewMouse(QEvent* event) {
  // The flag brackets the editor's handling so that SwitchToBorderDetection, if reached from
  // inside it, defers its question instead of opening a dialog mid-event.
  area_mouse_busy_ = true;
  HandleAreaMouse(event);
  area_mouse_busy_ = false;
  if (border_question_pending_ && !area_button_held_) {
    // After the viewer has had the release too: a modal question opened
    // within it would take the rest of the pointer's moves.
    QTimer::singleShot(0, this, [this] { AskPendingBorderQuestion(); });
  }
  // Always false: the viewer still handles every mouse event itself, for example wheel scrolling.
  return false;
}

void CTellvaneDlg::AskPendingBorderQuestion() {
  // Checked again because between scheduling and the timer another path may already have asked, or
  // the button may be down again. The flag is cleared before asking, so a call reached from the
  // question itself does not ask twice.
  if (!border_question_pending_ || area_button_held_ || !area_editor_) return;
  border_question_pending_ = false;
  area_editor_->AskBorderQuestion();
}

void CTellvaneDlg::HandleAreaMouse(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      bool redraw = false;
      // Only the left button starts a hold; a right press records its point, which
      // AddAreaMenuItems later gives to the editor when the context menu is built.
      if (mouse->button() == Qt::LeftButton) {
        area_button_held_ = true;
        redraw = area_editor_->OnMouseDown(mouse->position());
      } else if (mouse->button() == Qt::RightButton) {
        right_click_point_ = mouse->position();
        redraw = area_editor_->OnRightButtonDown(mouse->position());
      }
      if (redraw) RefreshPreview();
      // Controls are refreshed after any press, because a press can change the selection that
      // enables remove, merge and split.
      UpdateControls();
      break;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // It counts as a drag only if this hook saw the left press and the left button is still
      // down; any other move only updates the hover cursor.
      const bool redraw = area_button_held_ && (mouse->buttons() & Qt::LeftButton)
                              ? area_editor_->OnDrag(mouse->position())
                              : area_editor_->UpdateHoverCursor(mouse->position());
      if (redraw) RefreshPreview();
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // A left release with no press seen by the hook is ignored, so the editor never gets a
      // mouse-up without a mouse-down.
      if (mouse->button() == Qt::LeftButton && area_button_held_) {
        area_button_held_ = false;
        if (area_editor_->OnMouseUp(mouse->position())) RefreshPreview();
        UpdateControls();
      }
      break;
    }
    case QEvent::Wheel:
      if (area_button_held_) {
        // After the window has scrolled the view.
        QTimer::singleShot(0, this, [this] {
          if (area_editor_->UpdateDragOnScroll(preview_->mapFromGlobal(QCursor::pos()))) {
            RefreshPreview();
          }
        });
      }
      break;
    default:
      break;
  }
}

void CTellvaneDlg::PaintAreaMarks(QImage& image) {
  CDocItem* document = AreaDocument();
  // Painting is skipped without a document, a page view, an image or an editor; the editor paints
  // only the areas, over pages already composed into the image.
  if (document == nullptr || !document->page_view || image.isNull() || !area_editor_) return;
  const PageStackGeometry& geometry = document->page_view->Geometry();
  // Only the pages in view.
  for (int32_t page = 1; page <= geometry.PageCount(); ++page) {
    // top is the page's top edge in image pixels. For example, page 1 with top 0, height 900 and
    // scroll_y 1000 ends at -100 and is skipped, while a page with top 1200 lands at 200.
    const float top = geometry.PageTop(page) - geometry.scroll_y;
    if (top + geometry.PageHeightPixels(page) < 0) continue;
    // Pages are taken in order, so once one starts below the image's bottom edge the loop stops.
    if (top > static_cast<float>(image.height())) break;
    const AreaList* areas = document->EditPageAreas(page);
    if (areas == nullptr) continue;
    area_editor_->PaintAreas(image, *areas, page, document->PageRotation(page));
  }
}

void CTellvaneDlg::AfterAreaCommand() {
  // The selection is reset so the editor keeps no pointer into areas the command may have replaced
  // or removed.
  area_editor_->ResetSelection();
  RefreshPreview();
  UpdateControls();
}

void CTellvaneDlg::DetectTablesOnCurrentPage() {
  CDocItem* document = AreaDocument();
  // The page view is looked up only when there is a document and no conversion is running.
  CPageViewCache* view = document != nullptr && !busy_ ? SelectedPageView() : nullptr;
  if (view == nullptr) return;
  area_editor_->ResetSelection();
  const int32_t page = view->Geometry().CurrentPage(static_cast<float>(preview_->height()));
  DetectTablesOnPage(*document, page);
  AfterAreaCommand();
  // The question comes after the command has finished and the selection has been reset, so no area
  // is half-edited when it opens.
  area_editor_->AskBorderQuestion();
}

void CTellvaneDlg::RunDetectionDialog(DetectionMode mode) {
  CDocItem* document = AreaDocument();
  if (document == nullptr || busy_) return;
  area_editor_->ResetSelection();
  RefreshPreview();
  {
    // The dialog lives in its own scope, so it is destroyed before AfterAreaCommand touches the
    // areas again. The optional before_detection_dialog hook sees it before it runs.
    CDlgDetectTable dialog(*document, mode, this);
    if (before_detection_dialog) before_detection_dialog(dialog);
    // Set only around exec, so AreaDocument answers null exactly while the dialog and its worker
    // hold the areas.
    area_detection_running_ = true;
    dialog.exec();
    area_detection_running_ = false;
  }
  AfterAreaCommand();
}

void CTellvaneDlg::DetectTablesOnAllPages() {
  if (AreaDocument() == nullptr || busy_) return;
  RunDetectionDialog(DetectionMode{});
  area_editor_->AskBorderQuestion();
}

void CTellvaneDlg::AnalyzeSelectedArea(bool data_structure, bool individual_data) {
  CDocItem* document = AreaDocument();
  CMarkedArea* area = area_editor_->SelectedArea();
  // Only table areas are analysed; image areas and an empty selection are ignored.
  if (document == nullptr || busy_ || area == nullptr || area->kind != AREA_KIND_TABLE) return;
  area_editor_->ClearCellSelection();
  AnalyzeTableArea(*document, *area, data_structure, individual_data);
  RefreshPreview();
  UpdateControls();
}

void CTellvaneDlg::AnalyzeAllAreas(bool data_structure, bool individual_data) {
  // Goes through the detection dialog as well, so all areas are worked on with the editor shut
  // out.
  RunDetectionDialog(DetectionMode{false, data_structure, individual_data});
}

void CTellvaneDlg::ApplyRowToAllAreas() {
  CDocItem* document = AreaDocument();
  if (document == nullptr || busy_) return;
  area_editor_->ClearCellSelection();
  // The row line's position comes from the editor's RowOffset, applied to every table area in the
  // document.
  AddRowLineToAllTables(*document, area_editor_->RowOffset());
  RefreshPreview();
}

void CTellvaneDlg::ApplyColumnToAllAreas() {
  CDocItem* document = AreaDocument();
  if (document == nullptr || busy_) return;
  area_editor_->ClearCellSelection();
  AddColumnLineToAllTables(*document, area_editor_->ColumnOffset());
  RefreshPreview();
}

void CTellvaneDlg::ApplyLayoutToAllPages() {
  CDocItem* document = AreaDocument();
  // A ContextPage below 1 means the editor has no page to copy from, so nothing happens.
  if (document == nullptr || busy_ || area_editor_->ContextPage() < 1) return;
  area_editor_->ResetSelection();
  CopyTableAreasToAllPages(*document, area_editor_->ContextPage());
  AfterAreaCommand();
}

void CTellvaneDlg::DeleteSelectedArea() {
  CMarkedArea* area = area_editor_->SelectedArea();
  // AfterAreaCommand runs even when nothing was deleted, so the selection is still reset and the
  // view redrawn.
  if (AreaDocument() != nullptr && !busy_ && area != nullptr) {
    area_editor_->ResetSelection();
    area_host_.DeleteArea(area);
  }
  AfterAreaCommand();
}

void CTellvaneDlg::DeleteAllAreas() {
  CDocItem* document = AreaDocument();
  if (document == nullptr || busy_) return;
  area_editor_->ResetSelection();
  document->RemoveAllAreas();
  AfterAreaCommand();
}

void CTellvaneDlg::SetAutoDetection(bool on) {
  CDocItem* document = AreaDocument();
  if (document == nullptr || busy_) return;
  // Only the flag is set here; nothing is detected or redrawn at this point.
  document->auto_detection = on;
}

QString CTellvaneDlg::TemplateFolder() const {
  const QString folder = output_folder_->text();
  // The output folder is used only if it names an existing directory; otherwise the user's
  // Documents folder is offered.
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void CTellvaneDlg::SaveAreaTemplateCommand(bool all_pages) {
  CDocItem* document = AreaDocument();
  // Unlike the other commands, saving does not check busy_: it reads the document and only writes
  // the template file.
  if (document == nullptr) return;
  const QString path = area_notices_->PickTemplateToSave(this, all_pages, TemplateFolder(),
                                                         TemplateBaseName(document->name));
  if (path.isEmpty()) return;
  QString error;
  // -1 stands for all pages; otherwise the page number field is read as written, so text that is
  // not a number gives 0.
  const int32_t page = all_pages ? -1 : page_number_->text().trimmed().toInt();
  if (!SaveAreaTemplate(*document, path, page, &error)) {
    area_notices_->ShowTemplateFailure(
        this, tr("The area template could not be saved: %1").arg(error));
  }
}

void CTellvaneDlg::LoadAreaTemplateCommand(bool all_pages) {
  CDocItem* document = AreaDocument();
  if (document == nullptr || busy_) return;
  const QString path = area_notices_->PickTemplateToLoad(this, all_pages, TemplateFolder());
  if (path.isEmpty()) return;
  area_editor_->ResetSelection();
  const int32_t page = all_pages ? -1 : page_number_->text().trimmed().toInt();
  // Only an unreadable file is reported; any other result passes silently, and the selection reset
  // and redraw run either way.
  if (LoadAreaTemplate(*document, path, page) == TemplateLoadResult::kUnreadable) {
    area_notices_->ShowTemplateFailure(
        this, tr("The file is not an area template that can be read; nothing was changed."));
  }
  AfterAreaCommand();
  area_editor_->AskBorderQuestion();
}

bool CTellvaneDlg::ShouldShowModifyTips() const {
  // An empty setting means the tips are still due; ShowModifyTips stores "0" once they have been
  // shown.
  return services_.settings.ReadSetting(kSettingShowModifyTips).isEmpty();
}

bool CTellvaneDlg::ShowModifyTips() {
  // When the notices report the tips as not shown, nothing is stored and the editor's flag stays
  // set.
  if (!area_notices_->ShowModifyTips(this)) return false;
  services_.settings.WriteSetting(kSettingShowModifyTips, QStringLiteral("0"));
  area_editor_->SetNoticeFlag(false);
  return true;
}

bool CTellvaneDlg::SwitchToBorderDetection() {
  // Asked from within a press, a drag or a release, the question would
  // open under a held button: it waits for the release, and the area
  // drawn is added first.
  if (area_mouse_busy_ || area_button_held_) {
    border_question_pending_ = true;
    return false;
  }
  // The user may decline, and the question can also come to nothing below if the document vanished
  // meanwhile.
  if (!area_notices_->AskSwitchToBorderDetection(this)) return false;
  CDocItem* document = AreaDocument();
  if (document == nullptr) return false;
  // Only XLSX and CSV output have a table detection method; for any other format nothing changes
  // and false is returned, even after the user agreed.
  if (document->output_format == engine::FORMAT_XLSX) {
    document->xlsx_method = engine::TABLE_DETECT_BORDERS;
  } else if (document->output_format == engine::FORMAT_CSV) {
    document->csv_method = engine::TABLE_DETECT_BORDERS;
  } else {
    return false;
  }
  // The chosen method is also stored as the setting, besides being set on this document.
  services_.settings.WriteSetting(kSettingTableDetectMethod,
                                  QString::number(engine::TABLE_DETECT_BORDERS));
  area_editor_->SetBorderDetection(true);
  return true;
}

void CTellvaneDlg::AddAreaMenuItems(QMenu* menu) {
  CDocItem* document = AreaDocument();
  // The editor prepares its menu state from the point of the last right press.
  const AreaMenuState state =
      area_editor_->UpdateContextMenu(right_click_point_, document != nullptr && HasAnyArea(*document));
  // Commands that change areas need a document and no conversion; saving templates needs only a
  // document.
  const bool editable = document != nullptr && !busy_;
  // Each action gets an object name so it can be found by objectName.
  const auto add = [this](QMenu* to, const QString& text, const char* name, bool enabled,
                          auto slot) {
    QAction* action = to->addAction(text, this, slot);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
    return action;
  };
  const auto submenu = [menu](const QString& title, const char* name) {
    QMenu* sub = menu->addMenu(title);
    sub->setObjectName(QString::fromLatin1(name));
    return sub;
  };

  QAction* enable = add(menu, tr("Enable auto detection"), "enableAutoDetectionAction", editable,
                        [this] { SetAutoDetection(true); });
  QAction* disable = add(menu, tr("Disable auto detection"), "disableAutoDetectionAction",
                         editable, [this] { SetAutoDetection(false); });
  enable->setCheckable(true);
  disable->setCheckable(true);
  // With no document, auto detection shows as on.
  const bool automatic = document == nullptr || document->auto_detection;
  enable->setChecked(automatic);
  disable->setChecked(!automatic);

  QMenu* show = submenu(tr("Show table areas"), "showTableAreasMenu");
  add(show, tr("Current page"), "detectCurrentPageAction", editable,
      [this] { DetectTablesOnCurrentPage(); });
  add(show, tr("All pages"), "detectAllPagesAction", editable, [this] { DetectTablesOnAllPages(); });
  // Border is (false, false), Data is (true, false) and Individual is (true, true); names combine,
  // so Data gives "analyzeByDataMenu", "analyzeByDataSelectedAction" and "analyzeByDataAllAction".
  const std::pair<bool, bool> modes[] = {{false, false}, {true, false}, {true, true}};
  const char* mode_names[] = {"Border", "Data", "Individual"};
  const QString mode_titles[] = {tr("Analyze by table border"), tr("Analyze by data structure"),
                                 tr("Analyze by individual data")};
  for (size_t i = 0; i < 3; ++i) {
    const auto [data, individual] = modes[i];
    const QByteArray name = QByteArrayLiteral("analyzeBy") + mode_names[i];
    QMenu* analyze = submenu(mode_titles[i], QByteArray(name + "Menu").constData());
    add(analyze, tr("Selected area"), QByteArray(name + "SelectedAction").constData(),
        editable && state.selected_area_items,
        [this, data = data, individual = individual] { AnalyzeSelectedArea(data, individual); });
    add(analyze, tr("All areas"), QByteArray(name + "AllAction").constData(), editable,
        [this, data = data, individual = individual] { AnalyzeAllAreas(data, individual); });
  }
  add(menu, tr("Apply row to all table areas"), "applyRowAction", editable && state.apply_row,
      [this] { ApplyRowToAllAreas(); });
  add(menu, tr("Apply column to all table areas"), "applyColumnAction",
      editable && state.apply_column, [this] { ApplyColumnToAllAreas(); });
  add(menu, tr("Apply layout to all pages"), "applyLayoutAction", editable && state.apply_layout,
      [this] { ApplyLayoutToAllPages(); });
  QMenu* save = submenu(tr("Save area template"), "saveTemplateMenu");
  add(save, tr("Current page"), "saveTemplatePageAction",
      document != nullptr && state.save_current_page, [this] { SaveAreaTemplateCommand(false); });
  add(save, tr("All pages"), "saveTemplateAllAction", document != nullptr && state.save_all_pages,
      [this] { SaveAreaTemplateCommand(true); });
  QMenu* load = submenu(tr("Load area template"), "loadTemplateMenu");
  add(load, tr("Current page"), "loadTemplatePageAction", editable,
      [this] { LoadAreaTemplateCommand(false); });
  add(load, tr("All pages"), "loadTemplateAllAction", editable,
      [this] { LoadAreaTemplateCommand(true); });
  menu->addSeparator();
  const std::pair<AreaTool, QString> tools[] = {
      {AREA_TOOL_TABLE, tr("Edit table area")},       {AREA_TOOL_IMAGE, tr("Mark image area")},
      {AREA_TOOL_ROW_LINE, tr("Add horizontal line")}, {AREA_TOOL_COLUMN_LINE, tr("Add vertical line")},
      {AREA_TOOL_DELETE_LINE, tr("Remove table line")}};
  for (const auto& [tool, text] : tools) {
    // Tool actions are always enabled, because choosing a tool changes no document.
    QAction* action = add(menu, text, "areaToolAction", true, [this, tool = tool] { SetAreaTool(tool); });
    action->setCheckable(true);
    action->setChecked(area_editor_->Tool() == tool);
  }
  // Split and merge here depend on the editor's menu state together with editable.
  add(menu, tr("Split cell"), "splitCellAction", editable && state.split, [this] {
    if (area_editor_->SplitSelectedCells()) RefreshPreview();
  });
  add(menu, tr("Merge cells"), "mergeCellsAction", editable && state.merge, [this] {
    if (area_editor_->MergeSelectedCells()) RefreshPreview();
  });
  QMenu* remove = submenu(tr("Remove areas"), "removeAreasMenu");
  add(remove, tr("Selected area"), "removeSelectedAreaAction",
      editable && state.selected_area_items, [this] { DeleteSelectedArea(); });
  // Removing all areas needs only an editable document, not any area or selection.
  add(remove, tr("All areas"), "removeAllAreasAction", editable, [this] { DeleteAllAreas(); });
  menu->addSeparator();
}

}  // namespace rezirezu::app
