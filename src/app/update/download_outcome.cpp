/*
 * Turns the facts of a finished transfer into whether the file is whole and a translated error
 * text for the user, with each status code choosing its own message.
 */
#include "update/download_outcome.h"

#include <QCoreApplication>

namespace rezirezu::app {

namespace {

// Texts are marked with QT_TRANSLATE_NOOP so that lupdate collects them.
QString Text(const char* text) { return QCoreApplication::translate("DownloadOutcome", text); }

}  // namespace

DownloadOutcome JudgeDownload(const DownloadFacts& facts) {
  DownloadOutcome outcome;
  switch (facts.status_code) {
    // Status 0 means no response arrived: the download is not complete, and there is no text.
    case 0:
      return outcome;
    case 200:
    case 206:
      // For example, a Content-Length of 5000 with 4999 bytes saved is incomplete; with no length
      // sent, a body that ended cleanly counts as whole.
      outcome.complete = facts.content_length > 0 ? facts.saved_bytes == facts.content_length
                                                  : facts.read_ok;
      if (!outcome.complete) {
        // One text per case, so that a language words the whole message.
        outcome.error =
            facts.status_code == 200 && facts.asked_resume
                ? Text(QT_TRANSLATE_NOOP("DownloadOutcome", "Read Error ( not support range )"))
                : Text(QT_TRANSLATE_NOOP("DownloadOutcome", "Read Error"));
      }
      return outcome;
    case 403:
      outcome.error = Text(QT_TRANSLATE_NOOP("DownloadOutcome", "403 error : Forbidden"));
      return outcome;
    case 404:
      outcome.error = Text(QT_TRANSLATE_NOOP("DownloadOutcome", "404 error : Not Found"));
      return outcome;
    case 407:
      outcome.error =
          Text(QT_TRANSLATE_NOOP("DownloadOutcome", "407 error : Proxy Authentication Required"));
      return outcome;
    default:
      outcome.error = Text(QT_TRANSLATE_NOOP("DownloadOutcome", "Download Error, status code : %1"))
                          .arg(facts.status_code);
      return outcome;
  }
}

}  // namespace rezirezu::app
