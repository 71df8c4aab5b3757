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

struct TemplatePart {
  const char* source;       // below res/templates/DocxRes
  const char* destination;  // the entry's name
};

// Every part a Word package needs besides the document, its relationships
// and its pictures, read from the templates when the package is prepared.
// The footnote and endnote parts are named by the document's
// relationships, and readers refuse a package without them.
constexpr TemplatePart kTemplates[] = {
    {"[Content_Types].xml", "[Content_Types].xml"},
    {"_rels/temp.rels", "_rels/.rels"},
    {"docProps/app.xml", "docProps/app.xml"},
    {"docProps/core.xml", "docProps/core.xml"},
    {"docProps/thumbnail.jpeg", "docProps/thumbnail.jpeg"},
    {"word/endnotes.xml", "word/endnotes.xml"},
    {"word/fontTable.xml", "word/fontTable.xml"},
    {"word/footnotes.xml", "word/footnotes.xml"},
    {"word/settings.xml", "word/settings.xml"},
    {"word/styles.xml", "word/styles.xml"},
    {"word/theme/theme1.xml", "word/theme/theme1.xml"},
    {"word/webSettings.xml", "word/webSettings.xml"},
};
constexpr std::size_t kThumbnail = 4;  // the template the first page's rendering replaces
static_assert(std::string_view(kTemplates[kThumbnail].destination) == "docProps/thumbnail.jpeg");

// The entries of the finished package in order: a folder entry ends in "/";
// "word/media/" stands for the pictures, kept in memory or written to the
// package folder.
constexpr const char* kEntries[] = {
    "[Content_Types].xml", "_rels/", "_rels/.rels", "docProps/", "docProps/app.xml",
    "docProps/core.xml", "docProps/thumbnail.jpeg", "word/", "word/_rels/",
    "word/_rels/document.xml.rels", "word/endnotes.xml", "word/fontTable.xml",
    "word/footnotes.xml", "word/media/", "word/settings.xml", "word/styles.xml", "word/theme/",
    "word/theme/theme1.xml", "word/webSettings.xml",
};
constexpr char kRelationshipPartName[] = "word/_rels/document.xml.rels";
constexpr char kMediaFolder[] = "word/media";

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

bool CDocxPackage::Fail(pipeline::Reason reason) {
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
  failure_ = {};
  if (temp_folder.empty()) return Fail(u"There is no temporary folder to build the document in.");
  folder_ = temp_folder / kPackageFolderName;
  archive_path_ = temp_folder / kArchiveName;
  // Whatever an earlier job left goes, links included, never followed. The
  // folder itself is made only for pictures that find no room in memory.
  base::RemoveTreeNoFollow(folder_);
  std::error_code error;
  fs::remove(archive_path_, error);
  const fs::path templates = data_folder / "res" / "templates" / "DocxRes";
  template_parts_.resize(std::size(kTemplates));
  for (std::size_t i = 0; i < std::size(kTemplates); ++i) {
    if (!ReadWholeFile(templates / kTemplates[i].source, template_parts_[i])) {
      return Fail(u"The Word template " + PathText(templates / kTemplates[i].source) +
                  u" is missing or cannot be read; reinstall the program.");
    }
  }
  return OpenArchive();
}

bool CDocxPackage::OpenArchive() {
  archive_ = zipOpen64(archive_path_.c_str(), APPEND_STATUS_CREATE);
  if (archive_ == nullptr) return FailArchive();
  document_part_open_ = true;
  document_entry_open_ = false;
  document_part_size_ = 0;
  std::string start = DocumentPartStart();
  return AppendDocumentPart(start);
}

bool CDocxPackage::OpenDocumentEntry(std::uintmax_t size) {
  // Dated now, as the folder's entries are by the files written for them.
  const zip_fileinfo info = ZipEntryInfo(std::time(nullptr), kFileMode << 16);
  if (zipOpenNewFileInZip4_64(archive_, kDocumentPartName, &info, nullptr, 0, nullptr, 0, nullptr,
                              Z_DEFLATED, ZipDeflateLevel(kDocumentPartName, size), 0, -MAX_WBITS,
                              DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByUnix, 0,
                              0) != ZIP_OK) {
    return FailArchive();
  }
  document_entry_open_ = true;
  std::string held = std::move(held_part_);
  held_part_ = std::string();
  if (WriteToZipEntry(archive_, held) != ZIP_OK) return FailArchive();
  return true;
}

void CDocxPackage::CloseArchive() {
  if (archive_ == nullptr) return;
  if (document_entry_open_) zipCloseFileInZip(archive_);
  document_part_open_ = false;
  document_entry_open_ = false;
  held_part_ = std::string();
  zipClose(archive_, nullptr);
  archive_ = nullptr;
  std::error_code ignored;
  fs::remove(archive_path_, ignored);
}

