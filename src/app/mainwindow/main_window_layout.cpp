// Where the main window's controls sit, and the frame it paints itself.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QTreeWidget>

#include "filelist/file_list.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_layout.h"
#include "skin/skin_controls.h"
#include "skin/skin_geometry.h"
#include "skin/skin_images.h"

namespace rezirezu::app {

namespace {

// This is the pixel width of text in the widget's own font, used to size buttons and labels to
// their captions.
int LabelWidth(const QWidget* widget, const QString& text) {
  return widget->fontMetrics().horizontalAdvance(text);
}

}  // namespace

void CTellvaneDlg::LayoutControls() {
  const int width = this->width();
  const int height = this->height();

  // The caption buttons are anchored to the right edge, kButtonStep apart: help, minimize,
  // maximize and close at steps 0 to 3.
  help_->setGeometry(width - kHelpFromRight, kCaptionButtonY, kCaptionButtonSize,
                     kCaptionButtonSize);
  minimize_->setGeometry(width - kHelpFromRight + kButtonStep, kCaptionButtonY,
                         kCaptionButtonSize, kCaptionButtonSize);
  maximize_->setGeometry(width - kHelpFromRight + 2 * kButtonStep, kCaptionButtonY,
                         kCaptionButtonSize, kCaptionButtonSize);
  // Restore shares maximize's rectangle.
  restore_->setGeometry(maximize_->geometry());
  close_->setGeometry(width - kHelpFromRight + 3 * kButtonStep, kCaptionButtonY,
                      kCaptionButtonSize, kCaptionButtonSize);

  add_->setGeometry(QRect(QPoint(kAddX, kCommandRowY), add_->sizeHint()));
  convert_->setGeometry(QRect(QPoint(kConvertX, kCommandRowY), convert_->sizeHint()));
  // Cancel sits exactly where Convert sits.
  cancel_->setGeometry(QRect(QPoint(kConvertX, kCommandRowY), cancel_->sizeHint()));
  clear_->setGeometry(QRect(QPoint(kClearX, kCommandRowY), clear_->sizeHint()));
  remove_->setGeometry(QRect(QPoint(kRemoveX, kCommandRowY), remove_->sizeHint()));

  file_list_->setGeometry(kFileListX, kFileListY, kFileListWidth, kFileListHeight);
  // FitColumns is called only when the list really is a CListCtrlEx.
  if (auto* list = qobject_cast<CListCtrlEx*>(file_list_)) list->FitColumns();
  LayoutOutputRows();

  const int preview_bottom = height - kStatusBandHeight;
  UpdateScrollBars();
  SettleScroll();
  RefreshPreview();
  // The progress bar is inset 6 pixels from the preview's left, with 4 pixels above and below it
  // inside the status band.
  progress_->setGeometry(kPreviewLeft + 6, preview_bottom + 4, kProgressWidth, kStatusBandHeight - 8);

  // The navigation row is centred: with a width of 1000 and a span of 400, origin is 300 and each
  // button sits at its offset from there.
  const int origin = (width - kNavigationSpan) / 2;
  const QSize button(kNavigationButtonSize, kNavigationButtonSize);
  previous_page_->setGeometry(QRect(QPoint(origin + kPreviousPageX, kNavigationY), button));
  next_page_->setGeometry(QRect(QPoint(origin + kNextPageX, kNavigationY), button));
  page_number_->setGeometry(QRect(QPoint(origin + kPageNumberX, kNavigationY + 3), kPageNumberSize));
  page_count_->setGeometry(QRect(QPoint(origin + kPageCountX, kNavigationY + 6), kPageCountSize));
  zoom_out_->setGeometry(QRect(QPoint(origin + kZoomOutX, kNavigationY), button));
  zoom_in_->setGeometry(QRect(QPoint(origin + kZoomInX, kNavigationY), button));

  // Area tool i sits at kFirstToolX + i * kToolStep, all on one row.
  for (std::size_t i = 0; i < area_tools_.size(); ++i) {
    area_tools_[i]->setGeometry(kFirstToolX + static_cast<int>(i) * kToolStep, kToolRowY,
                                kToolWidth, kToolHeight);
  }
  rotate_left_->setGeometry(kRotateLeftX, kToolRowY, kToolWidth, kToolHeight);
  rotate_right_->setGeometry(kRotateRightX, kToolRowY, kToolWidth, kToolHeight);
  // Area help is anchored to the right edge, so it follows a resize.
  area_help_->setGeometry(width - kAreaHelpFromRight, kToolRowY, kToolWidth, kToolHeight);
  // The window shape is applied after every control has its final geometry.
  ApplyWindowShape();
}

void CTellvaneDlg::LayoutOutputRows() {
  // Captions are as wide as their text: the rule along the row shows after it.
  for (QLabel* caption : {format_caption_, setting_caption_, folder_caption_}) {
    // Captions take their text's width and a fixed height; their x is set by the moves below.
    caption->resize(caption->sizeHint().width(), kCaptionLabelHeight);
  }
  format_caption_->move(kCaptionX, kFormatCaptionY);
  format_combo_->setGeometry(kRadioX, kFormatComboY, kFormatComboWidth, kControlHeight);
  apply_to_all_->setGeometry(kRadioX, kApplyToAllY, kFileListWidth - kRadioX, kControlHeight);

  setting_caption_->move(kCaptionX, kSettingCaptionY);
  const int ocr_width = LabelWidth(ocr_option_, ocr_option_->text()) + kLabelPadding;
  const int option_width = LabelWidth(option_, option_->text()) + kLabelPadding;
  // The leftover width is split into three equal gaps: before, between and after the two buttons.
  // With a 300-pixel row and buttons of 100 and 80, gap is 40, so the buttons sit at +40 and +180.
  // Buttons wider than the row give a gap of 0.
  const int gap = std::max(0, (kOptionRowWidth - ocr_width - option_width) / 3);
  ocr_option_->setGeometry(kOptionRowX + gap, kOptionButtonsY, ocr_width, kTextButtonHeight);
  option_->setGeometry(kOptionRowX + ocr_width + 2 * gap, kOptionButtonsY, option_width,
                       kTextButtonHeight);

  // A radio image is its glyph, a gap, and its label with 8 pixels of room;
  // the range edit starts the wider label's width plus 46 pixels from the
  // left.
  const int radio_width = std::max(all_pages_->sizeHint().width(), some_pages_->sizeHint().width());
  all_pages_->setGeometry(QRect(QPoint(kRadioX, kAllPagesY), all_pages_->sizeHint()));
  some_pages_->setGeometry(QRect(QPoint(kRadioX, kSomePagesY), some_pages_->sizeHint()));
  // The edit's x is the wider radio's width minus its glyph and the label's 8 pixels of room, plus
  // kRangeEditGap.
  const int range_x = radio_width - kRadioGlyphWidth - 8 + kRangeEditGap;
  const int invalid_width = LabelWidth(invalid_range_, invalid_range_->text()) + kLabelPadding;
  // The edit fills the space up to the left panel's edge, less the invalid label's width and 8
  // pixels.
  page_range_->setGeometry(range_x, kSomePagesY, kLeftPanelRight - range_x - invalid_width - 8,
                           kControlHeight);
  // The invalid label sits 4 pixels after the edit's right edge.
  invalid_range_->setGeometry(page_range_->geometry().right() + 4, kSomePagesY, invalid_width,
                              kControlHeight);

  folder_caption_->move(kCaptionX, kFolderCaptionY);
  const int browse_width = LabelWidth(browse_, browse_->text()) + kLabelPadding;
  const int open_width = LabelWidth(open_folder_, open_folder_->text()) + kLabelPadding;
  // Browse is right-aligned at kBrowseRight, open sits 4 pixels to its left, and the folder edit
  // fills to 4 pixels before open.
  const int browse_x = kBrowseRight - browse_width;
  const int open_x = browse_x - 4 - open_width;
  browse_->setGeometry(browse_x, kFolderRowY, browse_width, kTextButtonHeight);
  open_folder_->setGeometry(open_x, kFolderRowY, open_width, kTextButtonHeight);
  output_folder_->setGeometry(kRadioX, kFolderRowY, open_x - 4 - kRadioX, kControlHeight);
}

void CTellvaneDlg::resizeEvent(QResizeEvent* event) {
  // The base handler runs first; the controls are then placed for the new size.
  QWidget::resizeEvent(event);
  LayoutControls();
}

void CTellvaneDlg::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  const int width = this->width();
  const int height = this->height();
  // A missing picture leaves its part unpainted.
  auto stretch = [&painter](const QRect& target, const char* name) {
    const QPixmap pixmap = SkinPixmap(name);
    if (!pixmap.isNull() && target.isValid()) painter.drawPixmap(target, pixmap);
  };
  auto place = [&painter](QPoint at, const char* name) {
    const QPixmap pixmap = SkinPixmap(name);
    if (!pixmap.isNull()) painter.drawPixmap(at, pixmap);
  };

