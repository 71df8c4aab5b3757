/*
 * Keeps the owned entries in a vector in list order, finds them by list id, removes them by
 * position from 1, and copies the values of an apply-to-all choice onto the entries.
 */
#include "documents/doc_list.h"

#include <algorithm>

namespace rezirezu::app {

void CDocList::Append(std::unique_ptr<CDocItem> item) { items_.push_back(std::move(item)); }

CDocItem* CDocList::FindItem(int32_t list_id) {
  for (const auto& item : items_) {
    // A linear scan that returns the first entry with the id.
    if (item->list_id == list_id) return item.get();
  }
  return nullptr;
}

void CDocList::RemoveAt(int position) {
  if (position < 1 || position > Count()) return;
  // The other entries keep their ids; Renumber closes the gap.
  items_.erase(items_.begin() + (position - 1));
}

void CDocList::RemoveAll() { items_.clear(); }

void CDocList::Renumber() {
  // The stable sort keeps entries with equal ids in their current order: ids 3, 1, 3 become 1, 2,
  // 3, with the two former 3s in their old order.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const auto& a, const auto& b) { return a->list_id < b->list_id; });
  int32_t id = 1;
  for (const auto& item : items_) item->list_id = id++;
}

void CDocList::ApplyOcrOptions(bool ocr, int32_t language_index) {
  for (const auto& item : items_) {
    // Page-image entries keep their own OCR values.
    if (item->output_format == engine::FORMAT_JPEG) continue;
    item->ocr = ocr;
    item->ocr_language_index = language_index;
  }
}

void CDocList::ApplyExcelOptions(const engine::ExcelOptions& options,
                                 engine::TableDetectMethod method) {
  for (const auto& item : items_) {
    // Set on every entry whatever its format; BuildJob reads them only for xlsx.
    item->xlsx_options = options;
    item->xlsx_method = method;
  }
}

void CDocList::ApplyCsvOptions(const engine::ExcelOptions& options,
                               engine::TableDetectMethod method) {
  for (const auto& item : items_) {
    item->csv_options = options;
    item->csv_method = method;
  }
}

void CDocList::ApplyEpubOptions(const engine::EpubOptions& options) {
  for (const auto& item : items_) item->epub_options = options;
}

void CDocList::ApplyImageResolution(int32_t dots_per_inch) {
  for (const auto& item : items_) item->image_resolution = dots_per_inch;
}

void CDocList::ApplyTextOptions(bool show_page_number) {
  for (const auto& item : items_) item->show_page_number = show_page_number;
}

}  // namespace rezirezu::app
