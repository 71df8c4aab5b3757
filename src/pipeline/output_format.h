#pragma once
// The output format and layout codes that page processing plans a page's
// steps by, and that jobs carry (engine/convert_job.h).
#include <cstdint>

namespace rezirezu::pipeline {

// Output format codes. The values are the system's own and are stored in
// settings and area templates, so they never change; 7 is not used.
enum OutputFormat : int32_t {
  FORMAT_DOCX = 1,
  FORMAT_PPTX = 2,
  FORMAT_XLSX = 3,
  FORMAT_CSV = 4,
  FORMAT_TXT = 5,
  FORMAT_EPUB = 6,
  FORMAT_JPEG = 8,  // page images, one file per page in a folder
  FORMAT_RTF = 9,
  FORMAT_DOC = 10,  // Word 97-2003: RTF content under the .doc extension
};

// Every job carries LAYOUT_FLOW; page processing lays out Word pages only
// in modes 1 and 2.
enum LayoutMode : int32_t {
  LAYOUT_FLOW = 1,
};

}  // namespace rezirezu::pipeline
