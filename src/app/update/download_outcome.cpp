#include "update/download_outcome.h"

#include <QCoreApplication>

namespace rezirezu::app {

namespace {

QString Text(const char* text) { return QCoreApplication::translate("DownloadOutcome", text); }

}  // namespace

DownloadOutcome JudgeDownload(const DownloadFacts& facts) {
  DownloadOutcome outcome;
  switch (facts.status_code) {
    case 0:
      return outcome;
    case 200:
    case 206:
      outcome.complete = facts.content_length > 0 ? facts.saved_bytes == facts.content_length
                                                  : facts.read_ok;
      if (!outcome.complete) {
        outcome.error = Text("Read Error");
        if (facts.status_code == 200 && facts.asked_resume) outcome.error += Text(" ( not support range )");
      }
      return outcome;
    case 403:
      outcome.error = Text("403 error : Forbidden");
      return outcome;
    case 404:
      outcome.error = Text("404 error : Not Found");
      return outcome;
    case 407:
      outcome.error = Text("407 error : Proxy Authentication Required");
      return outcome;
    default:
      outcome.error = Text("Download Error, status code : %1").arg(facts.status_code);
      return outcome;
  }
}

}  // namespace rezirezu::app
