#pragma once
// The RTF document of one output file, held in memory from the first page
// to the finish: font table, colour table, document settings and body.
//
// Everything is kept as the ASCII bytes of the file (escaped when it is
// appended), so memory grows by the RTF text alone and the file is written
// without converting anything again. The file reads:
//
//   "{\rtf1\ansi\ansicpg936 " "{\fonttbl " font entries "}"
//   [stylesheet] ["{\colortbl ;" colour entries "}"] settings body "}"
//
// The colour table is left out while no colour was registered; the
// stylesheet is written for pages read from the PDF, not for recognised
// ones.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/colour.h"

namespace rezirezu::rtf {

// What the document's finish wrote, and why not.
struct RtfSaveResult {
  bool saved = false;
  std::filesystem::path written;  // the output's name, or the next "(n)" one when it was taken
  std::u16string failure;         // for the user, when not saved
};

class CRtfDocument {
 public:
  // A colour as registered: already scaled to 0..255.
  struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
  };

  explicit CRtfDocument(std::filesystem::path output_path);

  // The font number of the family (its 0-based position), registering it
  // with a font-table entry the first time; names compare exactly.
  int RegisterFont(std::u16string_view family);

  // The 0-based position of the colour (components 0..255), registering it
  // the first time. The triple compares exactly, so colours that differ
  // below one unit get entries of their own. Callers write the position + 1
  // ("\cf", "\ulc", "\highlight"), 0 being the automatic colour.
  int RegisterColor(const nsPDFData::RgbaColor& colour);

  void AppendSettings(std::string_view text) { settings_ += text; }
  void AppendBody(std::string_view text) { body_ += text; }

  // The whole file, for tests and for Save.
  std::string Assemble(bool with_stylesheet) const;

  // Writes the file under a hidden temporary name beside the output and
  // moves it into place when it is complete, so an output that exists is
  // whole; a file already under the output's name is never replaced (the
  // next free "(n)" name is used).
  RtfSaveResult Save(bool with_stylesheet) const;

  const std::filesystem::path& OutputPath() const { return output_path_; }
  const std::vector<std::u16string>& Fonts() const { return fonts_; }
  const std::vector<Colour>& Colours() const { return colours_; }
  const std::string& Body() const { return body_; }
  const std::string& Settings() const { return settings_; }

 private:
  std::vector<std::string_view> Pieces(bool with_stylesheet) const;

  std::filesystem::path output_path_;
  std::vector<std::u16string> fonts_;
  std::vector<Colour> colours_;
  // Positions by name and by colour: a page in which every word has a
  // colour of its own must not cost a scan of the table per word.
  std::unordered_map<std::u16string, int> font_numbers_;
  std::map<std::array<double, 3>, int> colour_positions_;
  std::string font_entries_;
  std::string colour_entries_;
  std::string settings_;
  std::string body_;
};

// "{\f" N "\fnil\fcharset0 " family ";}", the family escaped.
std::string FontEntryText(std::u16string_view family, int number);

// "\red" R "\green" G "\blue" B ";", each component truncated toward zero
// and kept within 0..255.
std::string ColorEntryText(double red, double green, double blue);

}  // namespace rezirezu::rtf
