#pragma once
// A recording writer, a recording observer and small PDFs for the engine
// and driver tests.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <array>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/convert_engine.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "base/wide_text.h"
#include "model/text_page.h"
#include "writers/common/output_commit.h"
#include "writers/common/output_files.h"
#include "writers/docx/docx_writer.h"
#include "writers/docx/ocr_docx_writer.h"
#include "writers/page_images/page_images_writer.h"
#include "writers/text/text_writer.h"

namespace rezirezu::test {

using engine::CConvertEngine;
using engine::CConvertJob;
using engine::ConvertNotifyInfo;
using engine::ConvertNotifyKind;
using engine::IDocumentWriter;
using engine::WriterBeginInfo;
using engine::WriterSet;

// What the fake writers were asked, in order, across all slots.
struct WriterLog {
  std::mutex mutex;
  std::vector<std::string> calls;

  void Add(std::string call) {
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
  }
  std::vector<std::string> Take() {
    std::lock_guard lock(mutex);
    return std::exchange(calls, {});
  }
};

// Records every call; hooks let a test act in the middle of a file, and
// flags make an operation fail. EndDocument commits the output as the real
// writers do (a file, or a file inside the output folder) so that what is
// written and deleted can be seen.
class FakeWriter : public IDocumentWriter {
 public:
  FakeWriter(WriterLog& log, std::string name) : log_(log), name_(std::move(name)) {}

  bool BeginDocument(const WriterBeginInfo& info) override {
    log_.Add(name_ + " begin " + std::to_string(info.page_count));
    output_ = info.job.output_path;
    temp_folder_ = info.temp_folder;
    folder_output_ = engine::IsFolderOutput(info.job.output_format);
    measure = info.measure;
    if (on_begin) on_begin(info);
    return !fail_begin;
  }
  bool AddPage(nsPDFData::CTextPage& page, int position) override {
    log_.Add(name_ + " page " + std::to_string(position));
    if (on_page) on_page(page, position);
    return !fail_page;
  }
  bool EndDocument() override {
    log_.Add(name_ + " end");
    std::error_code error;
    written_.clear();
    if (folder_output_) {
      writers::WriteOutputFile(output_ / "1.jpeg", "x", error);
    } else if (!fail_end) {
      written_ = writers::WriteOutputFile(output_, output_bytes, error);
    }
    if (on_end) on_end();
    return !fail_end;
  }
  std::filesystem::path WrittenOutput() const override { return written_; }
  void AbandonDocument() override { log_.Add(name_ + " abandon"); }
  pipeline::Reason FailureReason() const override {
    return reason.empty() ? pipeline::Reason{} : pipeline::WriterFailedReason(reason);
  }
  bool TakeCollectedText(std::filesystem::path* file) override {
    file->clear();
    if (collected_text.empty()) return true;
    std::error_code error;
    *file = temp_folder_ / (name_ + "-collected.txt");
    const std::string bytes = std::string(writers::kUtf8ByteOrderMark) + base::WideToUtf8(collected_text);
    return writers::WriteOutputFile(*file, bytes, error) == *file;
  }
  std::filesystem::path ImageFolder() const override { return image_folder; }

  std::function<void(const WriterBeginInfo&)> on_begin;
  std::function<void(nsPDFData::CTextPage&, int)> on_page;
  std::function<void()> on_end;
  bool fail_begin = false;
  bool fail_page = false;
  bool fail_end = false;
  std::string output_bytes = "x";
  std::u16string reason;
  std::u16string collected_text;
  std::filesystem::path image_folder;
  nsPDFData::MeasureTextProc measure;

