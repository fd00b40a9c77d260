/*
 * Builds the settings dialog from a fixed-height top panel with the program's name, version and
 * company link, over three headed sections: backup and file locations, number separators with a
 * live sample amount, and buttons for categories and the getting-started tips. Every setting is
 * read and written through the shared TGlobal. LoadSettings selects the stored separators with
 * signals blocked, and each later change in either list runs SeparatorChange, which stores both
 * separators and redraws the sample. Backups go through the injected TBackupChooser. The category
 * editor and the tips panel are left to listeners of the two signals, which ShowSettings connects.
 */
#include "gui/app/FrmSettings.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/DailyBackup.h"
#include "app/Global.h"
#include "gui/app/DesktopServices.h"
#include "gui/app/FormLook.h"
#include "gui/app/LinkLabel.h"
#include "gui/app/VersionInfo.h"
#include "gui/app/WorkspaceDialogs.h"
#include "gui/workspace/FrmTransactionViewer.h"

namespace tf {
namespace {

// Smallest client size; the constructor grows it when the layout needs more.
constexpr int kClientWidth = 446, kClientHeight = 350;
constexpr int kTopPanelHeight = 68, kIconSize = 48;
constexpr int kTitlePixelSize = 24, kSmallPixelSize = 9;
// Has more than three digits before the point and digits after it, so the sample shows both
// separators.
constexpr double kSampleAmount = 123456.78;

// Sets the size in pixels rather than points, in step with the panel's fixed pixel height and icon
// size.
QFont PixelFont(const QString& family, int pixels, bool bold, bool italic) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// Changes only WindowText in the label's own palette, the role its text is drawn in.
void SetTextColour(QLabel& label, const QColor& colour) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, colour);
  label.setPalette(palette);
}

// A bold heading with a line after it, as the dialog's three areas begin.
QWidget* SectionHeading(const QString& text, QWidget* parent) {
  auto* heading = new QWidget(parent);
  auto* label = new QLabel(text, heading);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  auto* line = new QFrame(heading);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  auto* layout = new QHBoxLayout(heading);
  layout->setContentsMargins(0, 4, 0, 0);
  layout->addWidget(label);
  // Stretch 1 lets the sunken line fill the rest of the row after the label.
  layout->addWidget(line, 1);
  return heading;
}

// "Daily backups: /home/..." with the path whole on a line of its own when
// the line is too narrow for both; a path wider than any dialog should be
// is shortened in its middle. Its tooltip always shows it whole, and it can
// be selected and copied with the mouse or the keyboard.
constexpr int kWidestPath = 720;

QLabel* PathLabel(const QString& caption, const QString& path, QWidget* parent) {
  auto* label = new QLabel(parent);
  const QFontMetrics metrics(label->font());
  // For example, a 900 px path is shown as its start, an ellipsis and its end within 720 px, while
  // a 300 px path is shown unchanged.
  const QString shown = metrics.horizontalAdvance(path) <= kWidestPath
                            ? path
                            : metrics.elidedText(path, Qt::ElideMiddle, kWidestPath);
  label->setText(caption + QLatin1Char(' ') + shown);
  label->setWordWrap(true);
  // The path breaks nowhere: its line is as wide as it is.
  label->setMinimumWidth(metrics.horizontalAdvance(shown) + 2 * label->margin() + 2);
  label->setToolTip(path);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // StrongFocus lets Tab reach the label, which keyboard selection and its place in BuildBody's
  // tab order both rely on.
  label->setFocusPolicy(Qt::StrongFocus);
  return label;
}

// findText gives -1 for text the list does not offer, and setCurrentIndex(-1) leaves the list with
// no selection; SeparatorChange handles that case.
void SelectText(QComboBox& box, const std::string& text) {
  box.setCurrentIndex(box.findText(QString::fromStdString(text), Qt::MatchExactly));
}

}  // namespace

