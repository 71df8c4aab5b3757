#pragma once
// The recognition options of a document: recognition on or off, one of ten
// languages, and whether the choice goes to every document that can use it.
// Switching recognition off greys the language list but keeps its choice.
#include <QDialog>

#include "dialogs/option_choices.h"

class QCheckBox;
class QComboBox;

namespace rezirezu::app {

class IShell;

// The language names in index order; the same in every interface language.
inline constexpr const char* kOcrLanguageNames[] = {"Dutch",  "English",    "French",  "German",
                                                    "Italian", "Polish",    "Portuguese",
                                                    "Russian", "Spanish",   "Swedish"};

class OCROptionDlg final : public QDialog {
  Q_OBJECT

 public:
  // `current.apply_to_all` is the choice remembered from the last opening.
  OCROptionDlg(const OcrChoice& current, IShell& shell, QWidget* parent = nullptr);
  OcrChoice Choice() const;

 private:
  QCheckBox* perform_ocr_ = nullptr;
  QCheckBox* apply_to_all_ = nullptr;
  QComboBox* language_ = nullptr;
};

}  // namespace rezirezu::app
