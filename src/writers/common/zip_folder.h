#pragma once
// Packing a finished package folder into one ZIP file.
//
// Entries are named by their paths relative to the folder, with "/" between
// parts and a trailing "/" on folder entries; the folder itself has no
// entry. They are added in sorted order, so the same tree always gives the
// same sequence of entries. A root file named "mimetype" goes first and
// stored, with no extra field, as EPUB readers require. Entries are deflated
// at the level ZipDeflateLevel gives, except those it stores: names ending in
// an archive extension (".zip", ".gz", ...) and JPEG pictures. Entries are marked as made on Unix with a file mode, and
// names that are not ASCII carry the UTF-8 flag, so unzip keeps both.
#include <minizip/zip.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace rezirezu::writers {

// An entry's information: the date and time `when` in local time, as ZIP
// readers show it (times before the DOS epoch of 1980 are pinned to it),
// and the external attributes as given.
zip_fileinfo ZipEntryInfo(std::time_t when, unsigned long external_attributes);

// Entries from this size up (the XML of pages of many drawings, tens of
// megabytes) are deflated at a faster level than the others.
inline constexpr std::uintmax_t kLargeEntryBytes = std::uintmax_t{1} << 20;
inline constexpr int kLargeEntryLevel = 1;

// The deflate level of an entry of that name and size; 0 for an entry
// stored. bench/deflate measures the choice.
int ZipDeflateLevel(const std::string& name, std::uintmax_t size);

// Deflate's window bits and memory level for an entry of `size` bytes: no
// larger than the entry needs.
void ZipDeflateMemory(std::uintmax_t size, int* window_bits, int* mem_level);

// Creates a ZIP of the folder's content at `output`, a name nothing holds
// yet (a package is zipped in the private temporary folder and committed
// with CommitFinishedFile). Returns 0 on success; EEXIST or EISDIR, with
// nothing touched, when the name is taken; -1 when the archive cannot be
// created; otherwise the first error of the walk or of completing the
// archive, in which case the incomplete archive is removed.
int ZipFolder(const std::filesystem::path& output, const std::filesystem::path& folder);

// Adds the folder root/relative (its entry first, when relative is not
// empty) and everything below it to an open minizip archive (a zipFile).
// Returns 0, the first minizip error, or -1 for a folder that cannot be
// listed or a file that cannot be read.
int AddFolderToZip(const std::filesystem::path& root, const std::filesystem::path& relative,
                   void* archive);

// Writes `bytes` to the entry open in a minizip archive, in pieces minizip
// takes. Returns 0 or the first minizip error.
int WriteToZipEntry(void* archive, std::string_view bytes);

// Adds a folder entry ("name/" ends in "/") or a file entry holding `bytes`,
// dated `when`, to an open minizip archive, compressed as AddFolderToZip
// compresses a file of that name. Returns 0 or the first minizip error.
int AddFolderEntryToZip(void* archive, const std::string& name, std::time_t when);
int AddBytesToZip(void* archive, const std::string& name, std::string_view bytes,
                  std::time_t when);
// An entry's bytes deflated ahead of the archive (on another thread, say),
// as AddBytesToZip deflates an entry of that name.
struct DeflatedBytes {
  std::string data;            // the raw deflate stream
  unsigned long crc = 0;       // CRC-32 of the bytes
  std::uint64_t size = 0;      // of the bytes
};
// False when zlib fails, or for an entry stored or needing ZIP64 (such an
// entry goes through AddBytesToZip).
bool DeflateForZip(const std::string& name, std::string_view bytes, DeflatedBytes& out);
int AddDeflatedToZip(void* archive, const std::string& name, const DeflatedBytes& deflated,
                     std::time_t when);

// One file entry written as its bytes arrive, its size unknown until it
// ends: the bytes are held until kLargeEntryBytes of them are there, when
// the entry opens at the large entries' level and takes the rest as it
// comes, or until the entry ends, when it is added whole as AddBytesToZip
// adds it. So a part of any size is compressed as it would be from a file,
// and memory holds at most a large entry's threshold of it.
//
// Entries of one archive are written one after another: start the next once
// this one has ended. An entry has no ZIP64 fields, so it holds less than
// 4 GB; Write refuses to go past that (TooLarge()).
class ZipEntryStream {
 public:
  // `archive`: an open minizip archive (a zipFile) with no entry open.
  // `storage`: memory to hold the bytes in (its content is dropped), such
  // as the last entry's TakeStorage(): a writer of many entries then
  // reuses it instead of asking the system for fresh pages each time.
  ZipEntryStream(void* archive, std::string name, std::time_t when,
                 std::string storage = std::string());
  ~ZipEntryStream();  // closes an entry left open; its data is then incomplete
  ZipEntryStream(const ZipEntryStream&) = delete;
  ZipEntryStream& operator=(const ZipEntryStream&) = delete;

  // Appends bytes. Returns 0 or the first minizip error (-1 past the size
  // an entry can hold); every later call then fails the same way.
  int Write(std::string_view bytes);
  // Ends the entry. Returns 0 or the first error.
  int Finish();

  bool TooLarge() const { return too_large_; }

  // The memory that held the bytes, emptied, for the next entry.
  std::string TakeStorage();

 private:
  int Open();

  void* archive_;
  std::string name_;
  std::time_t when_;
  std::string held_;           // the bytes before the entry opens
  std::uint64_t size_ = 0;     // bytes taken
  bool open_ = false;          // the archive's entry is open
  bool finished_ = false;
  bool too_large_ = false;
  int failure_ = 0;
};

// The same for a file entry read from `file` (not followed when a link),
// dated by the file; -1 when it cannot be read.
int AddFileToZip(void* archive, const std::filesystem::path& file, const std::string& name);

}  // namespace rezirezu::writers
