#pragma once
// The protocol between the conversion engine and the output writers.
//
// Every writer is driven the same way for each file: BeginDocument once,
// AddPage once per selected page in ascending position, EndDocument once
// after the last page. A cancelled or failed file never reaches
// EndDocument: AbandonDocument is called instead, once BeginDocument has
// run, and the next BeginDocument starts afresh.
//
// A writer commits every output file through writers/common/output_commit.h:
// written under a hidden temporary name, moved to its final name only when
// complete, never over an existing file (a taken name gives the next "(n)"
// name). WrittenOutput tells the engine the name really written.
//
// A writer says which jobs it serves and what it needs from the engine and
// page processing (WriterRegistration); the engine and the driver read
// those declarations and never the job's format. Writers are registered by
// one explicit call at start-up, RegisterAllWriters()
// (writers/register_writers.h); adding a writer touches its own folder and
// one line there.
//
// All calls run on the engine's worker thread.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/measure_text_proc.h"
#include "engine/convert_job.h"
#include "pipeline/reason.h"

namespace nsPDFData {
class CTextPage;
}

namespace rezirezu::engine {

// The pages a writer is given.
enum class WriterPages {
  kCapturedOrRecognised,  // captured from the PDF, or recognised when the job asks for OCR
  kRenderedImages,        // page images: rendered, never recognised, never "without text"
};

// What a writer needs; every field false is what most writers need.
struct WriterNeeds {
  // Finds the tables of a page itself, from its words and lines: page
  // processing looks for none (the spreadsheet writer of the data-structure
  // method).
  bool finds_own_tables = false;
  // Page capture writes the document's pictures into ImageFolder() (EPUB).
  bool wants_image_folder = false;
  // Only gathers text: the engine commits TakeCollectedText()'s file as the
  // output itself instead of calling EndDocument, and nothing when no page
  // had text.
  bool collects_text = false;
  // Text is measured with slide line heights while the file is converted
  // (PowerPoint).
  bool slide_measuring = false;
  WriterPages pages = WriterPages::kCapturedOrRecognised;
};

// What a writer gets when a file begins. The job carries every per-format
// option (layout mode, show-page-number, Excel options and method, EPUB
// options, title, output path); the rest is the engine's.
struct WriterBeginInfo {
  const CConvertJob& job;
  int page_count = 0;                 // number of selected pages
  std::filesystem::path temp_folder;  // the engine's private temporary folder
  std::filesystem::path data_folder;  // holds res/templates/ with the package templates
  nsPDFData::MeasureTextProc measure;  // the engine's text measurer
};

class IDocumentWriter {
 public:
  virtual ~IDocumentWriter() = default;

  // Each operation returns false when the output cannot be made (a missing
  // template, an unwritable output); the engine then reports the file as
  // failed with FailureReason() and calls nothing more for that file.
  virtual bool BeginDocument(const WriterBeginInfo& info) = 0;
  // The page stays the engine's and is freed when the next page is read: a
  // writer keeps copies of what it still has to write.
  virtual bool AddPage(nsPDFData::CTextPage& page, int position) = 0;
  virtual bool EndDocument() = 0;

  // What went wrong, as a kind the desktop says in the user's language (a
  // writer's own English words only as the detail of kWriterFailed); empty
  // gives a generic text.
  virtual pipeline::Reason FailureReason() const { return {}; }

  // The output file the last EndDocument committed, under the name really
  // written: the job's output path, or a "(n)" name when that was taken
  // meanwhile. Empty when nothing was committed, and for folder outputs
  // (their folder is the job's).
  virtual std::filesystem::path WrittenOutput() const { return {}; }

  // Drops what the document made so far (package folders, spooled files in
  // the temporary folder). Called instead of EndDocument when the file
  // failed or was cancelled after BeginDocument.
  virtual void AbandonDocument() {}

  // The folder into which page capture writes pictures for this document,
  // for a writer that declares wants_image_folder. Read after BeginDocument.
  virtual std::filesystem::path ImageFolder() const { return {}; }

  // For a writer that declares collects_text: the text gathered since
  // BeginDocument, as the output's bytes in a file of the temporary folder
  // (spooled as the pages came), handed to the engine, which moves it to the
  // output instead of calling EndDocument. Sets `file` empty when no page
  // had text. False when the file could not be finished; FailureReason()
  // says why.
  virtual bool TakeCollectedText(std::filesystem::path* file) {
    file->clear();
    return true;
  }
};

using WriterFactory = std::unique_ptr<IDocumentWriter> (*)();
// True for the jobs the writer serves.
using WriterServes = bool (*)(const CConvertJob& job);

// A writer as it is registered: the jobs it serves, what it needs and how
// to make one.
struct WriterRegistration {
  std::string_view name;  // for people reading a log or a test: "docx", "text"
  WriterServes serves = nullptr;
  WriterNeeds needs;
  WriterFactory factory = nullptr;
};

// Adds a writer to the process-wide list. Called by RegisterAllWriters();
// registering a name again replaces the earlier registration.
void RegisterWriter(const WriterRegistration& registration);

// The needs of the registered writer that serves `job`; none when no
// registered writer serves it.
std::optional<WriterNeeds> RegisteredWriterNeeds(const CConvertJob& job);

// One writer of an engine, with its registration's test and needs. The
// writer object is made by `factory` when a job first needs it, unless one
// is given.
struct WriterEntry {
  std::string_view name;
  WriterServes serves = nullptr;
  WriterNeeds needs;
  std::unique_ptr<IDocumentWriter> writer;
  WriterFactory factory = nullptr;
};
using WriterSet = std::vector<WriterEntry>;

// One entry per registered writer, in registration order; no writer object
// is made yet, so an engine starts without loading the code of every
// format.
WriterSet CreateRegisteredWriters();

// The first entry that serves `job`, its writer object made now if it has
// none; null when none does or it cannot be made (the job is then reported
// as failed).
const WriterEntry* SelectWriter(WriterSet& writers, const CConvertJob& job);

}  // namespace rezirezu::engine
