#pragma once
// Reading what the sheet writers wrote: files, unpacked workbooks, and a
// workbook as openpyxl (Debian's python3-openpyxl) reads it.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "base/wide_text.h"
#include "fixtures/shell_command.h"
#include "fixtures/temp_dir.h"

namespace rezirezu::test::sheet {

inline constexpr char kSystemPython[] = "/usr/bin/python3";

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A CSV file's text: the file must begin with the UTF-8 byte-order mark and
// be valid UTF-8 after it; anything else fails the test and gives "".
inline std::u16string CsvFileText(const std::filesystem::path& path) {
  const std::string bytes = ReadFile(path);
  if (bytes.rfind("\xEF\xBB\xBF", 0) != 0) {
    ADD_FAILURE() << path << " does not begin with the UTF-8 byte-order mark";
    return {};
  }
  const std::u16string text = base::Utf8ToWide(std::string_view(bytes).substr(3));
  if (base::WideToUtf8(text) != bytes.substr(3)) {
    ADD_FAILURE() << path << " is not valid UTF-8";
    return {};
  }
  return text;
}

// A workbook unpacked with Info-ZIP's unzip, which checks every entry.
class UnpackedWorkbook {
 public:
  explicit UnpackedWorkbook(const std::filesystem::path& package)
      : ok_(std::system(("unzip -qq -o " + ShellQuoted(package) + " -d " +
                         ShellQuoted(dir_.path()) + " >/dev/null 2>&1")
                            .c_str()) == 0) {}
  bool ok() const { return ok_; }
  std::filesystem::path operator/(std::string_view part) const { return dir_ / part; }
  std::string Read(std::string_view part) const { return ReadFile(dir_ / part); }
  pugi::xml_document Parse(std::string_view part) const {
    pugi::xml_document document;
    const std::string text = Read(part);
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    EXPECT_TRUE(result) << part << ": " << result.description();
    return document;
  }

 private:
  TempDir dir_;
  bool ok_;
};

inline bool HaveOpenpyxl() {
  const std::string command = std::string(kSystemPython) + " -c 'import openpyxl' >/dev/null 2>&1";
  return std::filesystem::exists(kSystemPython) && std::system(command.c_str()) == 0;
}

// True when openpyxl opens the workbook without a single warning (such as
// the one for a styles part without a default cell style).
inline bool OpenpyxlOpensWithoutWarnings(const std::filesystem::path& workbook) {
  const std::string command =
      std::string(kSystemPython) +
      " -c 'import sys, warnings, openpyxl; warnings.simplefilter(\"error\"); "
      "openpyxl.load_workbook(sys.argv[1])' " +
      ShellQuoted(workbook) + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// The workbook as openpyxl reads it: per sheet a line "# NAME", then one
// line per row, cells separated by "|", each cell its value as Python
// prints it, prefixed "n:" for a number. Nothing when openpyxl refuses it.
inline std::optional<std::string> OpenpyxlDump(const std::filesystem::path& workbook) {
  TempDir scratch;
  const std::filesystem::path script = scratch / "read.py";
  std::ofstream(script) << R"(import sys
import openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print('# ' + sheet.title)
    for row in sheet.iter_rows():
        cells = []
        for cell in row:
            v = cell.value
            if v is None:
                cells.append('')
            elif isinstance(v, (int, float)):
                cells.append('n:' + repr(v))
            else:
                cells.append(str(v).replace('\n', '\\n'))
        print('|'.join(cells))
)";
  const std::string command = std::string(kSystemPython) + " " + ShellQuoted(script) + " " +
                              ShellQuoted(workbook) + " 2>" + ShellQuoted(scratch / "errors.txt");
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  if (pclose(pipe) != 0) {
    ADD_FAILURE() << "openpyxl: " << ReadFile(scratch / "errors.txt");
    return std::nullopt;
  }
  return output;
}

}  // namespace rezirezu::test::sheet
