/*
 * Turns a job's pages into an EPUB through CBookPackage. BeginDocument resets the writer's state,
 * makes a new book id and prepares the package. AddPage maps each page position to a document
 * group, closes the previous group when the group changes, and appends the page's XHTML.
 * EndDocument closes any open document, writes the documents with links resolved through
 * anchor_documents, lists the pictures found on disk, writes the package document and commits; it
 * then removes the temporary folders whatever the outcome.
 */
#include "writers/epub/epub_writer.h"

#include <memory>
#include <system_error>

#include "model/text_page.h"
#include "writers/epub/book_id.h"
#include "writers/epub/book_parts.h"
#include "writers/epub/page_groups.h"

namespace rezirezu::epub {

namespace fs = std::filesystem;

bool CEpubWriter::BeginDocument(const engine::WriterBeginInfo& info) {
  output_path_ = info.job.output_path;
  title_ = info.job.title;
  blank_line_ = info.job.epub.blank_line_between_paragraphs;
  page_count_ = info.page_count;
  open_document_ = 0;
  book_id_ = NewBookId();
  book_ = BookState{};
  if (!package_.Prepare(info.temp_folder, title_, book_id_)) return false;
  book_.image_folder = package_.ImageFolder();
  return true;
}

// Ends a document whose last page never came (a page that could not be
// loaded is not handed to the writer).
bool CEpubWriter::CloseOpenDocument() {
  // 0 means no document is open.
  if (open_document_ == 0) return true;
  const int document = open_document_;
  // Marked closed before appending, so a failed append is not followed by a second attempt to
  // close the same document.
  open_document_ = 0;
  return package_.AppendToDocument(document, XhtmlDocumentEnd());
}

bool CEpubWriter::AddPage(nsPDFData::CTextPage& page, int position) {
  const int document = DocumentOfPosition(position, page_count_);
  // Positions only ascend: a page of a document already closed has no place.
  if (document < open_document_ ||
      (open_document_ == 0 && !package_.Documents().empty() &&
       document <= package_.Documents().back())) {
    return true;
  }
  if (document != open_document_ && !CloseOpenDocument()) return false;

  PageFlags flags;
  // Only the first page written into a group opens it, so the document's start is written once.
  flags.opens_document = open_document_ == 0;
  flags.closes_document = ClosesDocument(position, page_count_);
  flags.blank_line = blank_line_;
  book_.document = document;
  if (!package_.AppendToDocument(document, BuildPageXhtml(page, book_, flags))) return false;
  // A page that closes its document leaves nothing open, and the next page starts a new one.
  open_document_ = flags.closes_document ? 0 : document;
  return true;
}

bool CEpubWriter::EndDocument() {
  bool written = CloseOpenDocument();
  const AnchorLookup anchor = [this](int32_t link_id) -> std::optional<int> {
    const auto it = book_.anchor_documents.find(link_id);
    if (it == book_.anchor_documents.end()) return std::nullopt;
    return it->second;
  };
  // WriteDocuments is skipped when closing the last document already failed.
  written = written && package_.WriteDocuments(anchor);

  if (written) {
    PackageContents contents;
    contents.title = title_;
    contents.book_id = book_id_;
    // Matches WriteDocuments, which writes one empty document when no group received text.
    contents.document_count =
        package_.Documents().empty() ? 1 : static_cast<int>(package_.Documents().size());
    // Only files that are there: a picture that could not be written is
    // neither shown nor listed.
    std::error_code error;
    const fs::path images = package_.ImageFolder();
    for (int n = 1; n <= book_.image_count; ++n) {
      // A file whose status cannot be read counts as absent; the error is not checked.
      if (fs::is_regular_file(images / (std::to_string(n) + ".jpg"), error)) {
        contents.pictures.push_back(n);
      }
    }
    contents.has_cover = fs::is_regular_file(images / "cover.jpg", error);
    written = package_.WritePackageDocument(PackageDocumentXml(contents)) &&
              package_.Commit(output_path_);
  }
  // Runs on success and failure alike; after a commit the packed book has already moved to the
  // output.
  package_.Remove();
  book_ = BookState{};
  return written;
}

engine::WriterRegistration EpubWriterRegistration() {
  engine::WriterRegistration registration;
  registration.name = "epub";
  registration.serves = [](const engine::CConvertJob& job) {
    return job.output_format == engine::FORMAT_EPUB;
  };
  registration.needs.wants_image_folder = true;
  // Each call makes a new writer, owned by the caller through the unique_ptr.
  registration.factory = [] { return std::unique_ptr<engine::IDocumentWriter>(new CEpubWriter); };
  return registration;
}

}  // namespace rezirezu::epub
