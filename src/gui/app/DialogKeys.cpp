#include "gui/app/DialogKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tf {
namespace {

bool IsReturn(const QKeyEvent& key) {
  return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
         (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The edit whose text the key changes: the line edit itself, or the edit of
// an editable combo box (which has the focus in its place).
QLineEdit* EditOf(QObject* watched) {
  if (auto* edit = qobject_cast<QLineEdit*>(watched)) return edit;
  if (auto* box = qobject_cast<QComboBox*>(watched)) return box->lineEdit();
  return nullptr;
}

// Return while a word is completed inline (its rest selected behind the
// caret): the edit would take the word and keep the key. Taking the word
// here lets the key go on to the dialog like any other Return.
void TakeInlineCompletion(QLineEdit& edit) {
  QCompleter* completer = edit.completer();
  if (completer == nullptr || completer->completionMode() != QCompleter::InlineCompletion) return;
  if (completer->popup() != nullptr && completer->popup()->isVisible()) return;
  const QString word = completer->currentCompletion();
  if (word.isEmpty() || !edit.hasSelectedText() ||
      edit.selectionStart() + edit.selectedText().size() != edit.text().size())
    return;
  edit.setText(word);
}

}  // namespace

void TDialogKeys::Install(QApplication& app) {
  app.installEventFilter(new TDialogKeys(&app));
}

bool TDialogKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto& key = *static_cast<QKeyEvent*>(event);
  if (!IsReturn(key)) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // The key passes each parent in turn; only the focused widget's own turn
  // counts (its window's focus, which a window not yet active keeps too).
  if (widget == nullptr) return false;
  const QWidget* focus = widget->window()->focusWidget();
  if (focus == nullptr || (widget != focus && widget->focusProxy() != focus)) return false;
  if (qobject_cast<QPushButton*>(widget) != nullptr ||
      qobject_cast<QToolButton*>(widget) != nullptr) {
    auto* button = static_cast<QAbstractButton*>(widget);
    if (!button->isEnabled() || !button->isVisible()) return false;
    // A held key presses once, as Space does.
    if (key.isAutoRepeat()) return true;
    button->click();
    return true;
  }
  if (QLineEdit* edit = EditOf(watched)) TakeInlineCompletion(*edit);
  return false;
}

}  // namespace tf
