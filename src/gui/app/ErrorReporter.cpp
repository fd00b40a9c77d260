/*
 * Traces every error it is given and, unless an error window is already up, shows the report in
 * one. Report and ReportWithOffer share the Showing_ guard and the close-down path, which sets
 * CloseDown_ and tells the event loop to exit. Without presenters given, the real error window is
 * used, mailing through SendMail with the active window as parent.
 */
#include "gui/app/ErrorReporter.h"

#include <QApplication>
#include <QDir>
#include <QStringList>

#include "app/Global.h"
#include "gui/app/DesktopServices.h"
#include "gui/app/FrmErrorWindow.h"
#include "gui/app/VersionInfo.h"

namespace tf {

TErrorReporter::TErrorReporter(TGlobal& global, TPresenter presenter,
                               TOfferPresenter offerPresenter)
    : Global_(global),
      Presenter_(presenter ? std::move(presenter) : ShowErrorWindow),
      OfferPresenter_(offerPresenter ? std::move(offerPresenter) : ShowErrorWindowWithOffer) {}

bool TErrorReporter::ReportWithOffer(const std::string& message, const QString& offer,
                                     const QString& button) {
  Global_.TraceError(message);
  // A report that arrives while a window shows gets false, as if the offer had been declined, so
  // its caller goes on without the backup.
  if (Showing_) return false;
  Showing_ = true;
  const int result = OfferPresenter_(ReportText(Global_), offer, button);
  Showing_ = false;
  if (result == TfrmErrorWindow::kTakeOffer) return true;
  // Any result other than taking the offer or closing down counts as declining the offer.
  if (result != TfrmErrorWindow::kCloseDown) return false;
  CloseDown_ = true;
  // Exit does nothing when no event loop runs yet, which is why CloseDown_ is also set: Start
  // reads it to keep the loop from starting.
  QCoreApplication::exit(0);
  return false;
}

bool TErrorReporter::OfferBackup(const std::string& message, const std::string& day,
                                 const std::string& path) {
  const QString date = QString::fromStdString(day);
  return ReportWithOffer(
      message,
      QStringLiteral("The data file cannot be read. The newest backup that reads, \"%2\", holds "
                     "your data as it was on %1. Opening it keeps the damaged file beside it "
                     "under a new name; nothing is deleted.")
          .arg(date, QDir::toNativeSeparators(QString::fromStdString(path))),
      QStringLiteral("Open Backup of %1").arg(date));
}

void TErrorReporter::Report(const std::string& message) {
  Global_.TraceError(message);
  // An error while the window is up (say, in its own buttons) is only traced:
  // a second window on top of the first would help nobody.
  if (Showing_) return;
  Showing_ = true;
  const bool closeDown = Presenter_(ReportText(Global_));
  Showing_ = false;
  if (!closeDown) return;
  CloseDown_ = true;
  QCoreApplication::exit(0);
}

QString TErrorReporter::ReportText(const TGlobal& global) {
  // The version line comes first, then one line for each trace entry in the order the log hands
  // them out.
  QStringList lines{TVersionInfo().FileVersion()};
  for (const std::string& entry : global.TraceLog().Entries())
    lines << QString::fromStdString(entry);
  return lines.join(QLatin1Char('\n'));
}

int TErrorReporter::ShowErrorWindowWithOffer(const QString& report, const QString& offer,
                                             const QString& button) {
  TfrmErrorWindow window(
      [](const QString& to, const QString& subject, const QString& body) {
        SendMail(to, subject, body, QApplication::activeWindow());
      },
      QApplication::activeWindow());
  window.SetOffer(offer, button);
  window.SetReport(report);
  return window.exec();
}

bool TErrorReporter::ShowErrorWindow(const QString& report) {
  TfrmErrorWindow window(
      [](const QString& to, const QString& subject, const QString& body) {
        SendMail(to, subject, body, QApplication::activeWindow());
      },
      QApplication::activeWindow());
  return window.ShowErrorReport(report);
}

}  // namespace tf
