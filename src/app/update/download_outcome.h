#pragma once
// Whether a finished download is whole, and if not, what to tell the user.
//
// Status 200 or 206 with a Content-Length: whole when exactly that many
// bytes were saved. Without one: whole when the body ended cleanly. Other
// statuses are errors with their own texts.
#include <QString>
#include <QtGlobal>

namespace rezirezu::app {

struct DownloadFacts {
  int status_code = 0;
  qint64 content_length = 0;  // 0: none sent
  qint64 saved_bytes = 0;
  bool read_ok = false;
  bool asked_resume = false;
};

struct DownloadOutcome {
  bool complete = false;
  // Empty when complete, and when there was no response at all.
  QString error;
};

DownloadOutcome JudgeDownload(const DownloadFacts& facts);

}  // namespace rezirezu::app
