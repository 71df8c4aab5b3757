#pragma once
// What the per-file driver reads, page by page, from the document entry
// being converted: the user's marked areas, the page rotation and the
// automatic table-detection switch. The main window answers; while a
// conversion runs it keeps area editing disabled, so the worker may read
// without a lock.
#include <vector>

namespace nsPDFData {
class CMarkedArea;
}

namespace rezirezu::engine {

class IJobPageSource {
 public:
  // `page` is 1-based; `list_index` is the job's list number minus one.
  // The areas stay the entry's.
  virtual std::vector<nsPDFData::CMarkedArea*> GetPageAreas(int page, int list_index) = 0;
  // Degrees: 0, 90, 180 or 270, as set in the preview.
  virtual int GetPageRotation(int page, int list_index) = 0;
  // True when the page's tables are to be detected automatically (the page
  // holds no table area of the user's).
  virtual bool IsAutoDetectPage(int page, int list_index) = 0;

 protected:
  ~IJobPageSource() = default;
};

}  // namespace rezirezu::engine
