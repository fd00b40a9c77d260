// The getting-started panel of the transactions page: a welcome, three
// tips, where the data file is kept, "Hide this and never show again" and
// a close button for now. Hovering over the first two tips asks the page to
// highlight the buttons they talk about.
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QToolButton;

namespace tf {

class THelpPanel : public QFrame {
  Q_OBJECT

 public:
  explicit THelpPanel(QWidget* parent = nullptr);

  QLabel* lblWelcome;
  QLabel* lblTips;
  QLabel* lblhelp3;
  QLabel* lblHelp1;
  QLabel* lblHelp2;
  QPushButton* btnCloseHelp;
  QLabel* lblDataFile;
  QPushButton* btnOpenDataFolder;
  QToolButton* btnHide;

  // The data file's path, said in the panel.
  void SetDataFile(const QString& path);

 signals:
  // The mouse entered (true) or left (false) the first or the second tip.
  void firstTipHovered(bool over);
  void secondTipHovered(bool over);
  void hideForeverClicked();
  // The close button: hidden for now, shown again at the next start.
  void hideClicked();
  void openDataFolderClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* AddTip(const QString& text);
};

}  // namespace tf
