#include "documents/conversion_engine.h"

#include <QFile>

namespace rezirezu::app {

std::unique_ptr<RealConversionEngine> RealConversionEngine::Start(
    engine::IConvertObserver* observer, engine::IJobPageSource* pages, const QString& data_folder,
    QString* failure) {
  std::unique_ptr<RealConversionEngine> engine(new RealConversionEngine);
  if (!engine->engine_->Init(observer, pages, QFile::encodeName(data_folder).toStdString())) {
    *failure = QString::fromStdU16String(engine->engine_->InitFailure());
    return nullptr;
  }
  return engine;
}

}  // namespace rezirezu::app
