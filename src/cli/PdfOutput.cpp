#include "PdfOutput.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#ifdef TALLYFOLD_CLI_PDF
#include <QGuiApplication>
#include <QString>
#include <cstdio>

#include "documents/PaperDocument.h"
#endif

namespace tf::cli {

bool IsPdfPath(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  std::transform(end.begin(), end.end(), end.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return end == ".pdf";
}

#ifdef TALLYFOLD_CLI_PDF

namespace {

// Qt's notes on its own set-up (no runtime folder, fonts looked up) are no
// message for the user of a command; real failures come back as results.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "tallyfold-cli: %s\n", qPrintable(message));
}

// Fonts and page layout need a Gui application; one per process, made on
// the first PDF, without a display.
void EnsureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  qInstallMessageHandler(QuietMessages);
  static int argc = 1;
  static char name[] = "tallyfold-cli";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Kept to the end of the process: Qt must not be torn down among the
  // static destructors.
  static QGuiApplication* const application = new QGuiApplication(argc, argv);
  (void)application;
}

}  // namespace

void WriteHtmlAsPdf(const std::string& path, const std::string& html, const std::string& title) {
  EnsureGuiApplication();
  const TPaperDocument document(QString::fromStdString(html));
  const TPdfResult result =
      WriteDocumentPdf(QString::fromStdString(path), document, QString::fromStdString(title));
  if (!result.Written)
    throw std::runtime_error("cannot write \"" + path + "\": " + result.Error.toStdString());
}

#else

void WriteHtmlAsPdf(const std::string& path, const std::string&, const std::string&) {
  throw std::runtime_error("cannot write \"" + path +
                           "\": this tallyfold-cli was built without PDF output (Qt)");
}

#endif

}  // namespace tf::cli
