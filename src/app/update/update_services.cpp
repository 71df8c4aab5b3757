/*
 * Gives the manifest address the build defines as REZIREZU_UPDATE_MANIFEST_URL.
 */
#include "update/update_services.h"

namespace rezirezu::app {

QString BuiltInManifestAddress() {
  return QString::fromUtf8(REZIREZU_UPDATE_MANIFEST_URL);
}

}  // namespace rezirezu::app
