#pragma once
// CPageExtractor holds one open PDF and turns its pages into page models.
//
// Three owners use one each: the conversion engine, a document entry (table
// detection on demand, analysis of a marked area) and the preview (page
// sizes and rendering). An extractor is used by one thread at a time; two
// extractors process and render pages at the same time without waiting for
// each other. Each has its own MuPDF context (pdf/library_context.h),
// capture lists, glyph-name decisions, font mapper and renderer. What they
// share is guarded where it lives: the drawing-order id counter is atomic
// (pdf/display_list_context.h), the machine's FreeType measurer and the OCR
// engine each hold a lock of their own for one call, and MuPDF's few
// process-wide pieces are dealt with where contexts are made. What the
// settings lend an extractor (the measuring callback, the user's areas)
// must be safe to use from its thread and stay unchanged while it
// processes a page.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/measure_text_proc.h"
#include "base/pixel_buffer.h"
#include "model/capture_state.h"
#include "model/page_link_record.h"
#include "model/text_page.h"
#include "pdf/display_list.h"
#include "pdf/display_list_context.h"
#include "pdf/glyph_names.h"
#include "pdf/page_damage.h"
#include "pdf/page_links.h"
#include "pdf/path_objects.h"
#include "pdf/text_capture_fonts.h"
#include "pdf/watched_image.h"
#include "pipeline/library_warning_filter.h"
#include "pipeline/output_format.h"
#include "pipeline/reason.h"
#include "render/preview_bitmap.h"

struct fz_context;
struct pdf_document;

namespace nsPDFData {
class CMarkedArea;
}

namespace rezirezu::fonts {
class CFontMapper;
}

namespace rezirezu::render {
class CPageRenderer;
}

namespace rezirezu::pipeline {

// Results of opening a PDF; a page count (0 or more) otherwise.
enum PdfOpenResult : int32_t {
  PDF_OPEN_NO_CONTEXT = -1,     // the library context could not be created
  PDF_OPEN_FILE_ERROR = -2,     // the file could not be opened for reading
  PDF_OPEN_BAD_PATH = -3,       // the path could not be handed to the library
  PDF_OPEN_NEED_PASSWORD = -4,  // encrypted, and the password given (or none) is refused
  PDF_OPEN_DAMAGED = -5,        // the document could not be parsed
  PDF_OPEN_NOT_A_FILE = -6,     // a folder, a device or a pipe: never read
};

// The longest password offered to a document, in bytes. Longer ones are cut
// (at a character boundary); no PDF security handler reads further.
inline constexpr std::size_t kMaxPasswordBytes = 255;

// Why a file could not be opened, for an open result; `path` is named in
// the reasons about the file itself (it cannot be read, it is no file).
Reason OpenResultReason(int32_t result, const std::filesystem::path& path = {});
// A sentence for a user about an open result.
std::u16string DescribeOpenResult(int32_t result);

// Why page `page_number` of a file of `page_count` pages gave nothing: it
// does not exist, or it could not be read.
Reason UnreadablePageReason(int32_t page_number, int32_t page_count);

// The report's reason for a page that was converted although its objects
// are damaged (pdf/page_damage.h): blank in the output, or shown in part.
Reason DamagedPageReason(int32_t page_number, pdf::PageDamage damage);
// Why a file fails when its first page had nothing that could be read.
Reason DamagedPageFailure(int32_t page_number);

// Opens a PDF only to test it (adding files, asking for a password): its
// page count or an open result. Frees everything it made on every path.
int32_t GetPdfPageCount(const std::filesystem::path& path, const std::string& first_password,
                        const std::string& second_password);

// The job settings page processing follows. They stay from one job to the
// next until the engine sets them again; Open does not reset them.
struct ExtractorSettings {
  pipeline::OutputFormat output_format = static_cast<pipeline::OutputFormat>(0);
  pipeline::LayoutMode layout_mode = pipeline::LAYOUT_FLOW;
  // Apply the user's table areas instead of detecting tables (per page).
  bool use_marked_table_areas = false;
  int32_t image_resolution = 0;  // page images, dots per inch
  // Processing a page deletes the previous one; clear, it is kept until
  // Close (the spreadsheet writers hold every page to the end).
  bool free_previous_page = true;
  bool ocr = false;
  int32_t rotation = 0;  // degrees, applied when a page is rendered for OCR
  std::string ocr_language = "eng";
  // The folder holding the OCR language files, UTF-8, ending in '/'.
  std::string ocr_data_path;
  // Asked while a page is recognised; true ends its recognition (ocr.h).
  std::function<bool()> cancelled;
  // The user's areas of the page about to be processed; the entry owns them.
  std::vector<nsPDFData::CMarkedArea*> image_areas;
  std::vector<nsPDFData::CMarkedArea*> table_areas;
  nsPDFData::MeasureTextProc measure;
  // EPUB output: write tables as pictures, keep the page's images.
  bool epub_tables_as_images = false;
  bool epub_keep_images = false;
};

class CPageExtractor {
 public:
  // The conversion extractor, with a font mapper.
  CPageExtractor();
  // An extractor that is only opened, asked for page sizes and asked to
  // render; it has no font mapper and never processes pages.
  static std::unique_ptr<CPageExtractor> ConstructForPreview();
  ~CPageExtractor();
  CPageExtractor(const CPageExtractor&) = delete;
  CPageExtractor& operator=(const CPageExtractor&) = delete;

