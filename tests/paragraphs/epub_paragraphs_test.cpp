// Paragraphs for reflowed (EPUB) output on synthetic columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paragraphs/epub_paragraphs.h"
#include "paragraphs/paragraph_builder.h"
#include "paragraphs/paragraph_grouping_words.h"

using namespace rezirezu::paragraphs;

namespace paragraph_test {
namespace {

constexpr float kPitch = 14;  // text 12 tall, 2 apart

// Groups one column on a page and describes its paragraphs. The column is
// as wide as its lines unless a width is given.
std::string Assemble(std::unique_ptr<CTextLine> column, float width = -1) {
  auto page = Page(300, 400);
  CTextLine* raw = column.get();
  page->blocks.push_back(Block(std::move(column)));
  if (width > 0) raw->width = width;
  AssembleEpubParagraphs(*page);
  for (const ElementPtr& paragraph : raw->children) {
    EXPECT_EQ(dynamic_cast<CTextLineCopy*>(paragraph.get()), nullptr) << "always plain lines";
  }
  return Describe(*raw);
}

TEST(HasLeaderRun, EightEqualLeaderCharactersInARow) {
  struct Case {
    std::u16string text;
    bool expected;
  };
  const std::vector<Case> cases = {
      {u"Chapter ........ 5", true},
      {u"Intro ....... 3", true},     // 7 dots, the first leader characters on the line
      {u"a-b ....... 3", false},      // 7 dots after a dash start their own count
      {u"a-b ........ 3", true},
      {u".... .... 9", true},         // the run goes on across words
      {u"Intro ...... 3", false},
      {u"-------- 4", true},
      {u"------- 4", false},
      {u"__.__.__.__ 2", false},
      {u"plain words only", false},
  };
  for (const Case& c : cases) {
    auto line = TextLine(c.text, 0, 0);
    EXPECT_EQ(HasLeaderRun(*line), c.expected) << rezirezu::base::Utf16ToUtf8(c.text);
  }
}

TEST(AssembleEpubParagraphs, RunsOfFlowingLinesBecomeOneParagraph) {
  EXPECT_EQ(Assemble(Column(TextLine(u"Only line", 0, 0))), "Only");
  EXPECT_EQ(Assemble(Column(FullLine(u"A", 0, 0, 200), TextLine(u"B end", 0, kPitch))), "A B");
  EXPECT_EQ(Assemble(Column(FullLine(u"A1", 0, 0, 200), FullLine(u"A2", 0, kPitch, 200),
                            FullLine(u"A3", 0, 2 * kPitch, 200), FullLine(u"A4", 0, 3 * kPitch, 200),
                            TextLine(u"A5 end", 0, 4 * kPitch), FullLine(u"B1", 0, 90, 200),
                            FullLine(u"B2", 0, 90 + kPitch, 200),
                            TextLine(u"B3 end", 0, 90 + 2 * kPitch))),
            "A1 A2 A3 A4 A5 | B1 B2 B3");
}

TEST(AssembleEpubParagraphs, TableOfContentsLinesStandAlone) {
  EXPECT_EQ(Assemble(Column(FullLine(u"Contents", 0, 0, 200),
                            TextLine(u"Intro ........ 3", 0, kPitch),
                            TextLine(u"Methods ........ 7", 0, 2 * kPitch),
                            TextLine(u"Results ........ 12", 0, 3 * kPitch))),
            "Contents | Intro | Methods | Results");
}

TEST(AssembleEpubParagraphs, IrregularGapsSplitRuns) {
  // The gap below the second line is 4.5 times the gap above: the first
  // two lines still pair, the third starts anew.
  EXPECT_EQ(Assemble(Column(FullLine(u"A", 0, 0, 200), FullLine(u"B", 0, kPitch, 200),
                            TextLine(u"C end", 0, kPitch + 12 + 9))),
            "A B | C");
  // The other way round the first line may not pair at all.
  EXPECT_EQ(Assemble(Column(FullLine(u"A", 0, 0, 200), FullLine(u"B", 0, 21, 200),
                            TextLine(u"C end", 0, 21 + kPitch))),
            "A | B C");
}

TEST(AssembleEpubParagraphs, LineEndingFarBeforeTheColumnEdgeEndsItsParagraph) {
  struct Case {
    float first_end;
    std::string expected;
  };
  const std::vector<Case> cases = {{150, "A B"}, {130, "A | B"}};  // column edge at 200
  for (const Case& c : cases) {
    auto column = Column(FullLine(u"A", 0, 0, c.first_end), TextLine(u"B end", 0, kPitch));
    EXPECT_EQ(Assemble(std::move(column), 200), c.expected) << c.first_end;
  }
}

TEST(AssembleEpubParagraphs, SizesAndLinksMustAgreeAcrossTheBreak) {
  EXPECT_EQ(Assemble(Column(FullLine(u"A", 0, 0, 200), TextLine(u"B end", 0, kPitch, 10.5f))),
            "A B");
  EXPECT_EQ(Assemble(Column(FullLine(u"A", 0, 0, 200), TextLine(u"B end", 0, kPitch, 11))),
            "A | B");

  auto linked = Column(FullLine(u"A", 0, 0, 200), TextLine(u"B end", 0, kPitch));
  CTextWord& last = *LastWord(ChildAt(*linked, 0));
  last.link_kind = LINK_KIND_WEB;
  last.link_target = u"http://example.org";
  EXPECT_EQ(Assemble(std::move(linked)), "A | B");
}

}  // namespace
}  // namespace paragraph_test
