/*
 * Writes plain-text output by spooling each page's text as UTF-8 to a file in the job's temporary
 * folder, which BeginDocument opens with a byte-order mark. AddPage skips pages without text and
 * records that some text was written. TakeCollectedText hands the spooled file over, or removes it
 * and gives an empty path when no page had text. A failure keeps its reason in failure_, built
 * from the temporary folder and the error code.
 */
#include "writers/text/text_writer.h"

#include <memory>
#include <system_error>

#include "base/wide_text.h"
#include "model/text_page.h"
#include "writers/common/output_commit.h"
#include "writers/common/output_files.h"
#include "writers/text/text_output.h"

namespace rezirezu::text {

bool CTextWriter::BeginDocument(const engine::WriterBeginInfo& info) {
  // A spool left by an earlier document is removed and the flags reset before a new one is
  // created.
  spool_.Remove();
  has_text_ = false;
  failure_ = {};
  show_page_number_ = info.job.show_page_number;
  temp_folder_ = info.temp_folder;
  std::error_code error;
  if (!spool_.Create(temp_folder_, "text", error)) {
    failure_ = writers::OutputErrorReason(temp_folder_, error);
    return false;
  }
  // The spooled file becomes the output as it is.
  return Spool(writers::kUtf8ByteOrderMark);
}

bool CTextWriter::Spool(std::string_view bytes) {
  std::error_code error;
  if (spool_.Append(bytes, error)) return true;
  failure_ = writers::OutputErrorReason(temp_folder_, error);
  return false;
}

bool CTextWriter::AddPage(nsPDFData::CTextPage& page, int position) {
  const std::u16string text = DumpPageText(position, page, show_page_number_);
  if (text.empty()) return true;
  has_text_ = true;
  // Pages end in CR LF, so no surrogate pair is split between two pages.
  return Spool(base::WideToUtf8(text));
}

// Nothing to finish here: the text stays in the spool until TakeCollectedText.
bool CTextWriter::EndDocument() { return true; }

bool CTextWriter::TakeCollectedText(std::filesystem::path* file) {
  file->clear();
  if (!has_text_) {
    spool_.Remove();
    return true;
  }
  std::error_code error;
  *file = spool_.HandOver(error);
  // An empty path from HandOver means the handover failed, and error says why.
  if (file->empty()) {
    failure_ = writers::OutputErrorReason(temp_folder_, error);
    return false;
  }
  return true;
}

void CTextWriter::AbandonDocument() { spool_.Remove(); }

engine::WriterRegistration TextWriterRegistration() {
  engine::WriterRegistration registration;
  registration.name = "text";
  registration.serves = [](const engine::CConvertJob& job) {
    return job.output_format == engine::FORMAT_TXT;
  };
  registration.needs.collects_text = true;
  registration.factory = [] { return std::unique_ptr<engine::IDocumentWriter>(new CTextWriter); };
  return registration;
}

}  // namespace rezirezu::text
