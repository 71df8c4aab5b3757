#pragma once
// The web pages the program links to: support, product and help pages. Their
// addresses are fixed when the program is built and are empty unless the
// build was given one; a menu item or link whose address is empty is not
// shown. Only https:// addresses are ever opened, and nothing opens an
// address read from a file or typed by the user.
#include <QString>
#include <QUrl>

namespace rezirezu::app {

enum class WebPage {
  kTechnicalSupport,  // tutorials and support
  kProduct,
  kOcrAccuracy,    // improving recognition results
  kScannedPdf,     // converting scanned files
  kTableTutorial,  // marking and editing tables
  kImageAreas,     // marking image areas
  kVideoTutorial,
};

// The page's address; empty when the build set none.
QUrl WebPageAddress(WebPage page);

// `text` as an address to open: an absolute https:// address with a host,
// else empty.
QUrl SafeWebAddress(const QString& text);

// The program's version, as the build names it.
QString ProgramVersion();

}  // namespace rezirezu::app
