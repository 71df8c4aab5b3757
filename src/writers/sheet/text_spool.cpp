/*
 * Collects text in a memory buffer and appends it to the spill file each time the buffer reaches
 * kFlushBytes. CopyTo then streams the file, followed by what is still in memory, into a part.
 * Clear resets the flags and deletes the file but keeps its name.
 */
#include "writers/sheet/text_spool.h"

#include <fstream>
#include <system_error>

namespace rezirezu::sheet {

TextSpool::~TextSpool() { Clear(); }

void TextSpool::Clear() {
  pending_.clear();
  pending_.shrink_to_fit();
  if (!file_.empty()) {
    std::error_code ignored;  // nothing spilled yet is fine
    std::filesystem::remove(file_, ignored);
  }
  spilled_ = false;
  failed_ = false;
}

void TextSpool::Reset(const std::filesystem::path& file) {
  Clear();
  file_ = file;
  // Clear runs twice: first to delete the old spill file, then any file already at the new name,
  // so nothing older is appended to.
  Clear();
}

void TextSpool::Flush() {
  if (pending_.size() < kFlushBytes) return;
  if (file_.empty()) return;  // no spill file: stays in memory
  std::ofstream out(file_, std::ios::binary | std::ios::out | std::ios::app);
  out.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  out.close();
  spilled_ = true;
  if (out.fail()) failed_ = true;
  pending_.clear();
}

bool TextSpool::CopyTo(PartFile& part) {
  bool ok = !failed_;
  if (ok && spilled_) {
    std::ifstream in(file_, std::ios::binary);
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk).gcount() > 0) {
      part.Buffer().append(chunk, static_cast<std::size_t>(in.gcount()));
      part.Flush();
    }
    ok = in.eof();
  }
  part.Buffer() += pending_;
  part.Flush();
  Clear();
  return ok;
}

}  // namespace rezirezu::sheet
