#include "writers/sheet/data_sheet_options.h"

namespace rezirezu::sheet {

void CDataSheetOptions::Release() {
  // Tables point into the pieces: they go first.
  tables.clear();
  pieces.clear();
  kept_cells.clear();
}

}  // namespace rezirezu::sheet
