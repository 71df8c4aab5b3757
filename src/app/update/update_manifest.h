#pragma once
// The update manifest: an XML document whose root element (any name) holds
//
//   Version   the offered version ("6.10.0.0")
//   Product   the product's display name
//   newCount  the number N of release-note lines (its leading digits)
//   new1..newN the release-note lines
//   url       the address of the package to download
//   sha256    the package's SHA-256, 64 hexadecimal digits
//   size      the package's size in bytes
//
// A missing element reads as empty; other elements are ignored; the first of
// two elements of one name counts. The texts are shown as plain text only.
//
// The digest comes from the same server as the package, so it guards
// against a damaged or cut-short download, not against a hostile server.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace rezirezu::app {

// A manifest bigger than this is refused unread.
inline constexpr qint64 kManifestMaxBytes = 64 * 1024;
// No package is bigger than this, whatever a manifest says.
inline constexpr qint64 kPackageMaxBytes = 512LL * 1024 * 1024;

struct UpdateManifest {
  QString version;
  QString product;
  // new1 .. newN; N is capped by the elements the manifest has.
  QStringList notes;
  QString url;
  QString sha256;
  QString size;
};

// None when the text is not well-formed XML.
std::optional<UpdateManifest> ParseUpdateManifest(const QByteArray& xml);

// What the program downloads once the user accepts an update.
struct PackageOffer {
  QString version;
  QUrl address;
  QByteArray sha256;  // 32 bytes
  qint64 size = 0;
};

// The offer of a manifest read from `manifest_address`: its version is a
// version, its address may be fetched and is on the manifest's host, its
// digest is 64 hexadecimal digits, its size a number from 1 to
// kPackageMaxBytes. None otherwise.
std::optional<PackageOffer> CheckPackageOffer(const UpdateManifest& manifest,
                                              const QUrl& manifest_address);

}  // namespace rezirezu::app
