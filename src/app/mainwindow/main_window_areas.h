#pragma once
// The main window's side of area editing: the area editor's host, which
// answers for the document selected in the file list.
#include "areas/area_editor.h"
#include "areas/area_host.h"
#include "areas/area_notices.h"
#include "areas/detect_tables_dialog.h"

namespace rezirezu::app {

class CTellvaneDlg;
class CDocItem;

class MainWindowAreaHost final : public IAreaHost {
 public:
  explicit MainWindowAreaHost(CTellvaneDlg& window) : window_(window) {}

  int32_t PageFromPoint(QPointF view_point) override;
  PagePoint ViewToPage(QPointF view_point, int32_t page) override;
  ViewPoint PageToView(PagePoint point, int32_t page) override;
  int32_t PageRotation(int32_t page) override;
  AreaList* PageAreas(int32_t page) override;
  bool AddArea(std::unique_ptr<nsPDFData::CMarkedArea> area) override;
  void DeleteArea(const nsPDFData::CMarkedArea* area) override;
  void AnalyzeArea(nsPDFData::CMarkedArea& area, bool data_structure,
                   bool individual_data) override;
  bool ShowModifyTips() override;
  bool SwitchToBorderDetection() override;
  void SetAreaCursor(AreaCursor cursor) override;
  void SetCellButtons(bool merge, bool split) override;

 private:
  CTellvaneDlg& window_;
};

}  // namespace rezirezu::app
