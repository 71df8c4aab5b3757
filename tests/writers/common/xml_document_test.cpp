/*
 * Tests CXmlDocument and its node handles over real files. A document is opened from a file or
 * created empty, its nodes are reached from GetRoot and changed through CXmlNode, and Save writes
 * either to a given path, which is then stored, or to the stored path. Node handles stay usable
 * after their document is destroyed, and calls on an empty handle return false, empty values or
 * -1. Loading keeps entity references unexpanded and copes with very deep nesting.
 */
#include "writers/common/xml_document.h"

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

TEST(CXmlDocument, OpenFailsForMissingAndMalformedFiles) {
  test::TempDir dir;
  CXmlDocument document;
  // After a failed Open, GetRoot is empty and Save has no document to write.
  EXPECT_FALSE(document.Open(dir / "missing.kxsp"));
  EXPECT_TRUE(document.GetRoot().IsEmpty());
  EXPECT_FALSE(document.Save());  // no document

  WriteBytes(dir / "broken.kxsp", "<root><a></root>");
  // The mismatched closing tag makes the file malformed. The same object is reused to show that a
  // failed Open leaves no root behind.
  EXPECT_FALSE(document.Open(dir / "broken.kxsp"));
  EXPECT_TRUE(document.GetRoot().IsEmpty());
}

TEST(CXmlDocument, ANewDocumentIsTheDeclarationAndAnEmptyRoot) {
  test::TempDir dir;
  CXmlDocument document;
  ASSERT_TRUE(document.Create());
  // Create stores no path, so Save without an argument fails until a path has been given once.
  EXPECT_FALSE(document.Save());  // no stored path yet
  ASSERT_TRUE(document.Save(dir / "new.kxsp"));
  // The file holds the short declaration and a self-closing root, each followed by a newline.
  EXPECT_EQ(ReadBytes(dir / "new.kxsp"), "<?xml version=\"1.0\"?>\n<root />\n");
  EXPECT_EQ(document.path(), dir / "new.kxsp");
  EXPECT_TRUE(document.Save());  // now to the stored path
}

TEST(CXmlNode, GetChildFindsOrCreatesAndGetValueWritesItsDefault) {
  CXmlDocument document;
  ASSERT_TRUE(document.Create());
  CXmlNode root = document.GetRoot();

  // With create set to false, a missing child gives an empty handle and adds nothing.
  EXPECT_TRUE(root.GetChild(u"Page", false).IsEmpty());
  EXPECT_FALSE(root.HasChildren());
  CXmlNode page = root.GetChild(u"Page", true);
  ASSERT_FALSE(page.IsEmpty());
  EXPECT_TRUE(root.HasChildren());
  EXPECT_EQ(root.GetChildren().GetCount(), 1);

  // When the element has no text, GetValue writes the default into it and returns it.
  EXPECT_EQ(page.GetValue(u"0"), u"0");  // written into the element
  EXPECT_EQ(page.GetValue(), u"0");
  EXPECT_EQ(page.GetValue(u"7"), u"0");  // a text that is there wins
  EXPECT_EQ(root.GetChild(u"Page", true).GetValue(), u"0");  // found, not made twice
  EXPECT_EQ(root.GetChildren().GetCount(), 1);

  CXmlNodes none = page.GetChildren();
  EXPECT_EQ(none.GetCount(), 0);
  // An index past the end gives an empty handle, not an error.
  EXPECT_TRUE(none.GetItem(0).IsEmpty());
}

