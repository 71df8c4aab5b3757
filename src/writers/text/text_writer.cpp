#include "writers/text/text_writer.h"

#include <memory>

#include "model/text_page.h"
#include "writers/text/text_output.h"

namespace rezirezu::text {

bool CTextWriter::BeginDocument(const engine::WriterBeginInfo& info) {
  body_.clear();
  show_page_number_ = info.job.show_page_number;
  return true;
}

bool CTextWriter::AddPage(nsPDFData::CTextPage& page, int position) {
  body_ += DumpPageText(position, page, show_page_number_);
  return true;
}

bool CTextWriter::EndDocument() { return true; }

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