 private:
  WriterLog& log_;
  std::string name_;
  std::filesystem::path output_;
  std::filesystem::path temp_folder_;
  std::filesystem::path written_;
  bool folder_output_ = false;
};

// The writers the engine may hold, one fake each. Word, plain text and page
// images are served as the real writers declare (their registrations); the
// others as the writers of those formats declare what they serve and need.
enum class WriterSlot {
  kDocx,
  kDocxOcr,
  kText,
  kPageImages,
  kPptx,
  kBorderSheet,
  kDataSheet,
  kEpub,
  kRtf,
  kRtfOcr,
};
inline constexpr std::size_t kWriterSlotCount = 10;

inline engine::WriterRegistration FakeRegistration(WriterSlot slot) {
  using engine::CConvertJob;
  engine::WriterRegistration r;
  switch (slot) {
    case WriterSlot::kDocx: return docx::DocxWriterRegistration();
    case WriterSlot::kDocxOcr: return docx::OcrDocxWriterRegistration();
    case WriterSlot::kText: return text::TextWriterRegistration();
    case WriterSlot::kPageImages: return page_images::PageImagesWriterRegistration();
    case WriterSlot::kPptx:
      r.name = "pptx";
      r.serves = [](const CConvertJob& job) { return job.output_format == engine::FORMAT_PPTX; };
      r.needs.slide_measuring = true;
      return r;
    case WriterSlot::kBorderSheet:
      r.name = "border-sheet";
      r.serves = [](const CConvertJob& job) {
        return (job.output_format == engine::FORMAT_XLSX ||
                job.output_format == engine::FORMAT_CSV) &&
               job.table_detect_method == engine::TABLE_DETECT_BORDERS;
      };
      return r;
    case WriterSlot::kDataSheet:
      r.name = "data-sheet";
      r.serves = [](const CConvertJob& job) {
        return (job.output_format == engine::FORMAT_XLSX ||
                job.output_format == engine::FORMAT_CSV) &&
               job.table_detect_method != engine::TABLE_DETECT_BORDERS;
      };
      r.needs.finds_own_tables = true;
      return r;
    case WriterSlot::kEpub:
      r.name = "epub";
      r.serves = [](const CConvertJob& job) { return job.output_format == engine::FORMAT_EPUB; };
      r.needs.wants_image_folder = true;
      return r;
    case WriterSlot::kRtf:
      r.name = "rtf";
      r.serves = [](const CConvertJob& job) {
        return (job.output_format == engine::FORMAT_RTF ||
                job.output_format == engine::FORMAT_DOC) &&
               !job.ocr;
      };
      return r;
    case WriterSlot::kRtfOcr:
      r.name = "rtf-ocr";
      r.serves = [](const CConvertJob& job) {
        return (job.output_format == engine::FORMAT_RTF ||
                job.output_format == engine::FORMAT_DOC) &&
               job.ocr;
      };
      return r;
  }
  return r;
}

// One fake writer in every slot; the pointers stay valid while the engine
// that owns the writers lives.
struct FakeWriters {
  WriterLog log;
  std::array<FakeWriter*, kWriterSlotCount> slots{};

  WriterSet Make() {
    WriterSet set;
    for (std::size_t i = 0; i < kWriterSlotCount; ++i) {
      const engine::WriterRegistration registration = FakeRegistration(static_cast<WriterSlot>(i));
      auto writer = std::make_unique<FakeWriter>(log, std::string(registration.name));
      slots[i] = writer.get();
      set.push_back(
          {registration.name, registration.serves, registration.needs, std::move(writer)});
    }
    return set;
  }
  FakeWriter& operator[](WriterSlot slot) { return *slots[static_cast<std::size_t>(slot)]; }
};

// Records every report and lets a test wait for final ones. The hook runs
// on the worker thread inside the report, as the main window's handler does.
class RecordingObserver : public engine::IConvertObserver {
 public:
  void OnConvertNotify(const ConvertNotifyInfo& info) override {
    {
      std::lock_guard lock(mutex_);
      reports_.push_back(info);
    }
    if (hook) hook(info);
    std::lock_guard lock(mutex_);
    if (info.kind != engine::NOTIFY_PROGRESS) ++finals_;
    changed_.notify_all();
  }

  // Waits until `count` done, failed or batch-end reports have arrived.
  bool WaitForFinals(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(60), [&] { return finals_ >= count; });
  }

  std::vector<ConvertNotifyInfo> Reports() {
    std::lock_guard lock(mutex_);
    return reports_;
  }

  std::function<void(const ConvertNotifyInfo&)> hook;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<ConvertNotifyInfo> reports_;
  int finals_ = 0;
};

// Plain pages with a line of text each.
inline std::filesystem::path MakeTextPdf(const std::filesystem::path& path, int pages) {
  PdfBuilder builder;
  for (int i = 0; i < pages; ++i) {
    builder.AddPage(300, 200).Text(20, 150, "Helvetica", 12, "Page " + std::to_string(i + 1));
  }
  builder.Save(path);
  return path;
}

inline CConvertJob MakeJob(const std::filesystem::path& source, const std::filesystem::path& output,
                           engine::OutputFormat format, std::vector<int32_t> pages,
                           int list_number = 1) {
  CConvertJob job;
  job.source_path = source;
  job.output_path = output;
  job.output_format = format;
  job.pages = std::move(pages);
  job.list_number = list_number;
  return job;
}

// An engine with fake writers, started.
struct EngineFixture {
  explicit EngineFixture(engine::IJobPageSource* pages = nullptr)
      : engine(writers.Make()) {
    started = engine.Init(&observer, pages, SourceDir());
  }

  // Converts one job, as a batch of its own unless `new_batch` is false,
  // and returns its reports.
  std::vector<ConvertNotifyInfo> Convert(const CConvertJob& job, bool new_batch = true) {
    if (new_batch) engine.BeginBatch();
    EXPECT_TRUE(engine.SubmitJobs({job}));
    EXPECT_TRUE(observer.WaitForFinals(++finals_expected));
    std::vector<ConvertNotifyInfo> all = observer.Reports();
    std::vector<ConvertNotifyInfo> mine(all.begin() + reports_seen, all.end());
    reports_seen = all.size();
    return mine;
  }

  FakeWriters writers;
  RecordingObserver observer;
  CConvertEngine engine;
  bool started = false;
  int finals_expected = 0;
  std::size_t reports_seen = 0;
};

}  // namespace rezirezu::test
