// Opening and closing a PDF, and the probes that only test a file.
//
// MuPDF reports errors by longjmp: every library call below sits inside an
// fz_try frame (an fz_throw outside one ends the process), and nothing with
// a destructor lives inside those frames.
#include "pipeline/page_extractor.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <cstdio>
#include <system_error>
#include <utility>

#include "fonts/font_mapper.h"
#include "ocr/ocr.h"
#include "pdf/library_context.h"
#include "render/page_render.h"
#include "render/preview_render.h"

namespace rezirezu::pipeline {

using namespace rezirezu::fonts;
using namespace rezirezu::render;

namespace fs = std::filesystem;

namespace {

// The resource store of one context: large enough for the fonts and images
// of a heavy page, small enough for three extractors at once.
constexpr std::size_t kResourceStoreBytes = std::size_t{256} << 20;
// A preview draws one page at a time and keeps its bitmaps elsewhere; every
// listed document may have one open.
constexpr std::size_t kPreviewResourceStoreBytes = std::size_t{16} << 20;

// A zeroed buffer holding a password cut to kMaxPasswordBytes, never in the
// middle of a UTF-8 sequence (a split character could match nothing).
class PasswordBuffer {
 public:
  explicit PasswordBuffer(const std::string& password) {
    std::size_t length = std::min(password.size(), kMaxPasswordBytes);
    if (length < password.size()) {
      while (length > 0 && (static_cast<unsigned char>(password[length]) & 0xC0) == 0x80) --length;
    }
    std::copy_n(password.data(), length, bytes_.data());
  }
  ~PasswordBuffer() { explicit_bzero(bytes_.data(), bytes_.size()); }
  PasswordBuffer(const PasswordBuffer&) = delete;
  PasswordBuffer& operator=(const PasswordBuffer&) = delete;
  const char* c_str() const { return bytes_.data(); }

 private:
  std::array<char, kMaxPasswordBytes + 1> bytes_{};
};

const std::string& FirstNonEmpty(const std::string& first, const std::string& second) {
  return first.empty() ? second : first;
}

void PrintLibraryMessage(const char* kind, const char* message) {
  std::fprintf(stderr, "rezirezu: PDF library %s: %s\n", kind, message);
}

void ProbeError(void*, const char* message) { PrintLibraryMessage("error", message); }
void ProbeWarning(void*, const char* message) { PrintLibraryMessage("warning", message); }

// The most pages a document may have: the PDF format's own limit on
// indirect objects, each page being one.
constexpr int32_t kMaxPdfPages = 8388607;

void SilentError(void*, const char*) {}

bool PageExists(fz_context* ctx, pdf_document* doc, int32_t index) {
  int found = 0;
  fz_var(found);
  fz_try(ctx) {
    pdf_lookup_page_obj(ctx, doc, index);
    found = 1;
  }
  fz_catch(ctx) {
    found = 0;
  }
  return found != 0;
}

// The page count the document can deliver. The library takes the count
// written in the page tree on trust, and a damaged or hostile file may
// claim billions of pages; every caller that walks "all pages" would then
// run away. When the last claimed page cannot be found, the pages that can
// be found are counted by bisection (lookups follow the tree's counts, so
// the found pages form a prefix).
int32_t VerifiedPageCount(fz_context* ctx, pdf_document* doc, int32_t claimed) {
  claimed = std::clamp(claimed, 0, kMaxPdfPages);
  if (claimed == 0) return 0;
  void* user = nullptr;
  fz_error_cb* report = fz_error_callback(ctx, &user);
  // The probes below fail on purpose; their errors are no news.
  fz_set_error_callback(ctx, SilentError, nullptr);
  int32_t found = claimed;
  if (!PageExists(ctx, doc, claimed - 1)) {
    int32_t low = 0;             // pages 1..low exist
    int32_t high = claimed - 1;  // page high + 1 does not
    while (low < high) {
      const int32_t middle = low + (high - low + 1) / 2;
      if (PageExists(ctx, doc, middle - 1)) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
    found = low;
  }
  fz_set_error_callback(ctx, report, user);
  return found;
}

// Opens the document on an open file and offers the password when the
// document asks for one. The document, when one was made, goes to *out for
// the caller to drop, whatever the result.
int32_t OpenOnContext(fz_context* ctx, std::FILE* file, const char* password, pdf_document** out) {
  fz_stream* stream = nullptr;
  pdf_document* doc = nullptr;
  int32_t result = 0;
  fz_var(stream);
  fz_var(doc);
  fz_var(result);
  fz_try(ctx) {
    stream = fz_open_file_ptr_no_close(ctx, file);
    doc = pdf_open_document_with_stream(ctx, stream);
    if (pdf_needs_password(ctx, doc) && !pdf_authenticate_password(ctx, doc, password)) {
      result = PDF_OPEN_NEED_PASSWORD;
    } else {
      result = VerifiedPageCount(ctx, doc, pdf_count_pages(ctx, doc));
    }
  }
  fz_always(ctx) {
    // The document keeps its own reference to the stream.
    fz_drop_stream(ctx, stream);
  }
  fz_catch(ctx) {
    result = PDF_OPEN_DAMAGED;
  }
  *out = doc;
  return result;
}

// Opens a file for reading only when it is a regular file: a named pipe or
// a device would block or never end, and a folder cannot be read. The open
// itself does not wait for a pipe's writer, and the test is made on what
// was opened, so nothing can be swapped in between. Null with *result set
// otherwise.
std::FILE* OpenRegularFile(const fs::path& path, int32_t* result) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    *result = errno == EISDIR ? PDF_OPEN_NOT_A_FILE : PDF_OPEN_FILE_ERROR;
    return nullptr;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    *result = PDF_OPEN_NOT_A_FILE;
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    ::close(fd);
    *result = PDF_OPEN_FILE_ERROR;
  }
  return file;
}

}  // namespace

