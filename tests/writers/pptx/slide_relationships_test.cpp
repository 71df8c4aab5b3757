// Link addresses and the relationships part of a slide.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "model/page_link_record.h"
#include "writers/pptx/slide_relationships.h"

namespace rezirezu::pptx {
namespace {

TEST(LinkAddress, KeepsKnownSchemesAndDefusesTheRest) {
  struct Case {
    std::u16string target;
    std::u16string web;
  };
  const Case cases[] = {
      {u"http://example.com/", u"http://example.com/"},
      {u"https://example.com/", u"https://example.com/"},
      {u"HTTPS://Example.com/", u"HTTPS://Example.com/"},
      {u"ftp://files.example.com/a", u"ftp://files.example.com/a"},
      {u"www.example.com", u"http://www.example.com"},
      {u"javascript:alert(1)", u"http://javascript:alert(1)"},
      {u"file:///etc/passwd", u"http://file:///etc/passwd"},
      {u"http:/", u"http://http:/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebLinkAddress(c.target), c.web);
  }
  // Mail targets get mailto: in front unless they already begin with it in any letter case.
  EXPECT_EQ(MailLinkAddress(u"a@example.com"), u"mailto:a@example.com");
  EXPECT_EQ(MailLinkAddress(u"MAILTO:a@example.com"), u"MAILTO:a@example.com");
}

// AppendLink returns the number of the relationship id it adds, counting from 2 because rId1 is
// the layout. A target that cannot be placed adds nothing and returns nullopt.
TEST(AppendLink, PageJumpsGoToTheSlideOfTheSelectedPage) {
  // Pages 5, 7 and 2 of the PDF become slides 1, 2 and 3.
  const writers::PagePositions positions({5, 7, 2});
  SlideRelationshipList list;
  // Page 7 is the second selected page, so the record's target is slide 2.
  EXPECT_EQ(AppendLink(list, nsPDFData::LINK_KIND_PAGE, u"7", positions), 2);
  // Page 4 is not selected, and x is not a page number.
  EXPECT_EQ(AppendLink(list, nsPDFData::LINK_KIND_PAGE, u"4", positions), std::nullopt);
  EXPECT_EQ(AppendLink(list, nsPDFData::LINK_KIND_PAGE, u"x", positions), std::nullopt);
  // An empty web target and a link of no kind add nothing.
  EXPECT_EQ(AppendLink(list, nsPDFData::LINK_KIND_WEB, u"", positions), std::nullopt);
  EXPECT_EQ(AppendLink(list, nsPDFData::LINK_KIND_NONE, u"http://a", positions), std::nullopt);
  EXPECT_EQ(AppendLink(list, nsPDFData::LINK_KIND_MAIL, u"a@b.c", positions), 3);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].kind, SLIDE_REL_PAGE);
  EXPECT_EQ(list[0].target, u"2");
  EXPECT_EQ(list[1].target, u"mailto:a@b.c");
}

TEST(SlideRelationshipPart, NumbersRecordsAfterTheLayoutAndEscapesTargets) {
  const writers::PagePositions positions({1, 2});
  SlideRelationshipList list;
  AppendLink(list, nsPDFData::LINK_KIND_WEB,
             u"https://example.com/?a=1&b=\"2\" TargetMode=\"Internal\u0001", positions);
  // Image records name the media part without an extension; the part adds ../media/ and .jpeg.
  AppendRelationship(list, {SLIDE_REL_IMAGE, u"image4"});
  AppendLink(list, nsPDFData::LINK_KIND_PAGE, u"2", positions);
  std::string xml;
  WriteSlideRelationshipPart(xml, list);

  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(xml.c_str())) << xml;
  const pugi::xml_node root = document.child("Relationships");
  std::vector<std::pair<std::string, std::string>> seen;
  for (pugi::xml_node r : root.children("Relationship")) {
    seen.emplace_back(r.attribute("Id").value(), r.attribute("Target").value());
  }
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"rId1", "../slideLayouts/slideLayout1.xml"},
      // Percent-encoded: nothing of the target can end the attribute.
      {"rId2", "https://example.com/?a=1&b=%222%22%20TargetMode=%22Internal%01"},
      {"rId3", "../media/image4.jpeg"},
      {"rId4", "slide2.xml"},
  };
  EXPECT_EQ(seen, expected);
  // Web links are marked as external targets.
  EXPECT_STREQ(root.find_child_by_attribute("Id", "rId2").attribute("TargetMode").value(),
               "External");
  // The part begins with the standalone UTF-8 declaration and a newline.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships", 0), 0u);
}

}  // namespace
}  // namespace rezirezu::pptx
