// The per-file driver: one job from opening the PDF to the final report.
#include "engine/file_driver.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "engine/convert_engine.h"
#include "model/logic_table.h"
#include "model/marked_area.h"
#include "base/private_temp_dir.h"
#include "base/utf.h"
#include "ocr/ocr.h"
#include "writers/common/output_commit.h"
#include "writers/common/output_files.h"

namespace rezirezu::engine {

using namespace rezirezu::fonts;
using namespace rezirezu::ocr;
using namespace rezirezu::writers;

namespace fs = std::filesystem;
using pipeline::Reason;
using pipeline::ReasonKind;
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

Reason WriterFailure(const IDocumentWriter& writer, std::u16string_view fallback) {
  Reason reason = writer.FailureReason();
  if (reason.empty()) return pipeline::WriterFailedReason(std::u16string(fallback));
  return reason;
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

// What a job made, removed again when it fails or is cancelled: the
// writer's temporary package and the file it committed. A file the job did
// not make is never touched. (A folder output's temporary folder goes with
// its PendingOutputFolder.)
class JobOutputs {
 public:
  JobOutputs() = default;
  ~JobOutputs() {
    if (kept_) return;
    if (writer_ != nullptr) writer_->AbandonDocument();
    if (!committed_.empty()) {
      std::error_code ignored;
      fs::remove(committed_, ignored);
    }
  }
  JobOutputs(const JobOutputs&) = delete;
  JobOutputs& operator=(const JobOutputs&) = delete;

  void Begun(IDocumentWriter* writer) { writer_ = writer; }
  // EndDocument ran: the writer has nothing more to drop.
  void Finished() { writer_ = nullptr; }
  void Committed(const fs::path& path) { committed_ = path; }
  void Keep() { kept_ = true; }

 private:
  IDocumentWriter* writer_ = nullptr;
  fs::path committed_;
  bool kept_ = false;
};

// Checks that need no PDF: the folder the output goes into exists, is a
// folder and may be written. Empty when all is well.
Reason CheckOutputPlace(const CConvertJob& job) {
  const fs::path folder =
      job.output_path.parent_path().empty() ? fs::path(".") : job.output_path.parent_path();
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (error) {
    Reason reason = OutputErrorReason(folder, error);
    // The folder the job writes into, even where a folder above is missing.
    if (reason.kind == ReasonKind::kOutputFolderMissing) reason.path = folder;
    return reason;
  }
  if (!fs::is_directory(status)) {
    return OutputErrorReason(folder, std::make_error_code(std::errc::not_a_directory));
  }
  if (::access(folder.c_str(), W_OK) != 0) {
    return OutputErrorReason(folder, std::error_code(errno, std::generic_category()));
  }
  return {};
}

// True when `folder` holds a regular file (not through a link) besides the
// program's mark, which is no output.
bool HoldsRegularFile(const fs::path& folder) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && !it->is_symlink(error) &&
        it->path().filename() != base::kTempDirLockName) {
      return true;
    }
  }
  return false;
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