  // Caption band: its ends as they are, the middle stretched between them.
  const QPixmap caption_left = SkinPixmap("caption_left");
  const QPixmap caption_right = SkinPixmap("caption_right");
  // The middle spans the space between the two end pictures' widths.
  stretch(QRect(caption_left.width(), 0, width - caption_left.width() - caption_right.width(),
                kCaptionHeight),
          "caption_middle");
  // The ends are drawn after the middle, so they paint over any overlap.
  place(QPoint(0, 0), "caption_left");
  place(QPoint(width - caption_right.width(), 0), "caption_right");

  // The band above the preview with the navigation row's backing centred in
  // it, and the band behind the area tools.
  const int right = width - kPreviewRightMargin;
  stretch(QRect(kPreviewLeft, kNavigationBandTop, right - kPreviewLeft,
                kNavigationBandBottom - kNavigationBandTop),
          "band_filler");
  const QPixmap title = SkinPixmap("title");
  // The title is centred both ways in the navigation band.
  place(QPoint((kPreviewLeft + right - title.width()) / 2,
               (kNavigationBandTop + kNavigationBandBottom - title.height()) / 2),
        "title");
  stretch(QRect(kPreviewLeft, kToolRowY, right - kPreviewLeft, kToolHeight), "tool_band");
  stretch(QRect(kPanelBoxLeft, kListRuleY + 1, kLeftPanelRight - kPanelBoxLeft,
                height - kListRuleY - 2),
          "panel_filler");

