/*
 * Builds the OCR option dialog from the current choice and reads the edited choice back through
 * Choice() after OK. The language list follows the Perform OCR box, and the tips box ends with a
 * help link only when one exists.
 */
#include "dialogs/ocr_option_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "dialogs/dialog_parts.h"
#include "dialogs/web_pages.h"

namespace rezirezu::app {

OCROptionDlg::OCROptionDlg(const OcrChoice& current, IShell& shell, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("ocrOptionDialog"));
  setWindowTitle(tr("OCR Option"));
  auto* layout = new QVBoxLayout(this);

  perform_ocr_ = new QCheckBox(tr("Perform OCR"), this);
  perform_ocr_->setObjectName(QStringLiteral("performOcr"));
  perform_ocr_->setChecked(current.ocr);
  layout->addWidget(perform_ocr_);

  auto* language_row = new QHBoxLayout;
  language_row->addWidget(new QLabel(tr("Language:"), this));
  language_ = new QComboBox(this);
  language_->setObjectName(QStringLiteral("ocrLanguage"));
  // The entries are added in array order, so a combo index is an index into kOcrLanguageNames.
  for (const char* name : kOcrLanguageNames) language_->addItem(QString::fromLatin1(name));
  const int count = static_cast<int>(std::size(kOcrLanguageNames));
  // An index out of range moves to the nearest end: 12 becomes 9, and -1 becomes 0.
  language_->setCurrentIndex(std::clamp(current.language_index, 0, count - 1));
  language_->setEnabled(current.ocr);
  language_row->addWidget(language_, 1);
  layout->addLayout(language_row);
  // Unticking only disables the list; the selected language stays and is still returned by
  // Choice().
  connect(perform_ocr_, &QCheckBox::toggled, language_, &QComboBox::setEnabled);

  apply_to_all_ = new QCheckBox(tr("Apply to all imported files."), this);
  apply_to_all_->setObjectName(QStringLiteral("applyToAll"));
  apply_to_all_->setChecked(current.apply_to_all);
  layout->addWidget(apply_to_all_);

  auto* tips = new QGroupBox(tr("Tips"), this);
  auto* tips_layout = new QVBoxLayout(tips);
  for (const QString& tip :
       {tr("Please be patient, OCR may take a longer time to process"),
        tr("Improve accuracy by increasing scanning resolution up to 300 dpi or higher"),
        tr("Select picture areas (hold left click and drag an area) before conversion to "
           "improve result"),
        tr("Rotate pages to the correct orientation can also improve output quality")}) {
    tips_layout->addWidget(MakeNote(tip, tips));
  }
  // The link is left out when MakeWebLink returns null.
  if (QLabel* link = MakeWebLink(tr("Learn More") + QStringLiteral("..."), WebPage::kOcrAccuracy,
                                 shell, tips)) {
    link->setObjectName(QStringLiteral("learnMore"));
    tips_layout->addWidget(link);
  }
  layout->addWidget(tips);
  AddButtonRow(*this, *layout, true);
}

// The language index is returned even when OCR is off, so the earlier selection survives the next
// opening.
OcrChoice OCROptionDlg::Choice() const {
  return {perform_ocr_->isChecked(), language_->currentIndex(), apply_to_all_->isChecked()};
}

}  // namespace rezirezu::app