TEST(CXmlNode, TextRoundTripsThroughAFile) {
  test::TempDir dir;
  // The texts hold markup characters, a character beyond the BMP and a number-like string, and the
  // file name is not ASCII. Each text must come back unchanged after saving and reopening.
  const std::u16string texts[] = {u"Łódź <&> \"Straße\"", u"中文 \U0001F600", u"12.5"};
  {
    CXmlDocument document;
    ASSERT_TRUE(document.Create());
    CXmlNode areas = document.GetRoot().NewChild(u"Areas");
    for (const std::u16string& text : texts) ASSERT_TRUE(areas.NewChild(u"Area").SetValue(text));
    ASSERT_TRUE(document.Save(dir / "Łódź.kxap"));
  }
  CXmlDocument document;
  ASSERT_TRUE(document.Open(dir / "Łódź.kxap"));
  CXmlNodes areas = document.GetRoot().GetChild(u"Areas", false).GetChildren();
  ASSERT_EQ(areas.GetCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(areas.GetItem(i).GetValue(), texts[i]);
  // Indices 3 and -1 are outside 0..2, so both give empty handles.
  EXPECT_TRUE(areas.GetItem(3).IsEmpty());
  EXPECT_TRUE(areas.GetItem(-1).IsEmpty());
}

TEST(CXmlNode, MatchesLocalNamesAndJoinsDescendantText) {
  test::TempDir dir;
  WriteBytes(dir / "m.xml",
             "<?xml version=\"1.0\"?>\n"
             "<m:Manifest xmlns:m=\"urn:x\">\n"
             "  <m:Version>1.<b>2</b>.3<![CDATA[.4]]></m:Version>\n"
             "  <Version>second</Version>\n"
             "</m:Manifest>\n");
  CXmlDocument document;
  ASSERT_TRUE(document.Open(dir / "m.xml"));
  CXmlNode root = document.GetRoot();
  // GetValue joins the text of all descendants in order: "1.", then "2" from <b>, then ".3", then
  // the CDATA ".4". GetChild returns the first match by local name, so m:Version is found, not the
  // later Version.
  EXPECT_EQ(root.GetChild(u"Version", false).GetValue(), u"1.2.3.4");
  EXPECT_TRUE(root.GetChild(u"m:Version", false).IsEmpty());  // names are compared without prefix
  // A quote in a name is only a character to compare, not query syntax.
  EXPECT_TRUE(root.GetChild(u"x' or '1'='1", false).IsEmpty());
}

TEST(CXmlNode, HandlesOutliveTheirDocumentAndEmptyHandlesFailQuietly) {
  CXmlNode kept;
  {
    CXmlDocument document;
    ASSERT_TRUE(document.Create());
    // The handle is copied out before the document is destroyed at the end of the block.
    kept = document.GetRoot().NewChild(u"Kept");
    ASSERT_TRUE(kept.SetValue(u"still here"));
  }
  EXPECT_EQ(kept.GetValue(), u"still here");

  CXmlNode empty;
  std::u16string text = u"unchanged";
  EXPECT_FALSE(empty.GetText(text));
  EXPECT_EQ(text, u"unchanged");
  EXPECT_FALSE(empty.SetValue(u"x"));
  EXPECT_EQ(empty.GetValue(u"0"), u"");
  EXPECT_TRUE(empty.GetChild(u"a", true).IsEmpty());
  EXPECT_TRUE(empty.NewChild(u"a").IsEmpty());
  // An empty handle reports -1 children, which tells it apart from a node with no children (0).
  EXPECT_EQ(empty.GetChildren().GetCount(), -1);
  // An element cannot have an empty name, so NewChild gives an empty handle even on a valid node.
  EXPECT_TRUE(kept.NewChild(u"").IsEmpty());
}

// Templates and manifests come from outside: a DOCTYPE that names a local
// file or a URL must neither fail the load nor pull anything in.
TEST(CXmlDocument, ReadsADoctypeWithExternalEntitiesWithoutExpandingThem) {
  test::TempDir dir;
  WriteBytes(dir / "secret.txt", "TOP-SECRET");
  WriteBytes(dir / "evil.kxsp",
             "<?xml version=\"1.0\"?>\n"
             "<!DOCTYPE root [\n"
             "  <!ENTITY file SYSTEM \"file://" + (dir / "secret.txt").string() + "\">\n"
             "  <!ENTITY web SYSTEM \"http://127.0.0.1:9/x\">\n"
             "  <!ENTITY inner \"expanded\">\n"
             "  <!ENTITY % param SYSTEM \"http://127.0.0.1:9/dtd\"> %param;\n"
             "]>\n"
             "<root><a>&file;</a><b>&web;&inner;</b><c>plain &amp; &#x41;</c></root>\n");
  CXmlDocument document;
  // The load must succeed despite the DOCTYPE and its entity declarations.
  ASSERT_TRUE(document.Open(dir / "evil.kxsp"));
  CXmlNode root = document.GetRoot();
  const std::u16string all = root.GetValue();
  EXPECT_EQ(all.find(u"TOP-SECRET"), std::u16string::npos);
  // Even the internal entity "inner" is left unreplaced.
  EXPECT_EQ(all.find(u"expanded"), std::u16string::npos);
  // The reference stays as its literal text. Only built-in entities and character references are
  // decoded: "&amp;" gives "&" and "&#x41;" gives "A".
  EXPECT_EQ(root.GetChild(u"a", false).GetValue(), u"&file;");
  EXPECT_EQ(root.GetChild(u"c", false).GetValue(), u"plain & A");
}

TEST(CXmlNode, ReadsTextOfDeeplyNestedFiles) {
  test::TempDir dir;
  // With 200000 nested elements, both Open and GetValue must cope with the depth and still find
  // the single text.
  constexpr int kDepth = 200000;
  std::string xml;
  for (int i = 0; i < kDepth; ++i) xml += "<d>";
  xml += "deep";
  for (int i = 0; i < kDepth; ++i) xml += "</d>";
  WriteBytes(dir / "deep.xml", xml);
  CXmlDocument document;
  ASSERT_TRUE(document.Open(dir / "deep.xml"));
  EXPECT_EQ(document.GetRoot().GetValue(), u"deep");
}

}  // namespace
}  // namespace rezirezu
