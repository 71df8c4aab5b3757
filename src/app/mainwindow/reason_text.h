#pragma once
// The desktop's sentences for the core's reasons, in the user's language.
// Composed from a reason's kind and values; the core's English sentence is
// never read. A message from outside that has no translation (the system's,
// the PDF library's, a writer's) follows the sentence, marked as such.
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <vector>

#include "engine/convert_notify.h"

namespace rezirezu::app {

class ReasonText {
  Q_DECLARE_TR_FUNCTIONS(ReasonText)

 public:
  // One reason as a sentence; empty for none.
  static QString Sentence(const pipeline::Reason& reason);
  // A file's failure: the sentences of its reasons, joined by a space.
  static QString Sentences(const std::vector<pipeline::Reason>& reasons);

  // A finished file's page reasons as lines under headings that say what
  // happened: the pages not in the output, then those in it blank or in
  // part. Empty when every page is whole.
  static QStringList PageLines(const std::vector<engine::PageLeftOut>& pages);

  // Why a file was passed over: it is protected and has no password.
  static QString SkippedLocked();
};

}  // namespace rezirezu::app
