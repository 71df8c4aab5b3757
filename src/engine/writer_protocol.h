#pragma once
// The protocol between the conversion engine and the output writers.
//
// Every writer is driven the same way for each file: BeginDocument once,
// AddPage once per selected page in ascending position, EndDocument once
// after the last page. A cancelled file, or one that could not be opened,
// never reaches EndDocument; the next BeginDocument starts afresh.
//
// The engine holds one writer object per slot for its whole life and picks
// the slot from the job's format, OCR switch and table-detection method
// (SelectWriterSlot). Writers plug themselves in from their own source file:
//
//   namespace {
//   const bool registered = rezirezu::engine::RegisterWriter(
//       rezirezu::engine::WriterSlot::kDocx,
//       [] { return std::unique_ptr<rezirezu::engine::IDocumentWriter>(new CDocxWriter); });
//   }
//
// All calls run on the engine's worker thread.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/convert_job.h"
#include "fonts/measure_text_proc.h"

namespace nsPDFData {
class CTextPage;
}

namespace rezirezu::engine {

enum class WriterSlot {
  kDocx,         // Word, pages read from the PDF
  kDocxOcr,      // Word from recognised pages; also plain text and page images
  kPptx,
  kBorderSheet,  // xlsx and csv, tables by their borders
  kDataSheet,    // xlsx and csv, tables by the structure of the data
  kEpub,
  kRtf,          // rtf and doc, pages read from the PDF
  kRtfOcr,       // rtf and doc from recognised pages
};
inline constexpr std::size_t kWriterSlotCount = 8;

// The writer that serves a job; none for a code that names no format.
std::optional<WriterSlot> SelectWriterSlot(OutputFormat format, bool ocr,
                                           TableDetectMethod method);

// What a writer gets when a file begins. The job carries every per-format
// option (layout mode, show-page-number, Excel options and method, EPUB
// options, title, output path); the rest is the engine's.
struct WriterBeginInfo {
  const CConvertJob& job;
  int page_count = 0;                 // number of selected pages
  std::filesystem::path temp_folder;  // the engine's private temporary folder
  std::filesystem::path data_folder;  // holds Resource/ with the package templates
  nsPDFData::MeasureTextProc measure;  // the engine's text measurer
};

class IDocumentWriter {
 public:
  virtual ~IDocumentWriter() = default;

  // Each operation returns false when the output cannot be made (a missing
  // template, an unwritable output); the engine then reports the file as
  // failed with FailureReason() and calls nothing more for that file.
  virtual bool BeginDocument(const WriterBeginInfo& info) = 0;
  // The page stays the engine's. Spreadsheet writers may keep the pointer
  // until EndDocument: the engine keeps every page of such jobs alive.
  virtual bool AddPage(nsPDFData::CTextPage& page, int position) = 0;
  virtual bool EndDocument() = 0;

  // What went wrong, in words a user can act on; empty gives a generic text.
  virtual std::u16string FailureReason() const { return {}; }

  // The folder into which page capture writes pictures for this document
  // (EPUB); empty when the writer takes none. Read after BeginDocument.
  virtual std::filesystem::path ImageFolder() const { return {}; }

  // Plain-text output: the text gathered since BeginDocument. The engine
  // writes it to the output file itself instead of calling EndDocument.
  virtual std::u16string CollectedText() const { return {}; }
};

using WriterFactory = std::unique_ptr<IDocumentWriter> (*)();

// Registers the writer of a slot; the last registration wins. Returns true,
// so that a namespace-scope constant can call it at load time.
bool RegisterWriter(WriterSlot slot, WriterFactory factory);

// One writer object per slot; null where no writer is registered (a job
// that needs it is reported as failed).
using WriterSet = std::array<std::unique_ptr<IDocumentWriter>, kWriterSlotCount>;
WriterSet CreateRegisteredWriters();

}  // namespace rezirezu::engine
