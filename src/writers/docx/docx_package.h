#pragma once
// The package folder of one Word document: made from the templates beside
// the program, filled while the pages are written, packed into the .docx.
//
// The folder is "TempCreateDir" inside the engine's private temporary
// folder, so nobody else can read or plant files in it. Long documents are
// kept on disk in chunks of pages, which the document part takes over
// unchanged.
#include <filesystem>
#include <string>
#include <string_view>

namespace rezirezu::docx {

class CDocxPackage {
 public:
  CDocxPackage() = default;
  ~CDocxPackage();  // removes the folder, whatever state the job ended in
  CDocxPackage(const CDocxPackage&) = delete;
  CDocxPackage& operator=(const CDocxPackage&) = delete;

  // Deletes what an earlier job left, makes the folder tree and copies the
  // templates from data_folder/Resource/DocxRes. False, with Failure(), when
  // a folder cannot be made or a template is missing.
  bool Prepare(const std::filesystem::path& temp_folder,
               const std::filesystem::path& data_folder);

  const std::filesystem::path& Folder() const { return folder_; }

  // Puts a page's rendered image in place of the template's thumbnail. An
  // empty or missing image keeps the template's.
  void CopyThumbnail(const std::filesystem::path& rendered_image);

  // Moves pages of XML to the next chunk file on disk.
  bool AppendChunk(std::u16string_view pages);
  bool AppendChunk(std::string_view utf8_pages);

  // word/document.xml: declaration, root and body start, every chunk in
  // order, then the body held in memory, then the closing tags.
  bool WriteDocumentPart(std::u16string_view body);
  bool WriteDocumentPart(std::string_view utf8_body);

  // word/_rels/document.xml.rels.
  bool WriteRelationshipPart(std::u16string_view xml);

  // Zips the package folder in the temporary folder and commits it to
  // `output` (writers/common/output_commit.h): never over an existing file;
  // a taken name gives the next "(n)" name, which Written() then holds.
  bool Pack(const std::filesystem::path& output);
  // The output name Pack committed; empty before.
  const std::filesystem::path& Written() const { return written_; }

  // Deletes the package folder.
  void Remove();

  // What went wrong, for the user; empty when nothing did.
  const std::u16string& Failure() const { return failure_; }

 private:
  bool Fail(std::u16string reason);
  std::filesystem::path ChunkPath(int number) const;

  std::filesystem::path folder_;
  std::filesystem::path written_;
  int chunks_ = 0;
  std::u16string failure_;
};

// The start of the document part, up to and including "<w:body>".
std::u16string DocumentPartStart();
// The end of the document part, from the line feed before "</w:body>".
std::u16string DocumentPartEnd();

}  // namespace rezirezu::docx
