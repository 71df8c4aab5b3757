#include "writers/common/zip_folder.h"

#include <minizip/zip.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "writers/common/output_commit.h"

namespace rezirezu::writers {

namespace fs = std::filesystem;

namespace {

// "Version made by": the host system in the high byte (3 = Unix, so readers
// take the mode from the external attributes) and the ZIP format version in
// the low byte (2.0, or 4.5 for an entry that needs ZIP64).
constexpr unsigned long kMadeByUnix = 3ul << 8;
constexpr unsigned long kFormatVersion = 20;
constexpr unsigned long kFormatVersionZip64 = 45;
// General-purpose bit 11: the name is UTF-8.
constexpr unsigned long kUtf8NameFlag = 0x800;
// Fixed modes, so a package does not depend on the umask it was built under.
constexpr unsigned long kFileMode = S_IFREG | 0644;
constexpr unsigned long kFolderMode = S_IFDIR | 0755;
constexpr unsigned long kDosDirectoryAttribute = 0x10;
// Sizes from here on need ZIP64 fields.
constexpr std::uintmax_t kZip64Size = 0xFFFFFFFFu;
constexpr int kDosEpochYear = 1980;
constexpr std::size_t kCopyChunk = 64 * 1024;

// EPUB readers find the book's type at a fixed offset: this entry must come
// first, stored, with no extra field.
constexpr std::string_view kMimetypeName = "mimetype";

// Names ending so hold compressed data already; deflating them again gains
// nothing.
constexpr std::array<std::string_view, 8> kStoredExtensions = {".Z",   ".zip", ".zoo", ".arc",
                                                               ".lzh", ".arj", ".gz",  ".tgz"};
// JPEG pictures (EPUB's pictures and cover, package thumbnails): MEASURED.
constexpr std::array<std::string_view, 2> kJpegExtensions = {".jpeg", ".jpg"};
constexpr bool kStoreJpeg = true;
// Other pictures are compressed already: deflate's fastest level takes them
// to within about 1 % of its default level in half the time.
constexpr std::array<std::string_view, 2> kPictureExtensions = {".png", ".gif"};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) {
                      const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
                      return lower(a) == lower(b);
                    });
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The entry's information, dated by the file's modification time.
zip_fileinfo EntryInfo(const fs::path& path, unsigned long mode, bool folder) {
  std::time_t when = 0;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) when = st.st_mtime;
  return ZipEntryInfo(when, (mode << 16) | (folder ? kDosDirectoryAttribute : 0));
}

bool EndsWithAny(const std::string& name, std::span<const std::string_view> extensions) {
  return std::any_of(extensions.begin(), extensions.end(),
                     [&](std::string_view ext) { return EndsWithNoCase(name, ext); });
}

bool StoredEntry(const std::string& name) {
  return EndsWithAny(name, kStoredExtensions) || (kStoreJpeg && EndsWithAny(name, kJpegExtensions));
}

// `raw`: the caller writes data deflated already (DeflateForZip) and closes
// the entry with zipCloseFileInZipRaw64.
int OpenEntry(zipFile archive, const std::string& name, const zip_fileinfo& info, bool stored,
              bool zip64, std::uintmax_t size, bool raw = false) {
  const unsigned long flags = IsAscii(name) ? 0 : kUtf8NameFlag;
  const unsigned long made_by = kMadeByUnix | (zip64 ? kFormatVersionZip64 : kFormatVersion);
  const int level = ZipDeflateLevel(name, size);
  int window_bits = MAX_WBITS;
  int mem_level = DEF_MEM_LEVEL;
  ZipDeflateMemory(size, &window_bits, &mem_level);
  return zipOpenNewFileInZip4_64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                 stored ? 0 : Z_DEFLATED, stored ? 0 : level, raw ? 1 : 0,
                                 -window_bits, mem_level, Z_DEFAULT_STRATEGY, nullptr, 0,
                                 made_by, flags, zip64 ? 1 : 0);
}

int AddFolderEntry(zipFile archive, const fs::path& folder, const fs::path& relative) {
  const std::string name = relative.generic_string() + "/";
  int rc = OpenEntry(archive, name, EntryInfo(folder, kFolderMode, true), true, false, 0);
  if (rc != ZIP_OK) return rc;
  return zipCloseFileInZip(archive);
}

int AddFileEntry(zipFile archive, const fs::path& file, const fs::path& relative, bool stored) {
  std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
  if (!in) return -1;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  const bool zip64 = !ec && size >= kZip64Size;
  const std::string name = relative.generic_string();
  const bool no_compression = stored || StoredEntry(name);
  // A file that cannot be sized gets deflate's full window.
  int rc = OpenEntry(archive, name, EntryInfo(file, kFileMode, false), no_compression, zip64,
                     ec ? kZip64Size : size);
  if (rc != ZIP_OK) return rc;
  std::vector<char> buffer(kCopyChunk);
  while (rc == ZIP_OK) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in.get());
    if (got > 0) rc = zipWriteInFileInZip(archive, buffer.data(), static_cast<unsigned>(got));
    if (got < buffer.size()) {
      if (std::ferror(in.get())) rc = -1;
      break;
    }
  }
  const int close_rc = zipCloseFileInZip(archive);
  return rc != ZIP_OK ? rc : close_rc;
}

}  // namespace

