// The main window's notice line, above every page: what happened to the data
// file that the user must know whichever page is open (a save that did not
// reach the disk, a daily backup that could not be kept), with the one thing
// to do about it: "Try Again" or "Open Folder". It never stops the user.
#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;
class QToolButton;

namespace tf {

class TNoticeBar : public QFrame {
  Q_OBJECT

 public:
  explicit TNoticeBar(QWidget* parent = nullptr);

  // Shows `text`; "Open Folder" opens `folder` when one is given, "Try
  // Again" is offered when `retry` is set.
  void ShowNotice(const QString& text, const QString& folder = {}, bool retry = false);
  // Shows `text` with one button, `action` ("Undo", "Redo"), whose tooltip
  // says what it would do; the button emits actionRequested.
  void ShowAction(const QString& text, const QString& action, const QString& tip);
  // Hides the notice when it is the one that offers to try again.
  void HideRetry();

  QLabel* lblNotice;
  QPushButton* btnTryAgain;
  QPushButton* btnOpenFolder;
  QPushButton* btnAction;
  QToolButton* btnClose;

 signals:
  void retryRequested();
  void actionRequested(const QString& action);

 private:
  QString Folder_;
};

}  // namespace tf
