/*
 * Tests ZipFolder, which packs a folder into a new ZIP archive, and ZipEntryStream, which writes
 * one entry in pieces into an archive opened with minizip's zipOpen64. The tests parse the central
 * directory themselves through Le and CentralDirectory, so they check the bytes any reader sees.
 * These cover entry order and names, the Unix host and mode, the UTF-8 name flag, the method, the
 * deflate level bits, and an EPUB mimetype stored at offset 0. Info-ZIP's unzip then checks CRCs
 * and extracted content. Further tests cover refusing to overwrite or follow whatever already
 * holds the output name, and failing when the source cannot be listed.
 */
#include "writers/common/zip_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fixtures/file_bytes.h"
#include "fixtures/shell_command.h"
#include "fixtures/temp_dir.h"

using namespace rezirezu::writers;

namespace rezirezu {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::ShellQuoted;
using test::WriteBytes;

// Reads `size` bytes starting at `at` as little-endian, taking the last byte first. For example,
// 50 4B 05 06 gives 0x06054b50. bytes.at throws std::out_of_range past the end instead of reading
// beyond the string.
std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
  return value;
}

// One central-directory record, read straight from the archive's bytes so
// that the test sees exactly what a ZIP reader sees.
struct Entry {
  std::string name;
  std::uint32_t made_by_host;  // high byte of "version made by"
  std::uint32_t flags;
  std::uint32_t method;
  std::uint32_t mode;          // high 16 bits of the external attributes
  std::uint32_t local_offset;
};

std::vector<Entry> CentralDirectory(const std::string& zip) {
  constexpr std::uint32_t kEndSignature = 0x06054b50, kEntrySignature = 0x02014b50;
  // The end-of-central-directory record is at least 22 bytes long, so the search starts 22 bytes
  // before the end and walks back over any archive comment. An archive shorter than 22 bytes
  // starts at 0.
  std::size_t end = zip.size() >= 22 ? zip.size() - 22 : 0;
  while (end > 0 && Le(zip, end, 4) != kEndSignature) --end;
  // The loop stops at 0 without testing that position, so it is checked here; no signature
  // anywhere gives an empty list.
  if (Le(zip, end, 4) != kEndSignature) return {};
  // In the end record, offset 10 holds the total entry count and offset 16 the start of the
  // central directory.
  const std::uint32_t count = Le(zip, end + 10, 2);
  std::size_t at = Le(zip, end + 16, 4);
  std::vector<Entry> entries;
  // Stops early when a record lacks its signature, so a damaged directory yields fewer entries
  // rather than misread ones.
  for (std::uint32_t i = 0; i < count && Le(zip, at, 4) == kEntrySignature; ++i) {
    const std::uint32_t name_length = Le(zip, at + 28, 2);
    const std::uint32_t extra_length = Le(zip, at + 30, 2);
    const std::uint32_t comment_length = Le(zip, at + 32, 2);
    // Fields of the fixed 46-byte record: version made by at 4 (its high byte is the host, 3 for
    // Unix) and flags at 8. Next come the method at 10, the three variable lengths at 28, 30 and
    // 32, external attributes at 38 (the top 16 bits hold st_mode), the local header offset at 42,
    // and the name at 46.
    entries.push_back({zip.substr(at + 46, name_length), Le(zip, at + 4, 2) >> 8, Le(zip, at + 8, 2),
                       Le(zip, at + 10, 2), Le(zip, at + 38, 4) >> 16, Le(zip, at + 42, 4)});
    // The next record follows this one's name, extra field and comment.
    at += 46 + name_length + extra_length + comment_length;
  }
  return entries;
}

std::vector<std::string> Names(const std::vector<Entry>& entries) {
  std::vector<std::string> names;
  for (const Entry& e : entries) names.push_back(e.name);
  return names;
}

