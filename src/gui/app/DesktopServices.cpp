/*
 * Hands documents, folders, addresses and mail to the desktop through QDesktopServices, and words
 * the non-blocking notice that says where a saved file went. ShowSaved builds its text with
 * SavedText and wires its "Open Folder" button back to OpenDocument. SendMail builds its address
 * with MailtoUrl, and SaveTextToFile passes straight to the core's text file writer.
 */
#include "gui/app/DesktopServices.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "base/TextFile.h"

namespace tf {
namespace {

// "https://...", "mailto:..." and the like; a file that exists wins, so an
// odd file name with a colon still opens as a file.
bool IsAddress(const QString& target) {
  // The scheme needs at least two characters before the colon, so a drive path such as "C:\x"
  // never counts as an address.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  return scheme.match(target).hasMatch() && !QFileInfo::exists(target);
}

QByteArray Encoded(const QString& text) {
  return QUrl::toPercentEncoding(text);
}

// Lone CR and CR LF become LF first, so turning every LF into CR LF doubles no break: "a\r\nb\rc"
// becomes "a\r\nb\r\nc".
QString WithCrLf(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text;
}

}  // namespace

bool OpenDocument(const QString& target) {
  const QUrl url =
      IsAddress(target) ? QUrl(target) : QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
  return QDesktopServices::openUrl(url);
}

QString SavedText(const QString& what, const QString& path, TOpening opening) {
  // "The charts", "The chart's figures": several things were saved.
  const QString last = what.section(QLatin1Char(' '), -1);
  // Only the last word is checked: "The charts" gives "were", "The budget" gives "was", and "The
  // class" ends in "ss" and gives "was".
  const bool several = last.endsWith(QLatin1Char('s')) && !last.endsWith(QStringLiteral("ss"));
  QString text = QStringLiteral("%1 %2 saved to:\n%3")
                     .arg(what, several ? QStringLiteral("were") : QStringLiteral("was"),
                          QDir::toNativeSeparators(path));
  if (opening == TOpening::NoProgram)
    text += QStringLiteral(
        "\n\nNo program on this computer could open it: open it from its "
        "folder.");
  return text;
}

void ShowSaved(QWidget* parent, const QString& what, const QString& path, TOpening opening) {
  auto* box = new QMessageBox(
      opening == TOpening::NoProgram ? QMessageBox::Warning : QMessageBox::Information,
      QStringLiteral("Saved"), SavedText(what, path, opening), QMessageBox::Ok, parent);
  box->setObjectName(QStringLiteral("SavedNotice"));
  QPushButton* folder = box->addButton(QStringLiteral("Open Folder"), QMessageBox::ActionRole);
  // The folder opens without closing the box; Enter and Escape close it.
  folder->disconnect();
  QObject::connect(folder, &QPushButton::clicked, box,
                   [path] { OpenDocument(QFileInfo(path).absolutePath()); });
  box->setDefaultButton(QMessageBox::Ok);
  box->setEscapeButton(QMessageBox::Ok);
  // Nothing keeps the pointer once show returns, so the box deletes itself when closed.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}

QUrl MailtoUrl(const QString& to, const QString& subject, const QString& body) {
  // The '@' stays readable in the address, while subject and body are fully percent-encoded, so an
  // '&' or '?' in them cannot end their field early.
  QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(to, "@");
  encoded += "?subject=" + Encoded(subject);
  encoded += "&body=" + Encoded(WithCrLf(body));
  return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

bool SendMail(const QString& to, const QString& subject, const QString& body, QWidget* parent) {
  if (!QDesktopServices::openUrl(MailtoUrl(to, subject, body)))
    QMessageBox::critical(parent, QStringLiteral("Error"),
                          QStringLiteral("Error while trying to send email"));
  return true;
}

void SaveTextToFile(const QString& text, const QString& fileName) {
  tf::SaveTextToFile(text.toStdString(), fileName.toStdString());
}

}  // namespace tf
