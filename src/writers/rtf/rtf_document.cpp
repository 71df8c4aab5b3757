/*
 * Builds one RTF file in pieces. Fonts and colours are registered once each and numbered by their
 * position, and each one's table entry is appended as text when it is first seen. Body text is
 * held in memory and moved to a spool file in the temporary folder once it reaches the chunk size.
 * Save writes the head pieces, the spooled body, the body still held and the closing brace, in
 * that order, through a pending output file, and Assemble joins the same pieces in memory. A
 * spooling failure is kept and is reported only by Save.
 */
#include "writers/rtf/rtf_document.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "base/private_temp_dir.h"
#include "writers/common/output_commit.h"
#include "writers/common/output_files.h"
#include "writers/rtf/rtf_text.h"

namespace rezirezu::rtf {

namespace {

// The top of the 0..255 range that a colour-table component is clamped to.
constexpr int kLargestComponent = 255;

constexpr std::string_view kHeaderStart = "{\\rtf1\\ansi\\ansicpg936 ";
constexpr std::string_view kFontTableStart = "{\\fonttbl ";
constexpr std::string_view kColourTableStart = "{\\colortbl ;";
constexpr std::string_view kGroupEnd = "}";
constexpr std::string_view kStylesheet =
    "{\\stylesheet{\\sqformat\\spriority1 Normal}"
    "{\\s1\\sbasedon0\\sqformat\\spriority1 Body Text}"
    "{\\s2\\sbasedon0\\sqformat\\spriority1 List Paragraph}"
    "{\\s3\\sbasedon0\\sqformat\\spriority1 Table Paragraph}}";
// AppendSettings adds to these, so the first page's paper size comes after them.
constexpr std::string_view kInitialSettings = "\\jexpand\\dntblnsbdb\\viewkind1";
// The body starts with a blank that ends the last settings control word.
constexpr std::string_view kInitialBody = " ";

// NaN is no colour; taken as 0 it finds its entry like any other.
double Component(double component) { return std::isnan(component) ? 0 : component; }

// NaN becomes 0, then the value is truncated and clamped: 127.9 gives 127, 300 gives 255 and -3
// gives 0.
int ComponentValue(double component) {
  return std::clamp(TruncateToInt(Component(component)), 0, kLargestComponent);
}

}  // namespace

CRtfDocument::CRtfDocument(std::filesystem::path output_path)
    : output_path_(std::move(output_path)), settings_(kInitialSettings), body_(kInitialBody) {}

// try_emplace inserts only for a new name, and its number is the table's size before the push: the
// first family gets 0, a second one gets 1, and the first one again finds 0 without adding an
// entry.
int CRtfDocument::RegisterFont(std::u16string_view family) {
  const auto [entry, added] =
      font_numbers_.try_emplace(std::u16string(family), static_cast<int>(fonts_.size()));
  if (added) {
    fonts_.emplace_back(family);
    font_entries_ += FontEntryText(family, entry->second);
  }
  return entry->second;
}

int CRtfDocument::RegisterColor(const nsPDFData::RgbaColor& wanted) {
  // Adding 0.0 turns -0.0 into 0.0, which compares equal to it.
  const Colour colour{Component(wanted.red) + 0.0, Component(wanted.green) + 0.0,
                      Component(wanted.blue) + 0.0};
  // The key is the cleaned triple, so NaN and -0.0 components match 0.0. The entry text is made
  // from the components as given, and ColorEntryText cleans them the same way.
  const auto [entry, added] = colour_positions_.try_emplace(
      std::array<double, 3>{colour.red, colour.green, colour.blue},
      static_cast<int>(colours_.size()));
  if (added) {
    colours_.push_back(colour);
    colour_entries_ += ColorEntryText(wanted.red, wanted.green, wanted.blue);
  }
  return entry->second;
}

void CRtfDocument::AppendBody(std::string_view text) {
  // While the held body and the new text together stay below one chunk, both stay in memory.
  // Otherwise the held body is spooled first, so the file keeps the order in which text was
  // appended.
  if (body_.size() + text.size() < writers::kSpoolChunkBytes) {
    body_ += text;
    return;
  }
  SpoolBody(body_);
  body_.clear();
  // A page's body (megabytes for a page of many drawings) goes to the spool
  // as it is, without a copy.
  if (text.size() >= writers::kSpoolChunkBytes) {
    SpoolBody(text);
  } else {
    body_ += text;
  }
}

// After the first error nothing more is written. The spool is created on first use, and the folder
// is recorded before it is checked so that Save can name it in the failure.
void CRtfDocument::SpoolBody(std::string_view text) {
  if (spool_error_ || text.empty()) return;
  if (!body_spool_.IsOpen()) {
    const base::PrivateTempDir& temp = base::ProcessTempDir();
    spool_folder_ = temp.path();
    if (!temp.ok()) {
      spool_error_ = std::make_error_code(std::errc::no_such_file_or_directory);
      return;
    }
    if (!body_spool_.Create(spool_folder_, "rtf-body", spool_error_)) return;
  }
  // Pieces of a chunk or more are written at once: the spool holds nothing
  // back, so its file is the body spooled so far.
  body_spool_.Append(text, spool_error_);
  if (spool_error_) body_spool_.Remove();
}

// The views point into the document's own strings and constants, so they stay valid only while the
// document lives and its tables and settings are unchanged.
std::vector<std::string_view> CRtfDocument::HeadPieces(bool with_stylesheet) const {
  std::vector<std::string_view> pieces{kHeaderStart, kFontTableStart, font_entries_, kGroupEnd};
  if (with_stylesheet) pieces.push_back(kStylesheet);
  if (!colours_.empty()) {
    pieces.insert(pieces.end(), {kColourTableStart, colour_entries_, kGroupEnd});
  }
  pieces.push_back(settings_);
  return pieces;
}

std::string CRtfDocument::Assemble(bool with_stylesheet) const {
  std::string text;
  for (std::string_view piece : HeadPieces(with_stylesheet)) text += piece;
  if (body_spool_.IsOpen()) {
    std::string spooled;
    writers::ReadWholeFile(body_spool_.Path(), spooled);
    text += spooled;
  }
  text += body_;
  text += kGroupEnd;
  return text;
}

// Each write runs only if every earlier one succeeded, so error keeps the first failure. saved
// follows from Commit returning a non-empty path.
RtfSaveResult CRtfDocument::Save(bool with_stylesheet) {
  RtfSaveResult result;
  if (spool_error_) {
    result.failure = writers::OutputErrorReason(spool_folder_, spool_error_);
    return result;
  }
  std::error_code error;
  // The pieces go out one after another: the whole file is never joined in
  // memory.
  writers::PendingOutputFile file;
  bool written = file.Open(output_path_, error);
  for (std::string_view piece : HeadPieces(with_stylesheet)) {
    if (!written) break;
    written = file.Write(piece, error);
  }
  if (written && body_spool_.IsOpen()) written = body_spool_.CopyTo(file, error);
  if (written) written = file.Write(body_, error) && file.Write(kGroupEnd, error);
  if (written) result.written = file.Commit(error);
  result.saved = !result.written.empty();
  if (!result.saved) result.failure = writers::OutputErrorReason(output_path_, error);
  return result;
}

std::string FontEntryText(std::u16string_view family, int number) {
  std::string text = "{\\f";
  AppendNumber(text, number);
  text += "\\fnil\\fcharset0 ";
  text += EscapeRtfFontName(family);
  text += ";}";
  return text;
}

std::string ColorEntryText(double red, double green, double blue) {
  std::string text = "\\red";
  AppendNumber(text, ComponentValue(red));
  text += "\\green";
  AppendNumber(text, ComponentValue(green));
  text += "\\blue";
  AppendNumber(text, ComponentValue(blue));
  text += ';';
  return text;
}

}  // namespace rezirezu::rtf