// A window beyond the entry finds no further match, so a small part does
// not set up and clear some 300 KB of state for a few kilobytes.
void ZipDeflateMemory(std::uintmax_t size, int* window_bits, int* mem_level) {
  constexpr int kSmallestWindowBits = 9;  // raw deflate's least
  int bits = kSmallestWindowBits;
  while (bits < MAX_WBITS && (std::uintmax_t{1} << bits) < size) ++bits;
  *window_bits = bits;
  *mem_level = std::clamp(bits - 7, 1, DEF_MEM_LEVEL);
}

int ZipDeflateLevel(const std::string& name, std::uintmax_t size) {
  if (StoredEntry(name)) return 0;
  if (EndsWithAny(name, kJpegExtensions) || EndsWithAny(name, kPictureExtensions)) return Z_BEST_SPEED;
  return size >= kLargeEntryBytes ? kLargeEntryLevel : Z_DEFAULT_COMPRESSION;
}

zip_fileinfo ZipEntryInfo(std::time_t when, unsigned long external_attributes) {
  zip_fileinfo info{};
  std::tm local{};
  if (::localtime_r(&when, &local) == nullptr || local.tm_year + 1900 < kDosEpochYear) {
    local = std::tm{};
    local.tm_year = kDosEpochYear - 1900;
    local.tm_mday = 1;
  }
  info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
  info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
  info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
  info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
  info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
  info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
  info.external_fa = external_attributes;
  return info;
}

int WriteToZipEntry(void* archive, std::string_view bytes) {
  // minizip takes at most an unsigned int's worth per call.
  constexpr std::size_t kMostPerWrite = std::size_t{1} << 30;
  int rc = ZIP_OK;
  for (std::size_t at = 0; rc == ZIP_OK && at < bytes.size(); at += kMostPerWrite) {
    const std::size_t count = std::min(kMostPerWrite, bytes.size() - at);
    rc = zipWriteInFileInZip(static_cast<zipFile>(archive), bytes.data() + at,
                             static_cast<unsigned>(count));
  }
  return rc;
}

int AddFolderEntryToZip(void* archive, const std::string& name, std::time_t when) {
  auto* zip = static_cast<zipFile>(archive);
  int rc = OpenEntry(zip, name, ZipEntryInfo(when, (kFolderMode << 16) | kDosDirectoryAttribute),
                     true, false, 0);
  if (rc != ZIP_OK) return rc;
  return zipCloseFileInZip(zip);
}

int AddBytesToZip(void* archive, const std::string& name, std::string_view bytes,
                  std::time_t when) {
  auto* zip = static_cast<zipFile>(archive);
  const bool zip64 = bytes.size() >= kZip64Size;
  int rc = OpenEntry(zip, name, ZipEntryInfo(when, kFileMode << 16),
                     StoredEntry(name), zip64, bytes.size());
  if (rc != ZIP_OK) return rc;
  rc = WriteToZipEntry(zip, bytes);
  const int close_rc = zipCloseFileInZip(zip);
  return rc != ZIP_OK ? rc : close_rc;
}

bool DeflateForZip(const std::string& name, std::string_view bytes, DeflatedBytes& out) {
  out = DeflatedBytes{};
  // An entry stored, or as big as to need ZIP64, goes through AddBytesToZip.
  if (bytes.size() >= kZip64Size || StoredEntry(name)) return false;
  int window_bits = MAX_WBITS;
  int mem_level = DEF_MEM_LEVEL;
  ZipDeflateMemory(bytes.size(), &window_bits, &mem_level);
  z_stream stream{};
  if (deflateInit2(&stream, ZipDeflateLevel(name, bytes.size()), Z_DEFLATED, -window_bits, mem_level,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    return false;
  }
  bool ok = true;
  try {
    out.data.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())));
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (ok) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data.data());
    stream.avail_out = static_cast<uInt>(out.data.size());
    ok = deflate(&stream, Z_FINISH) == Z_STREAM_END;
  }
  if (ok) {
    out.data.resize(stream.total_out);
    out.size = bytes.size();
    out.crc = crc32_z(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                      bytes.size());
  } else {
    out = DeflatedBytes{};
  }
  deflateEnd(&stream);
  return ok;
}

int AddDeflatedToZip(void* archive, const std::string& name, const DeflatedBytes& deflated,
                     std::time_t when) {
  auto* zip = static_cast<zipFile>(archive);
  int rc = OpenEntry(zip, name, ZipEntryInfo(when, kFileMode << 16), false, false, deflated.size,
                     true);
  if (rc != ZIP_OK) return rc;
  rc = WriteToZipEntry(zip, deflated.data);
  const int close_rc = zipCloseFileInZipRaw64(zip, deflated.size, deflated.crc);
  return rc != ZIP_OK ? rc : close_rc;
}

