#include "writers/sheet/shared_string_table.h"

#include <fstream>
#include <system_error>

#include "writers/common/xml_writer.h"
#include "writers/sheet/part_file.h"

namespace rezirezu::sheet {

SharedStringTable::~SharedStringTable() { RemoveSpool(); }

void SharedStringTable::RemoveSpool() {
  if (spool_.empty()) return;
  std::error_code ignored;  // nothing spooled yet is fine
  std::filesystem::remove(spool_, ignored);
  spooled_ = false;
}

void SharedStringTable::Reset(const std::filesystem::path& spool) {
  RemoveSpool();
  spool_ = spool;
  RemoveSpool();
  pending_.clear();
  pending_.shrink_to_fit();
  spool_failed_ = false;
  count_ = 0;
}

bool SharedStringTable::Add(const nsPDFData::CTextLine& line, float left_x, float top_y,
                            const RunOptions& options) {
  AppendSharedStringItem(pending_, line, left_x, top_y, options);
  ++count_;
  if (pending_.size() < kFlushBytes) return !spool_failed_;
  std::ofstream out(spool_, std::ios::binary | std::ios::out | std::ios::app);
  out.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  out.close();
  spooled_ = true;
  if (out.fail()) spool_failed_ = true;
  pending_.clear();
  return !spool_failed_;
}

bool SharedStringTable::WritePart(const std::filesystem::path& part) {
  PartFile file(part);
  writers::XmlWriter xml(file.Buffer());
  xml.Declaration(false);
  xml.Markup("<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"");
  xml.Number(count_);
  xml.Markup("\" uniqueCount=\"");
  xml.Number(count_);
  xml.Markup("\">");
  file.Flush();
  bool ok = file.ok() && !spool_failed_;
  if (ok && spooled_) {
    std::ifstream in(spool_, std::ios::binary);
    char chunk[1 << 16];
    while (ok && in.read(chunk, sizeof chunk).gcount() > 0) {
      file.Buffer().append(chunk, static_cast<std::size_t>(in.gcount()));
      file.Flush();
    }
    ok = in.eof();
  }
  file.Buffer() += pending_;
  xml.Indent(0);
  xml.Markup("</sst>");
  ok = file.Finish() && ok;
  RemoveSpool();
  return ok;
}

}  // namespace rezirezu::sheet
