// The main window's commands: the option dialogs of the output formats and
// of recognition, and the Help menu's support pages, update check and About.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "dialogs/web_pages.h"
#include "mainwindow/main_window.h"
#include "preview/pdf_preview.h"
#include "startup/setting_names.h"

namespace rezirezu::app {

using namespace engine;

namespace {

// The first selected row, or -1.
int FirstSelectedRow(const QTreeWidget& list) {
  // Every selected row is scanned and the smallest kept, since selectedRows gives no promise of
  // row order; with rows 5 and 2 selected, the result is 2.
  int first = -1;
  for (const QModelIndex& index : list.selectionModel()->selectedRows()) {
    if (first < 0 || index.row() < first) first = index.row();
  }
  return first;
}

}  // namespace

// Only the two option buttons are wired here; the Help menu items are connected as
// AddHelpMenuItems builds them.
void CTellvaneDlg::ConnectCommands() {
  connect(option_, &QPushButton::clicked, this, &CTellvaneDlg::OnOption);
  connect(ocr_option_, &QPushButton::clicked, this, &CTellvaneDlg::OnOcrOption);
}

void CTellvaneDlg::OnOption() {
  // The option dialogs act on the topmost selected row only. Nothing happens while a batch runs or
  // when no row is selected.
  const int row = FirstSelectedRow(*file_list_);
  if (busy_ || row < 0 || row >= documents_.Count()) return;
  CDocItem& document = documents_.At(row);
  switch (document.output_format) {
    case FORMAT_XLSX:
    case FORMAT_CSV: {
      // XLSX and CSV share one dialog, but each document keeps a separate options and method pair
      // per format. These references make the writes below update the pair that matches the output
      // format.
      const bool csv = document.output_format == FORMAT_CSV;
      ExcelOptions& options = csv ? document.csv_options : document.xlsx_options;
      TableDetectMethod& method = csv ? document.csv_method : document.xlsx_method;
      const std::optional<ExcelChoice> choice =
          services_.dialogs.AskExcelOptions(this, csv, {options, method, true});
      // A cancelled dialog leaves the document as it was and also skips the refresh at the end.
      if (!choice) return;
      options = choice->options;
      method = choice->method;
      // The chosen document has already been set above, so applying to all only has to reach the
      // rest of the list.
      if (choice->apply_to_all) {
        if (csv) {
          documents_.ApplyCsvOptions(choice->options, choice->method);
        } else {
          documents_.ApplyExcelOptions(choice->options, choice->method);
        }
      }
      // Documents added from now on start with this method. A failed write
      // leaves the stored one; the choice still holds for these documents.
      services_.settings.WriteSetting(kSettingTableDetectMethod,
                                      QString::number(choice->method));
      // The signal carries only whether border detection was chosen, not the options themselves.
      emit borderDetectionChosen(choice->method == TABLE_DETECT_BORDERS);
      break;
    }
    case FORMAT_EPUB: {
      const std::optional<EpubChoice> choice =
          services_.dialogs.AskEpubOptions(this, document.epub_options);
      // As with the table options, a cancel returns before anything is written or repainted.
      if (!choice) return;
      document.epub_options = choice->options;
      if (choice->apply_to_all) documents_.ApplyEpubOptions(choice->options);
      break;
    }
    case FORMAT_JPEG: {
      const std::optional<ImageChoice> choice =
          services_.dialogs.AskImageOptions(this, document.image_resolution);
      if (!choice) return;
      document.image_resolution = choice->dots_per_inch;
      if (choice->apply_to_all) documents_.ApplyImageResolution(choice->dots_per_inch);
      break;
    }
    case FORMAT_TXT: {
      const std::optional<TextChoice> choice =
          services_.dialogs.AskTextOptions(this, document.show_page_number);
      if (!choice) return;
      document.show_page_number = choice->show_page_number;
      if (choice->apply_to_all) documents_.ApplyTextOptions(choice->show_page_number);
      break;
    }
    default:
      // Word, Word 97-2003, Rich Text and PowerPoint output have no options.
      return;
  }
  // This is reached only after a confirmed choice. It refreshes the buttons and repaints the
  // preview, which may depend on the new options.
  UpdateControls();
  preview_->update();
}

void CTellvaneDlg::OnOcrOption() {
  const int row = FirstSelectedRow(*file_list_);
  if (busy_ || row < 0 || row >= documents_.Count()) return;
  CDocItem& document = documents_.At(row);
  // Page images are pictures of the pages: there is no text to recognise.
  switch (document.output_format) {
    // These output formats carry text, so the recognition options apply to them.
    case FORMAT_DOCX:
    case FORMAT_PPTX:
    case FORMAT_XLSX:
    case FORMAT_CSV:
    case FORMAT_TXT:
    case FORMAT_EPUB:
    case FORMAT_RTF:
    case FORMAT_DOC:
      break;
    // Any other format (JPEG page images among them) returns without a dialog.
    default:
      return;
  }
  const std::optional<OcrChoice> choice = services_.dialogs.AskOcrOptions(
      this, {document.ocr, document.ocr_language_index, ocr_apply_to_all_});
  if (choice) {
    ocr_apply_to_all_ = choice->apply_to_all;
    // Applying to all writes every document, this one included, so the single-document assignment
    // is skipped.
    if (choice->apply_to_all) {
      documents_.ApplyOcrOptions(choice->ocr, choice->language_index);
    } else {
      document.ocr = choice->ocr;
      document.ocr_language_index = choice->language_index;
    }
  }
  // Unlike OnOption, the refresh runs even when the dialog was cancelled.
  UpdateControls();
  preview_->update();
}

// An empty function hides the update item. Visibility is decided when AddHelpMenuItems runs, so
// this must be set before the menu is built.
void CTellvaneDlg::SetUpdateCheck(std::function<void()> check) {
  update_check_ = std::move(check);
}

void CTellvaneDlg::AddHelpMenuItems(QMenu& menu) {
  menu.addSeparator();
  // A page the build has no address for is not offered.
  const auto add_page = [this, &menu](const char* name, const QString& text, WebPage page) {
    QAction* action = menu.addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    const QUrl address = WebPageAddress(page);
    // A page without an address is still added, only hidden, so the action keeps its object name.
    action->setVisible(!address.isEmpty());
    connect(action, &QAction::triggered, this,
            [this, address] { services_.shell.OpenWebPage(address); });
  };
  add_page("technicalSupport", tr("Technical Support"), WebPage::kTechnicalSupport);
  add_page("productPage", tr("Visit Product Page"), WebPage::kProduct);

  menu.addSeparator();
  QAction* update = menu.addAction(tr("Check for Update..."));
  update->setObjectName(QStringLiteral("checkForUpdate"));
  update->setVisible(static_cast<bool>(update_check_));
  connect(update, &QAction::triggered, this, [this] {
    // The check is repeated because update_check_ can be replaced by an empty function after the
    // menu was built.
    if (update_check_) update_check_();
  });

  menu.addSeparator();
  QAction* about = menu.addAction(tr("About %1").arg(QStringLiteral("Rezirezu")));
  about->setObjectName(QStringLiteral("about"));
  connect(about, &QAction::triggered, this, [this] { services_.dialogs.ShowAbout(this); });
}

}  // namespace rezirezu::app