ZipEntryStream::ZipEntryStream(void* archive, std::string name, std::time_t when,
                               std::string storage)
    : archive_(archive), name_(std::move(name)), when_(when), held_(std::move(storage)) {
  held_.clear();
}

ZipEntryStream::~ZipEntryStream() {
  if (open_) zipCloseFileInZip(static_cast<zipFile>(archive_));
}

int ZipEntryStream::Open() {
  // Sized by what is held: the large entries' level and deflate's full
  // window, as for a file of that size.
  const int rc = OpenEntry(static_cast<zipFile>(archive_), name_, ZipEntryInfo(when_, kFileMode << 16),
                           StoredEntry(name_), false, size_);
  if (rc != ZIP_OK) return rc;
  open_ = true;
  const int write_rc = WriteToZipEntry(archive_, held_);
  held_.clear();
  return write_rc;
}

int ZipEntryStream::Write(std::string_view bytes) {
  if (failure_ != ZIP_OK) return failure_;
  if (finished_) return failure_ = ZIP_PARAMERROR;
  if (bytes.empty()) return ZIP_OK;
  if (size_ + bytes.size() >= kZip64Size) {
    too_large_ = true;
    return failure_ = -1;
  }
  size_ += bytes.size();
  if (open_) return failure_ = WriteToZipEntry(archive_, bytes);
  try {
    held_.append(bytes);
  } catch (const std::bad_alloc&) {
    return failure_ = ZIP_INTERNALERROR;
  }
  if (size_ >= kLargeEntryBytes) failure_ = Open();
  return failure_;
}

int ZipEntryStream::Finish() {
  if (failure_ != ZIP_OK) return failure_;
  if (finished_) return ZIP_OK;
  finished_ = true;
  if (!open_) {
    failure_ = AddBytesToZip(archive_, name_, held_, when_);
    held_.clear();
    return failure_;
  }
  open_ = false;
  return failure_ = zipCloseFileInZip(static_cast<zipFile>(archive_));
}

std::string ZipEntryStream::TakeStorage() {
  held_.clear();
  return std::move(held_);
}

int AddFileToZip(void* archive, const fs::path& file, const std::string& name) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(file, ec))) return -1;
  return AddFileEntry(static_cast<zipFile>(archive), file, name, false);
}

int AddFolderToZip(const fs::path& root, const fs::path& relative, void* archive) {
  auto* zip = static_cast<zipFile>(archive);
  const fs::path folder = relative.empty() ? root : root / relative;
  if (!relative.empty()) {
    if (int rc = AddFolderEntry(zip, folder, relative); rc != ZIP_OK) return rc;
  }

  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    entries.push_back(*it);
  }
  if (ec) return -1;
  // Sorted by name: the listing order of the file system is arbitrary, and
  // the same package folder should always give the same archive.
  std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
    return a.path().filename().native() < b.path().filename().native();
  });

  const bool at_root = relative.empty();
  if (at_root) {
    for (const fs::directory_entry& entry : entries) {
      if (entry.path().filename() == kMimetypeName && entry.is_regular_file(ec) &&
          !entry.is_symlink(ec)) {
        if (int rc = AddFileEntry(zip, entry.path(), kMimetypeName, true); rc != ZIP_OK) return rc;
      }
    }
  }
  for (const fs::directory_entry& entry : entries) {
    const fs::path name = entry.path().filename();
    if (name == "." || name == "..") continue;
    if (at_root && name == kMimetypeName) continue;  // added first, above
    const fs::path entry_relative = at_root ? name : relative / name;
    // Links are not followed: a package folder holds files and folders the
    // writers made, and a followed link could loop or pull in another file.
    const fs::file_status status = entry.symlink_status(ec);
    if (ec) return -1;
    int rc = ZIP_OK;
    if (fs::is_directory(status)) {
      rc = AddFolderToZip(root, entry_relative, zip);
    } else if (fs::is_regular_file(status)) {
      rc = AddFileEntry(zip, entry.path(), entry_relative, false);
    }
    if (rc != ZIP_OK) return rc;
  }
  return ZIP_OK;
}

int ZipFolder(const fs::path& output, const fs::path& folder) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(output, ec);
  // Whatever holds the name (a user's file, another job's package, a link)
  // is never deleted or written through: packages are zipped under a fresh
  // name in the private temporary folder and committed from there.
  if (fs::is_directory(status)) return EISDIR;
  if (fs::exists(status)) return EEXIST;

  ReachCommitStage(CommitStage::kBeforeZip);
  zipFile archive = zipOpen64(output.c_str(), APPEND_STATUS_CREATE);
  if (archive == nullptr) return -1;
  if (const std::error_code injected = ReachCommitStage(CommitStage::kZipping)) {
    zipClose(archive, nullptr);
    fs::remove(output, ec);
    return injected.value();
  }
  int rc = AddFolderToZip(folder, fs::path(), archive);
  // The central directory is written on close; an archive that cannot be
  // completed is no package.
  const int close_rc = zipClose(archive, nullptr);
  if (rc == ZIP_OK) rc = close_rc;
  if (rc != ZIP_OK) fs::remove(output, ec);
  return rc;
}

}  // namespace rezirezu::writers