// Info-ZIP's unzip checks every CRC and inflates every entry.
bool UnzipTestsClean(const fs::path& zip) {
  // -t tests every entry and -qq silences the listing. The exit status is 0 only if all entries
  // pass, and output is discarded.
  return std::system(("unzip -tqq " + ShellQuoted(zip) + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(ZipFolder, PacksADocxTreeUnderRelativeNamesInSortedOrder) {
  test::TempDir dir;
  const fs::path package = dir / "TempCreateDir";
  fs::create_directories(package / "_rels");
  fs::create_directories(package / "word" / "media");
  fs::create_directories(package / "docProps");
  WriteBytes(package / "word" / "document.xml", std::string(5000, 'w'));
  WriteBytes(package / "[Content_Types].xml", "<Types/>");
  WriteBytes(package / "_rels" / ".rels", "<Relationships/>");
  WriteBytes(package / "word" / "media" / "image1.jpeg", "\xFF\xD8\xFF\xD9");
  // secret.txt lies outside the package and can only be reached through the link below. The
  // expected names hold neither it nor word/link.xml, so the link is skipped rather than followed.
  WriteBytes(dir / "secret.txt", "not part of the package");
  fs::create_symlink(dir / "secret.txt", package / "word" / "link.xml");  // never followed
  const fs::path output = dir / "out.docx";

  // ZipFolder returns 0 on success.
  ASSERT_EQ(ZipFolder(output, package), 0);
  ASSERT_TRUE(UnzipTestsClean(output));

  // The expected order is byte order: '[' (0x5B) < '_' (0x5F) < 'd' < 'w'. A folder entry such as
  // "_rels/" comes before its children because each child name extends it.
  const std::vector<Entry> entries = CentralDirectory(ReadBytes(output));
  // "/" between parts, a folder entry for each sub-folder (an empty one
  // too), none for the package folder itself, and nothing missing: a walk
  // that skips "the first entry" of a listing loses a real part.
  EXPECT_EQ(Names(entries), (std::vector<std::string>{
                                "[Content_Types].xml", "_rels/", "_rels/.rels", "docProps/", "word/",
                                "word/document.xml", "word/media/", "word/media/image1.jpeg"}));
  for (const Entry& e : entries) {
    const bool folder = e.name.back() == '/';
    EXPECT_EQ(e.made_by_host, 3u) << e.name;  // Unix, so the mode below is used
    // The mode goes in the top bits of the external attributes, and unzip uses it to set
    // permissions on extraction.
    EXPECT_EQ(e.mode, folder ? (S_IFDIR | 0755u) : (S_IFREG | 0644u)) << e.name;
    // A JPEG picture is stored: deflating it again costs more than it saves.
    const bool stored = folder || e.name == "word/media/image1.jpeg";
    // Method 0 is stored and 8 is deflated. The 5000-byte document.xml and the small XML parts are
    // deflated.
    EXPECT_EQ(e.method, stored ? 0u : 8u) << e.name;
    EXPECT_EQ(e.flags & 0x800, 0u) << e.name;  // ASCII names need no UTF-8 flag
  }

  // The same tree packs into the same sequence again.
  const fs::path again = dir / "again.docx";
  // Packing the unchanged tree again must give the same names in the same order.
  ASSERT_EQ(ZipFolder(again, package), 0);
  EXPECT_EQ(Names(CentralDirectory(ReadBytes(again))), Names(entries));
}

TEST(ZipFolder, WritesTheMimetypeOfABookFirstAndStored) {
  test::TempDir dir;
  const fs::path book = dir / "EPubDir";
  fs::create_directories(book / "META-INF");
  fs::create_directories(book / "OEBPS");
  WriteBytes(book / "META-INF" / "container.xml", "<container/>");
  WriteBytes(book / "OEBPS" / "content.opf", "<package/>");
  // A mimetype inside a subfolder is an ordinary entry; only the one at the root is moved to the
  // front.
  WriteBytes(book / "OEBPS" / "mimetype", "not the root one");
  WriteBytes(book / "mimetype", "application/epub+zip");
  const fs::path output = dir / "book.epub";

  ASSERT_EQ(ZipFolder(output, book), 0);
  ASSERT_TRUE(UnzipTestsClean(output));

  const std::string zip = ReadBytes(output);
  const std::vector<Entry> entries = CentralDirectory(zip);
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries[0].name, "mimetype");
  EXPECT_EQ(entries[0].method, 0u);
  // The mimetype is first, stored and at offset 0, so its local header opens the file.
  EXPECT_EQ(entries[0].local_offset, 0u);
  // Readers look for the type at offset 38: the local header (30 bytes),
  // the name, no extra field, then the content uncompressed.
  EXPECT_EQ(Le(zip, 8, 2), 0u);   // stored
  EXPECT_EQ(Le(zip, 28, 2), 0u);  // no extra field
  EXPECT_EQ(zip.substr(30, 8), "mimetype");
  EXPECT_EQ(zip.substr(38, 20), "application/epub+zip");
  // After the mimetype the rest is byte-sorted. Bytewise, "mimetype" ('m', 0x6D) would come after
  // "OEBPS/" ('O', 0x4F), which shows it was placed first on purpose.
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"mimetype", "META-INF/", "META-INF/container.xml",
                                                      "OEBPS/", "OEBPS/content.opf", "OEBPS/mimetype"}));
}

