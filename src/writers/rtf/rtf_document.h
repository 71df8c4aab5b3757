#pragma once
// The RTF document of one output file, from the first page to the finish:
// font table, colour table, document settings and body.
//
// Everything is kept as the ASCII bytes of the file (escaped when it is
// appended), so the file is written without converting anything again. The
// tables and settings stay in memory (they are known only at the end and
// go first); the body is spooled to a file in the process's private
// temporary folder (writers/common/spool_file.h) once it passes
// kSpoolChunkBytes, so a document of any length holds no more than a page
// of its body in memory. The file reads:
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
#include <system_error>
#include <unordered_map>
#include <vector>

#include "model/colour.h"
#include "writers/common/spool_file.h"
#include "pipeline/reason.h"

namespace rezirezu::rtf {

// What the document's finish wrote, and why not.
struct RtfSaveResult {
  bool saved = false;
  std::filesystem::path written;  // the output's name, or the next "(n)" one when it was taken
  pipeline::Reason failure;       // for the user, when not saved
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
  // Appends to the body, spooling it once it passes kSpoolChunkBytes. A
  // spool that cannot be written (a full temporary folder) drops the body
  // from then on and makes Save fail, saying why.
  void AppendBody(std::string_view text);

  // The whole file, for tests.
  std::string Assemble(bool with_stylesheet) const;

  // Writes the file under a hidden temporary name beside the output and
  // moves it into place when it is complete, so an output that exists is
  // whole; a file already under the output's name is never replaced (the
  // next free "(n)" name is used).
  RtfSaveResult Save(bool with_stylesheet);

  const std::filesystem::path& OutputPath() const { return output_path_; }
  const std::vector<std::u16string>& Fonts() const { return fonts_; }
  const std::vector<Colour>& Colours() const { return colours_; }
  const std::string& Settings() const { return settings_; }

 private:
  // What goes before the body.
  std::vector<std::string_view> HeadPieces(bool with_stylesheet) const;
  void SpoolBody(std::string_view text);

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
  std::string body_;  // what is not spooled yet
  writers::SpoolFile body_spool_;
  std::filesystem::path spool_folder_;
  std::error_code spool_error_;
};

// "{\f" N "\fnil\fcharset0 " family ";}", the family escaped.
std::string FontEntryText(std::u16string_view family, int number);

// "\red" R "\green" G "\blue" B ";", each component truncated toward zero
// and kept within 0..255.
std::string ColorEntryText(double red, double green, double blue);

}  // namespace rezirezu::rtf
