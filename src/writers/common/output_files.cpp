/*
 * Small file helpers for the writers. A shared writer opens with fopen, writes each piece, and
 * counts a failed close as a failed write. Plain writes replace the file in place, while the
 * plain-text output goes through WriteOutputFile's commit. There is also a chunked whole-file
 * reader, and a folder remover that checks what the path is before handing it to
 * RemoveTreeNoFollow.
 */
#include "writers/common/output_files.h"

#include "writers/common/output_commit.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <system_error>

#include "base/private_temp_dir.h"
#include "writers/common/output_text.h"

namespace rezirezu::writers {

using namespace rezirezu::base;

namespace fs = std::filesystem;

namespace {

// The deleter closes a file still owned on an early return; its fclose result is lost, which is
// why the success paths release the file and close it themselves.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Writes every piece in order and closes the file; a close failure counts,
// since buffered bytes reach the disk only then.
bool WritePieces(const fs::path& path, const char* mode, std::initializer_list<std::string_view> pieces) {
  if (path.empty()) return false;
  FilePtr file(std::fopen(path.c_str(), mode));
  if (!file) return false;
  bool ok = true;
  for (std::string_view piece : pieces) {
    if (!piece.empty() && std::fwrite(piece.data(), 1, piece.size(), file.get()) != piece.size()) {
      ok = false;
      break;
    }
  }
  // release() hands the FILE over so the unique_ptr does not close it a second time, and this
  // close's result is the one that counts.
  return std::fclose(file.release()) == 0 && ok;
}

}  // namespace

bool PathExists(const fs::path& path) {
  if (path.empty()) return false;
  std::error_code ec;
  // symlink_status looks at a link itself, so a dangling link still counts as existing; any lookup
  // failure gives false.
  return fs::exists(fs::symlink_status(path, ec));
}

bool WriteUtf8File(const fs::path& path, std::u16string_view text) {
  if (text.empty()) return false;
  return WritePieces(path, "wb", {WideToUtf8(text)});
}

bool WriteStringToFile(const fs::path& path, std::string_view bytes) {
  if (bytes.empty()) return false;
  return WritePieces(path, "wb", {bytes});
}

bool WriteStringsToFile(std::size_t end, const std::vector<std::string>& texts, const fs::path& path,
                        std::size_t first) {
  if (texts.empty() || path.empty()) return false;
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  bool ok = true;
  // end is clamped to the list's size; a first at or past stop skips the loop and leaves an empty
  // file.
  const std::size_t stop = std::min(end, texts.size());
  for (std::size_t i = first; i < stop && ok; ++i) {
    const std::string& text = texts[i];
    ok = text.empty() || std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
  }
  return std::fclose(file.release()) == 0 && ok;
}

fs::path WriteUtf8TextOutput(const fs::path& path, std::u16string_view text,
                             std::error_code& error) {
  // The mark goes first, then the text; the commit picks a free "(n)" name rather than writing
  // over anything.
  return WriteOutputFile(path, std::string(kUtf8ByteOrderMark) + WideToUtf8(text), error);
}

bool WriteBytesToFile(const fs::path& path, const unsigned char* bytes, std::size_t count) {
  // Null with a zero count becomes an empty view, so an empty file is still written.
  if (bytes == nullptr && count > 0) return false;
  const std::string_view data =
      count > 0 ? std::string_view(reinterpret_cast<const char*>(bytes), count) : std::string_view();
  return WritePieces(path, "wb", {data});
}

bool ReadWholeFile(const fs::path& path, std::string& bytes) {
  bytes.clear();
  FilePtr in(std::fopen(path.c_str(), "rb"));
  if (!in) return false;
  char chunk[16 * 1024];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) bytes.append(chunk, got);
  return std::ferror(in.get()) == 0;
}

bool DeleteFolderTree(const fs::path& folder) {
  if (folder.empty()) return true;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(folder, ec);
  // Absence is tested before ec, so a missing folder counts as already deleted whatever ec holds.
  if (status.type() == fs::file_type::not_found) return true;
  if (ec) return false;
  // A plain file or other kind is refused; a link at the path goes on to RemoveTreeNoFollow.
  if (!fs::is_directory(status) && !fs::is_symlink(status)) return false;
  return base::RemoveTreeNoFollow(folder);
}

}  // namespace rezirezu::writers
