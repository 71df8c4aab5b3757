#include "update/update_manifest.h"

#include <QHash>
#include <QXmlStreamReader>

#include "update/address_policy.h"
#include "update/version_number.h"

namespace rezirezu::app {

namespace {

constexpr qsizetype kSha256HexDigits = 64;

// The value of the leading decimal digits; 0 when there are none. Stops
// growing at `cap`, so a huge count cannot overflow.
qsizetype LeadingNumber(const QString& text, qsizetype cap) {
  qsizetype value = 0;
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    value = std::min<qsizetype>(cap + 1, value * 10 + (c.unicode() - u'0'));
  }
  return std::min(value, cap);
}

bool IsHexDigits(const QString& text) {
  for (QChar c : text) {
    if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')) &&
        !(c >= QLatin1Char('A') && c <= QLatin1Char('F'))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<UpdateManifest> ParseUpdateManifest(const QByteArray& xml) {
  if (xml.size() > kManifestMaxBytes) return std::nullopt;
  QXmlStreamReader reader(xml);
  if (!reader.readNextStartElement()) return std::nullopt;
  QHash<QString, QString> texts;
  while (reader.readNextStartElement()) {
    const QString name = reader.name().toString();
    const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
    if (!texts.contains(name)) texts.insert(name, text);
  }
  // Reads to the end, so a fault after the root element counts too.
  while (!reader.atEnd()) reader.readNext();
  if (reader.hasError()) return std::nullopt;

  UpdateManifest manifest;
  manifest.version = texts.value(QStringLiteral("Version"));
  manifest.product = texts.value(QStringLiteral("Product"));
  manifest.url = texts.value(QStringLiteral("url")).trimmed();
  manifest.sha256 = texts.value(QStringLiteral("sha256")).trimmed();
  manifest.size = texts.value(QStringLiteral("size")).trimmed();
  // No more lines than there are elements: a count of two thousand million
  // costs nothing.
  const qsizetype count = LeadingNumber(texts.value(QStringLiteral("newCount")), texts.size());
  for (qsizetype i = 1; i <= count; ++i) {
    manifest.notes << texts.value(QStringLiteral("new") + QString::number(i));
  }
  return manifest;
}

std::optional<PackageOffer> CheckPackageOffer(const UpdateManifest& manifest,
                                              const QUrl& manifest_address) {
  if (!ParseVersion(manifest.version)) return std::nullopt;
  const QUrl address(manifest.url, QUrl::StrictMode);
  if (!IsAllowedDownloadAddress(address) || !IsSameHost(address, manifest_address)) {
    return std::nullopt;
  }
  // Plain http is for a loopback manifest only; a package address under an
  // https manifest is https too.
  if (manifest_address.scheme() == QLatin1String("https") &&
      address.scheme() != QLatin1String("https")) {
    return std::nullopt;
  }
  if (manifest.sha256.size() != kSha256HexDigits || !IsHexDigits(manifest.sha256)) {
    return std::nullopt;
  }
  // Digits only: no sign, no blank, no other notation.
  for (QChar c : manifest.size) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  }
  bool ok = false;
  const qint64 size = manifest.size.toLongLong(&ok);
  if (!ok || size < 1 || size > kPackageMaxBytes) return std::nullopt;
  return PackageOffer{manifest.version, address, QByteArray::fromHex(manifest.sha256.toLatin1()),
                      size};
}

}  // namespace rezirezu::app
