/*
 * Builds the option dialogs for Excel or CSV, EPUB, image and text output. Each constructor lays
 * out its controls from the caller's current values, using two helpers: one for a titled pair of
 * radios with optional notes and one for a check box. It keeps pointers to the controls, and
 * Choice() reads them back into the matching choice struct after OK. Image resolution is shown on
 * a percent scale, converted both ways by ResolutionToPercent and PercentToResolution. Every
 * dialog's apply-to-all box starts ticked.
 */
#include "dialogs/output_option_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/dialog_parts.h"

namespace rezirezu::app {

using namespace engine;

namespace {

// One choice of two radios in a titled box; the first is checked when
// `first_checked`.
struct RadioPair {
  QRadioButton* first;
  QRadioButton* second;
};
// The two radios share a button group owned by the box, so checking one unchecks the other. The
// box is added to `layout` and, when `box_out` is given, handed back so the caller can name or
// hide it.
RadioPair AddRadioPair(QWidget* parent, QBoxLayout& layout, const QString& title,
                       const char* first_name, const QString& first_text, const char* second_name,
                       const QString& second_text, bool first_checked, QGroupBox** box_out = nullptr,
                       const QString& first_note = {}, const QString& second_note = {}) {
  auto* box = new QGroupBox(title, parent);
  auto* box_layout = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  RadioPair pair{new QRadioButton(first_text, box), new QRadioButton(second_text, box)};
  pair.first->setObjectName(QString::fromLatin1(first_name));
  pair.second->setObjectName(QString::fromLatin1(second_name));
  group->addButton(pair.first);
  group->addButton(pair.second);
  // A note under a radio, in line with its text; on one line, so a group
  // box never cuts it short (the dialog grows with it instead).
  const auto add_note = [box, box_layout](const QString& note) {
    if (note.isEmpty()) return;
    QLabel* label = MakeNote(note, box);
    label->setWordWrap(false);
    // The indent is the radio indicator's width plus 6 px, which lines the note up with the
    // radio's text rather than its circle.
    label->setIndent(box->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + 6);
    box_layout->addWidget(label);
  };
  box_layout->addWidget(pair.first);
  add_note(first_note);
  box_layout->addWidget(pair.second);
  add_note(second_note);
  (first_checked ? pair.first : pair.second)->setChecked(true);
  layout.addWidget(box);
  if (box_out != nullptr) *box_out = box;
  return pair;
}

// A named check box added to `layout` in the given state.
QCheckBox* AddCheckBox(QWidget* parent, QBoxLayout& layout, const char* name, const QString& text,
                       bool checked) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(checked);
  layout.addWidget(box);
  return box;
}

}  // namespace

// `spare_` carries current.options.spare through unchanged, since no control edits it.
CExcelOptionDlg::CExcelOptionDlg(bool csv, const ExcelChoice& current, QWidget* parent)
    : QDialog(parent), spare_(current.options.spare) {
  // The two variants differ in the name of the format they are for.
  const QString format_name = csv ? QStringLiteral("CSV") : QStringLiteral("Excel");
  setObjectName(QStringLiteral("excelOptionDialog"));
  setWindowTitle(tr("%1 Option").arg(format_name));
  auto* layout = new QVBoxLayout(this);
  // Exactly the size its texts ask for: its wrapped notes make the height
  // depend on the width, and a dialog resized below that cuts lines off
  // (Chinese texts need taller lines than the Latin interface font).
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The borders radio starts checked only for TABLE_DETECT_BORDERS; any other method starts on
  // data structure.
  const RadioPair method = AddRadioPair(
      this, *layout, tr("Table Auto-detection:"), "borders",
      tr("Detect tables based on table borders"), "dataStructure",
      tr("Detect tables based on data structures"), current.method == TABLE_DETECT_BORDERS, nullptr,
      tr("Recommended for table with enough borders for detecting tables"),
      tr("Recommended for table with no borders, or table was not detected by option above"));
  borders_ = method.first;
  data_structure_ = method.second;
  // The second radio of this pair is the "table areas only" one.
  const RadioPair output = AddRadioPair(
      this, *layout, tr("Output:"), "allContent",
      tr("Convert all content, including table data and text data"), "tableAreasOnly",
      tr("Convert table areas only"), !current.options.table_areas_only);
  all_content_ = output.first;
  table_areas_only_ = output.second;
  const RadioPair sheet = AddRadioPair(
      this, *layout, tr("Sheet:"), "oneSheet", tr("Convert the whole document in one sheet"),
      "sheetPerPage", tr("Convert multiple pages into different sheets"), current.options.one_sheet);
  one_sheet_ = sheet.first;
  sheet_per_page_ = sheet.second;
  QGroupBox* format_box = nullptr;
  const RadioPair format = AddRadioPair(
      this, *layout, tr("Format:"), "keepFormatting", tr("Keep original formatting"),
      "withoutFormatting", tr("Keep data without formatting (default)"),
      current.options.keep_formatting, &format_box);
  keep_formatting_ = format.first;
  without_formatting_ = format.second;
  format_box->setObjectName(QStringLiteral("formatBox"));
  // Comma-separated values carry no formatting.
  if (csv) format_box->hide();

  layout->addWidget(MakeNote(
      tr("* If auto detection is not correct, you can also select table areas and edit as you "
         "wish manually, tools are available in built-in PDF Reader."),
      this));
  // Starts ticked whatever current.apply_to_all holds.
  apply_to_all_ = AddCheckBox(this, *layout, "applyToAll",
                              tr("Apply to all files (Convert to %1 Only)").arg(format_name), true);
  AddButtonRow(*this, *layout, true);
}

