#pragma once
// What the main window shows of the imported documents, one row each, and
// what its control states need of them. The document list answers; the
// window re-reads the rows whenever the list changes.
#include <QString>

#include "mainwindow/control_states.h"

namespace rezirezu::app {

struct DocumentRow {
  QString name;    // the file name
  QString size;    // as shown, e.g. "1.20 MB"
  QString pages;   // the page count, or "Unknown" while locked
  QString status;  // the format's label or the conversion status
  bool locked = false;  // shows the lock in place of the document icon
  SelectedDocument state;
};

class IDocumentRows {
 public:
  virtual ~IDocumentRows() = default;
  virtual int RowCount() const = 0;
  // `row` from 0 to RowCount() - 1.
  virtual DocumentRow Row(int row) const = 0;
};

}  // namespace rezirezu::app
