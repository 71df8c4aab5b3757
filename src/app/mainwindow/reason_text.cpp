/*
 * Turns the core's reason records into translated sentences from each reason's kind, page, number,
 * path and detail fields. Sentence holds one switch over every kind. Sentences joins a file's
 * reasons into one paragraph, and PageLines sorts page reasons into two headed groups. A kind that
 * yields no text drops out of the joined sentence. In the page list it falls back to the page's
 * number and the engine's own reason text.
 */
#include "mainwindow/reason_text.h"

#include <QDir>
#include <QFile>

namespace rezirezu::app {

using pipeline::Reason;
using pipeline::ReasonKind;

namespace {

// The path is held as a std::filesystem-style path. Its bytes are decoded with the local file-name
// encoding and shown with the platform's separators, so a Windows user sees backslashes.
QString PathText(const Reason& reason) {
  return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(reason.path.string())));
}

// The detail arrives as UTF-16 and is shown unchanged, never translated.
QString Detail(const Reason& reason) { return QString::fromStdU16String(reason.detail); }

}  // namespace

QString ReasonText::Sentence(const Reason& reason) {
  const QString page = QString::number(reason.page);
  // An untranslated message goes after the sentence, saying whose it is.
  const auto with_system = [&reason](const QString& sentence) {
    if (reason.detail.empty()) return sentence;
    return sentence + QLatin1Char(' ') + tr("The system says: %1").arg(Detail(reason));
  };
  // Same shape as with_system but labelled as English, for the OCR engine's and writers' messages.
  // An empty detail adds nothing.
  const auto with_details = [&reason](const QString& sentence) {
    if (reason.detail.empty()) return sentence;
    return sentence + QLatin1Char(' ') + tr("Details (in English): %1").arg(Detail(reason));
  };
  switch (reason.kind) {
    case ReasonKind::kNone:
      // Empty, so Sentences leaves it out of the joined text.
      return {};
    case ReasonKind::kLibraryNotStarted:
      return tr("The PDF library could not start (out of memory?).");
    case ReasonKind::kFileNotReadable:
      return tr("The file could not be opened for reading: check that it exists and that you may "
                "read it.");
    case ReasonKind::kPathNotHanded:
      return tr("The file's path could not be handed to the PDF library.");
    case ReasonKind::kPasswordMissing:
      return tr("The PDF is protected: the password is missing or wrong.");
    case ReasonKind::kFileDamaged:
      return tr("The file is damaged or is not a PDF.");
    case ReasonKind::kNotRegularFile:
      return tr("This is not a regular file (it is a folder, a device or a pipe), so it cannot be "
                "converted.");
    case ReasonKind::kNoPageReadable:
      return tr("No page of this file could be read; it may be damaged.");
    case ReasonKind::kNoPageSelected:
      return tr("No page is selected.");
    case ReasonKind::kNoSelectedPageExists:
      // Here number is the file's page count, not a page. For example, selecting page 9 of a
      // 5-page file gives "pages in the file: 5".
      return tr("None of the selected pages exists; pages in the file: %1.").arg(reason.number);
    case ReasonKind::kFirstPageDamaged:
      return tr("Page %1 is damaged; nothing of it could be read.").arg(page);
    case ReasonKind::kNoOtherPageConverted:
      return tr("No other selected page could be converted either.");
    case ReasonKind::kNoTextFound:
      return tr("No text was found.");
    case ReasonKind::kNoTextFoundTryOcr:
      return tr("No text was found (turn on OCR for scanned pages).");
    case ReasonKind::kFormatNotWritable:
      return tr("This output format cannot be written yet.");
    case ReasonKind::kOcrNotReady:
      return with_details(tr("The text recognition could not be started."));
    case ReasonKind::kWriterFailed:
      return with_details(tr("The output could not be written."));
    case ReasonKind::kOutputNoSpace:
      return tr("No space left on the disk: %1.").arg(PathText(reason));
    case ReasonKind::kOutputReadOnly:
      return tr("The disk is read-only: %1.").arg(PathText(reason));
    case ReasonKind::kOutputNoPermission:
      return tr("No permission to write there: %1.").arg(PathText(reason));
    case ReasonKind::kOutputFolderMissing:
      return tr("The folder does not exist: %1.").arg(PathText(reason));
    case ReasonKind::kOutputNotAFolder:
      return tr("The output folder is not a folder: %1.").arg(PathText(reason));
    case ReasonKind::kOutputSystemError:
    // Both kinds share one sentence; the system's message is added only when detail is not empty.
    case ReasonKind::kOutputMissing:
      return with_system(tr("The output could not be written: %1.").arg(PathText(reason)));
    case ReasonKind::kTemporaryPageImage:
      // The detail decides the wording. Without one, the temporary folder is taken to be full;
      // with one, it is unwritable and the system's message follows.
      return reason.detail.empty()
                 ? tr("Page %1 could not be rendered: no space left in the temporary folder %2.")
                       .arg(page, PathText(reason))
                 : with_system(tr("Page %1 could not be rendered: the temporary folder %2 cannot "
                                  "be written.")
                                   .arg(page, PathText(reason)));
    case ReasonKind::kTemporaryPicture:
      return reason.detail.empty()
                 ? tr("A picture of page %1 could not be written: no space left in the temporary "
                      "folder %2.")
                       .arg(page, PathText(reason))
                 : with_system(tr("A picture of page %1 could not be written: the temporary "
                                  "folder %2 cannot be written.")
                                   .arg(page, PathText(reason)));
    case ReasonKind::kNotEnoughMemory:
      return tr("Not enough memory to convert this file.");
    case ReasonKind::kConversionStopped:
      // The library's message is appended even when detail is empty, leaving the label with
      // nothing after it.
      return tr("The conversion stopped unexpectedly.") + QLatin1Char(' ') +
             tr("The library says: %1").arg(Detail(reason));
    case ReasonKind::kOutputNameRefused:
      return tr("The disk does not accept this file name (a character in it or its length): %1. "
                "Choose another output folder or rename the PDF.")
          .arg(PathText(reason));
    case ReasonKind::kOutputNamesTaken:
      return tr("Every name for the output is taken in the folder %1.").arg(PathText(reason));
    case ReasonKind::kPageMissing:
      // Two chained arg calls: %1 takes the page and %2 the page count in number.
      return tr("Page %1 does not exist; pages in the file: %2.").arg(page).arg(reason.number);
    case ReasonKind::kPageUnreadable:
      return tr("Page %1 could not be read; it may be damaged.").arg(page);
    case ReasonKind::kPageTooLarge: {
      // The slider's setting, not the resolution behind it, is what the
      // user can change.
      const int percent = pipeline::LargestPercentWithin(static_cast<double>(reason.number));
      if (percent == 0) {
        return tr("Page %1 is too large to render at any Image Option setting.").arg(page);
      }
      return tr("Page %1 is too large to render at this resolution; the largest Image Option "
                "setting that works for it is %2 % (%3 dpi).")
          .arg(page)
          .arg(percent)
          .arg(pipeline::PercentToResolution(percent));
    }
    case ReasonKind::kPageOutOfMemory:
      return tr("Page %1 could not be drawn: not enough memory. Choose a lower Image Option "
                "setting or close other programs.")
          .arg(page);
    case ReasonKind::kPageDamagedBlank:
      return tr("Page %1 is damaged; it is blank in the output.").arg(page);
    case ReasonKind::kPageDamagedInPart:
      return tr("Page %1 is damaged; it is shown in part in the output.").arg(page);
    case ReasonKind::kPageNotRecognised:
      return tr("Page %1 could not be rendered for recognition; it is blank in the output.")
          .arg(page);
  }
  // Reached only for a kind value outside the listed cases.
  return {};
}

