#pragma once
// The shared strings of one workbook: every cell adds its own item (equal
// texts are not merged), so a cell's value is the number of items before
// it. Items are spooled to a file beside the package as they grow, and the
// part is assembled from it at the end.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/text_line.h"
#include "writers/sheet/shared_string_items.h"
#include "writers/sheet/text_spool.h"

namespace rezirezu::sheet {

class SharedStringTable {
 public:
  // Starts an empty table that spools to `spool` (deleted first).
  void Reset(const std::filesystem::path& spool);

  // Adds the item of the line; its 0-based number is Count() - 1 afterwards.
  // False when the spool cannot be written.
  bool Add(const nsPDFData::CTextLine& line, float left_x, float top_y, const RunOptions& options);

  // Adds an item given whole ("<si>...</si>", UTF-8).
  bool AddItem(std::string_view item);

  int32_t Count() const { return count_; }

  // Writes xl/sharedStrings.xml: the header with the count, every item in
  // order, the end tag. Removes the spool.
  bool WritePart(const std::filesystem::path& part);

 private:
  TextSpool items_;
  int32_t count_ = 0;
};

}  // namespace rezirezu::sheet
