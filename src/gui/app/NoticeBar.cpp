/*
 * Builds the main window's notice frame and switches it between two forms. ShowNotice fills the
 * label and shows "Try Again" and "Open Folder" as asked. ShowAction reuses ShowNotice and then
 * adds the one action button. Each call replaces the text and buttons of the one before, so one
 * notice shows at a time. "Try Again" and the action button only emit signals for the owner to
 * handle; "Open Folder" alone acts directly, passing the stored folder to OpenDocument.
 */
#include "gui/app/NoticeBar.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "gui/app/DesktopServices.h"

namespace tf {

TNoticeBar::TNoticeBar(QWidget* parent)
    : QFrame(parent),
      lblNotice(new QLabel(this)),
      btnTryAgain(new QPushButton(QStringLiteral("&Try Again"), this)),
      btnOpenFolder(new QPushButton(QStringLiteral("Open &Folder"), this)),
      btnAction(new QPushButton(this)),
      btnClose(new QToolButton(this)) {
  setObjectName(QStringLiteral("pnlMainNotice"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  // The same pale yellow as the transactions page's notice line.
  QPalette shade = palette();
  shade.setColor(QPalette::Window, QColor(0xFF, 0xF6, 0xD5));
  setPalette(shade);
  lblNotice->setObjectName(QStringLiteral("lblMainNotice"));
  lblNotice->setWordWrap(true);
  lblNotice->setTextFormat(Qt::PlainText);
  lblNotice->setTextInteractionFlags(Qt::TextSelectableByMouse);
  btnClose->setText(QStringLiteral("×"));
  btnClose->setToolTip(QStringLiteral("Close this message"));
  btnClose->setAccessibleName(QStringLiteral("Close this message"));
  btnClose->setAutoRaise(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 2, 2, 2);
  layout->addWidget(lblNotice, 1);
  layout->addWidget(btnTryAgain);
  layout->addWidget(btnOpenFolder);
  layout->addWidget(btnAction);
  layout->addWidget(btnClose, 0, Qt::AlignTop);
  // Starts hidden and appears only once ShowNotice or ShowAction is called.
  hide();

  connect(btnClose, &QToolButton::clicked, this, &QWidget::hide);
  connect(btnTryAgain, &QPushButton::clicked, this, &TNoticeBar::retryRequested);
  connect(btnOpenFolder, &QPushButton::clicked, this, [this] { OpenDocument(Folder_); });
  connect(btnAction, &QPushButton::clicked, this,
          [this] { emit actionRequested(btnAction->text().remove(QLatin1Char('&'))); });
}

void TNoticeBar::ShowNotice(const QString& text, const QString& folder, bool retry) {
  lblNotice->setText(text);
  // Kept in native form, so both the tooltip and OpenDocument get the desktop's own separators.
  Folder_ = QDir::toNativeSeparators(folder);
  btnOpenFolder->setVisible(!folder.isEmpty());
  btnOpenFolder->setToolTip(Folder_);
  btnTryAgain->setVisible(retry);
  // Hidden here so a plain notice never keeps the button of an earlier ShowAction; ShowAction
  // shows it again after this call.
  btnAction->hide();
  show();
}

void TNoticeBar::ShowAction(const QString& text, const QString& action, const QString& tip) {
  ShowNotice(text);
  btnAction->setText(action);
  btnAction->setToolTip(tip);
  btnAction->show();
}

void TNoticeBar::HideRetry() {
  // Hides only while Try Again is visible, so a notice without a retry, or an action notice, stays
  // up.
  if (btnTryAgain->isVisible()) hide();
}

}  // namespace tf
