#include "engine/output_naming.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "writers/common/output_commit.h"

namespace rezirezu::engine {

namespace fs = std::filesystem;

namespace {

// Far beyond any folder a user keeps, and a bound on the search when a
// file system keeps answering "taken".
constexpr int kMaxOutputNumber = 100000;

}  // namespace

std::string_view GetOutputExtension(OutputFormat format) {
  switch (format) {
    case FORMAT_DOCX: return ".docx";
    case FORMAT_PPTX: return ".pptx";
    case FORMAT_XLSX: return ".xlsx";
    case FORMAT_TXT: return ".txt";
    case FORMAT_EPUB: return ".epub";
    case FORMAT_RTF: return ".rtf";
    case FORMAT_DOC: return ".doc";
    case FORMAT_CSV:
    case FORMAT_JPEG: return "";
  }
  return "";
}

std::string OutputBaseName(const fs::path& source_path) {
  std::string name = source_path.filename().string();
  constexpr std::string_view kPdf = ".pdf";
  if (name.size() > kPdf.size()) {
    const std::string_view tail = std::string_view(name).substr(name.size() - kPdf.size());
    bool is_pdf = true;
    for (std::size_t i = 0; i < kPdf.size(); ++i) {
      const char c = tail[i];
      is_pdf = is_pdf && (c == kPdf[i] || (c >= 'A' && c <= 'Z' && c - 'A' + 'a' == kPdf[i]));
    }
    if (is_pdf) name.resize(name.size() - kPdf.size());
  }
  return name;
}

fs::path ChooseOutputPath(const fs::path& output_folder, const fs::path& source_path,
                          OutputFormat format, std::error_code& error, fs::path* failed_name) {
  return ChooseOutputPath(output_folder, source_path, format, nullptr, error, failed_name);
}

fs::path ChooseOutputPath(const fs::path& output_folder, const fs::path& source_path,
                          OutputFormat format, const MakeOutputFolder& make_folder,
                          std::error_code& error, fs::path* failed_name) {
  error.clear();
  if (failed_name != nullptr) failed_name->clear();
  writers::OutputNameParts parts{output_folder, OutputBaseName(source_path),
                                 std::string(GetOutputExtension(format)), 0};
  const bool folder_output = IsFolderOutput(format);
  const std::size_t longest = writers::LongestNameIn(output_folder);
  // The commit numbers on from the base name when the chosen name is taken
  // by then; the base is cut (never inside a character) where the whole
  // would pass the folder's longest name, as the commit cuts.
  auto chosen = [&](const fs::path& candidate, int number) {
    parts.number = number;
    writers::RememberChosenOutputName(candidate, parts);
    return candidate;
  };
  auto failed = [&](const fs::path& candidate, std::error_code why) {
    error = why;
    if (failed_name != nullptr) *failed_name = candidate;
    return fs::path();
  };

  for (int number = 0; number <= kMaxOutputNumber; ++number) {
    const fs::path candidate = writers::NumberedName(parts, number, longest);
    // symlink_status: a dangling link still holds the name.
    const fs::file_status status = fs::symlink_status(candidate, error);
    if (error && error != std::errc::no_such_file_or_directory) return failed(candidate, error);
    error.clear();
    // A folder a killed job of these names left marked, unfinished, goes
    // and frees its name.
    if (fs::exists(status) &&
        !(folder_output && fs::is_directory(status) &&
          writers::RemoveAbandonedOutputMark(candidate))) {
      continue;
    }
    if (!folder_output) return chosen(candidate, number);
    // Creating the folder claims the name; another process may have taken
    // it since the test above. "Exists" means taken, even when the name is
    // free again a moment later (the other job gave its reservation up):
    // asking what is there then would see nothing and call it a failure.
    const int made = make_folder ? make_folder(candidate)
                                 : (::mkdir(candidate.c_str(), 0777) == 0 ? 0 : errno);
    if (made == EEXIST) continue;
    // Marked as the program's until its output is whole in it or gone.
    const int marked = made == 0 ? writers::ReserveOutputFolder(candidate) : made;
    if (marked == 0) return chosen(candidate, number);
    return failed(candidate, {marked, std::generic_category()});
  }
  error = std::make_error_code(std::errc::file_exists);
  return {};
}

pipeline::Reason OutputNamingFailure(const fs::path& output_folder, const fs::path& failed_name,
                                     std::error_code error) {
  if (error == std::errc::file_exists) {
    return {pipeline::ReasonKind::kOutputNamesTaken, 0, 0, output_folder};
  }
  if (!failed_name.empty()) {
    pipeline::Reason refused = writers::OutputErrorReason(failed_name, error);
    if (refused.kind == pipeline::ReasonKind::kOutputNameRefused) return refused;
  }
  pipeline::Reason reason = writers::OutputErrorReason(output_folder, error);
  // The folder the user chose, even where a folder above it is missing too.
  if (reason.kind == pipeline::ReasonKind::kOutputFolderMissing) reason.path = output_folder;
  return reason;
}

}  // namespace rezirezu::engine
