/*
 * Builds the shared pieces of the report windows and the helpers around them. Factory functions
 * return a heading, a link label and a date picker already styled. The picker helpers convert
 * between QDate and TDateTime and move a whole period into or out of a From/To pair, which
 * ConnectPeriodLinks uses on each link click. TAccountTickList keeps each live account's pointer
 * in its row so that the ticked ones can be handed back. FlashInvalid marks controls with a
 * dynamic property and a tinted palette, and a single-shot timer later puts back what it saved;
 * IsFlashing reads that property.
 */
#include "gui/reports/ReportControls.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include "gui/app/DateConversion.h"
#include "gui/app/LinkLabel.h"
#include "model/Account.h"

namespace tf {
namespace {

// Dynamic property that is true while a control wears the flash. IsFlashing reads it, and
// FlashInvalid uses it to tell a repeated flash from a first one.
const char* const kFlashProperty = "tfFlashing";
const QColor kFlashColour(0xFF, 0x80, 0x80);
constexpr int kFlashMilliseconds = 500;

}  // namespace

QLabel* NewReportHeading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(20);
  font.setBold(true);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

TLinkLabel* NewPeriodLink(const QString& text, QWidget* parent) {
  auto* link = new TLinkLabel(text, parent);
  QPalette palette = link->palette();
  palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
  link->setPalette(palette);
  QFont font = link->font();
  font.setPointSize(7);
  link->setFont(font);
  return link;
}

QDateEdit* NewReportDatePicker(const QString& format, QWidget* parent) {
  auto* picker = new QDateEdit(parent);
  // A fixed locale, so month and day names in the display format come out in English whatever the
  // system locale is.
  picker->setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
  picker->setDisplayFormat(format);
  picker->setCalendarPopup(true);
  picker->setMinimumWidth(110);
  return picker;
}

TDateTime PickerDay(const QDateEdit& picker) {
  return FromQDate(picker.date());
}

void SetPickerDay(QDateEdit& picker, TDateTime day) {
  picker.setDate(ToQDate(day));
}

TPeriod PickerPeriod(const QDateEdit& from, const QDateEdit& to) {
  return {PickerDay(from), PickerDay(to)};
}

void SetPickerPeriod(QDateEdit& from, QDateEdit& to, const TPeriod& period) {
  // Both blockers live until the function ends, so neither picker emits dateChanged for this
  // write. Qt does not replay blocked signals, so a caller that must react to the new period has
  // to do so itself.
  const QSignalBlocker fromBlocker(&from), toBlocker(&to);
  SetPickerDay(from, period.From);
  SetPickerDay(to, period.To);
}

void ConnectPeriodLinks(QDateEdit& from, QDateEdit& to,
                        std::initializer_list<std::pair<TLinkLabel*, TQuickPeriod>> links) {
  // Each lambda uses the From picker as its context, so the connection ends when that picker is
  // destroyed. The period is computed from Today() when the link is clicked, not when it is
  // connected.
  for (const auto& [link, choice] : links)
    QObject::connect(link, &TLinkLabel::clicked, &from, [&from, &to, choice = choice] {
      SetPickerPeriod(from, to, QuickPeriod(choice, Today()));
    });
}

TAccountTickList::TAccountTickList(QWidget* parent) : QListWidget(parent) {
  setToolTip(QStringLiteral("Select what accounts are used in the reports"));
}

void TAccountTickList::Fill(const TAccount& root) {
  clear();
  // Rows whose account is null or Deleted are skipped, so a row of this list need not match the
  // same row of the root table; SetTicked takes the list's row.
  for (int i = 0; i < root.RowCount(); ++i) {
    const TAccount* account = root.AccountAt(i);
    if (account == nullptr || account->Deleted) continue;
    auto* item = new QListWidgetItem(QString::fromStdString(account->DisplayText()), this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    // The account pointer is stored in UserRole as const void*, and TickedAccounts casts it back.
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<const void*>(account)));
  }
}

std::vector<const TAccount*> TAccountTickList::TickedAccounts() const {
  std::vector<const TAccount*> accounts;
  for (int row = 0; row < count(); ++row) {
    const QListWidgetItem* it = item(row);
    if (it->checkState() == Qt::Checked)
      accounts.push_back(static_cast<const TAccount*>(it->data(Qt::UserRole).value<const void*>()));
  }
  return accounts;
}

bool TAccountTickList::IsAccountSelected(const TAccount* account) const {
  // Rebuilds the ticked vector on every call and compares pointers, so each lookup costs time
  // linear in the list length.
  for (const TAccount* ticked : TickedAccounts())
    if (ticked == account) return true;
  return false;
}

void TAccountTickList::SetTicked(int row, bool ticked) {
  // A row outside the list gives a null item and is ignored.
  if (QListWidgetItem* it = item(row)) it->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void FlashInvalid(std::initializer_list<QWidget*> controls) {
  struct TFlashed {
    QPointer<QWidget> Control;
    QPalette Palette;
    bool AutoFill;
  };
  std::vector<TFlashed> flashed;
  for (QWidget* control : controls) {
    if (control == nullptr) continue;
    const bool already = IsFlashing(*control);  // a second press keeps the first look to return to
    flashed.push_back({control, control->palette(), control->autoFillBackground()});
    // If the control is already flashing, its current palette is the flash colour, so the entry is
    // dropped again. Only the earlier call's timer restores the control, to its look from before
    // the first flash.
    if (already) flashed.pop_back();
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, kFlashColour);
    palette.setColor(QPalette::Window, kFlashColour);
    control->setProperty(kFlashProperty, true);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
    control->repaint();
  }
  // Controls freed meanwhile (the chooser switched reports) are skipped.
  QTimer::singleShot(kFlashMilliseconds, [flashed] {
    for (const TFlashed& entry : flashed) {
      if (entry.Control.isNull()) continue;
      // The property is cleared before the palette is restored, so IsFlashing reports false as
      // soon as the restore starts.
      entry.Control->setProperty(kFlashProperty, false);
      entry.Control->setPalette(entry.Palette);
      entry.Control->setAutoFillBackground(entry.AutoFill);
    }
  });
}

bool IsFlashing(const QWidget& control) {
  return control.property(kFlashProperty).toBool();
}

}  // namespace tf
