#pragma once
// The package of one Word document: the archive that becomes the .docx, the
// templates beside the program it takes its fixed parts from, and a folder
// that holds the document's pictures until the finish.
//
// The folder is "TempCreateDir" inside the engine's private temporary
// folder, so nobody else can read or plant files in it; the archive is
// written beside it. The document part's XML goes straight into its archive
// entry as the pages are written, so memory does not grow with the
// document. The other parts join the archive at the finish (the fixed ones
// from memory, read when the package is prepared), and the archive is then
// committed to the output name.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "writers/common/background_deflater.h"
#include "writers/docx/docx_pictures.h"
#include "pipeline/reason.h"

namespace rezirezu::docx {

// How many bytes of pictures a package keeps in memory; pictures beyond go
// to files in the package folder until the finish.
inline constexpr std::size_t kPicturesInMemoryBytes = std::size_t{32} << 20;

// How much XML the writers hold before it goes into the document part. The
// writers keep their buffer from page to page; a small one stays in the
// processor's caches and is not faulted in anew as it grows.
inline constexpr std::size_t kDocumentFlushBytes = std::size_t{64} << 10;
// What the writers reserve for it: a threshold's worth and what a drawing
// or paragraph written before the next check may add.
inline constexpr std::size_t kDocumentBufferBytes = 2 * kDocumentFlushBytes;

class CDocxPackage {
 public:
  // `pictures_in_memory`: the bytes of pictures KeepPicture takes.
  explicit CDocxPackage(std::size_t pictures_in_memory = kPicturesInMemoryBytes)
      : pictures_in_memory_(pictures_in_memory) {}
  ~CDocxPackage();  // removes the folder and the archive, whatever state the job ended in
  CDocxPackage(const CDocxPackage&) = delete;
  CDocxPackage& operator=(const CDocxPackage&) = delete;

  // Deletes what an earlier job left, reads the templates from
  // data_folder/res/templates/DocxRes, opens the archive and starts
  // word/document.xml in it. False, with Failure(), when the archive cannot
  // be made or a template is missing.
  bool Prepare(const std::filesystem::path& temp_folder,
               const std::filesystem::path& data_folder);

  // Pictures go to word/media/image below it (the folder itself included,
  // made by the writer as needed) when KeepPicture has no room for them.
  const std::filesystem::path& Folder() const { return folder_; }

  // Keeps word/media/image/<number>.jpeg in memory until the finish,
  // deflated meanwhile on a thread of its own when `deflate_ahead` (the
  // last page's pictures have nothing left to overlap with); false, keeping
  // nothing, once the pictures kept would pass the package's budget (the
  // caller then writes the picture to the package folder).
  bool KeepPicture(int number, const std::vector<uint8_t>& jpeg, bool deflate_ahead);
  // KeepPicture as a page's writer takes it: the last page's pictures are
  // deflated when the package is zipped.
  PictureKeeper PageKeeper(bool last_page) {
    return [this, last_page](int number, const std::vector<uint8_t>& jpeg) {
      return KeepPicture(number, jpeg, !last_page);
    };
  }

  // Puts a page's rendered image in place of the template's thumbnail. An
  // empty or missing image keeps the template's.
  void CopyThumbnail(const std::filesystem::path& rendered_image);

  // Appends UTF-8 XML to word/document.xml (after its start, before its
  // end) and empties `xml`. False, with Failure(), when the archive cannot
  // take it.
  bool AppendDocumentPart(std::string& xml);

  // The same once `xml` holds kDocumentFlushBytes, so that the writers
  // hold no more than that. After a failure of the archive what `xml` holds
  // is dropped, and the result is false.
  bool DrainDocumentPart(std::string& xml);

  // Ends word/document.xml in the archive.
  bool EndDocumentPart();

  // Adds the other parts to the archive (`relationship_part` is
  // word/_rels/document.xml.rels) and commits it to
  // `output` (writers/common/output_commit.h): never over an existing file;
  // a taken name gives the next "(n)" name, which Written() then holds.
  bool Pack(const std::filesystem::path& output, std::string_view relationship_part);
  // The output name Pack committed; empty before.
  const std::filesystem::path& Written() const { return written_; }

  // Deletes the package folder and an unfinished archive.
  void Remove();

  // What went wrong, for the user; empty when nothing did.
  const pipeline::Reason& Failure() const { return failure_; }

 private:
  bool Fail(pipeline::Reason reason);
  bool Fail(std::u16string text) { return Fail(pipeline::WriterFailedReason(std::move(text))); }
  bool FailArchive();
  bool OpenArchive();
  bool OpenDocumentEntry(std::uintmax_t size);  // writes what is held
  void CloseArchive();
  int AddParts(std::string_view relationship_part);  // 0 or the first minizip error
  int AddPictures(std::time_t now);

  std::filesystem::path folder_;
  std::filesystem::path archive_path_;
  void* archive_ = nullptr;        // the open minizip archive (a zipFile)
  bool document_part_open_ = false;  // word/document.xml takes more XML
  bool document_entry_open_ = false;  // and its archive entry is open
  std::string held_part_;  // the part's start, until the entry opens
  std::uintmax_t document_part_size_ = 0;  // bytes written to it
  std::vector<std::string> template_parts_;  // by kTemplates, the thumbnail maybe replaced
  std::size_t pictures_in_memory_;
  // The pictures kept, deflated meanwhile on a thread of their own.
  writers::BackgroundDeflater kept_pictures_;
  std::size_t kept_picture_bytes_ = 0;
  std::filesystem::path written_;
  pipeline::Reason failure_;
};

// The start of the document part, up to and including "<w:body>".
std::string DocumentPartStart();
// The end of the document part, from the line feed before "</w:body>".
std::string DocumentPartEnd();

}  // namespace rezirezu::docx
