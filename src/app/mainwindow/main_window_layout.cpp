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
#include <QSizeGrip>
#include <QToolButton>
#include <QTreeWidget>

#include "mainwindow/main_window.h"
#include "mainwindow/main_window_layout.h"

namespace rezirezu::app {

namespace {

int LabelWidth(const QWidget* widget, const QString& text) {
  return widget->fontMetrics().horizontalAdvance(text);
}

}  // namespace

void CTellvaneDlg::LayoutControls() {
  const int width = this->width();
  const int height = this->height();

  help_->setGeometry(width - kHelpFromRight, kCaptionButtonY, kCaptionButtonSize,
                     kCaptionButtonSize);
  minimize_->setGeometry(width - kHelpFromRight + kButtonStep, kCaptionButtonY,
                         kCaptionButtonSize, kCaptionButtonSize);
  maximize_->setGeometry(width - kHelpFromRight + 2 * kButtonStep, kCaptionButtonY,
                         kCaptionButtonSize, kCaptionButtonSize);
  restore_->setGeometry(maximize_->geometry());
  close_->setGeometry(width - kHelpFromRight + 3 * kButtonStep, kCaptionButtonY,
                      kCaptionButtonSize, kCaptionButtonSize);

  add_->setGeometry(kAddX, kCommandRowY + 8, kCommandButtonWidth, kCommandButtonHeight);
  convert_->setGeometry(kConvertX, kCommandRowY + 8, kCommandButtonWidth, kCommandButtonHeight);
  cancel_->setGeometry(convert_->geometry());
  clear_->setGeometry(kClearX, kCommandRowY + 8, kCommandButtonWidth, kCommandButtonHeight);
  remove_->setGeometry(kRemoveX, kCommandRowY + 8, kCommandButtonWidth, kCommandButtonHeight);

  file_list_->setGeometry(kFileListX, kFileListY, kFileListWidth, kFileListHeight);
  const int list_width = kFileListWidth - 2 * file_list_->frameWidth();
  for (int column = 0; column < kFileListColumnCount; ++column) {
    file_list_->setColumnWidth(column,
                               static_cast<int>(list_width * kFileListColumnShares[column]));
  }
  LayoutOutputRows();

  const int preview_bottom = height - kStatusBandHeight;
  UpdateScrollBars();
  SettleScroll();
  RefreshPreview();
  progress_->setGeometry(kPreviewLeft + 6, preview_bottom + 4, kProgressWidth, kStatusBandHeight - 8);

  const int origin = (width - kNavigationSpan) / 2;
  const QSize button(kNavigationButtonSize, kNavigationButtonSize);
  previous_page_->setGeometry(QRect(QPoint(origin + kPreviousPageX, kNavigationY), button));
  next_page_->setGeometry(QRect(QPoint(origin + kNextPageX, kNavigationY), button));
  page_number_->setGeometry(QRect(QPoint(origin + kPageNumberX, kNavigationY + 3), kPageNumberSize));
  page_count_->setGeometry(QRect(QPoint(origin + kPageCountX, kNavigationY + 6), kPageCountSize));
  zoom_out_->setGeometry(QRect(QPoint(origin + kZoomOutX, kNavigationY), button));
  zoom_in_->setGeometry(QRect(QPoint(origin + kZoomInX, kNavigationY), button));

  for (std::size_t i = 0; i < area_tools_.size(); ++i) {
    area_tools_[i]->setGeometry(kFirstToolX + static_cast<int>(i) * kToolStep, kToolRowY,
                                kToolWidth, kToolHeight);
  }
  rotate_left_->setGeometry(kRotateLeftX, kToolRowY, kToolWidth, kToolHeight);
  rotate_right_->setGeometry(kRotateRightX, kToolRowY, kToolWidth, kToolHeight);
  area_help_->setGeometry(width - kAreaHelpFromRight, kToolRowY, kToolWidth, kToolHeight);
  grip_->setGeometry(width - kGripSize, height - kGripSize, kGripSize, kGripSize);
}

void CTellvaneDlg::LayoutOutputRows() {
  format_caption_->setGeometry(kCaptionX, kFormatCaptionY, kFileListWidth - kCaptionX, kCaptionLabelHeight);
  format_combo_->setGeometry(kRadioX, kFormatComboY, kFormatComboWidth, kControlHeight);
  apply_to_all_->setGeometry(kRadioX, kApplyToAllY, kFileListWidth - kRadioX, kControlHeight);

  setting_caption_->setGeometry(kCaptionX, kSettingCaptionY, kFileListWidth - kCaptionX, kCaptionLabelHeight);
  const int ocr_width = LabelWidth(ocr_option_, ocr_option_->text()) + kLabelPadding;
  const int option_width = LabelWidth(option_, option_->text()) + kLabelPadding;
  const int gap = std::max(0, (kOptionRowWidth - ocr_width - option_width) / 3);
  ocr_option_->setGeometry(kOptionRowX + gap, kOptionButtonsY, ocr_width, kControlHeight);
  option_->setGeometry(kOptionRowX + ocr_width + 2 * gap, kOptionButtonsY, option_width,
                       kControlHeight);

  const int radio_width = std::max(all_pages_->sizeHint().width(), some_pages_->sizeHint().width());
  all_pages_->setGeometry(kRadioX, kAllPagesY, radio_width, kControlHeight);
  some_pages_->setGeometry(kRadioX, kSomePagesY, radio_width, kControlHeight);
  const int range_x = kRadioX + radio_width + kRangeEditGap / 2;
  const int invalid_width = LabelWidth(invalid_range_, invalid_range_->text()) + kLabelPadding;
  page_range_->setGeometry(range_x, kSomePagesY, kLeftPanelRight - range_x - invalid_width - 8,
                           kControlHeight);
  invalid_range_->setGeometry(page_range_->geometry().right() + 4, kSomePagesY, invalid_width,
                              kControlHeight);

  folder_caption_->setGeometry(kCaptionX, kFolderCaptionY, kFileListWidth - kCaptionX, kCaptionLabelHeight);
  const int browse_width = LabelWidth(browse_, browse_->text()) + kLabelPadding;
  const int open_width = LabelWidth(open_folder_, open_folder_->text()) + kLabelPadding;
  const int browse_x = kBrowseRight - browse_width;
  const int open_x = browse_x - 4 - open_width;
  browse_->setGeometry(browse_x, kFolderRowY, browse_width, kControlHeight);
  open_folder_->setGeometry(open_x, kFolderRowY, open_width, kControlHeight);
  output_folder_->setGeometry(kRadioX, kFolderRowY, open_x - 4 - kRadioX, kControlHeight);
}

void CTellvaneDlg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutControls();
}

void CTellvaneDlg::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  const int width = this->width();
  const int height = this->height();
  painter.fillRect(0, 0, width, kCaptionHeight, kCaptionBandColour);
  QFont title_font = font();
  title_font.setBold(true);
  painter.setFont(title_font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(10, 0, width / 2, kCaptionHeight), Qt::AlignVCenter | Qt::AlignLeft,
                   windowTitle());
  // The separators between the left panel, the tool band and the preview.
  painter.fillRect(kLeftPanelRight + 1, kCommandRowY, 4, height - kCommandRowY, kSeparatorColour);
  painter.fillRect(6, kFileListY - 1, width - 12, 1, kSeparatorColour);
  painter.fillRect(6, kFileListY + kFileListHeight, kFileListWidth + 2, 1, kSeparatorColour);
  // The status band under the preview; the grip sits in its corner.
  painter.fillRect(kPreviewLeft, height - kStatusBandHeight, width - kPreviewLeft,
                   kStatusBandHeight, kSeparatorColour);
}

}  // namespace rezirezu::app
