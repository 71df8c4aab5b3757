/*
 * Maps a PDF highlight colour to one of Word's fixed highlight names. The channels are truncated
 * to integers and tested in three stages: an exact grey against the grey bands, then a near grey
 * against the same bands for all three channels, then the colour-range table in order. "yellow" is
 * the answer when nothing matches.
 */
#include "writers/docx/word_highlight.h"

#include <cstdlib>
#include <string_view>

#include "writers/docx/docx_text.h"

namespace rezirezu::docx {

namespace {

// Inclusive bounds on one channel.
struct Range {
  int low;
  int high;
};

// Grey bands shared by the exact-grey and near-grey tests.
constexpr Range kBlack{0, 40};
// Overlaps kLightGray at 150 and 151; darkGray is tested first, so a grey of 150 is darkGray.
constexpr Range kDarkGray{41, 151};
constexpr Range kLightGray{150, 240};
// Channels closer than this count as one grey.
constexpr int kNearGreySpread = 20;

struct ColourRange {
  Range red;
  Range green;
  Range blue;
  std::u16string_view name;
};

// First match wins.
constexpr ColourRange kColourRanges[] = {
    {{0, 55}, {41, 199}, {41, 199}, u"darkCyan"},
    {{20, 75}, {31, 128}, {31, 128}, u"darkCyan"},
    {{0, 220}, {190, 255}, {180, 255}, u"cyan"},
    {{0, 55}, {41, 191}, {0, 55}, u"darkGreen"},
    {{55, 90}, {41, 191}, {55, 100}, u"darkGreen"},
    {{0, 200}, {170, 255}, {0, 200}, u"green"},
    {{41, 190}, {0, 90}, {41, 190}, u"darkMagenta"},
    {{180, 255}, {0, 220}, {120, 255}, u"magenta"},
    {{200, 255}, {0, 220}, {0, 220}, u"red"},
    {{41, 229}, {0, 41}, {0, 41}, u"darkRed"},
    {{170, 255}, {170, 255}, {0, 190}, u"yellow"},
    {{46, 190}, {46, 190}, {0, 50}, u"darkYellow"},
    {{150, 190}, {150, 190}, {41, 149}, u"darkYellow"},
    {{0, 180}, {0, 180}, {140, 255}, u"blue"},
    {{0, 65}, {0, 100}, {41, 179}, u"darkBlue"},
};

constexpr std::u16string_view kFallback = u"yellow";

bool In(int value, Range range) { return range.low <= value && value <= range.high; }

bool AllIn(int r, int g, int b, Range range) { return In(r, range) && In(g, range) && In(b, range); }

}  // namespace

bool HighlightChannelInRange(double value, int high, int low) {
  const int v = TruncateToInt(value);
  return low <= v && v <= high;
}

std::u16string WordHighlightName(double red, double green, double blue) {
  const int r = TruncateToInt(red);
  const int g = TruncateToInt(green);
  const int b = TruncateToInt(blue);
  if (r == g && g == b) {
    // Exact greys above 240 match no band and go on to the later stages; white (255, 255, 255)
    // matches nothing at all and ends as "yellow".
    if (In(r, kDarkGray)) return u"darkGray";
    if (In(r, kLightGray)) return u"lightGray";
    if (In(r, kBlack)) return u"black";
  }
  // Differences in 64 bits: channels may be anything a page carried.
  if (std::llabs(static_cast<long long>(r) - g) <= kNearGreySpread &&
      std::llabs(static_cast<long long>(g) - b) <= kNearGreySpread) {
    if (AllIn(r, g, b, kBlack)) return u"black";
    if (AllIn(r, g, b, kDarkGray)) return u"darkGray";
    if (AllIn(r, g, b, kLightGray)) return u"lightGray";
  }
  for (const ColourRange& range : kColourRanges) {
    // Channels are re-truncated from the raw doubles; the argument order is high, then low.
    if (HighlightChannelInRange(red, range.red.high, range.red.low) &&
        HighlightChannelInRange(green, range.green.high, range.green.low) &&
        HighlightChannelInRange(blue, range.blue.high, range.blue.low)) {
      return std::u16string(range.name);
    }
  }
  return std::u16string(kFallback);
}

}  // namespace rezirezu::docx
