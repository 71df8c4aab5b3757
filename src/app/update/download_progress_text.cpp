/*
 * Formats the download panel's percentage, speed and time-left texts from a DownloadProgress
 * snapshot, using integer arithmetic and translated patterns.
 */
#include "update/download_progress_text.h"

#include <QCoreApplication>
#include <algorithm>

namespace rezirezu::app {

namespace {

constexpr qint64 kKilobyte = 1024;
constexpr qint64 kSecondsPerMinute = 60;

// Ceiling division for non-negative a and positive b: 1025 bytes over 1024 gives 2 Kb.
qint64 DivideRoundingUp(qint64 a, qint64 b) { return (a + b - 1) / b; }

// Texts are marked with QT_TRANSLATE_NOOP so that lupdate collects them.
QString Text(const char* text) {
  return QCoreApplication::translate("CUpdateDownloadDlg", text);
}

}  // namespace

std::optional<int> ProgressPercent(const DownloadProgress& progress) {
  if (progress.total < 1 || progress.received < 1) return std::nullopt;
  // Capped at 100 when more was received than the total; 512 of 1024 bytes gives 50.
  return static_cast<int>(std::min<qint64>(100, progress.received * 100 / progress.total));
}

QString ProgressText(int percent) {
  return Text(QT_TRANSLATE_NOOP("CUpdateDownloadDlg", "Total Progress: %1%")).arg(percent);
}

QString SpeedText(const DownloadProgress& progress) {
  return Text(QT_TRANSLATE_NOOP("CUpdateDownloadDlg", "%1 Kb / S"))
      .arg(DivideRoundingUp(std::max<qint64>(0, progress.bytes_per_second), kKilobyte));
}

QString TimeLeftText(const DownloadProgress& progress) {
  // A speed of 0 or below cannot give a time, so the sizes are shown instead.
  if (progress.bytes_per_second <= 0) {
    return Text(QT_TRANSLATE_NOOP("CUpdateDownloadDlg", "Unknown, (%1 Kb / %2 Kb)"))
        .arg(DivideRoundingUp(progress.received, kKilobyte))
        .arg(DivideRoundingUp(progress.total, kKilobyte));
  }
  const qint64 left = std::max<qint64>(0, progress.total - progress.received);
  // For example, 3,000,000 bytes left at 40,000 a second gives 75 seconds, shown as 1 minutes 15
  // seconds.
  const qint64 seconds = DivideRoundingUp(left, progress.bytes_per_second);
  return Text(QT_TRANSLATE_NOOP("CUpdateDownloadDlg", "%1 minutes %2 seconds"))
      .arg(seconds / kSecondsPerMinute)
      .arg(seconds % kSecondsPerMinute);
}

}  // namespace rezirezu::app
