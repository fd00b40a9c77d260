// Return and Enter as users of desktop programs expect them, in every
// window of the program: a focused push or tool button is pressed by them,
// as by Space, and Return in a box completing a word inline takes the word
// and goes on to the dialog's default button instead of stopping there.
#pragma once

#include <QObject>

class QApplication;

namespace tf {

class TDialogKeys : public QObject {
  Q_OBJECT

 public:
  explicit TDialogKeys(QObject* parent = nullptr) : QObject(parent) {}

  // Watches the keys of every window of `app` for as long as `app` lives.
  static void Install(QApplication& app);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tf
