#pragma once
// CDocItem: one imported PDF with everything the user chose for it: its
// page selection, output format and the options of each format, its
// password once unlocked, its conversion status, and the marked areas,
// rotations and automatic-detection switches of its pages.
//
// Passwords live only here, in memory: they are never stored in the
// settings, written to a file or logged.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/convert_job.h"
#include "engine/convert_notify.h"
#include "model/marked_area.h"

namespace rezirezu::pipeline {
class CPageExtractor;
}

namespace rezirezu::app {

class CPageViewCache;

enum DocStatus : int32_t {
  STATUS_IDLE = 1,
  STATUS_WAITING = 2,
  STATUS_SKIPPED = 3,
  STATUS_CONVERTING = 5,
  STATUS_DONE = 6,
  STATUS_FAILED = 7,
  // Cancel was pressed while this entry was converting; the worker has not
  // stopped yet.
  STATUS_STOPPING = 8,
};

// The OCR languages by index; the entry keeps the index.
inline constexpr const char* kOcrLanguageCodes[] = {"nld", "eng", "fra", "deu", "ita",
                                                    "pol", "por", "rus", "spa", "swe"};
inline constexpr int32_t kDefaultOcrLanguageIndex = 1;  // "eng"
inline constexpr int32_t kDefaultImageResolution = 96;

// The idle status text of a format: "docx", "pptx", ..., "image" for page
// images; empty for a code that names no format.
QString GetFormatLabel(engine::OutputFormat format);

// The size as the list shows it: "1.2 MB" from 1,048,576 bytes, "3 KB"
// from 1,024 bytes (truncated), else "512 BYTE". Files of any size.
QString FileSizeText(int64_t bytes);

// A name of up to 18 characters unchanged; a longer one as its first 8
// characters, "..." and its last 10.
QString ShortOutputName(const QString& name);

class CDocItem {
 public:
  // `table_detect_method` is the user's default for new documents.
  explicit CDocItem(engine::TableDetectMethod table_detect_method = engine::TABLE_DETECT_DATA);
  ~CDocItem();
  CDocItem(const CDocItem&) = delete;
  CDocItem& operator=(const CDocItem&) = delete;

  QString path;
  QString name;  // the file name
  QString output_path;
  QString output_name;
  QString first_password, second_password;
  int32_t page_count = 0;  // 0 while a locked file was not unlocked
  QString page_range;      // see page_range.h
  QString size_text;
  int32_t list_id = 0;  // 1-based row number
  DocStatus status = STATUS_WAITING;
  QString status_text;
  // Of the last conversion: why it failed (empty unless it did), and the
  // selected pages its output lacks or holds blank or in part, and why.
  QString failure_reason;
  std::vector<engine::PageLeftOut> page_reasons;
  bool locked = false;  // the file needs an open password
  engine::OutputFormat output_format = engine::FORMAT_DOCX;
  engine::LayoutMode layout_mode = engine::LAYOUT_FLOW;
  engine::ExcelOptions xlsx_options;
  engine::TableDetectMethod xlsx_method = engine::TABLE_DETECT_DATA;
  engine::ExcelOptions csv_options;
  engine::TableDetectMethod csv_method = engine::TABLE_DETECT_DATA;
  engine::EpubOptions epub_options;
  int32_t image_resolution = kDefaultImageResolution;
  bool show_page_number = false;
  bool ocr = false;
  int32_t ocr_language_index = kDefaultOcrLanguageIndex;
  QString font_name;
  bool auto_detection = true;  // the entry-wide switch, copied into each job
  // The preview's view of the file; made when the entry is first shown.
  std::unique_ptr<CPageViewCache> page_view;
  // Table detection on demand and the analysis of marked areas; opened on
  // first use and kept for the entry's life. Used by one thread at a time:
  // the user-interface thread, or the detection worker while its modal
  // dialog keeps the rest of the window waiting.
  std::unique_ptr<pipeline::CPageExtractor> table_extractor;

  // Locked without a password: nothing can be shown or converted.
  bool IsUsable() const { return !locked || !first_password.isEmpty(); }
  // Unlocked by the user (the list shows the plain icon again).
  bool WasUnlocked() const { return locked && !first_password.isEmpty(); }
  // The table-detection method of the current format (xlsx or csv).
  engine::TableDetectMethod CurrentMethod() const;

  void SetOutputPath(const QString& path);
  QString GetShortOutputName() const { return ShortOutputName(output_name); }
  // Once per entry: one empty area list, detection bit 1 and rotation 0 per
  // page.
  void SetPageCount(int32_t count);
  // The status with its text (the format label when idle, the short output
  // name when done).
  void SetStatus(DocStatus new_status);

  // Areas of a page (1-based); none for a page outside the document.
  const std::vector<std::unique_ptr<nsPDFData::CMarkedArea>>& PageAreas(int32_t page) const;
  // Takes the area onto its page's list; a table area turns the page's
  // automatic detection off.
  void AddArea(std::unique_ptr<nsPDFData::CMarkedArea> area);
  void RemoveAllAreas();
  // The area editor's access: the page's list to change, null for a page
  // outside the document.
  std::vector<std::unique_ptr<nsPDFData::CMarkedArea>>* EditPageAreas(int32_t page);
  void SetAutoDetectPage(int32_t page, bool on);
  bool IsAutoDetectPage(int32_t page) const;
  int32_t PageRotation(int32_t page) const;
  void SetPageRotation(int32_t page, int32_t degrees);

 private:
  struct PageState {
    std::vector<std::unique_ptr<nsPDFData::CMarkedArea>> areas;
    bool auto_detect = true;
    int32_t rotation = 0;
  };
  std::vector<PageState> pages_;
};

}  // namespace rezirezu::app
