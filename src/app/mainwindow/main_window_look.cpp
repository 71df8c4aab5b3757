// The main window's look: skin pictures on its controls, the page choice
// as a radio group, its shape, and moving and resizing it by its caption
// band and grip (the window has no frame from the window system).
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include "documents/doc_item.h"
#include "filelist/file_list.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_layout.h"
#include "skin/skin_buttons.h"
#include "skin/skin_controls.h"
#include "skin/skin_header.h"
#include "skin/skin_images.h"
#include "skin/skin_scroll_bar.h"
#include "skin/window_shape.h"
#include "startup/interface_language.h"

namespace rezirezu::app {

namespace {

// Ids for the two page-choice items. The items are added all-pages first, and Button(0) and
// Button(1) are then read in that order as all_pages_ and some_pages_.
constexpr int kAllPagesId = 1017;
constexpr int kSomePagesId = 1018;

// A control made as another kind than the skinned one keeps Qt's look.
void SkinButton(QPushButton* button, const char* strip, const QFont& font, int text_top) {
  // A button that is not a HoverButton is left untouched, font included. The caption passed to the
  // skin is whatever text the button holds at this moment.
  if (auto* skinned = dynamic_cast<HoverButton*>(button)) {
    skinned->LoadSkinWithCaption(SkinPixmap(strip), button->text(), font, text_top);
  }
}

// The font is set before measuring, so fontMetrics measures the text in the skin font. Unlike
// SkinButton, the font is applied even when the button is not a HoverButton.
void SkinTextButton(QPushButton* button, const QFont& font) {
  button->setFont(font);
  const QSize size = TextButtonSize(button->fontMetrics().horizontalAdvance(button->text()));
  if (auto* skinned = dynamic_cast<HoverButton*>(button)) {
    skinned->CreateTextButton(SkinPixmap("button_skin"), button->text(), font, size.width(),
                              size.height());
  }
}

// The strip is loaded only into a HoverToolButton; any other tool button keeps Qt's look.
void SkinTool(QToolButton* button, const char* strip) {
  if (auto* skinned = dynamic_cast<HoverToolButton*>(button)) skinned->LoadSkin(SkinPixmap(strip));
}

}  // namespace

// Row icons are replaced only when their picture loads, so a missing picture keeps the icon held
// before. Mouse tracking makes mouseMoveEvent arrive with no button pressed, which the grip cursor
// in mouseMoveEvent needs.
void CTellvaneDlg::ApplySkin() {
  setWindowIcon(QIcon(SkinPixmap("app_icon")));
  setMouseTracking(true);
  const QPixmap document = SkinPixmap("row_document");
  const QPixmap lock = SkinPixmap("row_lock");
  if (!document.isNull()) document_icon_ = QIcon(document);
  if (!lock.isNull()) lock_icon_ = QIcon(lock);

  // The five command buttons share one caption font and the same caption offset under their icons.
  const QFont command_font = SkinFont(QStringLiteral("Arial"), kCommandCaptionPixels);
  SkinButton(add_, "command_add", command_font, kCommandCaptionTop);
  SkinButton(convert_, "command_convert", command_font, kCommandCaptionTop);
  SkinButton(cancel_, "command_cancel", command_font, kCommandCaptionTop);
  SkinButton(clear_, "command_clear", command_font, kCommandCaptionTop);
  SkinButton(remove_, "command_remove", command_font, kCommandCaptionTop);
  const QFont text_font = SkinFont(QStringLiteral("Arial"), kTextButtonPixels);
  for (QPushButton* button : {ocr_option_, option_, open_folder_, browse_}) {
    SkinTextButton(button, text_font);
  }

  SkinTool(help_, "caption_help");
  SkinTool(minimize_, "caption_minimize");
  SkinTool(maximize_, "caption_maximize");
  SkinTool(restore_, "caption_restore");
  SkinTool(close_, "caption_close");
  SkinTool(previous_page_, "nav_previous");
  SkinTool(next_page_, "nav_next");
  SkinTool(zoom_out_, "nav_zoom_out");
  SkinTool(zoom_in_, "nav_zoom_in");
  // Strip i skins area_tools_[i], so the order here must match the order of area_tools_.
  const char* const tool_strips[] = {
      "tool_show_table",        "tool_edit_table_area",    "tool_mark_image_area",
      "tool_remove_table_area", "tool_add_horizontal_line", "tool_add_vertical_line",
      "tool_remove_table_line", "tool_merge_cells",        "tool_split_cell"};
  // Bounded by both counts: tools past the ninth stay unskinned, and strips past the last tool go
  // unused.
  for (std::size_t i = 0; i < area_tools_.size() && i < std::size(tool_strips); ++i) {
    SkinTool(area_tools_[i], tool_strips[i]);
  }
  SkinTool(rotate_left_, "tool_rotate_left");
  SkinTool(rotate_right_, "tool_rotate_right");
  SkinTool(area_help_, "tool_area_help");

  // qobject_cast skips a progress bar, combo or scroll bar of a plain Qt type. The font and the
  // palette colours below are set whatever the type.
  if (auto* progress = qobject_cast<SkinProgressBar*>(progress_)) {
    progress->LoadImages(SkinPixmap("progress_back"), SkinPixmap("progress_fore"));
  }
  if (auto* combo = qobject_cast<SkinComboBox*>(format_combo_)) {
    combo->LoadFaces(SkinPixmap("combo_face"), SkinPixmap("combo_face_disabled"));
  }
  format_combo_->setFont(SkinFont(QStringLiteral("Arial"), kFormatListPixels));
  const QPixmap bar_skin = SkinPixmap("scroll_bar");
  // Both bars take their pictures from the same skin strip.
  for (QScrollBar* bar : {vertical_bar_, horizontal_bar_}) {
    if (auto* skinned = qobject_cast<ScrollBarEx*>(bar)) skinned->LoadSkin(bar_skin);
  }

  apply_to_all_->setFont(SkinFont(QStringLiteral("Arial"), kTextButtonPixels));
  // Captions and the page number follow the interface language's font family; the check box and
  // page count stay in Arial.
  const QFont language_font = SkinFont(LanguageFontFamily(g_UiLanguage), kTextButtonPixels);
  for (QLabel* caption : {format_caption_, setting_caption_, folder_caption_}) {
    caption->setFont(language_font);
    // The caption covers the rule drawn along its row.
    caption->setAutoFillBackground(true);
  }
  page_number_->setFont(language_font);
  {
    QPalette palette = page_number_->palette();
    palette.setColor(QPalette::Text, kPageNumberColour);
    page_number_->setPalette(palette);
  }
  page_count_->setFont(SkinFont(QStringLiteral("Arial"), kTextButtonPixels));
  {
    QPalette palette = page_count_->palette();
    palette.setColor(QPalette::WindowText, kCaptionTextColour);
    page_count_->setPalette(palette);
  }
  // The file list's signals are connected here, so ApplySkin must run once per window; a second
  // call would connect each signal again.
  ConnectFileList();
}

// Both radio items get the width of the wider translated label plus 8. For example, if the labels
// measure 60 and 150 pixels, each rect is 158 wide, so the two rows line up.
void CTellvaneDlg::CreatePageChoice() {
  QFont font(LanguageFontFamily(g_UiLanguage));
  font.setPixelSize(kRadioCaptionPixels);
  const QFontMetrics metrics(font);
  const QString all = tr("All pages");
  const QString some = tr("Selected particular pages");
  const int label_width =
      std::max(metrics.horizontalAdvance(all), metrics.horizontalAdvance(some)) + 8;
  page_choice_ = new RadioGroup(this);
  page_choice_->AddItem(kAllPagesId, all, QRect(kRadioX, kAllPagesY, label_width, kRadioHeight));
  page_choice_->AddItem(kSomePagesId, some,
                        QRect(kRadioX, kSomePagesY, label_width, kRadioHeight));
  // The group is told whether the interface is either Chinese variant; both variants count.
  const bool chinese =
      g_UiLanguage == kLanguageSimplifiedChinese || g_UiLanguage == kLanguageTraditionalChinese;
  page_choice_->CreateButtons(this, SkinPixmap("radio_glyphs"), font, chinese);
  // page_range_ is passed to the group as its focus target.
  page_choice_->SetFocusTarget(page_range_);
  all_pages_ = page_choice_->Button(0);
  some_pages_ = page_choice_->Button(1);
  all_pages_->setObjectName(QStringLiteral("allPages"));
  some_pages_->setObjectName(QStringLiteral("somePages"));
  connect(page_choice_, &RadioGroup::firstChecked, this, &CTellvaneDlg::SelectAllPages);
}

// If file_list_ is not a CListCtrlEx, the list gets no column fit, tooltips or signals.
void CTellvaneDlg::ConnectFileList() {
  auto* list = qobject_cast<CListCtrlEx*>(file_list_);
  if (list == nullptr) return;
  list->SetStatusTooltipSource([this](int row) { return StatusTooltip(row); });
  // Every fixed text a cell can show keeps its room in every language; file
  // and output names may be cut short, and carry their whole text as tip.
  auto status = [](const char* text) { return QCoreApplication::translate("CDocItem", text); };
  QStringList statuses = {status("Waiting..."), status("Skipped"), status("Converting..."),
                          status("Stopping..."), status("Failed")};
  for (engine::OutputFormat format :
       {engine::FORMAT_DOCX, engine::FORMAT_PPTX, engine::FORMAT_XLSX, engine::FORMAT_CSV,
        engine::FORMAT_TXT, engine::FORMAT_EPUB, engine::FORMAT_JPEG, engine::FORMAT_DOC,
        engine::FORMAT_RTF}) {
    statuses << GetFormatLabel(format);
  }
  // Each inner list holds the widest sample texts a column must fit: No., File name (none, so it
  // may be cut), Size, Pages, then Status with every status and format label.
  list->SetColumnFit(
      {std::begin(kFileListColumnShares), std::end(kFileListColumnShares)},
      {{QStringLiteral("999")},
       {},
       {status("Unknown"), QStringLiteral("1023.9 MB"), QStringLiteral("1023 KB"),
        QStringLiteral("1023 BYTE")},
       {status("Unknown"), tr("Part"), QStringLiteral("99999")},
       statuses});
  connect(list, &CListCtrlEx::removeRequested, this, &CTellvaneDlg::OnRemove);
  connect(list, &CListCtrlEx::clearRequested, this, &CTellvaneDlg::OnClear);
  // A password request takes the same path as a click on the row's first column; a row with no
  // item does nothing.
  connect(list, &CListCtrlEx::passwordRequested, this, [this](int row) {
    if (QTreeWidgetItem* item = file_list_->topLevelItem(row)) OnItemClicked(item, 0);
  });
  connect(list, &CListCtrlEx::arrowScrollRequested, this, &CTellvaneDlg::OnArrowScroll);
  // Dropped files are ignored while a conversion runs or an import is in progress.
  connect(list, &CListCtrlEx::filesDropped, this, [this](const QList<QUrl>& urls) {
    if (!busy_ && import_ == nullptr) ImportDroppedFiles(urls);
  });
}

// A maximised or full-screen window has no mask and so fills its area. Otherwise the mask is built
// from the current size, so it goes stale after a size change until this runs again.
void CTellvaneDlg::ApplyWindowShape() {
  if (isMaximized() || isFullScreen()) {
    clearMask();
    return;
  }
  setMask(WindowShapeRegion(size(), SkinPixmap("corner").toImage()));
}

// Returns true when the press belongs to the frame. The grip is the bottom-right 15-pixel square:
// at 1026×613 that is x ≥ 1011 and y ≥ 598. The caption is y < 29.
bool CTellvaneDlg::StartFrameDrag(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return false;
  const QPoint point = event->position().toPoint();
  const bool on_grip = point.x() >= width() - kGripSize && point.y() >= height() - kGripSize;
  const bool on_caption = point.y() < kCaptionHeight;
  if (!on_grip && !on_caption) return false;
  // On a maximised window, a caption press is swallowed without moving anything.
  if (on_caption && isMaximized()) return true;
  QWindow* window = windowHandle();
  // The window system moves and resizes where it can; where it refuses,
  // the window follows the pointer itself.
  if (window != nullptr) {
    const bool started = on_grip ? window->startSystemResize(Qt::RightEdge | Qt::BottomEdge)
                                 : window->startSystemMove();
    if (started) return true;
  }
  // Fallback path: the start point and geometry are recorded here, and mouseMoveEvent applies the
  // pointer's total travel to them.
  frame_drag_ = on_grip ? FrameDrag::kResize : FrameDrag::kMove;
  frame_drag_start_ = event->globalPosition().toPoint();
  frame_drag_geometry_ = geometry();
  return true;
}

void CTellvaneDlg::mouseMoveEvent(QMouseEvent* event) {
  // The delta is measured from the press and applied to the saved geometry, not step by step, so
  // rounding does not pile up.
  const QPoint delta = event->globalPosition().toPoint() - frame_drag_start_;
  switch (frame_drag_) {
    case FrameDrag::kMove:
      move(frame_drag_geometry_.topLeft() + delta);
      return;
    // For example, from a width of 1026 and a pointer moved 100 left, 926 is raised back to
    // minimumWidth().
    case FrameDrag::kResize:
      // Never below the start-up size (the minimum size).
      resize(std::max(minimumWidth(), frame_drag_geometry_.width() + delta.x()),
             std::max(minimumHeight(), frame_drag_geometry_.height() + delta.y()));
      return;
    // With no drag under way, only the cursor changes: a diagonal arrow over the grip.
    case FrameDrag::kNone:
      break;
  }
  const QPoint point = event->position().toPoint();
  const bool on_grip = point.x() >= width() - kGripSize && point.y() >= height() - kGripSize;
  if (on_grip) {
    setCursor(Qt::SizeFDiagCursor);
  } else {
    unsetCursor();
  }
  QWidget::mouseMoveEvent(event);
}

void CTellvaneDlg::mouseReleaseEvent(QMouseEvent* event) {
  // Only the left button ends a fallback drag, matching StartFrameDrag, which starts drags only on
  // the left button.
  if (event->button() == Qt::LeftButton) frame_drag_ = FrameDrag::kNone;
  QWidget::mouseReleaseEvent(event);
}

void CTellvaneDlg::mouseDoubleClickEvent(QMouseEvent* event) {
  // As on any window caption, a double click maximises and restores.
  if (event->button() == Qt::LeftButton && event->position().y() < kCaptionHeight) {
    // The press before the double click may have begun a fallback drag; it is cleared so the
    // window does not follow the pointer after it toggles.
    frame_drag_ = FrameDrag::kNone;
    ToggleMaximized();
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}

}  // namespace rezirezu::app
