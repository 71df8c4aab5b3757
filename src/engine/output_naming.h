#pragma once
// Where a job's output goes: the output folder, the PDF's name without its
// extension and the format's extension, with "(n)" inserted before the
// extension while the name is taken ("report.docx", "report(1).docx", ...).
// A name that would pass the file system's longest name loses the end of
// its base name instead, never part of a character.
// Spreadsheet CSV and page-image jobs write a folder of files, numbered the
// same way and created here, before the job is submitted.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/convert_job.h"
#include "pipeline/reason.h"

namespace rezirezu::engine {

// ".docx", ".pptx", ".xlsx", ".txt", ".epub", ".rtf", ".doc"; empty for the
// folder outputs (csv, page images) and for codes that name no format.
std::string_view GetOutputExtension(OutputFormat format);

// The PDF's file name without a trailing ".pdf" in any letter case; any
// other name stays whole ("scan" gives "scan", never an empty name).
std::string OutputBaseName(const std::filesystem::path& source_path);

// The name is never reused: numbering goes on while a file, folder or link
// of that name exists. For folder outputs the chosen folder is created at
// once, so two jobs cannot both claim it, and marked as the program's
// (writers::ReserveOutputFolder); the job gives it up when it starts and
// fills a hidden folder instead, which takes the name (or the next free
// one) when whole. A marked folder a killed job left under one of the
// names looked at goes (writers::RemoveAbandonedOutputMark) and its name
// is free again. Returns an empty path and sets `error` when the folder
// cannot be inspected or written, or when no free name is left;
// `failed_name`, when given, gets the name the failure was met at (empty
// when none).
std::filesystem::path ChooseOutputPath(const std::filesystem::path& output_folder,
                                       const std::filesystem::path& source_path,
                                       OutputFormat format, std::error_code& error,
                                       std::filesystem::path* failed_name = nullptr);

// Makes a folder output's folder: 0, or the errno of the failure (EEXIST:
// the name is taken, whatever is there when looked at afterwards).
using MakeOutputFolder = std::function<int(const std::filesystem::path& folder)>;

// ChooseOutputPath with the folder made by `make_folder` (mkdir, mode 0777
// less the umask, when empty): for the tests of a name taken and freed
// again between the look and the mkdir, and of what a disk answers.
std::filesystem::path ChooseOutputPath(const std::filesystem::path& output_folder,
                                       const std::filesystem::path& source_path,
                                       OutputFormat format, const MakeOutputFolder& make_folder,
                                       std::error_code& error,
                                       std::filesystem::path* failed_name = nullptr);

// Why ChooseOutputPath gave no name, as the user reads it: every name
// taken in the output folder, the name a disk refuses (a folder output's
// own, whose folder could not be made) where that is the cause, otherwise
// the output folder.
pipeline::Reason OutputNamingFailure(const std::filesystem::path& output_folder,
                                     const std::filesystem::path& failed_name,
                                     std::error_code error);

}  // namespace rezirezu::engine
