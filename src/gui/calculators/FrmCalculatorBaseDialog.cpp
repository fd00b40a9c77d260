/*
 * Links the calculator windows to the core number routines. Each helper turns a widget's text into
 * UTF-8, hands it to the tf:: routine of the same name, and writes the answer back with the
 * preferences' separators. A derived window calls BuildRateAndTermControls, lays out NewRateRow
 * and NewTermRow, and makes mmoHelp. It then runs SetUpTermAndHelp and, last, ConnectRateAndTerm.
 * Term boxes are written only through WriteComboNumber, which blocks signals, so a program write
 * never starts the slot that updates the other box. Arrow keys in the rate box go through
 * eventFilter.
 */
#include "gui/calculators/FrmCalculatorBaseDialog.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextDocument>
#include <algorithm>

#include "app/Global.h"
#include "calculators/CalcNumbers.h"
#include "gui/app/FormLook.h"

namespace tf {
namespace {

// toStdString gives UTF-8, which is what the core routines read.
std::string Utf8(const QString& text) {
  return text.toStdString();
}

// Only Up and Down are told apart. Every other key maps to Other, for which the core hands back no
// new text.
TStepKey StepKey(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Up) return TStepKey::Up;
  if (key.key() == Qt::Key_Down) return TStepKey::Down;
  return TStepKey::Other;
}

}  // namespace

// Global_ is held by reference, so the TGlobal must outlive the window. It is read again on each
// NumberFormat call.
TfrmCalculatorBaseDialog::TfrmCalculatorBaseDialog(TGlobal& global, QWidget* parent)
    : QWidget(parent), Global_(global) {
  ApplyFormLook(*this);
}

double TfrmCalculatorBaseDialog::ReadMemoAmount(const QLineEdit& box) {
  return tf::ReadMemoAmount(Utf8(box.text()));
}

int TfrmCalculatorBaseDialog::ReadComboInteger(const QComboBox& box) {
  return tf::ReadComboInteger(Utf8(box.currentText()));
}

QString TfrmCalculatorBaseDialog::FormatCalcAmount(double amount) const {
  return QString::fromStdString(tf::FormatCalcAmount(amount, NumberFormat()));
}

void TfrmCalculatorBaseDialog::StepValue(QLineEdit& box, const QKeyEvent& key, double step) const {
  // Any one of Shift, Alt or Ctrl counts. With the rate box's step of 0.5 this makes each press
  // move it by 0.25.
  const bool modifier =
      key.modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
  const std::optional<std::string> text =
      tf::StepValue(Utf8(box.text()), StepKey(key), step, modifier, NumberFormat());
  // With no text back the box is not written, so no textChanged fires and nothing is recalculated.
  if (text) box.setText(QString::fromStdString(*text));
}

int TfrmCalculatorBaseDialog::MonthsToYears(int months) {
  return tf::MonthsToYears(months);
}

int TfrmCalculatorBaseDialog::YearsToMonths(int years) {
  return tf::YearsToMonths(years);
}

void TfrmCalculatorBaseDialog::FillNumberCombo(QComboBox& box, int first, int last) {
  box.clear();
  // The edit text is cleared before and after filling. Index -1 leaves no item current, and the
  // last setEditText makes sure the box shows nothing, even if the first added item had been taken
  // into the edit field.
  box.setEditText(QString());
  for (const std::string& item : NumberComboItems(first, last))
    box.addItem(QString::fromStdString(item));
  box.setCurrentIndex(-1);
  box.setEditText(QString());
}

QString TfrmCalculatorBaseDialog::TrimmedText(const QString& text) {
  // The trimmed text is copied into a std::string within the same expression, while the temporary
  // UTF-8 text still exists.
  return QString::fromStdString(std::string(tf::Trimmed(Utf8(text))));
}

void TfrmCalculatorBaseDialog::WriteAmount(QLineEdit& box, double amount) const {
  box.setText(FormatCalcAmount(amount));
}

void TfrmCalculatorBaseDialog::WriteComboNumber(QComboBox& box, int number) {
  // The blocker covers both writes and is released at the end of scope. In a months list of 6 to
  // 120, 18 finds index 12 and shows "18". A number outside the list, such as 240, gives findText
  // -1, so no item is current and only the edit text shows "240".
  const QSignalBlocker blocker(&box);
  const QString text = QString::number(number);
  box.setCurrentIndex(box.findText(text));
  box.setEditText(text);
}

int TfrmCalculatorBaseDialog::ComboNumber(const QComboBox& box, int fallback) {
  return ComboWholeNumber(Utf8(box.currentText()), fallback);
}

bool TfrmCalculatorBaseDialog::HasInputFocus(const QWidget& box) {
  // Asks the window for its focus widget rather than calling hasFocus, so the answer holds even
  // while another window is active.
  return box.window()->focusWidget() == &box;
}

// Chains neighbours in pairs: {a, b, c} sets a to b and b to c. One control, or none, sets
// nothing.
void TfrmCalculatorBaseDialog::SetTabOrder(std::initializer_list<QWidget*> controls) {
  QWidget* previous = nullptr;
  for (QWidget* control : controls) {
    if (previous) QWidget::setTabOrder(previous, control);
    previous = control;
  }
}

QLineEdit* TfrmCalculatorBaseDialog::NewAmountBox(bool readOnly) {
  // Parented to the window, so Qt deletes the box with it.
  auto* box = new QLineEdit(this);
  box->setAlignment(Qt::AlignRight);
  box->setReadOnly(readOnly);
  return box;
}

QComboBox* TfrmCalculatorBaseDialog::NewTermBox() {
  auto* box = new QComboBox(this);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMaxVisibleItems(12);
  return box;
}

