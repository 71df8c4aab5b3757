/*
 * Implements the document entry and the text helpers the file list shows: format labels, size text
 * and shortened output names. The entry keeps one state record per page, sized by SetPageCount.
 * Every per-page accessor takes a page number from 1 and treats one outside 1..count as absent, so
 * reads give defaults (no areas, detection on, rotation 0) and writes do nothing. SetStatus
 * derives its text from the output format or the output name, so those should be set first.
 */
#include "documents/doc_item.h"

#include <QCoreApplication>

#include "documents/page_range.h"
#include "pipeline/page_extractor.h"
#include "preview/page_view_cache.h"

namespace rezirezu::app {

using namespace engine;

namespace {

constexpr int64_t kBytesPerKilobyte = 1024;
constexpr int64_t kBytesPerMegabyte = 1024 * 1024;
// A longer name keeps head plus tail, 8 + 10 = 18 characters, around the three dots.
constexpr int kShortNameLimit = 18;
constexpr int kShortNameHead = 8;
constexpr int kShortNameTail = 10;

}  // namespace

QString GetFormatLabel(OutputFormat format) {
  switch (format) {
    case FORMAT_DOCX: return QStringLiteral("docx");
    case FORMAT_PPTX: return QStringLiteral("pptx");
    case FORMAT_XLSX: return QStringLiteral("xlsx");
    case FORMAT_CSV: return QStringLiteral("csv");
    case FORMAT_TXT: return QStringLiteral("txt");
    case FORMAT_EPUB: return QStringLiteral("epub");
    case FORMAT_JPEG: return QStringLiteral("image");
    case FORMAT_RTF: return QStringLiteral("rtf");
    case FORMAT_DOC: return QStringLiteral("doc");
  }
  // Reached only for a value that is none of the enumerators.
  return {};
}

QString FileSizeText(int64_t bytes) {
  if (bytes >= kBytesPerMegabyte) {
    // One decimal place: 1,572,864 bytes gives "1.5 MB".
    const float megabytes = static_cast<float>(bytes) / static_cast<float>(kBytesPerMegabyte);
    return QString::number(megabytes, 'f', 1) + QStringLiteral(" MB");
  }
  // Integer division truncates, so 2,047 bytes gives "1 KB".
  if (bytes >= kBytesPerKilobyte) return QString::number(bytes / kBytesPerKilobyte) + QStringLiteral(" KB");
  return QString::number(bytes) + QStringLiteral(" BYTE");
}

QString ShortOutputName(const QString& name) {
  // Counted in characters, so no character is cut in half.
  const QList<uint> characters = name.toUcs4();
  // A 20-character name becomes characters 0 to 7, "...", and characters 10 to 19.
  if (characters.size() <= kShortNameLimit) return name;
  const auto text = [&](qsizetype from, qsizetype count) {
    const QList<uint> part = characters.mid(from, count);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(part.constData()), part.size());
  };
  return text(0, kShortNameHead) + QStringLiteral("...") +
         text(characters.size() - kShortNameTail, kShortNameTail);
}

CDocItem::CDocItem(TableDetectMethod table_detect_method)
    : size_text(QCoreApplication::translate("CDocItem", "Unknown")),
      status_text(QCoreApplication::translate("CDocItem", "Waiting...")),
      xlsx_method(table_detect_method),
      csv_method(table_detect_method) {}

CDocItem::~CDocItem() = default;

TableDetectMethod CDocItem::CurrentMethod() const {
  // Every format except CSV reports the Excel method, so a DOCX entry answers with xlsx_method.
  return output_format == FORMAT_CSV ? csv_method : xlsx_method;
}

void CDocItem::SetOutputPath(const QString& new_path) {
  output_path = new_path;
  // Only '/' separates folders here: "out/report.docx" gives "report.docx", and a path without a
  // slash is its own name.
  const qsizetype slash = new_path.lastIndexOf(QLatin1Char('/'));
  output_name = slash < 0 ? new_path : new_path.mid(slash + 1);
}

void CDocItem::SetPageCount(int32_t count) {
  page_count = count;
  // A negative count gives no pages; a later call keeps the state of pages still in range and
  // drops the rest.
  pages_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void CDocItem::SetStatus(DocStatus new_status) {
  status = new_status;
  switch (new_status) {
    case STATUS_IDLE: status_text = GetFormatLabel(output_format); break;
    case STATUS_WAITING: status_text = QCoreApplication::translate("CDocItem", "Waiting..."); break;
    case STATUS_SKIPPED: status_text = QCoreApplication::translate("CDocItem", "Skipped"); break;
    case STATUS_CONVERTING:
      status_text = QCoreApplication::translate("CDocItem", "Converting...");
      break;
    // Shows the shortened output name, so SetOutputPath must have run before the entry is marked
    // done.
    case STATUS_DONE: status_text = GetShortOutputName(); break;
    case STATUS_FAILED: status_text = QCoreApplication::translate("CDocItem", "Failed"); break;
    case STATUS_STOPPING:
      status_text = QCoreApplication::translate("CDocItem", "Stopping...");
      break;
  }
}

const std::vector<std::unique_ptr<nsPDFData::CMarkedArea>>& CDocItem::PageAreas(
    int32_t page) const {
  // A shared empty list lets the returned reference outlive the call for a page out of range.
  static const std::vector<std::unique_ptr<nsPDFData::CMarkedArea>> kNone;
  if (page < 1 || page > static_cast<int32_t>(pages_.size())) return kNone;
  return pages_[page - 1].areas;
}

void CDocItem::AddArea(std::unique_ptr<nsPDFData::CMarkedArea> area) {
  const int32_t page = area->page;
  // The area is dereferenced, so it must not be null; one whose page is out of range is destroyed
  // on return.
  if (page < 1 || page > static_cast<int32_t>(pages_.size())) return;
  if (area->kind == nsPDFData::AREA_KIND_TABLE) pages_[page - 1].auto_detect = false;
  pages_[page - 1].areas.push_back(std::move(area));
}

std::vector<std::unique_ptr<nsPDFData::CMarkedArea>>* CDocItem::EditPageAreas(int32_t page) {
  if (page < 1 || page > static_cast<int32_t>(pages_.size())) return nullptr;
  return &pages_[page - 1].areas;
}

void CDocItem::SetAutoDetectPage(int32_t page, bool on) {
  if (page < 1 || page > static_cast<int32_t>(pages_.size())) return;
  pages_[page - 1].auto_detect = on;
}

void CDocItem::RemoveAllAreas() {
  for (PageState& state : pages_) state.areas.clear();
}

bool CDocItem::IsAutoDetectPage(int32_t page) const {
  // Out of range reads as on, the same as a fresh page's default.
  if (page < 1 || page > static_cast<int32_t>(pages_.size())) return true;
  return pages_[page - 1].auto_detect;
}

int32_t CDocItem::PageRotation(int32_t page) const {
  if (page < 1 || page > static_cast<int32_t>(pages_.size())) return 0;
  return pages_[page - 1].rotation;
}

void CDocItem::SetPageRotation(int32_t page, int32_t degrees) {
  if (page < 1 || page > static_cast<int32_t>(pages_.size())) return;
  pages_[page - 1].rotation = degrees;
}

}  // namespace rezirezu::app
