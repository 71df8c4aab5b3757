/*
 * Tests CopyTemplateTree, which copies a template folder into a package folder. Template files
 * replace older copies, files found only in the package stay, and empty folders are made. A file
 * named exactly "temp.rels" is renamed to ".rels". A link to a file is copied as a regular file
 * holding its target's bytes, while a linked folder is skipped.
 */
#include "writers/common/package_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "fixtures/file_bytes.h"
#include "fixtures/temp_dir.h"

using namespace rezirezu::writers;

namespace rezirezu {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

TEST(CopyTemplateTree, CopiesTheTreeRenamingOnlyTempRels) {
  test::TempDir dir;
  const fs::path source = dir / "PptxRes";
  fs::create_directories(source / "_rels");
  fs::create_directories(source / "ppt" / "theme");
  fs::create_directories(source / "ppt" / "empty");
  WriteBytes(source / "[Content_Types].xml", "types");
  WriteBytes(source / "_rels" / "temp.rels", "rels");
  // This name differs from temp.rels only in letter case, so it shows that the rename matches the
  // exact name.
  WriteBytes(source / "_rels" / "Temp.rels", "other");
  WriteBytes(source / "ppt" / "theme" / "theme1.xml", "theme");

  // The package folder already holds an older copy and a file of its own.
  const fs::path package = dir / "TempCreateDir";
  fs::create_directories(package / "ppt" / "theme");
  // The older copy is longer than the new one, so reading back exactly "theme" shows the file was
  // replaced whole.
  WriteBytes(package / "ppt" / "theme" / "theme1.xml", "an older and longer theme");
  // This file is not in the template and must survive the copy.
  WriteBytes(package / "ppt" / "kept.xml", "kept");

  CopyTemplateTree(source, package);

  EXPECT_EQ(ReadBytes(package / "[Content_Types].xml"), "types");
  EXPECT_EQ(ReadBytes(package / "_rels" / ".rels"), "rels");
  EXPECT_FALSE(fs::exists(package / "_rels" / "temp.rels"));
  EXPECT_EQ(ReadBytes(package / "_rels" / "Temp.rels"), "other");  // letter case counts
  EXPECT_EQ(ReadBytes(package / "ppt" / "theme" / "theme1.xml"), "theme");
  EXPECT_EQ(ReadBytes(package / "ppt" / "kept.xml"), "kept");
  EXPECT_TRUE(fs::is_directory(package / "ppt" / "empty"));
}

TEST(CopyTemplateTree, CopiesLinkedFilesAndNeverEntersALinkedFolder) {
  test::TempDir dir;
  const fs::path source = dir / "DocxRes";
  fs::create_directories(source / "word");
  WriteBytes(dir / "styles.xml", "styles");
  fs::create_symlink(dir / "styles.xml", source / "word" / "styles.xml");
  // The folder link points back at the source, so a copy that followed links would recurse. The
  // test expects the link to be left out entirely.
  fs::create_directory_symlink(source, source / "word" / "loop");  // would never end

  const fs::path package = dir / "TempCreateDir";
  fs::create_directory(package);
  CopyTemplateTree(source, package);

  // symlink_status shows the copy is a regular file, not a new link to the outside target.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(package / "word" / "styles.xml")));
  EXPECT_EQ(ReadBytes(package / "word" / "styles.xml"), "styles");
  EXPECT_FALSE(fs::exists(package / "word" / "loop"));
}

TEST(CopyTemplateTree, AMissingSourceCopiesNothing) {
  test::TempDir dir;
  // The target is the temp folder itself, and it must stay empty: no files or folders are made for
  // a missing source.
  CopyTemplateTree(dir / "no-such-template", dir.path());
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace rezirezu