void CDocxPackage::CopyThumbnail(const fs::path& rendered_image) {
  if (template_parts_.size() <= kThumbnail || rendered_image.empty()) return;
  // No rendering: the template's thumbnail stays.
  std::string image;
  if (ReadWholeFile(rendered_image, image) && !image.empty()) {
    template_parts_[kThumbnail] = std::move(image);
  }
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
  // The entry opens once the part is known to be large (the XML of pages of
  // many drawings, deflated at a faster level) or complete, so its level
  // suits its size.
  if (!document_entry_open_) {
    held_part_ += xml;
    xml.clear();
    return document_part_size_ < kLargeEntryBytes || OpenDocumentEntry(document_part_size_);
  }
  if (WriteToZipEntry(archive_, xml) != ZIP_OK) return FailArchive();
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
  if (!document_entry_open_ && !OpenDocumentEntry(document_part_size_)) return false;
  document_part_open_ = false;
  document_entry_open_ = false;
  if (zipCloseFileInZip(archive_) != ZIP_OK) return FailArchive();
  return true;
}

bool CDocxPackage::KeepPicture(int number, const std::vector<uint8_t>& jpeg,
                               bool deflate_ahead) {
  if (jpeg.size() > pictures_in_memory_ - kept_picture_bytes_) return false;
  std::string name;
  try {
    name = std::string(kMediaFolder) + "/image/" + std::to_string(number) + ".jpeg";
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!kept_pictures_.Add(std::move(name), jpeg, deflate_ahead)) return false;
  kept_picture_bytes_ += jpeg.size();
  return true;
}

int CDocxPackage::AddParts(std::string_view relationship_part) {
  const std::time_t now = std::time(nullptr);
  for (const char* name : kEntries) {
    const std::string entry = name;
    int rc = ZIP_OK;
    if (entry == "word/media/") {
      rc = AddPictures(now);
    } else if (entry.back() == '/') {
      rc = AddFolderEntryToZip(archive_, entry, now);
    } else if (entry == kRelationshipPartName) {
      rc = AddBytesToZip(archive_, entry, relationship_part, now);
    } else {
      for (std::size_t i = 0; i < std::size(kTemplates); ++i) {
        if (entry == kTemplates[i].destination && i < template_parts_.size()) {
          rc = AddBytesToZip(archive_, entry, template_parts_[i], now);
        }
      }
    }
    if (rc != ZIP_OK) return rc;
  }
  return ZIP_OK;
}

int CDocxPackage::AddPictures(std::time_t now) {
  const std::vector<BackgroundDeflater::Entry> kept = kept_pictures_.Finish();
  // Pictures that found no room in memory are files in the package folder.
  const fs::path files = folder_ / kMediaFolder / "image";
  std::vector<fs::path> names;
  std::error_code error;
  if (fs::is_directory(fs::symlink_status(files, error))) {
    for (fs::directory_iterator it(files, error), end; !error && it != end; it.increment(error)) {
      // The writer made plain files only; anything else is not a picture.
      if (fs::is_regular_file(it->symlink_status(error))) names.push_back(it->path().filename());
    }
    if (error) return -1;
    std::sort(names.begin(), names.end());
  }
  // No pictures: no folder entries either.
  if (kept.empty() && names.empty()) return ZIP_OK;
  int rc = ZIP_OK;
  for (const char* folder : {"word/media/", "word/media/image/"}) {
    if (rc == ZIP_OK) rc = AddFolderEntryToZip(archive_, folder, now);
  }
  for (const BackgroundDeflater::Entry& picture : kept) {
    if (rc != ZIP_OK) return rc;
    if (picture.is_deflated) {
      rc = AddDeflatedToZip(archive_, picture.name, picture.deflated, now);
    } else {
      const std::string_view bytes(reinterpret_cast<const char*>(picture.bytes.data()),
                                   picture.bytes.size());
      rc = AddBytesToZip(archive_, picture.name, bytes, now);
    }
  }
  for (const fs::path& name : names) {
    if (rc != ZIP_OK) return rc;
    rc = AddFileToZip(archive_, files / name, "word/media/image/" + name.string());
  }
  return rc;
}

bool CDocxPackage::Pack(const fs::path& output, std::string_view relationship_part) {
  if (archive_ == nullptr || document_part_open_) {
    return failure_.empty() ? Fail(u"The document part is not complete.") : false;
  }
  std::error_code error;
  // The document part is in the archive; the other parts follow.
  ReachCommitStage(CommitStage::kBeforeZip);
  if (const std::error_code injected = ReachCommitStage(CommitStage::kZipping)) {
    CloseArchive();
    fs::remove(archive_path_, error);
    return Fail(OutputErrorReason(archive_path_.parent_path(), injected));
  }
  int rc = AddParts(relationship_part);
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
  if (written_.empty()) return Fail(OutputErrorReason(output, error));
  return true;
}

void CDocxPackage::Remove() {
  CloseArchive();
  if (!folder_.empty()) base::RemoveTreeNoFollow(folder_);
  template_parts_.clear();
  kept_pictures_.Clear();
  kept_picture_bytes_ = 0;
}

}  // namespace rezirezu::docx