// Starts from a default ExcelChoice and sets each field the dialog edits; the method is borders
// only while that radio is checked.
ExcelChoice CExcelOptionDlg::Choice() const {
  ExcelChoice choice;
  choice.method = borders_->isChecked() ? TABLE_DETECT_BORDERS : TABLE_DETECT_DATA;
  choice.options.table_areas_only = table_areas_only_->isChecked();
  choice.options.one_sheet = one_sheet_->isChecked();
  choice.options.keep_formatting = keep_formatting_->isChecked();
  choice.options.spare = spare_;
  choice.apply_to_all = apply_to_all_->isChecked();
  return choice;
}

EPUBOptionDlg::EPUBOptionDlg(const EpubOptions& current, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("epubOptionDialog"));
  setWindowTitle(tr("EPUB Option"));
  auto* layout = new QVBoxLayout(this);
  blank_lines_ = AddCheckBox(this, *layout, "blankLines", tr("Add blank line between paragraphs"),
                             current.blank_line_between_paragraphs);
  keep_images_ =
      AddCheckBox(this, *layout, "keepImages", tr("Keep images in EPUB"), current.keep_images);
  layout->addWidget(
      MakeNote(tr("*This option is useful if your PDF has background image in every page."), this));
  tables_as_images_ = AddCheckBox(this, *layout, "tablesAsImages", tr("Convert table as image"),
                                  current.tables_as_images);
  layout->addWidget(MakeNote(tr("*Table in PDF can be detected, if it is too complex for EPUB "
                                "format, you can keep it as image."),
                             this));
  apply_to_all_ =
      AddCheckBox(this, *layout, "applyToAll", tr("Apply to all files (Convert to EPUB Only)"), true);
  AddButtonRow(*this, *layout, true);
}

// Starts from a default EpubChoice; only the three edited option fields and apply_to_all are set
// from the boxes.
EpubChoice EPUBOptionDlg::Choice() const {
  EpubChoice choice;
  choice.options.blank_line_between_paragraphs = blank_lines_->isChecked();
  choice.options.keep_images = keep_images_->isChecked();
  choice.options.tables_as_images = tables_as_images_->isChecked();
  choice.apply_to_all = apply_to_all_->isChecked();
  return choice;
}

int ResolutionToPercent(int32_t dots_per_inch) {
  // dots / 48 * 0.5 * 100 equals dots * 100 / 96, so 96 dpi is 100% and 144 dpi is 150%. The
  // result is clamped to the slider's range, then truncated.
  const double percent = dots_per_inch / 48.0 * 0.5 * 100.0;
  return static_cast<int>(std::clamp(percent, static_cast<double>(kMinResolutionPercent),
                                     static_cast<double>(kMaxResolutionPercent)));
}

int32_t PercentToResolution(int percent) {
  // The inverse scale, truncated: 150% gives 144 dpi, 100% gives 96, and 101% gives 96.96, which
  // becomes 96.
  return static_cast<int32_t>(percent * 96.0 / 100.0);
}

CImageOptionDlg::CImageOptionDlg(int32_t dots_per_inch, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("imageOptionDialog"));
  setWindowTitle(tr("Image Option"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(tr("Resolution:"), this));
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName(QStringLiteral("resolution"));
  slider_->setRange(kMinResolutionPercent, kMaxResolutionPercent);
  slider_->setMinimumWidth(200);
  percent_ = new QLabel(this);
  percent_->setObjectName(QStringLiteral("resolutionPercent"));
  // The label follows the thumb.
  connect(slider_, &QSlider::valueChanged, percent_,
          [this](int value) { percent_->setText(QStringLiteral("%1%").arg(value)); });
  slider_->setValue(ResolutionToPercent(dots_per_inch));
  // setValue emits nothing when the value equals the slider's starting value (the range minimum),
  // so the label is filled here as well.
  percent_->setText(QStringLiteral("%1%").arg(slider_->value()));
  row->addWidget(slider_, 1);
  row->addWidget(percent_);
  layout->addLayout(row);
  apply_to_all_ = AddCheckBox(this, *layout, "applyToAll",
                              tr("Apply to all files (Convert to images only)"), true);
  AddButtonRow(*this, *layout, true);
}

ImageChoice CImageOptionDlg::Choice() const {
  // The slider's percent converts back to dots per inch only here, when the choice is read.
  return {PercentToResolution(slider_->value()), apply_to_all_->isChecked()};
}

CTextOptionDlg::CTextOptionDlg(bool show_page_number, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("textOptionDialog"));
  setWindowTitle(tr("Text Option"));
  auto* layout = new QVBoxLayout(this);
  page_numbers_ =
      AddCheckBox(this, *layout, "showPageNumber", tr("Show Page Number"), show_page_number);
  apply_to_all_ = AddCheckBox(this, *layout, "applyToAll",
                              tr("Apply to all files (Convert to text only)"), true);
  AddButtonRow(*this, *layout, true);
}

TextChoice CTextOptionDlg::Choice() const {
  // Both boxes are read as they stand when the choice is taken.
  return {page_numbers_->isChecked(), apply_to_all_->isChecked()};
}

}  // namespace rezirezu::app
