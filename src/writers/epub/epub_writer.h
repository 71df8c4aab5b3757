#pragma once
// The EPUB writer: every selected page becomes part of an XHTML document of
// up to fifty pages (page_groups.h); the finish writes the documents, the
// package document and packs the book.
//
// Call order (writer_protocol.h): BeginDocument makes the package folder and
// hands the engine the folder into which page capture writes the pictures
// ("1.jpg", "2.jpg", ... and, from page 1 of the PDF, "cover.jpg");
// AddPage adds the page's text to its document; EndDocument finishes.
#include <string>

#include "engine/writer_protocol.h"
#include "writers/epub/book_package.h"
#include "writers/epub/page_xhtml.h"
#include "pipeline/reason.h"

namespace rezirezu::epub {

class CEpubWriter : public engine::IDocumentWriter {
 public:
  bool BeginDocument(const engine::WriterBeginInfo& info) override;
  bool AddPage(nsPDFData::CTextPage& page, int position) override;
  bool EndDocument() override;
  pipeline::Reason FailureReason() const override { return package_.Failure(); }
  std::filesystem::path WrittenOutput() const override { return package_.Written(); }
  void AbandonDocument() override { package_.Remove(); }
  std::filesystem::path ImageFolder() const override { return package_.ImageFolder(); }

  // The package folder of the current book (tests look inside).
  const std::filesystem::path& PackageFolder() const { return package_.Folder(); }

 private:
  bool CloseOpenDocument();

  CBookPackage package_;
  BookState book_;
  std::filesystem::path output_path_;
  std::u16string title_;
  std::string book_id_;
  int page_count_ = 0;
  bool blank_line_ = true;
  int open_document_ = 0;  // the group whose document is open; 0 for none
};

// EPUB jobs; page capture writes the pictures into the writer's image folder.
engine::WriterRegistration EpubWriterRegistration();

}  // namespace rezirezu::epub