  // Opens the PDF with the first non-empty password: its page count or an
  // open result. An earlier document is closed first; a failed open keeps
  // nothing open.
  int32_t Open(const std::filesystem::path& path, const std::string& first_password,
               const std::string& second_password);
  // Deletes the current and kept pages and the temporary files made since
  // Open, and closes the document. Harmless when nothing is open.
  void Close();
  // Makes the library context the next Open takes, so that opening does not
  // wait for it: the conversion worker makes it while it waits for its
  // first job.
  // Harmless when one is waiting already.
  void PrepareContext();
  bool IsOpen() const { return document_ != nullptr; }
  int32_t PageCount() const { return page_count_; }
  const std::filesystem::path& DocumentPath() const { return document_path_; }

  // The size of page n (1-based) in points; 0 x 0 when it cannot be loaded.
  void GetPageSize(float* width, float* height, int32_t n);

  // Processes page n for the job's format (see page_pipeline.h). The page
  // stays the extractor's; null when the page cannot be loaded.
  nsPDFData::CTextPage* ProcessPage(int32_t n, bool detect_tables, bool grid_by_data_structure,
                                    bool grid_by_individual_data);
  // Captures page n for the analysis of a marked area; the page is the
  // caller's. Null when the page cannot be loaded.
  std::unique_ptr<nsPDFData::CTextPage> CapturePage(int32_t n);
  // As CapturePage, with the page's tables detected: the page's tables
  // found point into `found_areas`, which the caller then owns.
  std::unique_ptr<nsPDFData::CTextPage> CaptureAndDetectTables(
      int32_t n, std::vector<std::unique_ptr<nsPDFData::CMarkedArea>>& found_areas);

  // The preview's bitmap of page n (1-based) at `dpi` (see
  // RenderPreviewBitmap); null when nothing is open or the page cannot be
  // rendered. Never waits for another extractor's page.
  std::unique_ptr<nsPDFData::CPageImage> RenderPage(int32_t n, float dpi);

  // The preview's picture of page n at `dpi`, drawn by the library alone
  // (render/preview_render.h): a region of the page, the whole page when
  // `region` is null. A conversion running meanwhile never holds it up.
  // False when nothing is open or the page
  // cannot be drawn.
  bool RenderPreviewRegion(int32_t n, float dpi, const render::PixelRegion* region,
                           render::PreviewBitmap* out);

  void SetImageFolder(const std::filesystem::path& folder) { image_folder_ = folder; }
  const std::filesystem::path& ImageFolder() const { return image_folder_; }

  // The page renderer of OCR and page images; null until one was needed.
  render::CPageRenderer* Renderer() { return renderer_.get(); }
  // The document's watched pictures (pdf/watched_image.h); null when no
  // document is open.
  pdf::WatchedImages* Pictures() { return pictures_.get(); }
  // Makes the renderer when there is none.
  render::CPageRenderer& EnsureRenderer();
  fonts::CFontMapper* FontMapper() { return font_mapper_.get(); }

  ExtractorSettings settings;

  // The page made last by ProcessPage, and the pages kept for the
  // spreadsheet writers, oldest first.
  nsPDFData::CTextPage* CurrentPage() { return current_page_.get(); }
  const std::list<std::unique_ptr<nsPDFData::CTextPage>>& KeptPages() const { return kept_pages_; }

  // A failure that ends the whole file rather than one page (for example
  // OCR language data that cannot be loaded, or a temporary folder that
  // cannot take a page image). Page processing sets it; the
  // conversion reads it after each page. Empty when all is well.
  const Reason& FileFailure() const { return file_failure_; }
  void SetFileFailure(Reason reason) { file_failure_ = std::move(reason); }

