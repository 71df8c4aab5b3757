/*
 * Builds RTF shape text. AppendShapePosition writes the box, wrap and id words shared by the
 * behind-text group and the text box, and the property helpers write "{\sp{\sn ...}{\sv ...}}"
 * pairs. AppendBehindTextShapeStart opens a group with one inner shape that stays open: the caller
 * writes that shape's properties and then closes the group with kBehindTextShapeEnd.
 * WriteTextBoxShape writes a whole text-box shape. Every ids.Next() call consumes an id, so shapes
 * number themselves in the order they are written.
 */
#include "writers/rtf/rtf_text_boxes.h"

#include <algorithm>
#include <charconv>

#include "writers/common/output_numbers.h"
#include "writers/rtf/rtf_text.h"

namespace rezirezu::rtf {

namespace {

// The box grows beyond the text's rectangle so that the last line and the
// last letters are not cut off by a reader's slightly wider face.
constexpr float kBoxExtraWidth = 3.0f;
constexpr float kBoxExtraHeight = 6.0f;
// The value of shapeType and the two txflTextFlow codes written by WriteTextBoxShape.
constexpr int kTextBoxShapeType = 1;
constexpr int kFlowBottomToTop = 2;
constexpr int kFlowTopToBottom = 3;
constexpr int kHalfTurn = 180;
constexpr int kFullTurn = 360;

// One position word followed by the point value converted by Twips for the given units.
void AppendTwips(std::string& text, std::string_view word, float points, RtfUnits units) {
  text += word;
  AppendNumber(text, Twips(units, points));
}

void AppendShapePosition(std::string& text, const ShapeBox& box, int id, int z, RtfUnits units) {
  AppendTwips(text, "\\shpleft", box.left, units);
  AppendTwips(text, "\\shptop", box.top, units);
  AppendTwips(text, "\\shpright", box.right, units);
  AppendTwips(text, "\\shpbottom", box.bottom, units);
  // "\shpwr3" with "\shpfblwtxt1" places the shape without wrapping and below the text.
  text += "\n\\shpfhdr0\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid";
  AppendNumber(text, id);
  text += "\\shpz";
  AppendNumber(text, z);
  // No blank after the last word: a blank inside the shape's instructions
  // is text to LibreOffice, which then draws the shape over the body text
  // whatever its behind-text marks say.
  text += "\n\\shpbxpage\\shpbypage";
}

}  // namespace

std::string ShapePositionText(const ShapeBox& box, int id, int z, RtfUnits units) {
  std::string text;
  AppendShapePosition(text, box, id, z, units);
  return text;
}

std::string ShapePropertyText(std::string_view name, long long value) {
  std::string text;
  AppendShapeProperty(text, name, value);
  return text;
}

void AppendShapeProperty(std::string& text, std::string_view name, long long value) {
  // Put together on the stack and appended once: a page of drawings writes
  // millions of properties.
  constexpr std::string_view kStart = "\n{\\sp{\\sn ";
  constexpr std::string_view kMiddle = "}{\\sv ";
  constexpr std::string_view kEnd = "}}";
  constexpr std::size_t kLongestName = 64;
  if (name.size() > kLongestName) {
    // A name too long for the stack buffer takes the string path, with the same output.
    text += StringPropertyText(name, std::to_string(value));
    return;
  }
  // 24 characters hold any long long in decimal, sign included.
  char buffer[kStart.size() + kLongestName + kMiddle.size() + 24 + kEnd.size()];
  char* at = std::copy(kStart.begin(), kStart.end(), buffer);
  at = std::copy(name.begin(), name.end(), at);
  at = std::copy(kMiddle.begin(), kMiddle.end(), at);
  at = std::to_chars(at, at + 24, value).ptr;
  at = std::copy(kEnd.begin(), kEnd.end(), at);
  text.append(buffer, at);
}

std::string StringPropertyText(std::string_view name, std::string_view value) {
  std::string text = "\n{\\sp{\\sn ";
  text += name;
  text += "}{\\sv ";
  text += value;
  text += "}}";
  return text;
}

std::string BehindTextShapeText(RtfShapeIds& ids, int z, const ShapeBox& box,
                                std::string_view properties, RtfUnits units) {
  std::string text;
  AppendBehindTextShapeStart(text, ids, z, box, units);
  text += properties;
  text += kBehindTextShapeEnd;
  return text;
}

void AppendBehindTextShapeStart(std::string& text, RtfShapeIds& ids, int z, const ShapeBox& box,
                                RtfUnits units) {
  // Each size is at least 1 twip. For example, a horizontal line of zero height still gets
  // groupBottom 1.
  const int width = std::max(1, Twips(units, box.right - box.left));
  const int height = std::max(1, Twips(units, box.bottom - box.top));
  text += "\n{\\shpgrp{\\*\\shpinst";
  // Only the group draws an id; the inner shape opened below carries no "\shplid".
  AppendShapePosition(text, box, ids.Next(), z, units);
  text += "\n{\\sp{\\sn groupLeft}{\\sv 0}}\n{\\sp{\\sn groupTop}{\\sv 0}}";
  AppendShapeProperty(text, "groupRight", width);
  AppendShapeProperty(text, "groupBottom", height);
  // This leaves four braces open (the group, its instructions, the inner shape and its
  // instructions), which is exactly what the four closing braces of kBehindTextShapeEnd close.
  text +=
      "\n{\\sp{\\sn fBehindDocument}{\\sv 1}}\n{\\shp{\\*\\shpinst"
      "\n{\\sp{\\sn relLeft}{\\sv 0}}\n{\\sp{\\sn relTop}{\\sv 0}}";
  AppendShapeProperty(text, "relRight", width);
  AppendShapeProperty(text, "relBottom", height);
}

std::string WriteTextBoxShape(RtfShapeIds& ids, int angle, int z, const ShapeBox& box,
                              std::string_view content, bool vertical, RtfUnits units) {
  // Only the right and bottom edges grow; the top-left corner stays where the text starts.
  const ShapeBox frame{box.left, box.top, box.right + kBoxExtraWidth, box.bottom + kBoxExtraHeight};
  std::string text = "\n{\\shp{\\*\\shpinst";
  // A text box uses two ids: this one for the shape and the next one for lTxid.
  text += ShapePositionText(frame, ids.Next(), z, units);

  text += ShapePropertyText("shapeType", kTextBoxShapeType);
  text += ShapePropertyText("lTxid", ids.Next());
  text += ShapePropertyText("fFilled", 0);
  text += ShapePropertyText("fLine", 0);
  text += ShapePropertyText("dxTextLeft", 0);
  text += ShapePropertyText("dyTextTop", 0);
  text += ShapePropertyText("dxTextRight", 0);
  text += ShapePropertyText("dyTextBottom", 0);
  text += ShapePropertyText("fBehindDocument", 1);
  // An angle of 0, or one outside 1 to 360, writes no flow, so the text stays horizontal.
  if (vertical) {
    if (angle >= 1 && angle <= kHalfTurn) {
      text += ShapePropertyText("txflTextFlow", kFlowBottomToTop);
    } else if (angle > kHalfTurn && angle <= kFullTurn) {
      text += ShapePropertyText("txflTextFlow", kFlowTopToBottom);
    }
  }
  text += "\n{\\shptxt\\pard\\plain\\ql\\li0\\ri0\\widctlpar\\slmult0\\sl";
  // A positive "\sl" is a minimum line spacing, so the paragraph is at least the rectangle's
  // height.
  AppendNumber(text, Twips(units, box.bottom - box.top));
  text += "\\pvpara\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 ";
  text += content;
  // Closes "\shptxt", the instructions and the shape, the three groups opened in this function.
  text += "}}}\n";
  return text;
}

}  // namespace rezirezu::rtf
