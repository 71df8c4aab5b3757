#pragma once
// Reads documents back with LibreOffice, the reader most users of these
// files have: each file becomes plain text through a private profile.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/shell_command.h"
#include "fixtures/temp_dir.h"

namespace rezirezu::test::rtf {

inline bool HaveLibreOffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

// The text of each document, in the order given; nothing for a document
// LibreOffice could not read. One LibreOffice run serves all of them.
inline std::vector<std::optional<std::string>> LibreOfficeTexts(
    const std::vector<std::filesystem::path>& documents) {
  TempDir scratch;
  std::string command = "soffice --headless --norestore -env:UserInstallation=file://" +
                        (scratch / "profile").string() +
                        " --convert-to 'txt:Text (encoded):UTF8' --outdir " +
                        ShellQuoted((scratch / "out").string());
  for (const auto& document : documents) command += " " + ShellQuoted(document.string());
  command += " >/dev/null 2>&1";
  [[maybe_unused]] const int status = std::system(command.c_str());
  std::vector<std::optional<std::string>> texts;
  for (const auto& document : documents) {
    const std::filesystem::path text_file =
        scratch / "out" / document.filename().replace_extension(".txt");
    std::ifstream in(text_file, std::ios::binary);
    if (!in) {
      texts.emplace_back();
      continue;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    texts.emplace_back(bytes.str());
  }
  return texts;
}

// The document as LibreOffice's own format: the XML of its content part
// (content.xml of the .odt it saves), or nothing when it could not read it.
inline std::optional<std::string> LibreOfficeContentXml(const std::filesystem::path& document) {
  TempDir scratch;
  const std::string command = "soffice --headless --norestore -env:UserInstallation=file://" +
                              (scratch / "profile").string() + " --convert-to odt --outdir " +
                              ShellQuoted((scratch / "out").string()) + " " +
                              ShellQuoted(document.string()) + " >/dev/null 2>&1";
  [[maybe_unused]] const int converted = std::system(command.c_str());
  const std::filesystem::path odt = scratch / "out" / document.filename().replace_extension(".odt");
  if (!std::filesystem::exists(odt)) return std::nullopt;
  const std::string unzip = "unzip -p " + ShellQuoted(odt.string()) + " content.xml > " +
                            ShellQuoted((scratch / "content.xml").string()) + " 2>/dev/null";
  if (std::system(unzip.c_str()) != 0) return std::nullopt;
  std::ifstream in(scratch / "content.xml", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace rezirezu::test::rtf
