/*
 * Starts the real engine behind the conversion-engine interface and turns a start failure into a
 * null result and a message.
 */
#include "documents/conversion_engine.h"

#include <QFile>

#include "writers/register_writers.h"

namespace rezirezu::app {

std::unique_ptr<RealConversionEngine> RealConversionEngine::Start(
    engine::IConvertObserver* observer, engine::IJobPageSource* pages, const QString& data_folder,
    QString* failure) {
  // The engine makes its writers when it is built.
  writers::RegisterAllWriters();
  // This must follow the writers' registration, because constructing the object already builds the
  // engine.
  std::unique_ptr<RealConversionEngine> engine(new RealConversionEngine);
  // `failure` must not be null; it is written when Init fails, and the half-built engine is then
  // destroyed.
  if (!engine->engine_->Init(observer, pages, QFile::encodeName(data_folder).toStdString())) {
    *failure = QString::fromStdU16String(engine->engine_->InitFailure());
    return nullptr;
  }
  return engine;
}

}  // namespace rezirezu::app
