/*
 * Keeps a workbook's shared strings as a running count plus a spool of item XML, then writes the
 * sharedStrings part from them. Reset must come first. Add and AddItem each append one item and
 * flush it to the spool, and WritePart wraps the spooled items in the <sst> element.
 */
#include "writers/sheet/shared_string_table.h"

#include "writers/common/xml_writer.h"
#include "writers/sheet/part_file.h"

namespace rezirezu::sheet {

using namespace rezirezu::writers;

void SharedStringTable::Reset(const std::filesystem::path& spool) {
  items_.Reset(spool);
  count_ = 0;
}

bool SharedStringTable::Add(const nsPDFData::CTextLine& line, float left_x, float top_y,
                            const RunOptions& options) {
  AppendSharedStringItem(items_.Buffer(), line, left_x, top_y, options);
  // The count rises even when the flush fails; the failure is reported only through the return
  // value.
  ++count_;
  items_.Flush();
  return items_.ok();
}

bool SharedStringTable::AddItem(std::string_view item) {
  items_.Buffer() += item;
  ++count_;
  items_.Flush();
  return items_.ok();
}

bool SharedStringTable::WritePart(const std::filesystem::path& part) {
  PartFile file(part);
  writers::XmlWriter xml(file.Buffer());
  xml.Declaration(false);
  xml.Markup("<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"");
  xml.Number(count_);
  xml.Markup("\" uniqueCount=\"");
  // uniqueCount equals count because items are never merged.
  xml.Number(count_);
  xml.Markup("\">");
  file.Flush();
  bool ok = file.ok();
  // CopyTo comes before && ok, so the items are still copied after a failed header write; any
  // failure still makes the result false.
  ok = items_.CopyTo(file) && ok;
  xml.Indent(0);
  xml.Markup("</sst>");
  ok = file.Finish() && ok;
  return ok;
}

}  // namespace rezirezu::sheet