  // Why the page ProcessPage made last gave its writer nothing or less than
  // the whole page (it could not be read, its objects are damaged, its page
  // image is too large to render at the job's resolution), naming the page,
  // for the file's report. Cleared by Open and by each ProcessPage; empty
  // when nothing went wrong.
  const Reason& PageFailure() const { return page_failure_; }
  void SetPageFailure(Reason reason) { page_failure_ = std::move(reason); }
  // Whether the page ProcessPage made last has damaged objects, which the
  // library drew as far as it could (PageFailure then says so).
  pdf::PageDamage PageDamageFound() const { return page_damage_; }

  // The message of the last library error on this extractor's context.
  const std::string& LastLibraryError() const { return last_library_error_; }

  // What page processing works with while the document is open.
  fz_context* Context() { return context_; }
  pdf_document* Document() { return document_; }
  nsPDFData::CaptureState& Capture() { return capture_state_; }
  // What a replay publishes and the switches that steer it, over the
  // capture lists above.
  pdf::CaptureContext& PageCaptureContext() { return capture_context_; }
  // How the document's numbered glyph names read (decimal or hexadecimal):
  // decided by the first font that needs it, kept for the whole document.
  pdf::GlyphNameFlags& GlyphNames() { return glyph_name_flags_; }
  // The pixels of the capture pixmap, kept from page to page so that a
  // page of the same size needs no new buffer; Close frees them.
  base::PixelBuffer& CapturePixels() { return capture_pixels_; }
  // The display list pages are recorded into, kept from page to page with
  // its room (a new one while a page holds it). Needs an open document.
  std::unique_ptr<pdf::DisplayList> TakePageList();
  // Gives back a list taken above, cleared; another one is dropped.
  void GiveBackPageList(std::unique_ptr<pdf::DisplayList> list);
  // The path objects and segments of the pages done with, for the next
  // page to fill in again; Close frees them.
  pdf::PathObjectKeeper& PathObjects() { return path_objects_; }
  // Files page processing made; Close deletes them.
  std::vector<std::filesystem::path>& TemporaryFiles() { return temporary_files_; }
  pdf::PageLinkLists& LinkLists() { return link_lists_; }
  int32_t& NextImageNumber() { return next_image_number_; }
  int32_t& NextLinkNumber() { return next_link_number_; }

 private:
  struct PreviewTag {};
  explicit CPageExtractor(PreviewTag);

  // Starts a new current page; the previous one is deleted or kept.
  nsPDFData::CTextPage* StartCurrentPage();
  static void OnLibraryError(void* user, const char* message);
  static void OnLibraryWarning(void* user, const char* message);

  std::filesystem::path document_path_;
  std::string password_;  // the one offered at opening; never logged
  std::unique_ptr<nsPDFData::CTextPage> current_page_;
  std::unique_ptr<fonts::CFontMapper> font_mapper_;  // null in a preview extractor
  std::unique_ptr<render::CPageRenderer> renderer_;
  std::vector<std::filesystem::path> temporary_files_;
  fz_context* context_ = nullptr;     // owned
  fz_context* spare_context_ = nullptr;  // owned; made by PrepareContext, taken by Open
  pdf_document* document_ = nullptr;  // owned
  std::FILE* file_ = nullptr;         // owned; the document reads through it
  int32_t page_count_ = 0;
  std::list<std::unique_ptr<nsPDFData::CTextPage>> kept_pages_;
  std::filesystem::path image_folder_;
  int32_t next_image_number_ = 1;
  pdf::PageLinkLists link_lists_;
  int32_t next_link_number_ = 1;
  nsPDFData::CaptureState capture_state_;
  base::PixelBuffer capture_pixels_;
  std::unique_ptr<pdf::DisplayList> page_list_;  // on the open document's context
  pdf::PathObjectKeeper path_objects_;
  pdf::GlyphAdvanceCache glyph_advances_;  // of the open document; holds its fonts
  pdf::CaptureContext capture_context_{capture_state_};
  Reason file_failure_;
  Reason page_failure_;
  pdf::PageDamage page_damage_ = pdf::PageDamage::kNone;
  // The objects the damage check read in this document.
  pdf::DamageMemo damage_memo_;
  // The document's pictures, watched as its pages draw them.
  std::unique_ptr<pdf::WatchedImages> pictures_;
  pdf::GlyphNameFlags glyph_name_flags_;
  std::string last_library_error_;
  // The library's warnings for this document, as far as they are printed.
  LibraryWarningFilter warning_filter_;
  std::size_t resource_store_bytes_;

  friend class PagePipeline;
};

}  // namespace rezirezu::pipeline