Reason OpenResultReason(int32_t result, const fs::path& path) {
  switch (result) {
    case PDF_OPEN_NO_CONTEXT: return {ReasonKind::kLibraryNotStarted};
    case PDF_OPEN_FILE_ERROR: return {ReasonKind::kFileNotReadable, 0, 0, path};
    case PDF_OPEN_BAD_PATH: return {ReasonKind::kPathNotHanded};
    case PDF_OPEN_NEED_PASSWORD: return {ReasonKind::kPasswordMissing};
    case PDF_OPEN_DAMAGED: return {ReasonKind::kFileDamaged};
    case PDF_OPEN_NOT_A_FILE: return {ReasonKind::kNotRegularFile, 0, 0, path};
    default: return {};
  }
}

std::u16string DescribeOpenResult(int32_t result) {
  return ReasonSentence(OpenResultReason(result));
}

int32_t GetPdfPageCount(const fs::path& path, const std::string& first_password,
                        const std::string& second_password) {
  fz_context* ctx = pdf::NewLibraryContext(kResourceStoreBytes);
  if (ctx == nullptr) return PDF_OPEN_NO_CONTEXT;
  fz_set_error_callback(ctx, ProbeError, nullptr);
  fz_set_warning_callback(ctx, ProbeWarning, nullptr);
  int32_t result = PDF_OPEN_FILE_ERROR;
  std::FILE* file = OpenRegularFile(path, &result);
  if (file != nullptr) {
    PasswordBuffer password(FirstNonEmpty(first_password, second_password));
    pdf_document* doc = nullptr;
    result = OpenOnContext(ctx, file, password.c_str(), &doc);
    // Dropped on every path: a refused password or a parse error must not
    // leave the document behind (this probe runs at every file added).
    pdf_drop_document(ctx, doc);
    std::fclose(file);
  }
  pdf::DropLibraryContext(ctx);
  return result;
}

CPageExtractor::CPageExtractor()
    : font_mapper_(std::make_unique<CFontMapper>()), resource_store_bytes_(kResourceStoreBytes) {
  capture_context_.glyph_advances = &glyph_advances_;
  capture_context_.path_objects = &path_objects_;
}

CPageExtractor::CPageExtractor(PreviewTag) : resource_store_bytes_(kPreviewResourceStoreBytes) {
  capture_context_.glyph_advances = &glyph_advances_;
  capture_context_.path_objects = &path_objects_;
}

std::unique_ptr<CPageExtractor> CPageExtractor::ConstructForPreview() {
  return std::unique_ptr<CPageExtractor>(new CPageExtractor(PreviewTag{}));
}

CPageExtractor::~CPageExtractor() {
  Close();
  if (spare_context_ != nullptr) pdf::DropLibraryContext(spare_context_);
}

void CPageExtractor::PrepareContext() {
  if (spare_context_ == nullptr) spare_context_ = pdf::NewLibraryContext(resource_store_bytes_);
}

CPageRenderer& CPageExtractor::EnsureRenderer() {
  if (!renderer_) renderer_ = std::make_unique<CPageRenderer>();
  return *renderer_;
}

void CPageExtractor::OnLibraryError(void* user, const char* message) {
  PrintLibraryMessage("error", message);
  static_cast<CPageExtractor*>(user)->last_library_error_ = message;
}

void CPageExtractor::OnLibraryWarning(void* user, const char* message) {
  if (static_cast<CPageExtractor*>(user)->warning_filter_.Passes(message)) {
    PrintLibraryMessage("warning", message);
  }
}

