#pragma once
// Why a file failed or a page is not whole in the output, as a kind with
// its values rather than as a sentence.
//
// The core composes an English sentence from a reason (ReasonSentence) for
// the bench and the logs; the desktop program composes its own from the
// same kind and values in the user's language, and never reads the English
// one. A message that comes from outside (the PDF library, the system, a
// writer) travels in `detail` as it was given, untranslated.
//
// A new reason is a new kind at the end of its group below, its sentence in
// ReasonSentence, and its sentence in the desktop's composer; the values it
// uses are documented at the kind.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace rezirezu::pipeline {

enum class ReasonKind : int32_t {
  kNone = 0,

  // --- A file that could not be opened. ---
  kLibraryNotStarted,    // the PDF library could not start
  kFileNotReadable,      // path: the file could not be opened for reading
  kPathNotHanded,        // the path could not be handed to the library
  kPasswordMissing,      // encrypted; the password is missing or wrong
  kFileDamaged,          // damaged or not a PDF
  kNotRegularFile,       // path: a folder, a device or a pipe

  // --- A file that was opened but gave no output. ---
  kNoPageReadable,          // no page could be read
  kNoPageSelected,          //
  kNoSelectedPageExists,    // number: the file's page count
  kFirstPageDamaged,        // page: damaged past reading, and no page gave more
  kNoOtherPageConverted,    // follows the first page's reason
  kNoTextFound,             // with OCR on
  kNoTextFoundTryOcr,       // with OCR off
  kFormatNotWritable,       // no writer for the output format
  kOcrNotReady,             // detail: the recognition's own sentence
  kWriterFailed,            // detail: the writer's own sentence
  kOutputNoSpace,           // path: the output's final name
  kOutputReadOnly,          // path
  kOutputNoPermission,      // path
  kOutputFolderMissing,     // path
  kOutputNotAFolder,        // path
  kOutputSystemError,       // path; detail: the system's message
  kOutputMissing,           // path: the output is not there after writing
  kTemporaryPageImage,      // page, path: the temporary folder; detail: the
                            // system's message, empty when the disk is full
  kTemporaryPicture,        // page, path, detail: as kTemporaryPageImage
  kNotEnoughMemory,         //
  kConversionStopped,       // detail: what stopped it
  kOutputNameRefused,       // path: the name the output's file system does
                            // not accept (a character or a length it has not)
  kOutputNamesTaken,        // path: the folder where every name for the
                            // output, up to the last "(n)", is taken

  // --- A page not in the output. ---
  kPageMissing,       // page; number: the file's page count
  kPageUnreadable,    // page
  kPageTooLarge,      // page; number: the largest resolution that works
                      // for it (dpi), 0 when none does; the Image Option
                      // setting is LargestPercentWithin(number)
  kPageOutOfMemory,   // page: memory ran out while drawing or recording it

  // --- A page in the output, blank or in part. ---
  kPageDamagedBlank,     // page
  kPageDamagedInPart,    // page
  kPageNotRecognised,    // page: it could not be rendered for recognition
};

struct Reason {
  ReasonKind kind = ReasonKind::kNone;
  int32_t page = 0;    // 1-based, for the kinds about a page
  int64_t number = 0;  // a count or a setting, as the kind says
  std::filesystem::path path;
  std::u16string detail;  // a message from outside, untranslated

  bool empty() const { return kind == ReasonKind::kNone; }
};

// A writer's failure in its own words (kWriterFailed), for what has no
// kind of its own.
inline Reason WriterFailedReason(std::u16string detail) {
  return {ReasonKind::kWriterFailed, 0, 0, {}, std::move(detail)};
}

// The English sentence of a reason; empty for kNone.
std::u16string ReasonSentence(const Reason& reason);
// The sentences of a list, in order, joined by a space.
std::u16string ReasonSentences(const std::vector<Reason>& reasons);

// Whether a page reason leaves the page in the output (blank or in part)
// rather than out of it.
bool PageIsInOutput(ReasonKind kind);

// Page images: the resolution is chosen as a percentage of 96 dpi, from 50
// to 400 % (the Image Option slider).
inline constexpr int kMinResolutionPercent = 50;
inline constexpr int kMaxResolutionPercent = 400;
// The resolution of a percentage, truncated: 50 gives 48 dpi, 400 gives 384.
int32_t PercentToResolution(int percent);
// The largest percentage whose resolution is at most `dpi`; 0 when even the
// least one is above it.
int LargestPercentWithin(double dpi);

}  // namespace rezirezu::pipeline
