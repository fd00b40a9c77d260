// What the tests of the report chooser and its reports share: the context of
// the workspace tests with a few accounts, and the save and open requests of
// the report windows answered from a script.
#pragma once

#include <QDir>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "../../support/PdfReadBack.h"
#include "gui/reports/PaperOutput.h"
#include "gui/reports/ReportWindowDialogs.h"
#include "workspace/WorkspaceGuiSupport.h"

namespace tf::test {

using tf::testing::PdfImageCount;
using tf::testing::PdfInfo;
using tf::testing::PdfPageCount;
using tf::testing::PdfText;

struct TReportScript {
  std::deque<std::optional<TChosenFile>> SaveFiles;  // beyond the script: Cancel
  std::vector<QString> DefaultNames;                 // the name each save dialog offered
  std::vector<QStringList> Filters;                  // the filters each save dialog offered
  std::vector<QString> Opened;                       // documents handed to the desktop
  std::vector<QString> Warnings;
};

inline TReportWindowDialogs ScriptedReportDialogs(std::shared_ptr<TReportScript> script) {
  TReportWindowDialogs dialogs;
  dialogs.ChooseSaveFile = [script](QWidget*, const QString&, const QStringList& filters,
                                    const QString& defaultName) {
    script->DefaultNames.push_back(defaultName);
    script->Filters.push_back(filters);
    if (script->SaveFiles.empty()) return std::optional<TChosenFile>{};
    std::optional<TChosenFile> answer = script->SaveFiles.front();
    script->SaveFiles.pop_front();
    return answer;
  };
  dialogs.OpenDocument = [script](const QString& path) {
    script->Opened.push_back(path);
    return true;
  };
  dialogs.Warn = [script](QWidget*, const QString& title, const QString& text) {
    script->Warnings.push_back(title + QStringLiteral(": ") + text);
  };
  return dialogs;
}

struct TReportContext : TWorkspaceContext {
  std::shared_ptr<TReportScript> Reports = std::make_shared<TReportScript>();
  TReportWindowDialogs ReportDialogs = ScriptedReportDialogs(Reports);

  QString PathOf(const QString& name) const { return QDir(Home->path()).filePath(name); }
  // The next save dialog answers with this name in the test folder.
  void SaveAs(const QString& name, int filter = 1) {
    Reports->SaveFiles.push_back(TChosenFile{PathOf(name), filter});
  }
};

// While it lives, the print question every window asks is answered without
// the dialog: a PDF printer writing to `path` (or Cancel).
class TPrintToPdf {
 public:
  explicit TPrintToPdf(QString path, bool answer = true)
      : Path_(std::move(path)), Answer_(answer), Saved_(PrintQuestion()) {
    PrintQuestion() = [this](QWidget*, QPrinter& printer) {
      ++Asked;
      Orientation = printer.pageLayout().orientation();
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(Path_);
      return Answer_;
    };
  }
  ~TPrintToPdf() { PrintQuestion() = Saved_; }
  TPrintToPdf(const TPrintToPdf&) = delete;
  TPrintToPdf& operator=(const TPrintToPdf&) = delete;

  std::string File() const { return Path_.toStdString(); }
  int Asked = 0;
  QPageLayout::Orientation Orientation = QPageLayout::Portrait;  // as the window set it up

 private:
  QString Path_;
  bool Answer_;
  TPrintQuestion Saved_;
};

}  // namespace tf::test
