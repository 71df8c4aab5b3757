#pragma once
// Stand-ins for what the desktop program asks of the user and the desktop:
// they record what was asked and answer as the test says, so no modal loop
// runs and nothing is opened or started.
#include <QString>
#include <QStringList>
#include <vector>

#include "dialogs/dialogs.h"
#include "mainwindow/document_rows.h"
#include "startup/shell.h"

namespace rezirezu::test {

class FakeDialogs final : public app::IDialogs {
 public:
  bool ok_answer = true;
  QString picked_folder;
  QStringList asked;  // every question and notice text, in order

  bool AskOkCancel(QWidget*, const QString&, const QString& text) override {
    asked << text;
    return ok_answer;
  }
  void ShowNotice(QWidget*, const QString&, const QString& text) override { asked << text; }
  QString PickFolder(QWidget*, const QString&, const QString&) override { return picked_folder; }
};

class FakeShell final : public app::IShell {
 public:
  QStringList opened;
  QStringList started;

  bool OpenLocalPath(const QString& path) override {
    opened << path;
    return true;
  }
  bool StartProgram(const QString& program) override {
    started << program;
    return true;
  }
};

class FakeDocuments final : public app::IDocumentRows {
 public:
  std::vector<app::DocumentRow> rows;

  int RowCount() const override { return static_cast<int>(rows.size()); }
  app::DocumentRow Row(int row) const override { return rows.at(row); }
};

}  // namespace rezirezu::test
