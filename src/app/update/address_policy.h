#pragma once
// Which addresses the program downloads from.
//
// Only https addresses are fetched, with Qt's certificate checks. Plain http
// is allowed for the literal loopback addresses 127.0.0.1 and [::1] alone
// (a server on this machine, as the tests run); any other http address is
// refused before anything is sent. A host name such as "localhost" does not
// count as loopback: what it resolves to is not ours to vouch for.
#include <QUrl>

namespace rezirezu::app {

// Whether the host is the literal 127.0.0.1 or ::1.
bool IsLoopbackLiteral(const QUrl& address);

// Whether the address may be fetched: a valid absolute URL with a host,
// https, or http to a loopback literal; no user name or password in it.
bool IsAllowedDownloadAddress(const QUrl& address);

// The same for a text, parsed strictly.
bool IsAllowedDownloadAddress(const QString& address);

// Whether two addresses name the same host (case-insensitive).
bool IsSameHost(const QUrl& a, const QUrl& b);

}  // namespace rezirezu::app
