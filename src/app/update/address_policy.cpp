/*
 * Decides whether a URL may be fetched. It must be valid and absolute, with a host and no user
 * info, and use either https or plain http to a literal loopback address.
 */
#include "update/address_policy.h"

#include <QHostAddress>

namespace rezirezu::app {

bool IsLoopbackLiteral(const QUrl& address) {
  // A host name such as "localhost" parses to a null QHostAddress, which equals neither loopback
  // address.
  const QHostAddress host(address.host());
  return host == QHostAddress(QHostAddress::LocalHost) ||
         host == QHostAddress(QHostAddress::LocalHostIPv6);
}

bool IsAllowedDownloadAddress(const QUrl& address) {
  if (!address.isValid() || address.isRelative() || address.host().isEmpty()) return false;
  // Credentials in an address would travel to wherever it points.
  if (!address.userInfo().isEmpty()) return false;
  const QString scheme = address.scheme();
  if (scheme == QLatin1String("https")) return true;
  return scheme == QLatin1String("http") && IsLoopbackLiteral(address);
}

bool IsAllowedDownloadAddress(const QString& address) {
  return IsAllowedDownloadAddress(QUrl(address, QUrl::StrictMode));
}

bool IsSameHost(const QUrl& a, const QUrl& b) {
  return !a.host().isEmpty() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0;
}

}  // namespace rezirezu::app
