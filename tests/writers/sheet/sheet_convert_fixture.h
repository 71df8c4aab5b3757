#pragma once
// Whole conversions through the engine for the sheet tests: the engine
// with the sheet writers registered, and the wait for a job's final report.
#include <gtest/gtest.h>

#include "engine/convert_engine.h"
#include "fixtures/final_report.h"
#include "fixtures/test_paths.h"
#include "writers/register_writers.h"

namespace rezirezu::test::sheet {

struct EngineConvert : ::testing::Test {
  // Before any engine is made: an engine makes its writers when it is built.
  static void SetUpTestSuite() { writers::RegisterAllWriters(); }
  EngineConvert() { EXPECT_TRUE(engine.Init(&observer, nullptr, test::SourceDir())); }

  engine::ConvertNotifyInfo Convert(const engine::CConvertJob& job) {
    engine.BeginBatch();
    EXPECT_TRUE(engine.SubmitJobs({job}));
    return observer.Wait();
  }

  FinalReport observer;
  engine::CConvertEngine engine;
};

}  // namespace rezirezu::test::sheet
