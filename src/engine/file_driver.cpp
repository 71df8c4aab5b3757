// The per-file driver: one job from opening the PDF to the final report.
#include "engine/file_driver.h"

#include <system_error>

#include "engine/convert_engine.h"
#include "model/logic_table.h"
#include "model/marked_area.h"
#include "ocr/ocr.h"
#include "writers/common/output_files.h"

namespace rezirezu::engine {

using namespace rezirezu::fonts;
using namespace rezirezu::ocr;
using namespace rezirezu::writers;

namespace fs = std::filesystem;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

namespace {

bool TableHasContent(const CTextBase& element) {
  const nsPDFData::CLogicTable* table = nsPDFData::AsTable(&element);
  if (table == nullptr) return false;  // a snapshot of a table has no cells
  for (const auto& cell : table->cells) {
    if (cell && cell->content) return true;
  }
  return false;
}

bool ItemHasText(const CTextBase& item) {
  if (item.kind == nsPDFData::TEXT_ITEM_TABLE) return TableHasContent(item);
  if (item.kind != nsPDFData::TEXT_ITEM_PARAGRAPH) return true;
  const auto* paragraph = dynamic_cast<const CTextLine*>(&item);
  if (paragraph == nullptr) return false;
  for (const auto& child : paragraph->children) {
    if (child->kind != nsPDFData::TEXT_ITEM_TABLE || TableHasContent(*child)) return true;
  }
  return false;
}

bool IsSheetFormat(OutputFormat format) { return format == FORMAT_XLSX || format == FORMAT_CSV; }

std::u16string WriterFailure(const IDocumentWriter& writer, std::u16string_view fallback) {
  std::u16string reason = writer.FailureReason();
  return reason.empty() ? std::u16string(fallback) : reason;
}

// Every exit of a file, cancellation and failure included, closes the
// document and switches the slide line height off again, so neither can
// leak into the next job.
class FileScope {
 public:
  FileScope(pipeline::CPageExtractor& extractor, CTextMeasurer& measurer)
      : extractor_(extractor), measurer_(measurer) {}
  ~FileScope() {
    extractor_.Close();
    measurer_.SetPptxLineHeightFlag(false);
  }
  FileScope(const FileScope&) = delete;
  FileScope& operator=(const FileScope&) = delete;

