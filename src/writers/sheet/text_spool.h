#pragma once
// Text that grows for a whole sheet or workbook (rows, merged ranges,
// shared strings) but is written only when the part around it is: it spills
// to a file beside the package once it passes kFlushBytes, so memory stays
// flat however many pages a document has.
#include <filesystem>
#include <string>

#include "writers/sheet/part_file.h"

namespace rezirezu::sheet {

class TextSpool {
 public:
  TextSpool() = default;
  ~TextSpool();  // removes the spill file
  TextSpool(const TextSpool&) = delete;
  TextSpool& operator=(const TextSpool&) = delete;

  // Empties the spool; it spills to `file` (deleted first) from now on.
  void Reset(const std::filesystem::path& file);

  // Append here, then call Flush().
  std::string& Buffer() { return pending_; }
  void Flush();

  bool Empty() const { return pending_.empty() && !spilled_; }
  // False once a spill could not be written.
  bool ok() const { return !failed_; }

  // Appends everything in order to the part and empties the spool.
  bool CopyTo(PartFile& part);

  // Empties the spool and removes the spill file; the file name stays.
  void Clear();

 private:
  std::filesystem::path file_;
  std::string pending_;
  bool spilled_ = false;
  bool failed_ = false;
};

}  // namespace rezirezu::sheet
