#pragma once
// The download panel's progress texts, from what was received so far.
//
//   percentage  received x 100 / total (whole percent); none until both
//               are at least 1
//   speed       "N Kb / S", kilobytes a second rounded up
//   time left   "M minutes S seconds", the seconds rounded up; while the
//               speed is still 0, "Unknown, (R Kb / T Kb)" with the sizes in
//               kilobytes rounded up
#include <QString>
#include <optional>

namespace rezirezu::app {

struct DownloadProgress {
  qint64 received = 0;
  qint64 total = 0;
  qint64 bytes_per_second = 0;
};

std::optional<int> ProgressPercent(const DownloadProgress& progress);
QString ProgressText(int percent);
QString SpeedText(const DownloadProgress& progress);
QString TimeLeftText(const DownloadProgress& progress);

}  // namespace rezirezu::app