 private:
  pipeline::CPageExtractor& extractor_;
  CTextMeasurer& measurer_;
};

// Deletes what a finished job wrote: the output file, or the folder of
// files of a page-image or CSV job.
void DeleteOutput(const CConvertJob& job) {
  if (IsFolderOutput(job.output_format)) {
    DeleteFolderTree(job.output_path);
  } else {
    std::error_code ignored;  // nothing written (empty text output) is fine
    fs::remove(job.output_path, ignored);
  }
}

}  // namespace

bool PageHasNoText(const nsPDFData::ElementList& blocks) {
  for (const auto& block : blocks) {
    const auto* block_line = dynamic_cast<const CTextLine*>(block.get());
    if (block_line == nullptr) continue;
    for (const auto& column : block_line->children) {
      const auto* column_line = dynamic_cast<const CTextLine*>(column.get());
      if (column_line == nullptr) continue;
      for (const auto& item : column_line->children) {
        if (ItemHasText(*item)) return false;
      }
    }
  }
  return true;
}

bool DetectTablesForJob(const CConvertJob& job) {
  if (IsSheetFormat(job.output_format) && job.table_detect_method != TABLE_DETECT_BORDERS) {
    return false;
  }
  if (job.output_format == FORMAT_EPUB && !job.epub.tables_as_images) return false;
  return true;
}

float ProgressFraction(unsigned step, unsigned pages) {
  return static_cast<float>(step) / static_cast<float>(2 * pages);
}

void ApplyJobSettings(const CConvertJob& job, pipeline::CPageExtractor& extractor) {
  // Settings a job does not set (the OCR language without OCR, a resolution
  // of 0) keep the value of an earlier job.
  pipeline::ExtractorSettings& settings = extractor.settings;
  settings.output_format = job.output_format;
  settings.layout_mode = job.layout_mode;
  settings.ocr = job.ocr;
  if (job.ocr) settings.ocr_language = job.ocr_language;
  if (job.image_resolution > 0) settings.image_resolution = job.image_resolution;
  if (job.output_format == FORMAT_EPUB) {
    settings.epub_keep_images = job.epub.keep_images;
    settings.epub_tables_as_images = job.epub.tables_as_images;
  } else {
    settings.epub_tables_as_images = false;
  }
}

void ApplyPageSettings(const CConvertJob& job, const WriterNeeds& needs, int32_t page_number,
                       IJobPageSource* pages, pipeline::CPageExtractor& extractor) {
  pipeline::ExtractorSettings& settings = extractor.settings;
  const int list_index = job.list_number - 1;
  settings.image_areas.clear();
  settings.table_areas.clear();
  settings.free_previous_page = !needs.keeps_all_pages;
  const std::vector<nsPDFData::CMarkedArea*> areas =
      pages != nullptr ? pages->GetPageAreas(page_number, list_index)
                       : std::vector<nsPDFData::CMarkedArea*>{};
  if (job.ocr) {
    for (nsPDFData::CMarkedArea* area : areas) {
      if (area->kind == nsPDFData::AREA_KIND_TABLE) {
        settings.table_areas.push_back(area);
      } else {
        settings.image_areas.push_back(area);
      }
    }
    // The preview turns pages the other way round from the renderer.
    const int rotation = pages != nullptr ? pages->GetPageRotation(page_number, list_index) : 0;
    settings.rotation = rotation > 0 ? 360 - rotation : rotation;
    return;
  }
  const bool auto_detect = job.auto_table_detection &&
                           (pages == nullptr || pages->IsAutoDetectPage(page_number, list_index));
  settings.use_marked_table_areas = !auto_detect;
  for (nsPDFData::CMarkedArea* area : areas) {
    if (area->page != page_number) continue;
    if (area->kind == nsPDFData::AREA_KIND_IMAGE) {
      settings.image_areas.push_back(area);
    } else if (area->kind == nsPDFData::AREA_KIND_TABLE && !auto_detect) {
      settings.table_areas.push_back(area);
    }
  }
}

ConvertNotifyKind CConvertEngine::ConvertFile(const CConvertJob& job, std::u16string* reason) {
  pipeline::CPageExtractor& extractor = extractor_;

  const WriterEntry* entry = SelectWriter(writers_, job);
  if (entry == nullptr) {
    *reason = u"This output format cannot be written yet.";
    return NOTIFY_FAILED;
  }
  IDocumentWriter* writer = entry->writer.get();
  const WriterNeeds& needs = entry->needs;
  const bool page_images = needs.pages == WriterPages::kRenderedImages;

  ApplyJobSettings(job, extractor);
  pipeline::ExtractorSettings& settings = extractor.settings;
  // Recognised pages and page images never count as pages without text.
  bool no_text = !(job.ocr || page_images);
  CTextMeasurer& measurer = fonts_->Measurer();

  FileScope scope(extractor, measurer);
  const int32_t opened = extractor.Open(job.source_path, job.first_password, job.second_password);
  if (opened < 0) {
    *reason = pipeline::DescribeOpenResult(opened);
    return NOTIFY_FAILED;
  }

  // A language whose data cannot be loaded fails the file before anything
  // is written, rather than giving a document of empty pages.
  if (job.ocr && !page_images) {
    ocr::OcrSettings ocr;
    ocr.language = settings.ocr_language;
    ocr.data_path = settings.ocr_data_path;
    if (!ocr::CheckOcrLanguage(ocr, reason)) return NOTIFY_FAILED;
  }

  const bool detect_tables = DetectTablesForJob(job);

  const unsigned page_count = static_cast<unsigned>(job.pages.size());
  if (needs.slide_measuring) measurer.SetPptxLineHeightFlag(true);
  const WriterBeginInfo begin{job, static_cast<int>(page_count), temp_folder_, data_folder_,
                              settings.measure};
  if (!writer->BeginDocument(begin)) {
    *reason = WriterFailure(*writer, u"The output could not be started.");
    return NOTIFY_FAILED;
  }
  if (needs.wants_image_folder) extractor.SetImageFolder(writer->ImageFolder());

  for (unsigned i = 0; i < page_count; ++i) {
    const int32_t page_number = job.pages[i];
    ApplyPageSettings(job, needs, page_number, pages_, extractor);

    nsPDFData::CTextPage* page = extractor.ProcessPage(
        page_number, detect_tables, job.grid_by_data_structure, job.grid_by_individual_data);
    if (!extractor.FileFailure().empty()) {
      *reason = extractor.FileFailure();
      return NOTIFY_FAILED;
    }
    if (!job.ocr && page != nullptr &&
        ((!page->blocks.empty() && !PageHasNoText(page->blocks)) || !page->floating_items.empty())) {
      no_text = false;
    }

    Notify(job, NOTIFY_PROGRESS, ProgressFraction(2 * i + 1, page_count));
    if (CancelCheckpoint()) return NOTIFY_BATCH_END;
    // A page that could not be loaded is left out of the output.
    if (page != nullptr && !writer->AddPage(*page, static_cast<int>(i) + 1)) {
      *reason = WriterFailure(*writer, u"A page could not be written to the output.");
      return NOTIFY_FAILED;
    }
    Notify(job, NOTIFY_PROGRESS, ProgressFraction(2 * i + 2, page_count));
    if (CancelCheckpoint()) return NOTIFY_BATCH_END;
  }

  bool finished = true;
  if (needs.collects_text) {
    // The writer only gathers; the file is written here, and not at all
    // when no page had text.
    const std::u16string text = writer->CollectedText();
    if (!text.empty()) finished = AppendUtf8TextFile(job.output_path, text);
  } else {
    finished = writer->EndDocument();
  }
  extractor.Close();
  measurer.SetPptxLineHeightFlag(false);

  if (CancelCheckpoint()) {
    DeleteOutput(job);
    return NOTIFY_BATCH_END;
  }
  if (!finished) {
    *reason = WriterFailure(*writer, u"The output file could not be written.");
    return NOTIFY_FAILED;
  }
  if (no_text) AddFileWithoutText(job.source_path);
  return NOTIFY_DONE;
}

}  // namespace rezirezu::engine
