/*
 * Turns a document entry into a conversion job and keeps a locked copy of the entry's page state
 * for the worker. Take copies the areas, rotations and detection switches of one entry and
 * replaces the previous copy. The worker's three lookups answer only for the row the copy was
 * taken from and otherwise fall back to the entry's own defaults.
 */
#include "documents/job_builder.h"

#include <QFile>

#include "documents/page_range.h"
#include "engine/output_naming.h"

namespace rezirezu::app {

using namespace engine;

namespace {

std::filesystem::path ToPath(const QString& path) {
  // Paths go in the file system's 8-bit encoding.
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace

CConvertJob BuildJob(const CDocItem& item, const QString& output_path) {
  CConvertJob job;
  job.source_path = ToPath(item.path);
  job.output_path = ToPath(output_path);
  job.title = QString::fromStdString(OutputBaseName(job.source_path)).toStdU16String();
  job.pages = ParsePageRange(item.page_range, item.page_count);
  // Passwords are sent only for a locked file.
  if (item.locked) {
    job.first_password = item.first_password.toStdString();
    job.second_password = item.second_password.toStdString();
  }
  job.output_format = item.output_format;
  job.layout_mode = item.layout_mode;
  if (item.output_format == FORMAT_EPUB) job.epub = item.epub_options;
  if (item.output_format == FORMAT_JPEG) job.image_resolution = item.image_resolution;
  if (item.output_format == FORMAT_XLSX) {
    job.excel = item.xlsx_options;
    job.table_detect_method = item.xlsx_method;
  } else if (item.output_format == FORMAT_CSV) {
    job.excel = item.csv_options;
    job.table_detect_method = item.csv_method;
  }
  job.show_page_number = item.output_format == FORMAT_TXT && item.show_page_number;
  // OCR is never asked for with EPUB or page-image output, whatever the entry holds.
  job.ocr = item.ocr && item.output_format != FORMAT_EPUB && item.output_format != FORMAT_JPEG;
  const int32_t language = item.ocr_language_index;
  // An index outside the table, such as -1 or 10, falls back to the default index 1.
  job.ocr_language = language >= 0 && language < static_cast<int32_t>(std::size(kOcrLanguageCodes))
                         ? kOcrLanguageCodes[language]
                         : kOcrLanguageCodes[kDefaultOcrLanguageIndex];
  job.list_number = item.list_id;
  job.auto_table_detection = item.auto_detection;
  return job;
}

void JobPageSnapshot::Take(const CDocItem& item) {
  // The copy is built before locking, so the worker waits only for the swap below; a negative page
  // count yields no pages.
  std::vector<Page> pages(static_cast<std::size_t>(std::max(item.page_count, 0)));
  for (int32_t page = 1; page <= item.page_count; ++page) {
    Page& copy = pages[page - 1];
    for (const auto& area : item.PageAreas(page)) {
      copy.areas.push_back(nsPDFData::CMarkedArea::CopyToPage(*area, page));
    }
    copy.rotation = item.PageRotation(page);
    copy.auto_detect = item.IsAutoDetectPage(page);
  }
  std::lock_guard lock(mutex_);
  // Stored as a row from 0, so list id 3 is matched by list_index 2.
  list_index_ = item.list_id - 1;
  pages_ = std::move(pages);
}

void JobPageSnapshot::Clear() {
  std::lock_guard lock(mutex_);
  // No row from 0 matches -1, so every lookup falls back to defaults.
  list_index_ = -1;
  pages_.clear();
}

// The caller must hold mutex_.
JobPageSnapshot::Page* JobPageSnapshot::Find(int page, int list_index) {
  if (list_index != list_index_ || page < 1 || page > static_cast<int>(pages_.size())) {
    return nullptr;
  }
  return &pages_[page - 1];
}

std::vector<nsPDFData::CMarkedArea*> JobPageSnapshot::GetPageAreas(int page, int list_index) {
  std::lock_guard lock(mutex_);
  std::vector<nsPDFData::CMarkedArea*> areas;
  if (Page* copy = Find(page, list_index)) {
    // The pointers stay owned by the snapshot and last until the next Take or Clear.
    for (const auto& area : copy->areas) areas.push_back(area.get());
  }
  return areas;
}

int JobPageSnapshot::GetPageRotation(int page, int list_index) {
  std::lock_guard lock(mutex_);
  const Page* copy = Find(page, list_index);
  return copy ? copy->rotation : 0;
}

bool JobPageSnapshot::IsAutoDetectPage(int page, int list_index) {
  std::lock_guard lock(mutex_);
  const Page* copy = Find(page, list_index);
  // Outside the copy, detection reads as on, as on a fresh page of an entry.
  return copy ? copy->auto_detect : true;
}

}  // namespace rezirezu::app
