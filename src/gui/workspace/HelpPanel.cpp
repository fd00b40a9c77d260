/*
 * Builds the black getting-started frame: a welcome heading, numbered tips, a line naming the data
 * file, and buttons to open that folder, to hide the panel once, or to hide it for good. The panel
 * acts on none of these itself; each button only emits a signal, and its owner decides what
 * happens. An event filter on the first two tips reports the pointer entering and leaving them as
 * signals. SetDataFile must be called for the fourth tip to have any text.
 */
#include "gui/workspace/HelpPanel.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tf {
namespace {

// The frame's border width; the layout's margins are built on it.
constexpr int kBorder = 5;

QFont WelcomeFont() {
  QFont font(QStringLiteral("Verdana"));
  font.setPixelSize(16);
  font.setBold(true);
  return font;
}

}  // namespace

THelpPanel::THelpPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("pnlAccountHelp"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);
  // The tips take this small font, and the welcome heading overrides it with its own.
  setFont(QFont(QStringLiteral("Arial"), 8));

  lblWelcome = new QLabel(QStringLiteral("Welcome to Tallyfold"), this);
  lblWelcome->setFont(WelcomeFont());
  lblWelcome->setAlignment(Qt::AlignCenter);
  lblWelcome->setStyleSheet(QStringLiteral("color: #0080C0;"));
  lblTips = AddTip(QStringLiteral("Some quick tips"));
  lblhelp3 =
      AddTip(QStringLiteral("1) Click on the \"Add Account\" and create your first account like "
                            "credit card, saving etc."));
  lblHelp1 = AddTip(QStringLiteral(
      "2) Once you have an account you can add transactions and import your bank statements."));
  lblHelp2 = AddTip(QStringLiteral("3) I hope the rest will come clear as you use it"));
  btnCloseHelp = new QPushButton(QStringLiteral("Hide this and never show again"), this);
  btnCloseHelp->setAutoFillBackground(false);
  // Created empty; SetDataFile gives it its text.
  lblDataFile = AddTip({});
  lblDataFile->setObjectName(QStringLiteral("lblDataFile"));
  btnOpenDataFolder = new QPushButton(QStringLiteral("Open Folder"), this);
  btnOpenDataFolder->setToolTip(QStringLiteral("The folder that holds your data file"));
  btnHide = new QToolButton(this);
  btnHide->setText(QStringLiteral("\u00D7"));
  btnHide->setToolTip(QStringLiteral("Close (Escape); F1 shows these tips again"));
  btnHide->setAccessibleName(QStringLiteral("Close"));
  btnHide->setAutoRaise(true);
  btnHide->setStyleSheet(QStringLiteral("color: white;"));

  auto* layout = new QVBoxLayout(this);
  // Each margin is kBorder + 6, which is 11 pixels on every side.
  layout->setContentsMargins(kBorder + 6, kBorder + 6, kBorder + 6, kBorder + 6);
  layout->setSpacing(8);
  auto* heading = new QHBoxLayout;
  heading->addWidget(lblWelcome, 1);
  heading->addWidget(btnHide, 0, Qt::AlignTop);
  layout->addLayout(heading);
  for (QLabel* tip : {lblTips, lblhelp3, lblHelp1, lblHelp2, lblDataFile}) layout->addWidget(tip);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOpenDataFolder);
  buttons->addWidget(btnCloseHelp);
  buttons->addStretch();
  layout->addLayout(buttons);
  // With the width fixed at 360, the word-wrapped tips grow downward instead of widening the
  // panel.
  setFixedWidth(360);

  // Only tips 1 and 2 are watched, for the hover signals sent from eventFilter.
  lblhelp3->installEventFilter(this);
  lblHelp1->installEventFilter(this);
  connect(btnCloseHelp, &QPushButton::clicked, this, &THelpPanel::hideForeverClicked);
  connect(btnHide, &QToolButton::clicked, this, &THelpPanel::hideClicked);
  connect(btnOpenDataFolder, &QPushButton::clicked, this, &THelpPanel::openDataFolderClicked);
}

void THelpPanel::SetDataFile(const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  // A long path breaks after its separators instead of running off the panel.
  QString breakable = shown;
  // A zero-width space (U+200B) after each native separator gives word wrap places to break the
  // path. The tooltip keeps the path without these characters.
  breakable.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
  lblDataFile->setText(QStringLiteral("4) Your data is kept in one file: %1").arg(breakable));
  lblDataFile->setToolTip(shown);
}

QLabel* THelpPanel::AddTip(const QString& text) {
  auto* label = new QLabel(text, this);
  label->setWordWrap(true);
  return label;
}

bool THelpPanel::eventFilter(QObject* watched, QEvent* event) {
  // Enter sends true and Leave sends false, so the receiver can show a hint on entry and remove it
  // on exit. Other events pass through unchanged.
  const bool enter = event->type() == QEvent::Enter;
  if (enter || event->type() == QEvent::Leave) {
    if (watched == lblhelp3) emit firstTipHovered(enter);
    if (watched == lblHelp1) emit secondTipHovered(enter);
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace tf
