/*
 * Turns the build's fixed web addresses into URLs to open, passing each through one check that
 * lets only absolute https addresses with a host through, and gives back the build's version
 * string.
 */
#include "dialogs/web_pages.h"

#include "app_build_config.h"

namespace rezirezu::app {

QUrl SafeWebAddress(const QString& text) {
  if (text.isEmpty()) return {};
  const QUrl url(text, QUrl::StrictMode);
  // Strict parsing turns away malformed text, and a relative address, another scheme such as http,
  // or an address without a host all come back empty.
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) return {};
  return url;
}

QUrl WebPageAddress(WebPage page) {
  const char* address = "";
  switch (page) {
    case WebPage::kTechnicalSupport: address = REZIREZU_SUPPORT_URL; break;
    case WebPage::kProduct: address = REZIREZU_PRODUCT_URL; break;
    case WebPage::kOcrAccuracy: address = REZIREZU_OCR_ACCURACY_URL; break;
    case WebPage::kScannedPdf: address = REZIREZU_SCANNED_PDF_URL; break;
    case WebPage::kTableTutorial: address = REZIREZU_TABLE_TUTORIAL_URL; break;
    case WebPage::kImageAreas: address = REZIREZU_IMAGE_AREAS_URL; break;
    case WebPage::kVideoTutorial: address = REZIREZU_VIDEO_TUTORIAL_URL; break;
  }
  return SafeWebAddress(QString::fromUtf8(address));
}

QString ProgramVersion() { return QStringLiteral(REZIREZU_VERSION); }

}  // namespace rezirezu::app
