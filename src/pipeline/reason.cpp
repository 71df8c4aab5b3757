/*
 * Turns the reasons a file or page failed into English sentences for the file's report.
 * ReasonSentence picks one sentence per kind and fills in the page number, path, count or
 * free-text detail the reason carries; ReasonSentences joins the non-empty ones with single
 * spaces. PageIsInOutput tells which page reasons still leave the page in the output.
 * PercentToResolution and LargestPercentWithin convert between the user's Image Option percentage
 * and dpi, which the too-large-page sentence needs.
 */
#include "pipeline/reason.h"

#include <string>

#include "base/utf.h"

namespace rezirezu::pipeline {

namespace {

// Digits from std::to_string, converted to UTF-16.
std::u16string Number(int64_t number) { return base::Utf8ToUtf16(std::to_string(number)); }

std::u16string PageText(const Reason& reason) { return u"Page " + Number(reason.page); }

// Singular only for exactly 1, so a count of 0 reads "0 pages."
std::u16string PagesText(int64_t count) {
  return Number(count) + (count == 1 ? u" page." : u" pages.");
}

std::u16string PathText(const Reason& reason) { return base::PathToUtf16(reason.path); }

// A file-level sentence that names the file when the reason carries it.
std::u16string AboutFile(const Reason& reason, std::u16string_view sentence) {
  // Without a path the sentence stands alone; with one it reads "path: sentence".
  if (reason.path.empty()) return std::u16string(sentence);
  return PathText(reason) + u": " + std::u16string(sentence);
}

// An empty detail is read as a full folder: TemporaryFolderFailure leaves detail empty for ENOSPC
// and EDQUOT, and sets the strerror text for every other error.
std::u16string TemporaryFolderSentence(const Reason& reason, std::u16string what) {
  if (reason.detail.empty()) {
    return what + u": No space left in the temporary folder " + PathText(reason) + u".";
  }
  return what + u": the temporary folder " + PathText(reason) + u" cannot be written (" +
         reason.detail + u").";
}

}  // namespace

std::u16string ReasonSentence(const Reason& reason) {
  // Every listed kind returns here.
  switch (reason.kind) {
    case ReasonKind::kNone:
      return {};
    case ReasonKind::kLibraryNotStarted:
      return u"The PDF library could not start (out of memory?).";
    case ReasonKind::kFileNotReadable:
      return AboutFile(reason, u"The file could not be opened for reading: check that it exists "
                               u"and that you may read it.");
    case ReasonKind::kPathNotHanded:
      return u"The file's path could not be handed to the PDF library.";
    case ReasonKind::kPasswordMissing:
      return u"The PDF is protected: the password is missing or wrong.";
    case ReasonKind::kFileDamaged:
      return u"The file is damaged or is not a PDF.";
    case ReasonKind::kNotRegularFile:
      return AboutFile(reason, u"This is not a regular file (it is a folder, a device or a pipe), "
                               u"so it cannot be converted.");
    case ReasonKind::kNoPageReadable:
      return u"No page of this file could be read; it may be damaged.";
    case ReasonKind::kNoPageSelected:
      return u"No page is selected.";
    case ReasonKind::kNoSelectedPageExists:
      return u"None of the selected pages exists; the file has " + PagesText(reason.number);
    case ReasonKind::kFirstPageDamaged:
      return PageText(reason) + u" is damaged; nothing of it could be read.";
    case ReasonKind::kNoOtherPageConverted:
      return u"No other selected page could be converted either.";
    case ReasonKind::kNoTextFound:
      return u"No text was found.";
    case ReasonKind::kNoTextFoundTryOcr:
      return u"No text was found (turn on OCR for scanned pages).";
    case ReasonKind::kFormatNotWritable:
      return u"This output format cannot be written yet.";
    // These kinds carry their whole sentence in detail, so an empty detail gives an empty
    // sentence, which ReasonSentences skips.
    case ReasonKind::kOcrNotReady:
    case ReasonKind::kWriterFailed:
      return reason.detail;
    case ReasonKind::kOutputNoSpace:
      return u"No space left on the disk: " + PathText(reason) + u".";
    case ReasonKind::kOutputReadOnly:
      return u"The disk is read-only: " + PathText(reason) + u".";
    case ReasonKind::kOutputNoPermission:
      return u"No permission to write there: " + PathText(reason) + u".";
    case ReasonKind::kOutputFolderMissing:
      return u"The folder does not exist: " + PathText(reason) + u".";
    case ReasonKind::kOutputNotAFolder:
      return u"The output folder is not a folder: " + PathText(reason) + u".";
    case ReasonKind::kOutputSystemError:
      return reason.detail + u": " + PathText(reason) + u".";
    case ReasonKind::kOutputMissing:
      return u"The output could not be written: " + PathText(reason) + u".";
    case ReasonKind::kTemporaryPageImage:
      return TemporaryFolderSentence(reason, PageText(reason) + u" could not be rendered");
    case ReasonKind::kTemporaryPicture:
      return TemporaryFolderSentence(
          reason, u"A picture of page " + Number(reason.page) + u" could not be written");
    case ReasonKind::kNotEnoughMemory:
      return u"Not enough memory to convert this file.";
    case ReasonKind::kConversionStopped:
      return u"The conversion stopped: " + reason.detail;
    case ReasonKind::kOutputNameRefused:
      return u"The disk does not accept this file name (a character in it or its length): " +
             PathText(reason) + u". Choose another output folder or rename the PDF.";
    case ReasonKind::kOutputNamesTaken:
      return u"Every name for the output is taken in the folder " + PathText(reason) + u".";
    case ReasonKind::kPageMissing:
      return PageText(reason) + u" does not exist; the file has " + PagesText(reason.number);
    case ReasonKind::kPageUnreadable:
      return PageText(reason) + u" could not be read; it may be damaged.";
    case ReasonKind::kPageTooLarge: {
      // number is the fitting resolution RenderPageImage stored, or 0 when no whole resolution of
      // at least 1 dpi fits.
      if (reason.number <= 0) return PageText(reason) + u" is too large to render at any resolution.";
      const std::u16string fitting = PageText(reason) +
                                     u" is too large to render at this resolution; the largest "
                                     u"resolution that works for it is " +
                                     Number(reason.number) + u" dpi";
      // For 150 dpi this is 157, provided kMaxResolutionPercent is at least 157: 157 × 0.96 =
      // 150.72 truncates to 150, while 158 gives 151. A result of 0 means even
      // kMinResolutionPercent is finer than the page allows.
      const int percent = LargestPercentWithin(static_cast<double>(reason.number));
      if (percent == 0) return fitting + u" (below every Image Option setting).";
      return fitting + u" (Image Option: " + Number(percent) + u" % or less).";
    }
    case ReasonKind::kPageOutOfMemory:
      return PageText(reason) +
             u" could not be drawn: not enough memory. Choose a lower Image Option setting or "
             u"close other programs.";
    case ReasonKind::kPageDamagedBlank:
      return PageText(reason) + u" is damaged; it is blank in the output.";
    case ReasonKind::kPageDamagedInPart:
      return PageText(reason) + u" is damaged; it is shown in part in the output.";
    case ReasonKind::kPageNotRecognised:
      return PageText(reason) + u" could not be rendered for recognition; it is blank in the output.";
  }
  // Reached only for a value outside the listed kinds.
  return {};
}

// Sentences are joined with a single space; kinds that yield an empty sentence are skipped, so the
// result has no doubled or trailing spaces.
std::u16string ReasonSentences(const std::vector<Reason>& reasons) {
  std::u16string sentences;
  for (const Reason& reason : reasons) {
    const std::u16string sentence = ReasonSentence(reason);
    if (sentence.empty()) continue;
    if (!sentences.empty()) sentences += u' ';
    sentences += sentence;
  }
  return sentences;
}

// True only for these three kinds, where the page is still written to the output, either blank or
// in part.
bool PageIsInOutput(ReasonKind kind) {
  return kind == ReasonKind::kPageDamagedBlank || kind == ReasonKind::kPageDamagedInPart ||
         kind == ReasonKind::kPageNotRecognised;
}

int32_t PercentToResolution(int percent) {
  // The percentage is taken of 96 dpi and truncated toward zero: 100 gives 96, 150 gives 144, and
  // 33 gives 31 (from 31.68).
  return static_cast<int32_t>(percent * 96.0 / 100.0);
}

int LargestPercentWithin(double dpi) {
  // The resolution never falls as the percentage rises, so the first percentage found while
  // counting down from the maximum is the largest one that fits.
  for (int percent = kMaxResolutionPercent; percent >= kMinResolutionPercent; --percent) {
    if (PercentToResolution(percent) <= dpi) return percent;
  }
  return 0;
}

}  // namespace rezirezu::pipeline