bool DetectTablesForJob(const CConvertJob& job, const WriterNeeds& needs) {
  if (needs.finds_own_tables) return false;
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

void ApplyPageSettings(const CConvertJob& job, int32_t page_number, IJobPageSource* pages,
                       pipeline::CPageExtractor& extractor) {
  pipeline::ExtractorSettings& settings = extractor.settings;
  const int list_index = job.list_number - 1;
  settings.image_areas.clear();
  settings.table_areas.clear();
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

ConvertNotifyKind CConvertEngine::ConvertFile(const CConvertJob& job, std::vector<Reason>* failure,
                                              fs::path* written,
                                              std::vector<PageLeftOut>* left_out) {
  pipeline::CPageExtractor& extractor = extractor_;
  written->clear();
  left_out->clear();
  failure->clear();
  // The file fails for one reason (two when no page could be converted).
  const auto fail = [failure](Reason why) {
    failure->push_back(std::move(why));
    return NOTIFY_FAILED;
  };

  const WriterEntry* entry = SelectWriter(writers_, job);
  if (entry == nullptr) {
    return fail({ReasonKind::kFormatNotWritable});
  }
  IDocumentWriter* writer = entry->writer.get();
  const WriterNeeds& needs = entry->needs;
  const bool page_images = needs.pages == WriterPages::kRenderedImages;
  const bool folder_output = IsFolderOutput(job.output_format);
  // A folder output is filled under a hidden name and moved into place
  // whole; its writer sees the hidden folder as the job's output.
  writers::PendingOutputFolder pending_folder;
  CConvertJob folder_job;
  // From here every way out but done takes back what the job made.
  JobOutputs outputs;

  // Before anything is read or made: a conversion whose output cannot be
  // written would only be thrown away.
  if (Reason place = CheckOutputPlace(job); !place.empty()) {
    // The folder reserved for a folder output goes, when nothing is in it.
    if (folder_output) writers::GiveUpOutputFolder(job.output_path);
    return fail(std::move(place));
  }
  // What jobs killed while filling a folder output left hidden there.
  writers::RemoveAbandonedOutputFolders(job.output_path.parent_path().empty()
                                            ? fs::path(".")
                                            : job.output_path.parent_path());
  if (folder_output) {
    std::error_code error;
    if (!pending_folder.Open(job.output_path, error)) {
      writers::GiveUpOutputFolder(job.output_path);
      // The output's own name where the disk refuses it, the folder where
      // every name is taken, else its folder's fault.
      Reason reason = OutputErrorReason(job.output_path, error);
      if (reason.kind != ReasonKind::kOutputNameRefused &&
          reason.kind != ReasonKind::kOutputNamesTaken) {
        reason = OutputErrorReason(job.output_path.parent_path(), error);
      }
      return fail(std::move(reason));
    }
    folder_job = job;
    folder_job.output_path = pending_folder.TemporaryPath();
  }
  const CConvertJob& writer_job = folder_output ? folder_job : job;

  ApplyJobSettings(job, extractor);
  pipeline::ExtractorSettings& settings = extractor.settings;
  // Recognised pages and page images never count as pages without text.
  bool no_text = !(job.ocr || page_images);
  CTextMeasurer& measurer = fonts_->Measurer();

  FileScope scope(extractor, measurer);
  const int32_t opened = extractor.Open(job.source_path, job.first_password, job.second_password);
  if (opened < 0) {
    return fail(pipeline::OpenResultReason(opened, job.source_path));
  }
  if (opened == 0) return fail({ReasonKind::kNoPageReadable});
  const bool any_page_exists = std::any_of(job.pages.begin(), job.pages.end(),
                                           [opened](int32_t n) { return n >= 1 && n <= opened; });
  if (!any_page_exists) {
    return fail(job.pages.empty() ? Reason{ReasonKind::kNoPageSelected}
                                  : Reason{ReasonKind::kNoSelectedPageExists, 0, opened});
  }

  // A language whose data cannot be loaded fails the file before anything
  // is written, rather than giving a document of empty pages. The load
  // takes seconds; a cancel meanwhile ends the file at once.
  if (job.ocr && !page_images) {
    ocr::OcrSettings ocr;
    ocr.language = settings.ocr_language;
    ocr.data_path = settings.ocr_data_path;
    ocr.cancelled = settings.cancelled;
    std::u16string not_ready;
    if (!ocr::CheckOcrLanguage(ocr, &not_ready)) {
      if (CancelCheckpoint()) return NOTIFY_BATCH_END;
      return fail({ReasonKind::kOcrNotReady, 0, 0, {}, std::move(not_ready)});
    }
  }

  const bool detect_tables = DetectTablesForJob(job, needs);

  if (!fonts_installed_) {
    fonts_->InstallIn(extractor);
    fonts_installed_ = true;
  }
  const unsigned page_count = static_cast<unsigned>(job.pages.size());
  if (needs.slide_measuring) measurer.SetPptxLineHeightFlag(true);
  const WriterBeginInfo begin{writer_job, static_cast<int>(page_count), temp_folder_,
                              data_folder_, settings.measure};
  outputs.Begun(writer);
  if (!writer->BeginDocument(begin)) {
    return fail(WriterFailure(*writer, u"The output could not be started."));
  }
  if (needs.wants_image_folder) extractor.SetImageFolder(writer->ImageFolder());

  unsigned pages_read = 0;  // pages that gave their writer something
  // Why the file fails when no page gives anything: the first page's reason.
  Reason first_failure;
  for (unsigned i = 0; i < page_count; ++i) {
    const int32_t page_number = job.pages[i];
    ApplyPageSettings(job, page_number, pages_, extractor);

    nsPDFData::CTextPage* page = extractor.ProcessPage(
        page_number, detect_tables, job.grid_by_data_structure, job.grid_by_individual_data);
    if (!extractor.FileFailure().empty()) return fail(extractor.FileFailure());
    const bool page_given = page != nullptr && (!page_images || !page->rendered_image_path.empty());
    // A damaged page of which nothing could be read stands blank in the
    // output, but gives it nothing.
    const bool damaged_blank =
        page_given && extractor.PageDamageFound() == pdf::PageDamage::kBlank;
    if (page_given && !damaged_blank) ++pages_read;
    // Never silently: the report names every page the output lacks, holds
    // only as a blank page or holds in part.
    if (!page_given || !extractor.PageFailure().empty()) {
      Reason why = extractor.PageFailure();
      if (why.empty()) why = pipeline::UnreadablePageReason(page_number, opened);
      if (first_failure.empty()) {
        first_failure = damaged_blank ? pipeline::DamagedPageFailure(page_number) : why;
      }
      left_out->push_back({page_number, ReasonSentence(why), std::move(why)});
    }
    if (!job.ocr && page != nullptr &&
        ((!page->blocks.empty() && !PageHasNoText(page->blocks)) || !page->floating_items.empty())) {
      no_text = false;
    }

    Notify(job, NOTIFY_PROGRESS, ProgressFraction(2 * i + 1, page_count));
    if (CancelCheckpoint()) return NOTIFY_BATCH_END;
    // A page that could not be loaded is left out of the output.
    if (page != nullptr && !writer->AddPage(*page, static_cast<int>(i) + 1)) {
      return fail(WriterFailure(*writer, u"A page could not be written to the output."));
    }
    Notify(job, NOTIFY_PROGRESS, ProgressFraction(2 * i + 2, page_count));
    if (CancelCheckpoint()) return NOTIFY_BATCH_END;
  }

  if (pages_read == 0) {
    // Every selected page was left out or damaged past reading: the first
    // one's reason says why.
    failure->push_back(first_failure.empty() ? Reason{ReasonKind::kNoPageReadable}
                                             : std::move(first_failure));
    if (left_out->size() > 1) failure->push_back({ReasonKind::kNoOtherPageConverted});
    return NOTIFY_FAILED;
  }

  bool finished = true;
  if (needs.collects_text) {
    // The writer only gathers; the file is committed here, and not at all
    // when no page had text.
    fs::path spooled;
    const bool taken = writer->TakeCollectedText(&spooled);
    outputs.Finished();
    if (!taken) {
      return fail(WriterFailure(*writer, u"The text could not be gathered."));
    }
    if (spooled.empty()) {
      // Still a file without text: the list after the batch offers OCR.
      if (!job.ocr) AddFileWithoutText(job.source_path);
      return fail({job.ocr ? ReasonKind::kNoTextFound : ReasonKind::kNoTextFoundTryOcr});
    }
    std::error_code error;
    *written = CommitFinishedFile(spooled, job.output_path, error);
    if (written->empty()) return fail(OutputErrorReason(job.output_path, error));
  } else {
    finished = writer->EndDocument();
    // A writer whose finish failed may still hold its package.
    if (finished) outputs.Finished();
    *written = folder_output ? pending_folder.TemporaryPath() : writer->WrittenOutput();
  }
  // Only a finish that succeeded committed a file of this job.
  if (finished && !folder_output && !written->empty()) outputs.Committed(*written);
  extractor.Close();
  measurer.SetPptxLineHeightFlag(false);

  // Cancelled while the output was finished: what this job committed goes
  // again, and only that (never the planned name, which may be another's).
  if (CancelCheckpoint()) return NOTIFY_BATCH_END;
  if (!finished) {
    return fail(WriterFailure(*writer, u"The output file could not be written."));
  }
  // No report names an output that is not there.
  std::error_code error;
  const bool exists = !written->empty() && (folder_output ? pending_folder.HoldsFiles()
                                                          : fs::is_regular_file(*written, error));
  if (!exists || error) {
    return fail({ReasonKind::kOutputMissing, 0, 0, job.output_path});
  }
  if (folder_output) {
    // The last moment a cancel can still take everything back.
    if (CancelCheckpoint()) return NOTIFY_BATCH_END;
    *written = pending_folder.Commit(error);
    if (written->empty()) return fail(OutputErrorReason(job.output_path, error));
    // Counted where the user will look: a move that lost the files on the
    // way (a file system renaming only the folder) is no output.
    if (!HoldsRegularFile(*written)) {
      writers::GiveUpOutputFolder(*written);  // only while empty
      return fail({ReasonKind::kOutputMissing, 0, 0, *written});
    }
  }
  if (no_text) AddFileWithoutText(job.source_path);
  outputs.Keep();
  return NOTIFY_DONE;
}

}  // namespace rezirezu::engine