TEST(ZipFolder, KeepsNonAsciiNamesAndModesForUnzip) {
  test::TempDir dir;
  const fs::path package = dir / "pkg";
  fs::create_directories(package / "médias");
  WriteBytes(package / "médias" / "Łódź.xml", "<x/>");
  // The output name is itself non-ASCII.
  const fs::path output = dir / "Straße.docx";

  ASSERT_EQ(ZipFolder(output, package), 0);
  const std::vector<Entry> entries = CentralDirectory(ReadBytes(output));
  // One entry for the folder "médias/" and one for the file.
  ASSERT_EQ(entries.size(), 2u);
  // The UTF-8 bytes of é, Ł, ó and ź, kept as they are.
  EXPECT_EQ(entries[1].name, "m\xC3\xA9" "dias/\xC5\x81\xC3\xB3" "d\xC5\xBA.xml");
  // Names with non-ASCII bytes set general-purpose bit 11 (0x800), telling readers the name is
  // UTF-8.
  EXPECT_EQ(entries[1].flags & 0x800, 0x800u);

  const fs::path unpacked = dir / "unpacked";
  const std::string unzip = "unzip -qq " + ShellQuoted(output) + " -d " + ShellQuoted(unpacked);
  ASSERT_EQ(std::system(unzip.c_str()), 0);
  const fs::path file = unpacked / "médias" / "Łódź.xml";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(ReadBytes(file), "<x/>");
  // unzip restores 0644 from the mode stored in the entry.
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0644));
}

TEST(ZipFolder, StoresNamesWithArchiveExtensionsAndJpegPictures) {
  test::TempDir dir;
  const fs::path package = dir / "pkg";
  fs::create_directories(package);
  for (const char* name :
       {"a.zip", "b.GZ", "c.tgz", "d.Z", "e.xml", "fzip", "g.jpeg", "h.JPG", "i.png", "jpeg"}) {
    WriteBytes(package / name, std::string(2000, 'z'));
  }
  const fs::path output = dir / "out.xlsx";
  ASSERT_EQ(ZipFolder(output, package), 0);
  ASSERT_TRUE(UnzipTestsClean(output));
  for (const Entry& e : CentralDirectory(ReadBytes(output))) {
    const bool stored = e.name != "e.xml" && e.name != "fzip" && e.name != "i.png" && e.name != "jpeg";
    EXPECT_EQ(e.method, stored ? 0u : 8u) << e.name;
  }
}

// What a reader sees of the level: the deflate option bits of the entry's
// flags (1 and 2 both set for the fastest level, none for the default).
TEST(ZipFolder, LargeEntriesAndPicturesAreDeflatedAtTheFastestLevel) {
  test::TempDir dir;
  const fs::path package = dir / "pkg";
  fs::create_directories(package / "word" / "media");
  fs::create_directories(package / "docProps");
  // 2 << 20 = 2,097,152 bytes, used for the two large entries.
  const std::string large(std::size_t{2} << 20, 'w');
  WriteBytes(package / "word" / "document.xml", large);
  WriteBytes(package / "word" / "styles.xml", std::string(5000, 's'));
  WriteBytes(package / "word" / "media" / "image1.png", std::string(5000, 'p'));
  WriteBytes(package / "docProps" / "thumbnail.jpeg", large);
  const fs::path output = dir / "out.docx";
  ASSERT_EQ(ZipFolder(output, package), 0);
  ASSERT_TRUE(UnzipTestsClean(output));

  struct Expected {
    std::uint32_t method;
    std::uint32_t level_bits;
  };
  // The large document.xml and the PNG, though the PNG is small, are deflated at the fastest
  // level. The 5000-byte styles.xml uses the default level, and the large JPEG is stored whatever
  // its size.
  const std::map<std::string, Expected> expected = {
      {"word/document.xml", {8, 6}},
      {"word/styles.xml", {8, 0}},
      {"word/media/image1.png", {8, 6}},
      {"docProps/thumbnail.jpeg", {0, 0}},
  };
  std::size_t seen = 0;
  for (const Entry& e : CentralDirectory(ReadBytes(output))) {
    const auto it = expected.find(e.name);
    if (it == expected.end()) continue;
    ++seen;
    EXPECT_EQ(e.method, it->second.method) << e.name;
    EXPECT_EQ(e.flags & 6u, it->second.level_bits) << e.name;
  }
  // Checks that every expected entry was seen, so a missing one cannot pass by being skipped.
  EXPECT_EQ(seen, expected.size());
}