int32_t CPageExtractor::Open(const fs::path& path, const std::string& first_password,
                             const std::string& second_password) {
  // A caller that forgot to close would otherwise leak the earlier
  // document with its pages and temporary files.
  Close();
  document_path_ = path;
  file_failure_ = {};
  page_failure_ = {};
  page_damage_ = pdf::PageDamage::kNone;
  damage_memo_ = {};
  last_library_error_.clear();
  warning_filter_.Reset();
  password_ = FirstNonEmpty(first_password, second_password);
  if (settings.output_format == pipeline::FORMAT_JPEG || settings.ocr) EnsureRenderer();

  context_ = spare_context_ != nullptr ? std::exchange(spare_context_, nullptr)
                                       : pdf::NewLibraryContext(resource_store_bytes_);
  if (context_ == nullptr) {
    std::fputs("cannot initialise context\n", stderr);
    Close();
    return PDF_OPEN_NO_CONTEXT;
  }
  fz_set_error_callback(context_, OnLibraryError, this);
  fz_set_warning_callback(context_, OnLibraryWarning, this);
  pictures_ = std::make_unique<pdf::WatchedImages>(context_);
  damage_memo_.pictures = pictures_.get();

  int32_t refused = PDF_OPEN_FILE_ERROR;
  file_ = OpenRegularFile(path, &refused);
  if (file_ == nullptr) {
    Close();
    return refused;
  }

  PasswordBuffer password(password_);
  const int32_t result = OpenOnContext(context_, file_, password.c_str(), &document_);
  if (result < 0) {
    // A document whose password was refused must not look open: nothing
    // may be read from it.
    Close();
    return result;
  }
  page_count_ = result;
  next_image_number_ = 1;
  link_lists_.clear();
  next_link_number_ = 1;
  glyph_name_flags_ = {};
  return result;
}

void CPageExtractor::Close() {
  current_page_.reset();
  renderer_.reset();
  damage_memo_.pictures = nullptr;
  pictures_.reset();
  // The OCR engine keeps a file's language loaded from page to page.
  if (settings.ocr) ocr::ReleaseOcrEngine();
  kept_pages_.clear();
  path_objects_.Release();
  // The list holds references of the context dropped below.
  page_list_.reset();
  capture_pixels_.Release();
  for (const fs::path& file : temporary_files_) {
    std::error_code ignored;  // best effort: a file already gone is fine
    fs::remove(file, ignored);
  }
  temporary_files_.clear();
  link_lists_.clear();
  glyph_advances_.Clear();
  if (document_ != nullptr) pdf_drop_document(context_, document_);
  document_ = nullptr;
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (context_ != nullptr) pdf::DropLibraryContext(context_);
  context_ = nullptr;
  page_count_ = 0;
  explicit_bzero(password_.data(), password_.size());
  password_.clear();
}

void CPageExtractor::GetPageSize(float* width, float* height, int32_t n) {
  *width = 0;
  *height = 0;
  if (!IsOpen() || n < 1 || n > page_count_) return;
  fz_context* ctx = context_;
  fz_page* page = nullptr;
  fz_rect bounds = fz_empty_rect;
  fz_var(page);
  fz_var(bounds);
  fz_try(ctx) {
    page = fz_load_page(ctx, &document_->super, n - 1);
    bounds = fz_bound_page(ctx, page);
  }
  fz_always(ctx) {
    fz_drop_page(ctx, page);
  }
  fz_catch(ctx) {
    return;  // a page that cannot be loaded has no size
  }
  *width = bounds.x1 - bounds.x0;
  *height = bounds.y1 - bounds.y0;
}

std::unique_ptr<nsPDFData::CPageImage> CPageExtractor::RenderPage(int32_t n, float dpi) {
  if (!IsOpen() || n < 1 || n > page_count_) return nullptr;
  return RenderPreviewBitmap(context_, &document_->super, n, dpi);
}

bool CPageExtractor::RenderPreviewRegion(int32_t n, float dpi, const render::PixelRegion* region,
                                         render::PreviewBitmap* out) {
  if (!IsOpen()) return false;
  return render::RenderPreviewRegion(context_, &document_->super, n, dpi, region, out);
}

std::unique_ptr<pdf::DisplayList> CPageExtractor::TakePageList() {
  if (page_list_) return std::move(page_list_);
  return std::make_unique<pdf::DisplayList>(context_);
}

void CPageExtractor::GiveBackPageList(std::unique_ptr<pdf::DisplayList> list) {
  if (!list) return;
  list->Clear();
  if (!page_list_ && context_ != nullptr) page_list_ = std::move(list);
}

nsPDFData::CTextPage* CPageExtractor::StartCurrentPage() {
  if (current_page_) {
    // The next page's drawing fills in the objects of this one.
    path_objects_.Keep(current_page_->path_objects);
    if (settings.free_previous_page) {
      current_page_.reset();
    } else {
      // Kept only for what a spreadsheet writer reads at the end.
      nsPDFData::ReleaseDrawingContent(*current_page_);
      kept_pages_.push_back(std::move(current_page_));
    }
  }
  current_page_ = std::make_unique<nsPDFData::CTextPage>();
  current_page_->measure = settings.measure;
  current_page_->image_areas = settings.image_areas;
  return current_page_.get();
}

}  // namespace rezirezu::pipeline
