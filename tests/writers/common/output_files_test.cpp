/*
 * Tests the file-output helpers against real files in a temporary folder: UTF-8 writing with and
 * without a byte order mark, raw byte and string writers, the entry check and folder removal. Each
 * test makes its own TempDir and reads results back as raw bytes with ReadBytes, so the checks
 * cover exact encodings, truncation and failure paths, not only return values.
 */
#include "writers/common/output_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/file_bytes.h"
#include "fixtures/temp_dir.h"

using namespace rezirezu::writers;

namespace rezirezu {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

TEST(WriteUtf8File, WritesUtf8WithoutMarkAndRefusesEmptyText) {
  test::TempDir dir;
  // The folder and file names are not ASCII, to check that paths reach the file system unchanged.
  // Only the parent folder is made here, because WriteUtf8File makes no folders.
  const fs::path file = dir / "Straße" / "Łódź.xml";
  fs::create_directory(dir / "Straße");

  // An empty text is refused before anything is written, so no empty file is left behind.
  EXPECT_FALSE(WriteUtf8File(file, u""));
  EXPECT_FALSE(fs::exists(file));

  ASSERT_TRUE(WriteUtf8File(file, u"<a>Łódź and a longer text</a>"));
  // The second text is shorter than the first, so reading back exactly "<b>é</b>" shows the old
  // bytes are gone.
  ASSERT_TRUE(WriteUtf8File(file, u"<b>é</b>"));  // an existing file is truncated
  // é becomes the two bytes C3 A9, and no EF BB BF mark comes before the text.
  EXPECT_EQ(ReadBytes(file), "<b>\xC3\xA9</b>");

  EXPECT_FALSE(WriteUtf8File(dir / "missing" / "a.xml", u"x"));  // no folders made
}

TEST(WriteUtf8TextOutput, WritesOneMarkAndNeverAppendsToATakenName) {
  test::TempDir dir;
  const fs::path file = dir / "out.txt";
  std::error_code error;
  EXPECT_EQ(WriteUtf8TextOutput(file, u"one", error), file);
  // The name is already taken, so the text goes to "out(1).txt" and the first file keeps its
  // bytes. The returned path tells the caller where the text landed.
  EXPECT_EQ(WriteUtf8TextOutput(file, u"twö", error), dir / "out(1).txt");
  // Both files start with the mark EF BB BF, and ö is written as C3 B6.
  EXPECT_EQ(ReadBytes(file), "\xEF\xBB\xBFone");
  EXPECT_EQ(ReadBytes(dir / "out(1).txt"), "\xEF\xBB\xBFtw\xC3\xB6");
  // On failure the returned path is empty and the reason goes into error.
  EXPECT_TRUE(WriteUtf8TextOutput(dir / "missing" / "out.txt", u"x", error).empty());
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST(ByteWriters, WriteExactlyTheBytesAsked) {
  test::TempDir dir;
  const std::vector<std::string> pages = {"a", "b", "", "d", "e"};
  // The first argument is the end index and the last is the start. Indices 1 to 3 give "b", "" and
  // "d", and the empty page adds nothing, so the file holds "bd".
  ASSERT_TRUE(WriteStringsToFile(4, pages, dir / "1.html", 1));
  EXPECT_EQ(ReadBytes(dir / "1.html"), "bd");
  ASSERT_TRUE(WriteStringsToFile(99, pages, dir / "2.html", 3));  // the end is capped at the list
  EXPECT_EQ(ReadBytes(dir / "2.html"), "de");
  // With no strings to write, the call fails.
  EXPECT_FALSE(WriteStringsToFile(1, {}, dir / "3.html", 0));

  // The bytes include 0x00, so a writer that stopped at a zero byte would fail the check.
  const unsigned char jpeg[] = {0xFF, 0xD8, 0x00, 0x10, 0xFF, 0xD9};
  ASSERT_TRUE(WriteBytesToFile(dir / "image1.jpeg", jpeg, sizeof jpeg));
  EXPECT_EQ(ReadBytes(dir / "image1.jpeg"), std::string(reinterpret_cast<const char*>(jpeg), sizeof jpeg));
  // A null pointer with zero length is an empty write and gives a zero-byte file. A null pointer
  // with a nonzero length fails.
  ASSERT_TRUE(WriteBytesToFile(dir / "empty.jpeg", nullptr, 0));
  EXPECT_EQ(fs::file_size(dir / "empty.jpeg"), 0u);
  EXPECT_FALSE(WriteBytesToFile(dir / "bad.jpeg", nullptr, 4));

  // WriteStringToFile refuses an empty string. The string "a\0b" has length 3, so its embedded NUL
  // must be written too.
  EXPECT_FALSE(WriteStringToFile(dir / "s.bin", ""));
  ASSERT_TRUE(WriteStringToFile(dir / "s.bin", std::string("a\0b", 3)));
  EXPECT_EQ(ReadBytes(dir / "s.bin"), std::string("a\0b", 3));
}

// A full disk shows up only when buffered bytes are flushed; the writers
// must still report it.
TEST(FileWriters, ReportAWriteThatDoesNotReachTheDisk) {
  // /dev/full opens but refuses every write for lack of space, so a writer passes only if it
  // checks the outcome of its writes.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::u16string text(100000, u'x');
  EXPECT_FALSE(WriteUtf8File("/dev/full", text));
  EXPECT_FALSE(WriteStringsToFile(1, {"x"}, "/dev/full", 0));
}

TEST(PathExists, FindsAnyEntryUnderTheName) {
  test::TempDir dir;
  std::ofstream(dir / "a.docx") << "x";
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  // An empty path never counts as an existing entry.
  EXPECT_FALSE(PathExists(fs::path()));
  EXPECT_FALSE(PathExists(dir / "b.docx"));
  EXPECT_TRUE(PathExists(dir / "a.docx"));
  EXPECT_TRUE(PathExists(dir.path()));
  // Following this link would find nothing, so the check looks at the entry itself rather than its
  // target.
  EXPECT_TRUE(PathExists(dir / "dangling"));  // the name is taken
}

TEST(DeleteFolderTree, RemovesTheTreeButNothingALinkPointsTo) {
  test::TempDir dir;
  const fs::path outside = dir / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "keep.txt") << "keep";

  const fs::path package = dir / "TempCreateDir";
  fs::create_directories(package / "word" / "media");
  std::ofstream(package / "word" / "document.xml") << "x";
  std::ofstream(package / "word" / "media" / "image1.jpeg") << "x";
  // The package holds a folder link and a file link that both point outside it. Removal must
  // delete the links themselves without following them into "outside".
  fs::create_directory_symlink(outside, package / "word" / "linked");
  fs::create_symlink(outside / "keep.txt", package / "file-link");

  EXPECT_TRUE(DeleteFolderTree(package));
  // symlink_status is used so that a leftover dangling link would still count as present.
  EXPECT_FALSE(fs::exists(fs::symlink_status(package)));
  EXPECT_EQ(ReadBytes(outside / "keep.txt"), "keep");

  EXPECT_TRUE(DeleteFolderTree(dir / "never-made"));  // a missing folder is no error
  EXPECT_FALSE(DeleteFolderTree(outside / "keep.txt"));  // a file is not a folder
  // The refused call leaves the file in place.
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

}  // namespace
}  // namespace rezirezu