// Without a chooser TBackupFileDialog::Choose is used. The window flags give a title bar without
// the default window buttons. Global_ is a reference, so the TGlobal must outlive the dialog.
TfrmSettings::TfrmSettings(TGlobal& global, TBackupChooser chooser, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Global_(global),
      Chooser_(chooser ? std::move(chooser) : TBackupChooser(TBackupFileDialog::Choose)) {
  setObjectName(QStringLiteral("frmSettings"));
  setWindowTitle(QStringLiteral("Settings"));
  ApplyFormLook(*this);
  // BuildTopPanel must run first, because BuildBody places the panel it returns at the top of the
  // dialog's layout.
  BuildBody(BuildTopPanel());
  // Its usual size, wider where a long path needs the room to show whole.
  const int width = std::max(kClientWidth, layout()->minimumSize().width());
  // Word-wrapped labels make the layout report the height needed at that width; otherwise the
  // minimum height is used. For example, at 446 px with 300 px needed, the size stays 446 x 350.
  const int height = layout()->hasHeightForWidth() ? layout()->heightForWidth(width)
                                                   : layout()->minimumSize().height();
  setFixedSize(width, std::max(kClientHeight, height));
  // Runs before the separator lists are connected, and blocks their signals besides, so loading
  // never writes the settings back.
  LoadSettings();
  btnCreateBackup->setFocus();

  connect(btnCreateBackup, &QPushButton::clicked, this, &TfrmSettings::btnCreateBackupClick);
  connect(btnOpenBackups, &QPushButton::clicked, this, &TfrmSettings::btnOpenBackupsClick);
  // absolutePath of the data file's path is the folder that contains it.
  connect(btnOpenDataFolder, &QPushButton::clicked, this, [this] {
    OpenDocument(QFileInfo(QString::fromStdString(Global_.DataFilePath())).absolutePath());
  });
  connect(cbxThousands, &QComboBox::currentIndexChanged, this, &TfrmSettings::SeparatorChange);
  connect(cbxDecimals, &QComboBox::currentIndexChanged, this, &TfrmSettings::SeparatorChange);
  connect(btnCats, &QPushButton::clicked, this, &TfrmSettings::manageCategoriesRequested);
  connect(btnShowHelp, &QPushButton::clicked, this, &TfrmSettings::btnShowHelpClick);
  // The company label opens the program's home page when clicked.
  connect(lblCompany, &TLinkLabel::clicked, this, [] { OpenDocument(TVersionInfo::HomePage()); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

QWidget* TfrmSettings::BuildTopPanel() {
  auto* top = new QFrame(this);
  top->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  top->setFixedHeight(kTopPanelHeight);
  imgIcon = new QLabel(top);
  imgIcon->setPixmap(ProgramIcon().pixmap(kIconSize));
  imgIcon->setFixedSize(kIconSize, kIconSize);
  // One TVersionInfo supplies the name, version and company texts.
  const TVersionInfo version;
  lblAppTitle = new QLabel(version.ProductName(), top);
  lblAppTitle->setFont(PixelFont(QStringLiteral("Lucida Sans"), kTitlePixelSize, true, false));
  SetTextColour(*lblAppTitle, QColor(0x00, 0x40, 0x80));
  lblVersion = new QLabel(version.FileVersion(), top);
  lblVersion->setFont(PixelFont(QStringLiteral("Arial"), kSmallPixelSize, true, false));
  SetTextColour(*lblVersion, Qt::gray);
  lblCompany = new TLinkLabel(QStringLiteral(" by ") + version.CompanyName(), top);
  lblCompany->setFont(PixelFont(QStringLiteral("Arial"), kSmallPixelSize, false, true));
  SetTextColour(*lblCompany, Qt::gray);

  auto* identity = new QHBoxLayout;
  identity->addWidget(lblVersion);
  identity->addWidget(lblCompany);
  identity->addStretch();
  auto* texts = new QVBoxLayout;
  // Zero spacing keeps the title and the version line together within the fixed panel height.
  texts->setSpacing(0);
  texts->addWidget(lblAppTitle);
  texts->addLayout(identity);
  auto* layout = new QHBoxLayout(top);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->addWidget(imgIcon);
  layout->addLayout(texts, 1);
  return top;
}

void TfrmSettings::BuildBody(QWidget* top) {
  btnCreateBackup = new QPushButton(QStringLiteral("Create Backup"), this);
  lblBackupResult = new QLabel(this);
  lblBackupResult->setWordWrap(true);
  // DailyBackupFolder derives the folder from the data file's path; native separators are for
  // display only.
  const QString folder =
      QDir::toNativeSeparators(QString::fromStdString(DailyBackupFolder(Global_.DataFilePath())));
  lblBackupFolder = PathLabel(QStringLiteral("Daily backups:"), folder, this);
  btnOpenBackups = new QPushButton(QStringLiteral("Open Folder"), this);
  // Where the data is, for the user who copies or moves it.
  const QString dataFile = QDir::toNativeSeparators(QString::fromStdString(Global_.DataFilePath()));
  lblDataFile = PathLabel(QStringLiteral("Data file:"), dataFile, this);
  lblDataFile->setObjectName(QStringLiteral("lblDataFile"));
  btnOpenDataFolder = new QPushButton(QStringLiteral("Open Folder"), this);
  btnOpenDataFolder->setAccessibleName(QStringLiteral("Open the data file's folder"));
  btnOpenBackups->setAccessibleName(QStringLiteral("Open the backups folder"));
  cbxThousands = new QComboBox(this);
  // The decimal list offers no space. A stored separator that neither list offers leaves that list
  // unselected.
  cbxThousands->addItems({QStringLiteral(","), QStringLiteral("."), QStringLiteral(" ")});
  cbxDecimals = new QComboBox(this);
  cbxDecimals->addItems({QStringLiteral(","), QStringLiteral(".")});
  lblSampleFormat = new QLabel(this);
  btnCats = new QPushButton(QStringLiteral("Manage Categories"), this);
  btnShowHelp = new QPushButton(QStringLiteral("Show Getting Started Tips"), this);
  btnShowHelp->setToolTip(QStringLiteral("The welcome panel of the Transactions page (F1 there)"));
  btnClose = new QPushButton(QStringLiteral("Close"), this);
  btnClose->setDefault(true);

  auto* backup = new QHBoxLayout;
  backup->addWidget(btnCreateBackup);
  backup->addWidget(lblBackupResult, 1);
  auto* data = new QHBoxLayout;
  data->addWidget(lblDataFile, 1);
  data->addWidget(btnOpenDataFolder);
  auto* daily = new QHBoxLayout;
  daily->addWidget(lblBackupFolder, 1);
  daily->addWidget(btnOpenBackups);
  auto* separators = new QHBoxLayout;
  separators->addWidget(new QLabel(QStringLiteral("Thousands :"), this));
  separators->addWidget(cbxThousands);
  separators->addSpacing(16);
  separators->addWidget(new QLabel(QStringLiteral("Decimals :"), this));
  separators->addWidget(cbxDecimals);
  separators->addSpacing(16);
  separators->addWidget(lblSampleFormat, 1);
  auto* categories = new QHBoxLayout;
  categories->addWidget(btnCats);
  categories->addWidget(btnShowHelp);
  categories->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(btnClose);

  // The outer layout has zero margins so the top panel runs edge to edge; only the body gets these
  // margins.
  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 4, 12, 8);
  body->addWidget(SectionHeading(QStringLiteral("Backup"), this));
  body->addLayout(backup);
  body->addLayout(data);
  body->addLayout(daily);
  body->addWidget(SectionHeading(QStringLiteral("Display Settings"), this));
  body->addLayout(separators);
  body->addWidget(SectionHeading(QStringLiteral("Category"), this));
  body->addLayout(categories);
  body->addStretch();
  body->addLayout(bottom);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(top);
  layout->addLayout(body, 1);
  // Tab in reading order, the data file's row above the backups' folder.
  // The paths take the keyboard too, so that they can be selected and copied.
  QWidget* order[] = {btnCreateBackup, lblDataFile,  btnOpenDataFolder, lblBackupFolder,
                      btnOpenBackups,  cbxThousands, cbxDecimals,       btnCats,
                      btnShowHelp,     btnClose};
  // Chains each widget to the next: these ten entries make nine setTabOrder calls, from
  // btnCreateBackup to btnClose.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TfrmSettings::LoadSettings() {
  // Each blocker lasts until the end of this function, so selecting the stored texts does not run
  // SeparatorChange.
  const QSignalBlocker blockThousands(cbxThousands);
  const QSignalBlocker blockDecimals(cbxDecimals);
  SelectText(*cbxThousands, Global_.GetThousandSeparator());
  SelectText(*cbxDecimals, Global_.GetDecimalSeparator());
  // Called directly because the blocked signals cannot trigger it.
  ShowSample();
}

void TfrmSettings::ShowSample() {
  lblSampleFormat->setText(QString::fromStdString(Global_.FormatAmount(kSampleAmount)));
}

void TfrmSettings::SeparatorChange() {
  // A list without a selection (a stored value it does not offer) keeps the
  // stored separator rather than clearing it.
  std::string thousands = cbxThousands->currentIndex() >= 0
                              ? cbxThousands->currentText().toStdString()
                              : Global_.GetThousandSeparator();
  std::string decimals = cbxDecimals->currentIndex() >= 0 ? cbxDecimals->currentText().toStdString()
                                                          : Global_.GetDecimalSeparator();
  // Equal separators would make amounts unreadable; the defaults take over
  // while the lists keep showing the user's choice.
  if (thousands == decimals) {
    // For example, choosing "." for thousands while decimals is "." stores "," and ".", though the
    // thousands list still shows ".".
    thousands = ",";
    decimals = ".";
  }
  // Both separators are stored on every change to either list, so a replaced pair reaches both
  // settings together.
  Global_.SetThousandSeparator(thousands);
  Global_.SetDecimalSeparator(decimals);
  ShowSample();
}

void TfrmSettings::btnCreateBackupClick() {
  // No value means the user cancelled, and nothing changes.
  const std::optional<TBackupChoice> choice = Chooser_(this);
  if (!choice) return;
  lblBackupResult->clear();
  const std::vector<std::string> written = Global_.CreateBackup(choice->Path, choice->FileType);
  // An empty result is reported as no accounts; when several files were written, only the first is
  // named.
  lblBackupResult->setText(written.empty() ? QStringLiteral("No accounts to export.")
                                           : QStringLiteral("Saved: %1")
                                                 .arg(QDir::toNativeSeparators(
                                                     QString::fromStdString(written.front()))));
}

void TfrmSettings::btnShowHelpClick() {
  // The preference is set first, then the button is disabled so it acts once per dialog, and the
  // signal asks listeners to show the panel.
  Global_.SetShowHelp(true);
  btnShowHelp->setText(QStringLiteral("Tips Shown"));
  btnShowHelp->setEnabled(false);
  emit showHelpRequested();
}

void TfrmSettings::btnOpenBackupsClick() {
  const QString folder = QString::fromStdString(DailyBackupFolder(Global_.DataFilePath()));
  // Before the first backup of all the folder does not exist yet.
  QDir().mkpath(folder);
  OpenDocument(folder);
}

void TfrmSettings::ShowSettings(TGlobal& global, QWidget* owner) {
  // The dialog lives on the stack with the owner as its parent; exec blocks until it closes, and
  // it is freed when this function returns.
  TfrmSettings dialog(global, {}, owner);
  connect(&dialog, &TfrmSettings::manageCategoriesRequested, &dialog,
          [&dialog, &global] { DesktopDialogs(global).ManageCategories(&dialog); });
  connect(&dialog, &TfrmSettings::showHelpRequested, &dialog, [owner] {
    // Without an owner no page is searched, though the preference was already set by
    // btnShowHelpClick.
    if (owner == nullptr) return;
    // findChildren searches recursively, so every transaction page anywhere under the owner shows
    // its panel.
    for (TfrmTransactionViewer* page : owner->findChildren<TfrmTransactionViewer*>())
      page->ShowHelpPanel();
  });
  dialog.exec();
}

}  // namespace tf
