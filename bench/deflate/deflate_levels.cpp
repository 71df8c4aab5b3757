// How much deflate's level buys in each kind of package entry, to choose the
// level the packages use (writers/common/zip_folder.h).
//
//   rezirezu-bench-deflate PACKAGE...
//
// Reads every entry of the packages (.docx, .pptx, .xlsx, .epub) and sorts
// them into JPEG pictures, PNG pictures, large entries (from
// kLargeEntryBytes up: the XML of pages of many drawings) and the others. For each kind it deflates the entries as a package
// does (raw deflate, window sized to the entry) at every level, stored
// included, and prints the CPU milliseconds (the least of three runs) and
// the bytes each level gives, beside the level the writers use for that
// kind. Nothing is timed against a peer: the figures are for choosing.
#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

#include "writers/common/zip_folder.h"

namespace {

using rezirezu::writers::ZipDeflateLevel;

struct Entry {
  std::string name;
  std::string bytes;
};

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

bool ReadEntries(const char* path, std::vector<Entry>& entries) {
  unzFile zip = unzOpen64(path);
  if (zip == nullptr) return false;
  bool ok = true;
  for (int rc = unzGoToFirstFile(zip); ok && rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    char name[1024] = {};
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip) != UNZ_OK) {
      ok = false;
      break;
    }
    Entry entry{name, std::string(info.uncompressed_size, '\0')};
    const int got = unzReadCurrentFile(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size()));
    ok = got == static_cast<int>(entry.bytes.size());
    unzCloseCurrentFile(zip);
    if (!entry.bytes.empty()) entries.push_back(std::move(entry));
  }
  unzClose(zip);
  return ok;
}

// Deflated bytes of every entry at `level` (0: stored), as a package
// deflates them.
size_t DeflatedSize(const std::vector<const Entry*>& entries, int level) {
  size_t total = 0;
  std::string out;
  for (const Entry* entry : entries) {
    if (level == 0) {
      total += entry->bytes.size();
      continue;
    }
    int window_bits = 0;
    int mem_level = 0;
    rezirezu::writers::ZipDeflateMemory(entry->bytes.size(), &window_bits, &mem_level);
    z_stream stream{};
    deflateInit2(&stream, level, Z_DEFLATED, -window_bits, mem_level, Z_DEFAULT_STRATEGY);
    out.resize(deflateBound(&stream, entry->bytes.size()));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entry->bytes.data()));
    stream.avail_in = static_cast<uInt>(entry->bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    total += stream.total_out;
    deflateEnd(&stream);
  }
  return total;
}

void Measure(const char* kind, const std::vector<const Entry*>& entries) {
  if (entries.empty()) return;
  size_t bytes = 0;
  for (const Entry* entry : entries) bytes += entry->bytes.size();
  const int chosen = ZipDeflateLevel(entries.front()->name, entries.front()->bytes.size());
  std::printf("%s: %zu entries, %zu bytes; the packages use level %d\n", kind, entries.size(), bytes,
              chosen);
  std::printf("  %5s %9s %12s %8s\n", "level", "cpu_ms", "bytes", "of_6");
  const size_t default_size = DeflatedSize(entries, Z_DEFAULT_COMPRESSION);
  for (int level : {0, 1, 2, 3, 4, 5, 6, 9}) {
    double best = 1e9;
    size_t size = 0;
    for (int run = 0; run < 3; ++run) {
      const double start = CpuSeconds();
      size = DeflatedSize(entries, level);
      best = std::min(best, CpuSeconds() - start);
    }
    std::printf("  %5d %9.2f %12zu %8.3f%s\n", level, best * 1000, size,
                default_size > 0 ? double(size) / default_size : 0.0, level == chosen ? "  <-" : "");
  }
}

bool EndsWith(const std::string& name, std::initializer_list<const char*> extensions) {
  for (const char* ext : extensions) {
    const std::string suffix(ext);
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: rezirezu-bench-deflate PACKAGE...\n");
    return 2;
  }
  std::vector<Entry> entries;
  for (int i = 1; i < argc; ++i) {
    if (!ReadEntries(argv[i], entries)) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
  }
  std::vector<const Entry*> jpeg, png, large, other;
  for (const Entry& entry : entries) {
    if (EndsWith(entry.name, {".jpeg", ".jpg"})) {
      jpeg.push_back(&entry);
    } else if (EndsWith(entry.name, {".png"})) {
      png.push_back(&entry);
    } else if (entry.bytes.size() >= rezirezu::writers::kLargeEntryBytes) {
      large.push_back(&entry);
    } else {
      other.push_back(&entry);
    }
  }
  Measure("JPEG pictures", jpeg);
  Measure("PNG pictures", png);
  Measure("large entries", large);
  Measure("other entries", other);
  return 0;
}
