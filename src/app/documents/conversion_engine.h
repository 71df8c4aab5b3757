#pragma once
// What the main window asks of the conversion engine, so that batch logic
// can run in tests against a scripted engine. The real one is
// engine::CConvertEngine (RealConversionEngine).
#include <QString>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/convert_engine.h"

namespace rezirezu::app {

class IConversionEngine {
 public:
  virtual ~IConversionEngine() = default;
  // Empties the list of files without text and clears the cancel flag.
  virtual void BeginBatch() = 0;
  // Queues one job; false when the engine cannot run it.
  virtual bool SubmitJob(const engine::CConvertJob& job) = 0;
  virtual void RequestCancel() = 0;
  virtual std::vector<std::filesystem::path> FilesWithoutText() const = 0;
};

class RealConversionEngine final : public IConversionEngine {
 public:
  // Starts the engine's worker. On failure `failure` says why and the result
  // is null.
  static std::unique_ptr<RealConversionEngine> Start(engine::IConvertObserver* observer,
                                                     engine::IJobPageSource* pages,
                                                     const QString& data_folder,
                                                     QString* failure);

  void BeginBatch() override { engine_->BeginBatch(); }
  bool SubmitJob(const engine::CConvertJob& job) override { return engine_->SubmitJobs({job}); }
  void RequestCancel() override { engine_->RequestCancel(); }
  std::vector<std::filesystem::path> FilesWithoutText() const override {
    return engine_->FilesWithoutText();
  }

 private:
  RealConversionEngine() = default;
  // The writers plug themselves into the engine's registry when the core
  // library loads; the engine makes one of each.
  std::unique_ptr<engine::CConvertEngine> engine_ = std::make_unique<engine::CConvertEngine>();
};

}  // namespace rezirezu::app