  // Rules behind the group captions (each caption covers its own part).
  for (const QLabel* caption : {format_caption_, setting_caption_, folder_caption_}) {
    stretch(QRect(kPanelBoxLeft + 6, caption->y(), kLeftPanelRight - kPanelBoxLeft - 12,
                  caption->height()),
            "group_caption_back");
  }

  // Separators: the band between the two halves, the box around the
  // command row and the list, and the rule above the area tools.
  stretch(QRect(kSeparatorBandX, kCommandRowY, kSeparatorBandWidth, height - kCommandRowY),
          "separator");
  // Separators are the one picture stretched to 1-pixel lines or to the band.
  stretch(QRect(kPanelBoxLeft, kToolRuleY, width - 2 * kPanelBoxLeft, 1), "separator");
  stretch(QRect(kPanelBoxLeft, kCommandRowY, 1, kPanelBoxHeight), "separator");
  stretch(QRect(kPanelBoxRight, kCommandRowY, 1, kPanelBoxHeight), "separator");
  stretch(QRect(kPanelBoxLeft, kListRuleY, kListRuleLength, 1), "separator");

  // The status band under the preview and the grip in its corner.
  stretch(QRect(kPreviewLeft, height - kStatusBandHeight, width - kPreviewLeft, kStatusBandHeight),
          "status_band");
  // The grip is placed using kGripImageSize rather than the picture's own size.
  place(QPoint(width - kGripImageSize.width(), height - kGripImageSize.height()), "grip");

  // The window's edges.
  stretch(QRect(0, kCaptionHeight, 1, height - kCaptionHeight), "border_left");
  stretch(QRect(width - 1, kCaptionHeight, 1, height - kCaptionHeight), "border_right");
  // The bottom edge reuses border_left, stretched along the width.
  stretch(QRect(0, height - 1, width, 1), "border_left");
  const QPixmap corner = SkinPixmap("corner_bottom_left");
  // The bottom-left corner is drawn last, over the left and bottom borders.
  place(QPoint(0, height - corner.height()), "corner_bottom_left");
}

}  // namespace rezirezu::app
