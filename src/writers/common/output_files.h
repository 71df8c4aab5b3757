#pragma once
// Writing finished output to disk, and removing package folders.
//
// Paths are native UTF-8 std::filesystem::path values, so any name the user
// picks ("Straße.docx", "Łódź.csv") is written as it is. Each writer opens
// the file for writing in binary mode and truncates an existing one, and
// reports false when the file cannot be opened or a write (or the final
// flush) fails; it creates no folders.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace rezirezu::writers {

// True when something (a file, a folder, even a dangling link) holds the
// name; false for an empty path.
bool PathExists(const std::filesystem::path& path);

// Core text as UTF-8 without a byte-order mark (every XML part). False for
// an empty text, with nothing written.
bool WriteUtf8File(const std::filesystem::path& path, std::u16string_view text);

// Bytes unchanged. False for empty bytes, with nothing written.
bool WriteStringToFile(const std::filesystem::path& path, std::string_view bytes);

// texts[first] .. texts[min(end, size) - 1] one after another, without
// separators, into one file. False for an empty list. A first index at or
// past the end gives an empty file.
bool WriteStringsToFile(std::size_t end, const std::vector<std::string>& texts,
                        const std::filesystem::path& path, std::size_t first);

// What the plain-text output starts with.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The plain-text output: the UTF-8 byte-order mark EF BB BF, then the text
// in UTF-8, committed as a new file (output_commit.h): never appended to or
// written over a file that holds the name. Returns the name written (a
// "(n)" name when the planned one was taken); empty with `error` set.
std::filesystem::path WriteUtf8TextOutput(const std::filesystem::path& path,
                                          std::u16string_view text, std::error_code& error);

// Bytes unchanged (the images of the packages). Zero bytes give an empty
// file; null bytes with a non-zero count give false.
bool WriteBytesToFile(const std::filesystem::path& path, const unsigned char* bytes,
                      std::size_t count);

// The whole content of a regular file (the package templates); false when
// it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// Deletes a folder with everything in it. Entries that cannot be deleted
// stay (and then so does the folder); a symbolic link is removed as a link,
// never followed; a missing folder is no error. A path naming a file is left
// alone. True when nothing is left.
bool DeleteFolderTree(const std::filesystem::path& folder);

}  // namespace rezirezu::writers
