#pragma once
// The option dialogs of the output formats that have options: Excel (and
// its CSV variant), EPUB, page images and plain text. Each is made with the
// values of one document entry; Choice() reads the controls and is what OK
// hands back. Cancel, Esc and the close box hand back nothing. The
// apply-to-all box starts ticked at every opening.
#include <QDialog>

#include "dialogs/option_choices.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QSlider;

namespace rezirezu::app {

class CExcelOptionDlg final : public QDialog {
  Q_OBJECT

 public:
  // `csv`: the variant for comma-separated values, which names CSV where the
  // Excel dialog names Excel and offers no formatting choice. The formatting
  // value it hands back is the one it was given.
  CExcelOptionDlg(bool csv, const ExcelChoice& current, QWidget* parent = nullptr);
  ExcelChoice Choice() const;

 private:
  QRadioButton* borders_ = nullptr;
  QRadioButton* data_structure_ = nullptr;
  QRadioButton* all_content_ = nullptr;
  QRadioButton* table_areas_only_ = nullptr;
  QRadioButton* one_sheet_ = nullptr;
  QRadioButton* sheet_per_page_ = nullptr;
  QRadioButton* keep_formatting_ = nullptr;
  QRadioButton* without_formatting_ = nullptr;
  QCheckBox* apply_to_all_ = nullptr;
  bool spare_ = false;
};

class EPUBOptionDlg final : public QDialog {
  Q_OBJECT

 public:
  explicit EPUBOptionDlg(const engine::EpubOptions& current, QWidget* parent = nullptr);
  EpubChoice Choice() const;

 private:
  QCheckBox* blank_lines_ = nullptr;
  QCheckBox* keep_images_ = nullptr;
  QCheckBox* tables_as_images_ = nullptr;
  QCheckBox* apply_to_all_ = nullptr;
};

// The resolution is chosen as a percentage of 96 dpi, from 50 to 400.
inline constexpr int kMinResolutionPercent = 50;
inline constexpr int kMaxResolutionPercent = 400;
// The slider position for a resolution, truncated and kept within the
// slider's range: 96 dpi gives 100, 150 dpi gives 156.
int ResolutionToPercent(int32_t dots_per_inch);
// The resolution for a slider position, truncated: 50 gives 48 dpi, 400
// gives 384. A resolution that is no multiple of 24 can come back one lower
// after a round trip (150 dpi gives 149).
int32_t PercentToResolution(int percent);

class CImageOptionDlg final : public QDialog {
  Q_OBJECT

 public:
  explicit CImageOptionDlg(int32_t dots_per_inch, QWidget* parent = nullptr);
  ImageChoice Choice() const;

 private:
  QSlider* slider_ = nullptr;
  QLabel* percent_ = nullptr;
  QCheckBox* apply_to_all_ = nullptr;
};

class CTextOptionDlg final : public QDialog {
  Q_OBJECT

 public:
  explicit CTextOptionDlg(bool show_page_number, QWidget* parent = nullptr);
  TextChoice Choice() const;

 private:
  QCheckBox* page_numbers_ = nullptr;
  QCheckBox* apply_to_all_ = nullptr;
};

}  // namespace rezirezu::app
