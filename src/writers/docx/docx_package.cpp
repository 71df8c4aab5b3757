#include "writers/docx/docx_package.h"

#include <fstream>
#include <system_error>

#include "base/private_temp_dir.h"
#include "base/utf.h"
#include "writers/common/output_commit.h"
#include "writers/common/output_files.h"
#include "writers/common/output_text.h"
#include "writers/common/xml_builders.h"
#include "writers/common/zip_folder.h"
#include "writers/docx/docx_text.h"

namespace rezirezu::docx {

using namespace rezirezu::base;
using namespace rezirezu::writers;

namespace fs = std::filesystem;

namespace {

constexpr char kPackageFolderName[] = "TempCreateDir";
// The zipped package, beside the folder in the private temporary folder
// until it is committed.
constexpr char kPackedFileName[] = "TempCreateDir.docx";
constexpr char kChunkFolderName[] = "PagesFile";

// The package's folders, parents first.
constexpr const char* kFolders[] = {
    "_rels", "docProps", "word", "word/_rels", "word/theme", "word/media", "word/media/image",
};

struct TemplateFile {
  const char* source;
  const char* destination;
};

// Every part a Word package needs besides the document and its
// relationships. The footnote and endnote parts are named by the document's
// relationships, and readers refuse a package without them.
constexpr TemplateFile kTemplates[] = {
    {"_rels/temp.rels", "_rels/.rels"},
    {"docProps/app.xml", "docProps/app.xml"},
    {"docProps/core.xml", "docProps/core.xml"},
    {"docProps/thumbnail.jpeg", "docProps/thumbnail.jpeg"},
    {"word/theme/theme1.xml", "word/theme/theme1.xml"},
    {"word/fontTable.xml", "word/fontTable.xml"},
    {"word/settings.xml", "word/settings.xml"},
    {"word/styles.xml", "word/styles.xml"},
    {"word/webSettings.xml", "word/webSettings.xml"},
    {"word/footnotes.xml", "word/footnotes.xml"},
    {"word/endnotes.xml", "word/endnotes.xml"},
    {"[Content_Types].xml", "[Content_Types].xml"},
};

constexpr char16_t kRootStart[] =
    u"<w:document xmlns:ve=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    u"xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    u"xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    u"xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\" "
    u"xmlns:v=\"urn:schemas-microsoft-com:vml\" "
    u"xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    u"xmlns:w10=\"urn:schemas-microsoft-com:office:word\" "
    u"xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    u"xmlns:wne=\"http://schemas.microsoft.com/office/word/2006/wordml\" xml:space=\"preserve\">";

std::u16string PathText(const fs::path& path) { return base::PathToUtf16(path); }

}  // namespace

std::u16string DocumentPartStart() {
  return XmlDeclaration() + u"\n" + kRootStart + u"\n<w:body>";
}

std::u16string DocumentPartEnd() { return u"\n</w:body>\n</w:document>"; }

CDocxPackage::~CDocxPackage() { Remove(); }

bool CDocxPackage::Fail(std::u16string reason) {
  failure_ = std::move(reason);
  return false;
}

bool CDocxPackage::Prepare(const fs::path& temp_folder, const fs::path& data_folder) {
  Remove();
  written_.clear();
  failure_.clear();
  chunks_ = 0;
  if (temp_folder.empty()) return Fail(u"There is no temporary folder to build the document in.");
  folder_ = temp_folder / kPackageFolderName;
  // Whatever an earlier job left goes, links included, never followed.
  base::RemoveTreeNoFollow(folder_);
  std::error_code error;
  if (!fs::create_directory(folder_, error)) {
    return Fail(u"The temporary folder " + PathText(folder_) + u" could not be created.");
  }
  for (const char* name : kFolders) {
    if (!fs::create_directory(folder_ / name, error)) {
      return Fail(u"The temporary folder " + PathText(folder_ / name) + u" could not be created.");
    }
  }
  const fs::path templates = data_folder / "Resource" / "DocxRes";
  for (const TemplateFile& file : kTemplates) {
    fs::copy_file(templates / file.source, folder_ / file.destination,
                  fs::copy_options::overwrite_existing, error);
    if (error) {
      return Fail(u"The Word template " + PathText(templates / file.source) +
                  u" is missing or cannot be read; reinstall the program.");
    }
  }
  return true;
}

void CDocxPackage::CopyThumbnail(const fs::path& rendered_image) {
  if (folder_.empty() || rendered_image.empty()) return;
  std::error_code ignored;  // no rendering: the template's thumbnail stays
  fs::copy_file(rendered_image, folder_ / "docProps" / "thumbnail.jpeg",
                fs::copy_options::overwrite_existing, ignored);
}

fs::path CDocxPackage::ChunkPath(int number) const {
  return folder_ / kChunkFolderName / (std::to_string(number) + ".tmp");
}

bool CDocxPackage::AppendChunk(std::u16string_view pages) {
  return AppendChunk(std::string_view(WideToUtf8(pages)));
}

bool CDocxPackage::AppendChunk(std::string_view utf8_pages) {
  if (utf8_pages.empty()) return true;
  std::error_code error;
  if (chunks_ == 0) fs::create_directory(folder_ / kChunkFolderName, error);
  if (!WriteStringToFile(ChunkPath(chunks_ + 1), utf8_pages)) {
    return Fail(u"Pages of the document could not be written to the temporary folder " +
                PathText(folder_) + u"; the disk may be full.");
  }
  ++chunks_;
  return true;
}

bool CDocxPackage::WriteDocumentPart(std::u16string_view body) {
  return WriteDocumentPart(std::string_view(WideToUtf8(body)));
}

bool CDocxPackage::WriteDocumentPart(std::string_view utf8_body) {
  const std::u16string failure =
      u"The document could not be written to the temporary folder " + PathText(folder_) +
      u"; the disk may be full.";
  {
    std::ofstream out(folder_ / "word" / "document.xml",
                      std::ios::binary | std::ios::trunc | std::ios::out);
    if (!out) return Fail(failure);
    out << WideToUtf8(DocumentPartStart());
    for (int k = 1; k <= chunks_; ++k) {
      std::ifstream chunk(ChunkPath(k), std::ios::binary);
      if (!chunk) return Fail(failure);
      out << chunk.rdbuf();
      if (!out) return Fail(failure);
    }
    out.write(utf8_body.data(), static_cast<std::streamsize>(utf8_body.size()));
    out << WideToUtf8(DocumentPartEnd());
    out.flush();
    if (!out) return Fail(failure);
  }
  base::RemoveTreeNoFollow(folder_ / kChunkFolderName);
  chunks_ = 0;
  return true;
}

bool CDocxPackage::WriteRelationshipPart(std::u16string_view xml) {
  if (!WriteUtf8File(folder_ / "word" / "_rels" / "document.xml.rels", xml)) {
    return Fail(u"The document's relationships could not be written to the temporary folder " +
                PathText(folder_) + u"; the disk may be full.");
  }
  return true;
}

bool CDocxPackage::Pack(const fs::path& output) {
  // Empty folders (no pictures) would become entries of their own.
  std::error_code ignored;
  for (auto it = std::rbegin(kFolders); it != std::rend(kFolders); ++it) {
    if (fs::is_empty(folder_ / *it, ignored)) fs::remove(folder_ / *it, ignored);
  }
  // Zipped inside the private temporary folder, then committed: the
  // output name never shows a half-written package and never loses what
  // it held.
  const fs::path packed = folder_.parent_path() / kPackedFileName;
  std::error_code error;
  fs::remove(packed, error);  // whatever an earlier job left
  const int zipped = ZipFolder(packed, folder_);
  if (zipped != 0) {
    fs::remove(packed, error);
    const std::error_code cause =
        zipped > 0 ? std::error_code(zipped, std::generic_category()) : std::error_code();
    return Fail(cause ? DescribeOutputError(packed.parent_path(), cause)
                      : u"The document could not be packed in the temporary folder " +
                            PathText(packed.parent_path()) + u"; the disk may be full.");
  }
  written_ = CommitFinishedFile(packed, output, error);
  if (written_.empty()) return Fail(DescribeOutputError(output, error));
  return true;
}

void CDocxPackage::Remove() {
  if (!folder_.empty()) base::RemoveTreeNoFollow(folder_);
}

}  // namespace rezirezu::docx