// With no reasons, or only kNone ones, the result is an empty string.
QString ReasonText::Sentences(const std::vector<Reason>& reasons) {
  QStringList sentences;
  for (const Reason& reason : reasons) {
    const QString sentence = Sentence(reason);
    if (!sentence.isEmpty()) sentences << sentence;
  }
  return sentences.join(QLatin1Char(' '));
}

QStringList ReasonText::PageLines(const std::vector<engine::PageLeftOut>& pages) {
  QStringList left_out;
  QStringList in_output;
  for (const engine::PageLeftOut& page : pages) {
    // Every page reason names its page; one without a kind (from an older
    // engine) still says which page it is about.
    QString line = Sentence(page.why);
    if (line.isEmpty()) {
      // The fallback for an empty sentence, built from the page's number and the engine's UTF-16
      // reason, for example "Page 4: <engine text>".
      line = tr("Page %1: %2").arg(page.page_number).arg(QString::fromStdU16String(page.reason));
    }
    (pipeline::PageIsInOutput(page.why.kind) ? in_output : left_out) << line;
  }
  QStringList lines;
  // A heading appears only when its group has lines, so the result is empty when there are no page
  // reasons.
  if (!left_out.isEmpty()) lines << tr("Pages left out:") << left_out;
  if (!in_output.isEmpty()) lines << tr("Pages blank or incomplete in the output:") << in_output;
  return lines;
}

QString ReasonText::SkippedLocked() {
  return tr("Skipped: the file is protected and no password was entered (click the lock icon to "
            "enter it).");
}

}  // namespace rezirezu::app