QPlainTextEdit* TfrmCalculatorBaseDialog::NewHelpMemo(const QStringList& lines) {
  auto* memo = new QPlainTextEdit(this);
  memo->setReadOnly(true);
  memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  memo->setTabChangesFocus(true);
  memo->setPlainText(lines.join(QLatin1Char('\n')));
  // Measured in the window's font, not the memo's. Width is the widest line; height allows one
  // line more than there are lines. Both add the frame and document margin on each side plus 8.
  // Example: 3 lines at spacing 16, frame 1 and margin 4 give margins 2*(1+4)+8 = 18 and height
  // 4*16+18 = 82.
  const QFontMetrics metrics(font());
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  const int margins = 2 * (memo->frameWidth() + int(memo->document()->documentMargin())) + 8;
  memo->setFixedSize(width + margins, int(lines.size() + 1) * metrics.lineSpacing() + margins);
  return memo;
}

// Years follow the months first, so Calculate sees both boxes agreeing.
void TfrmCalculatorBaseDialog::cbxTermMonthsChange() {
  FollowMonths();
  Calculate();
}

void TfrmCalculatorBaseDialog::cbxTermYearChange() {
  // A year box holding no number counts as one year. The months write is blocked, so
  // cbxTermMonthsChange does not run in turn, and Calculate runs once.
  WriteComboNumber(*cbxTermMonths, YearsToMonths(ComboNumber(*cbxTermYear, 1)));
  Calculate();
}

void TfrmCalculatorBaseDialog::BuildRateAndTermControls() {
  lblInterestRate = new QLabel(QStringLiteral("Interest Rate :"), this);
  edtAnnualInterestRate = NewAmountBox();
  edtAnnualInterestRate->setText(QStringLiteral("10"));
  lblPercent = new QLabel(QStringLiteral("%"), this);
  lblTerm = new QLabel(QStringLiteral("Term :"), this);
  cbxTermYear = NewTermBox();
  lblYears = new QLabel(QStringLiteral("Year(s)"), this);
  lblOr = new QLabel(QStringLiteral(" or "), this);
  cbxTermMonths = NewTermBox();
  lblMonths = new QLabel(QStringLiteral("Months"), this);
  for (QLabel* label : {lblInterestRate, lblTerm})
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblInterestRate->setBuddy(edtAnnualInterestRate);
  lblTerm->setBuddy(cbxTermYear);
}

QHBoxLayout* TfrmCalculatorBaseDialog::NewRateRow() {
  auto* rate = new QHBoxLayout;
  rate->setContentsMargins(0, 0, 0, 0);
  rate->addWidget(edtAnnualInterestRate);
  rate->addWidget(lblPercent);
  rate->addStretch();
  // The rate box alone is fixed at 80 pixels; the amount boxes get their width from each
  // calculator.
  edtAnnualInterestRate->setFixedWidth(80);
  return rate;
}

QHBoxLayout* TfrmCalculatorBaseDialog::NewTermRow() {
  auto* term = new QHBoxLayout;
  term->setContentsMargins(0, 0, 0, 0);
  for (QWidget* widget :
       std::initializer_list<QWidget*>{cbxTermYear, lblYears, lblOr, cbxTermMonths, lblMonths})
    term->addWidget(widget);
  term->addStretch();
  return term;
}

// Runs before any signal is connected, so none of these writes starts Calculate. FollowMonths
// reads the still empty months box as twelve months. SavedHelpText is taken last, from the lines
// the derived window already put into mmoHelp, so mmoHelp must exist by then.
void TfrmCalculatorBaseDialog::SetUpTermAndHelp(int maxYears) {
  FillNumberCombo(*cbxTermYear, 1, maxYears);
  FillNumberCombo(*cbxTermMonths, 6, 120);
  FollowMonths();
  WriteComboNumber(*cbxTermMonths, 12);
  edtAnnualInterestRate->setText(TrimmedText(edtAnnualInterestRate->text()));
  SavedHelpText = mmoHelp->toPlainText();
}

void TfrmCalculatorBaseDialog::ConnectRateAndTerm() {
  // editTextChanged fires both for typing and for picking a list item, so both start the slot.
  connect(cbxTermMonths, &QComboBox::editTextChanged, this,
          &TfrmCalculatorBaseDialog::cbxTermMonthsChange);
  connect(cbxTermYear, &QComboBox::editTextChanged, this,
          &TfrmCalculatorBaseDialog::cbxTermYearChange);
  edtAnnualInterestRate->installEventFilter(this);
}

// Handles the rate box's key presses and releases. Steps happen only on release, but Up and Down
// are consumed on both, so the line edit never acts on them. Other keys return false and go on as
// usual.
bool TfrmCalculatorBaseDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edtAnnualInterestRate || !IsKeyEvent(*event))
    return QWidget::eventFilter(watched, event);
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (event->type() == QEvent::KeyRelease) StepValue(*edtAnnualInterestRate, key, 0.5);
  return IsUpOrDown(key);
}

bool TfrmCalculatorBaseDialog::IsKeyEvent(const QEvent& event) {
  return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
}

bool TfrmCalculatorBaseDialog::IsUpOrDown(const QKeyEvent& key) {
  return key.key() == Qt::Key_Up || key.key() == Qt::Key_Down;
}

void TfrmCalculatorBaseDialog::FollowMonths() {
  // A months box holding no number counts as twelve months.
  WriteComboNumber(*cbxTermYear, MonthsToYears(ComboNumber(*cbxTermMonths, 12)));
}

TCalcNumberFormat TfrmCalculatorBaseDialog::NumberFormat() const {
  // Built on each call, so a change in the preferences shows in the next amount written.
  return {Global_.GetThousandSeparator(), Global_.GetDecimalSeparator()};
}

}  // namespace tf
