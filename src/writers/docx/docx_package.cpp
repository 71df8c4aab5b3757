#include "writers/docx/docx_package.h"

#include <minizip/zip.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <system_error>

#include "base/private_temp_dir.h"
#include "base/utf.h"
#include "writers/common/output_commit.h"
#include "writers/common/output_files.h"
#include "writers/common/xml_writer.h"
#include "writers/common/zip_folder.h"

namespace rezirezu::docx {

using namespace rezirezu::base;
using namespace rezirezu::writers;

namespace fs = std::filesystem;

namespace {

constexpr char kPackageFolderName[] = "TempCreateDir";
constexpr char kArchiveName[] = "TempCreateDir.docx";
constexpr char kDocumentPartName[] = "word/document.xml";
// The entry is marked as made on Unix (version 2.0) with a plain file's
// mode, as the folder's entries are, so unzip keeps the mode.
constexpr unsigned long kMadeByUnix = (3ul << 8) | 20;
constexpr unsigned long kFileMode = S_IFREG | 0644;
// An entry without ZIP64 fields holds less than this; Word documents never
// come near it, and minizip refuses to close a larger one.
constexpr std::uintmax_t kLargestEntry = 0xFFFFFFFFu;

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

constexpr char kRootStart[] =
    "<w:document xmlns:ve=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\" "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:w10=\"urn:schemas-microsoft-com:office:word\" "
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:wne=\"http://schemas.microsoft.com/office/word/2006/wordml\" xml:space=\"preserve\">";

std::u16string PathText(const fs::path& path) { return base::PathToUtf16(path); }

}  // namespace

std::string DocumentPartStart() {
  std::string start;
  XmlWriter out(start);
  out.Declaration();
  out.Markup(kRootStart);
  out.Markup("\n<w:body>");
  return start;
}

std::string DocumentPartEnd() { return "\n</w:body>\n</w:document>"; }

CDocxPackage::~CDocxPackage() { Remove(); }

bool CDocxPackage::Fail(std::u16string reason) {
  failure_ = std::move(reason);
  return false;
}

bool CDocxPackage::FailArchive() {
  CloseArchive();
  return Fail(u"The document could not be written to the temporary folder " +
              PathText(folder_.parent_path()) + u"; the disk may be full.");
}

bool CDocxPackage::Prepare(const fs::path& temp_folder, const fs::path& data_folder) {
  Remove();
  written_.clear();
  failure_.clear();
  if (temp_folder.empty()) return Fail(u"There is no temporary folder to build the document in.");
  folder_ = temp_folder / kPackageFolderName;
  archive_path_ = temp_folder / kArchiveName;
  // Whatever an earlier job left goes, links included, never followed.
  base::RemoveTreeNoFollow(folder_);
  std::error_code error;
  fs::remove(archive_path_, error);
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
  return OpenArchive();
}

bool CDocxPackage::OpenArchive() {
  archive_ = zipOpen64(archive_path_.c_str(), APPEND_STATUS_CREATE);
  if (archive_ == nullptr) return FailArchive();
  // Dated now, as the folder's entries are by the files written for them.
  const zip_fileinfo info = ZipEntryInfo(std::time(nullptr), kFileMode << 16);
  if (zipOpenNewFileInZip4_64(archive_, kDocumentPartName, &info, nullptr, 0, nullptr, 0, nullptr,
                              Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                              Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByUnix, 0, 0) != ZIP_OK) {
    return FailArchive();
  }
  document_part_open_ = true;
  document_part_size_ = 0;
  std::string start = DocumentPartStart();
  return AppendDocumentPart(start);
}

void CDocxPackage::CloseArchive() {
  if (archive_ == nullptr) return;
  if (document_part_open_) zipCloseFileInZip(archive_);
  document_part_open_ = false;
  zipClose(archive_, nullptr);
  archive_ = nullptr;
  std::error_code ignored;
  fs::remove(archive_path_, ignored);
}

void CDocxPackage::CopyThumbnail(const fs::path& rendered_image) {
  if (folder_.empty() || rendered_image.empty()) return;
  std::error_code ignored;  // no rendering: the template's thumbnail stays
  fs::copy_file(rendered_image, folder_ / "docProps" / "thumbnail.jpeg",
                fs::copy_options::overwrite_existing, ignored);
}

bool CDocxPackage::AppendDocumentPart(std::string& xml) {
  // After a failure the first reason stands.
  if (!document_part_open_) return failure_.empty() ? Fail(u"The document part is not open.") : false;
  if (xml.empty()) return true;
  document_part_size_ += xml.size();
  if (document_part_size_ >= kLargestEntry) {
    CloseArchive();
    return Fail(u"The document is too large for a Word file: its text part passes 4 GB.");
  }
  // minizip takes at most an unsigned int's worth per call.
  constexpr std::size_t kMostPerWrite = 1u << 30;
  for (std::size_t at = 0; at < xml.size(); at += kMostPerWrite) {
    const std::size_t count = std::min(kMostPerWrite, xml.size() - at);
    if (zipWriteInFileInZip(archive_, xml.data() + at, static_cast<unsigned>(count)) != ZIP_OK) {
      return FailArchive();
    }
  }
  xml.clear();
  return true;
}

bool CDocxPackage::DrainDocumentPart(std::string& xml) {
  if (archive_ == nullptr || !document_part_open_) {
    xml.clear();
    return false;
  }
  if (xml.size() < kDocumentFlushBytes) return true;
  if (AppendDocumentPart(xml)) return true;
  xml.clear();
  return false;
}

bool CDocxPackage::EndDocumentPart() {
  std::string end = DocumentPartEnd();
  if (!AppendDocumentPart(end)) return false;
  document_part_open_ = false;
  if (zipCloseFileInZip(archive_) != ZIP_OK) return FailArchive();
  return true;
}

bool CDocxPackage::WriteRelationshipPart(std::string_view xml) {
  if (!WriteStringToFile(folder_ / "word" / "_rels" / "document.xml.rels", xml)) {
    return Fail(u"The document's relationships could not be written to the temporary folder " +
                PathText(folder_) + u"; the disk may be full.");
  }
  return true;
}

bool CDocxPackage::Pack(const fs::path& output) {
  if (archive_ == nullptr || document_part_open_) {
    return failure_.empty() ? Fail(u"The document part is not complete.") : false;
  }
  // Empty folders (no pictures) would become entries of their own.
  std::error_code error;
  for (auto it = std::rbegin(kFolders); it != std::rend(kFolders); ++it) {
    if (fs::is_empty(folder_ / *it, error)) fs::remove(folder_ / *it, error);
  }
  // The document part is in the archive; the folder's parts follow.
  ReachCommitStage(CommitStage::kBeforeZip);
  if (const std::error_code injected = ReachCommitStage(CommitStage::kZipping)) {
    CloseArchive();
    fs::remove(archive_path_, error);
    return Fail(DescribeOutputError(archive_path_.parent_path(), injected));
  }
  int rc = AddFolderToZip(folder_, fs::path(), archive_);
  // The central directory is written on close; an archive that cannot be
  // completed is no package.
  const int close_rc = zipClose(archive_, nullptr);
  archive_ = nullptr;
  if (rc == ZIP_OK) rc = close_rc;
  if (rc != ZIP_OK) {
    fs::remove(archive_path_, error);
    return Fail(u"The document could not be packed in the temporary folder " +
                PathText(folder_.parent_path()) + u"; the disk may be full.");
  }
  // Committed from the private temporary folder: the output name never
  // shows a half-written file and never loses what it held.
  // A taken name gives the next "(n)" name, which Written() then holds.
  written_ = CommitFinishedFile(archive_path_, output, error);
  if (written_.empty()) return Fail(DescribeOutputError(output, error));
  return true;
}

void CDocxPackage::Remove() {
  CloseArchive();
  if (!folder_.empty()) base::RemoveTreeNoFollow(folder_);
}

}  // namespace rezirezu::docx
