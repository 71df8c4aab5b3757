#pragma once
// Program versions as dot-separated decimal numbers ("6.10.0.0").
//
// Versions compare part by part as numbers, a missing part counting as 0:
// 6.10.0.0 is newer than 6.9.0.0, and 0.1.0 equals 0.1.0.0. A text with an
// empty part or a part that is not a decimal number is no version at all,
// and such a version is never newer than anything.
#include <QString>
#include <optional>
#include <vector>

namespace rezirezu::app {

// The parts of a version text; none when it is not a version.
std::optional<std::vector<quint64>> ParseVersion(const QString& text);

// Whether `offered` is a version later than `own`. False when either is not
// a version (an empty "Version" in a manifest is never newer).
bool IsNewerVersion(const QString& own, const QString& offered);

}  // namespace rezirezu::app
