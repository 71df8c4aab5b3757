#pragma once
// The conversion job of a document entry, and the copy of its page state
// that the worker reads while the job runs.
#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "documents/doc_item.h"
#include "engine/convert_job.h"
#include "engine/convert_job_page_source.h"

namespace rezirezu::app {

// The job for the entry, writing to `output_path` (chosen by the caller).
// Only the options of the entry's format are carried; the passwords go as
// UTF-8, which is what the PDF library expects.
engine::CConvertJob BuildJob(const CDocItem& item, const QString& output_path);

// The areas, rotations and automatic-detection switches of the entry being
// converted, copied when its job is queued. The worker asks here, never the
// entry: the user may remove the entry or change its areas meanwhile, and
// the copy stays until the next job is queued, when the worker has finished
// with this one.
class JobPageSnapshot final : public engine::IJobPageSource {
 public:
  void Take(const CDocItem& item);
  void Clear();

  std::vector<nsPDFData::CMarkedArea*> GetPageAreas(int page, int list_index) override;
  int GetPageRotation(int page, int list_index) override;
  bool IsAutoDetectPage(int page, int list_index) override;

 private:
  struct Page {
    std::vector<std::unique_ptr<nsPDFData::CMarkedArea>> areas;
    int rotation = 0;
    bool auto_detect = true;
  };
  // The page's copy, or null when it has none.
  Page* Find(int page, int list_index);

  std::mutex mutex_;
  int list_index_ = -1;  // under mutex_
  std::vector<Page> pages_;  // under mutex_
};

}  // namespace rezirezu::app
