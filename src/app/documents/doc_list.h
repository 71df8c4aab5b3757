#pragma once
// CDocList: the imported documents in list order; entry n (list id n) is
// row n - 1 of the file list. The list owns its entries.
//
// Only the user-interface thread touches the list: the conversion worker
// reads copies taken when a job is queued (job_page_snapshot.h), so the list
// needs no lock.
#include <memory>
#include <vector>

#include "documents/doc_item.h"

namespace rezirezu::app {

class CDocList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // In list order; `index` from 0.
  CDocItem& At(int index) { return *items_.at(static_cast<std::size_t>(index)); }
  const CDocItem& At(int index) const { return *items_.at(static_cast<std::size_t>(index)); }

  void Append(std::unique_ptr<CDocItem> item);
  // The entry with this list id; null when there is none.
  CDocItem* FindItem(int32_t list_id);
  // Removes and destroys the entry at a position from 1; nothing beyond the
  // count.
  void RemoveAt(int position);
  void RemoveAll();
  // Ids 1, 2, ... in the order of the current ids.
  void Renumber();

  // Apply-to-all setters.
  void ApplyOcrOptions(bool ocr, int32_t language_index);  // not to page-image entries
  void ApplyExcelOptions(const engine::ExcelOptions& options, engine::TableDetectMethod method);
  void ApplyCsvOptions(const engine::ExcelOptions& options, engine::TableDetectMethod method);
  void ApplyEpubOptions(const engine::EpubOptions& options);
  void ApplyImageResolution(int32_t dots_per_inch);
  void ApplyTextOptions(bool show_page_number);

 private:
  std::vector<std::unique_ptr<CDocItem>> items_;
};

}  // namespace rezirezu::app