TEST(ZipEntryStream, EntriesWrittenInPiecesReadBackWholeAtTheLevelOfTheirSize) {
  test::TempDir dir;
  const fs::path output = dir / "out.pptx";
  // Bytes that differ along the entry, so a piece out of place shows.
  const auto pattern = [](std::size_t size) {
    std::string bytes(size, ' ');
    // The letter cycles with i * 7 mod 26 and shifts every 4099 bytes through i / 4099. That makes
    // a 65000-byte piece put at the wrong offset read differently.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 4099) % 26);
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::uint32_t method;
    std::uint32_t level_bits;  // 6: the fastest level, 0: the default
  };
  const Case cases[] = {
      {"small.xml", pattern(70000), 8, 0},
      // Crosses the threshold in the middle of a piece.
      {"ppt/slides/slide1.xml", pattern(kLargeEntryBytes + 100000), 8, 6},
      {"empty.xml", "", 8, 0},
      {"picture.jpeg", pattern(kLargeEntryBytes + 10), 0, 0},
  };
  // APPEND_STATUS_CREATE makes a new archive; the test closes it with zipClose after all entries.
  void* archive = zipOpen64(output.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(archive, nullptr);
  // Each entry holds its bytes in the memory the one before handed on, as a
  // writer of many parts does; nothing of one may reach the next.
  std::string storage = "bytes of an earlier entry";
  for (const Case& c : cases) {
    // The storage string moves into the entry and comes back through TakeStorage after Finish, so
    // every case reuses one buffer.
    ZipEntryStream entry(archive, c.name, 0, std::move(storage));
    constexpr std::size_t kPiece = 65000;
    // Pieces are 65000 bytes. For empty.xml the loop never runs, yet Finish still writes a
    // deflated entry.
    for (std::size_t at = 0; at < c.bytes.size(); at += kPiece) {
      ASSERT_EQ(entry.Write(std::string_view(c.bytes).substr(at, kPiece)), 0) << c.name;
    }
    ASSERT_EQ(entry.Finish(), 0) << c.name;
    EXPECT_NE(entry.Write("more"), 0) << c.name;  // an entry ended takes nothing more
    // Takes the buffer back for the next entry. Comparing each extracted entry with its case shows
    // no bytes carried over.
    storage = entry.TakeStorage();
  }
  ASSERT_EQ(zipClose(static_cast<zipFile>(archive), nullptr), 0);
  ASSERT_TRUE(UnzipTestsClean(output));

  const std::vector<Entry> entries = CentralDirectory(ReadBytes(output));
  // One entry per case, in the order written.
  ASSERT_EQ(entries.size(), std::size(cases));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(entries[i].name, c.name);
    EXPECT_EQ(entries[i].method, c.method) << c.name;
    EXPECT_EQ(entries[i].flags & 6u, c.level_bits) << c.name;
    EXPECT_EQ(entries[i].made_by_host, 3u) << c.name;
    EXPECT_EQ(entries[i].mode, static_cast<std::uint32_t>(S_IFREG | 0644)) << c.name;
    const fs::path unpacked = dir / ("entry" + std::to_string(i));
    // unzip -p writes the entry's content to standard output, which is redirected into the file.
    const std::string unzip = "unzip -p " + ShellQuoted(output) + " " + ShellQuoted(std::string(c.name)) +
                              " > " + ShellQuoted(unpacked);
    ASSERT_EQ(std::system(unzip.c_str()), 0) << c.name;
    // Comparing with == inside EXPECT_TRUE keeps a failure from printing the multi-megabyte
    // strings.
    EXPECT_TRUE(ReadBytes(unpacked) == c.bytes) << c.name;
  }
}

TEST(ZipFolder, NeverReplacesOrWritesThroughWhatHoldsTheName) {
  test::TempDir dir;
  const fs::path package = dir / "pkg";
  fs::create_directories(package);
  WriteBytes(package / "a.xml", "<a/>");
  const std::string old = "a user's file, kept as it is";
  WriteBytes(dir / "out.docx", old);
  fs::create_directories(dir / "taken.docx");
  fs::create_symlink(dir / "target", dir / "link.docx");

  // An existing regular file yields EEXIST and keeps its bytes.
  EXPECT_EQ(ZipFolder(dir / "out.docx", package), EEXIST);
  EXPECT_EQ(ReadBytes(dir / "out.docx"), old);
  // A folder with the output name yields EISDIR and stays a folder.
  EXPECT_EQ(ZipFolder(dir / "taken.docx", package), EISDIR);
  EXPECT_TRUE(fs::is_directory(dir / "taken.docx"));
  // A dangling symlink counts as taken: the call yields EEXIST, and the link's target is never
  // created.
  EXPECT_EQ(ZipFolder(dir / "link.docx", package), EEXIST);
  EXPECT_FALSE(fs::exists(dir / "target"));

  // A free name still packs normally after the refused ones.
  ASSERT_EQ(ZipFolder(dir / "new.docx", package), 0);
  EXPECT_TRUE(UnzipTestsClean(dir / "new.docx"));
}

TEST(ZipFolder, AFolderThatCannotBeListedLeavesNoArchive) {
  test::TempDir dir;
  const fs::path output = dir / "out.docx";
  // A source that cannot be listed returns -1 and creates no output file.
  EXPECT_EQ(ZipFolder(output, dir / "no-such-folder"), -1);
  EXPECT_FALSE(fs::exists(output));
  // An output inside a folder that does not exist fails with a nonzero code.
  EXPECT_NE(ZipFolder(dir / "no-such-folder" / "out.docx", dir.path()), 0);
}

}  // namespace
}  // namespace rezirezu
