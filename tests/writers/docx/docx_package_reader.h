#pragma once
// Reading a written .docx back: its parts as files, its XML checked for
// well-formedness, and its text as python-docx sees it.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "fixtures/required_tool.h"
#include "fixtures/temp_dir.h"
#include "writers/docx/docx_page_builder.h"

namespace rezirezu::test::docx {

// Debian's interpreter, which has python-docx; not whatever comes first on
// the PATH.
inline constexpr char kSystemPython[] = "/usr/bin/python3";

// A package unpacked into a folder of its own.
class UnpackedPackage {
 public:
  explicit UnpackedPackage(const std::filesystem::path& package) : ok_(Unpack(package, dir_.path())) {}
  bool ok() const { return ok_; }
  std::filesystem::path operator/(std::string_view part) const { return dir_ / part; }
  std::string Read(std::string_view part) const { return ReadText(dir_ / part); }

  // Parses a part; the test fails when it is not well-formed XML.
  pugi::xml_document Parse(std::string_view part) const {
    pugi::xml_document document;
    const std::string text = Read(part);
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    EXPECT_TRUE(result) << part << ": " << result.description() << " at " << result.offset;
    return document;
  }

 private:
  TempDir dir_;
  bool ok_;
};

// True when python-docx can be run here; tests that need it say so with
// REZIREZU_REQUIRE_TOOL.
inline bool HavePythonDocx() {
  const std::string command = std::string(kSystemPython) + " -c 'import docx' >/dev/null 2>&1";
  return std::filesystem::exists(kSystemPython) && std::system(command.c_str()) == 0;
}

// Opens the package with python-docx and returns its text in body order:
// one line per paragraph, and for a table one line per cell, rows in
// order, each cell's paragraphs joined by "/". Nothing when python-docx
// refuses the package.
inline std::optional<std::string> PythonDocxText(const std::filesystem::path& package) {
  TempDir scratch;
  const std::filesystem::path script = scratch / "read.py";
  std::ofstream(script) << R"(import sys
import docx
from docx.oxml.ns import qn
from docx.table import Table
document = docx.Document(sys.argv[1])
# Paragraph.text leaves out the runs inside hyperlinks: read every w:t.
def text(p):
    return ''.join(t.text or '' for t in p.iter(qn('w:t')))
for child in document.element.body.iterchildren():
    if child.tag == qn('w:p'):
        print(text(child))
    elif child.tag == qn('w:tbl'):
        for row in Table(child, document).rows:
            for cell in row.cells:
                print('/'.join(text(p._p) for p in cell.paragraphs))
)";
  const std::string command = std::string(kSystemPython) + " " + ShellQuoted(script) + " " +
                              ShellQuoted(package) + " 2>" + ShellQuoted(scratch / "errors.txt");
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  if (pclose(pipe) != 0) {
    ADD_FAILURE() << "python-docx: " << ReadText(scratch / "errors.txt");
    return std::nullopt;
  }
  return output;
}

}  // namespace rezirezu::test::docx
