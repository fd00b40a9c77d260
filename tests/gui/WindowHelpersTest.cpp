// The window helpers every page uses: placement restored onto a screen that
// is there, the shared grid look, cell text, two-line captions, category and
// row combo boxes, date pickers and text files.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "GuiTestSupport.h"
#include "app/Global.h"
#include "base/CategoryList.h"
#include "base/MemoryPreferenceStore.h"
#include "gui/app/ButtonCaption.h"
#include "gui/app/CategoryCombos.h"
#include "gui/app/CellText.h"
#include "gui/app/DateConversion.h"
#include "gui/app/DesktopServices.h"
#include "gui/app/DialogKeys.h"
#include "gui/app/GridDelegate.h"
#include "gui/app/RowCombos.h"
#include "gui/app/WindowGeometry.h"
#include "model/Account.h"
#include "model/Transactions.h"
#include "store/StoreError.h"

using namespace tf;
using namespace tf::test;

namespace {

// The item texts of the box in index order, for comparing against a list.
QStringList Items(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
  return items;
}

// The rows of the image that hold any dark (text) pixel.
int InkedLines(const QImage& image) {
  // Counts the pixel rows that hold any pixel with gray below 128. Each row counts once because of
  // the break, so the result is compared against multiples of the font's line height and not
  // against a number of text lines.
  int lines = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) {
        ++lines;
        break;
      }
    }
  }
  return lines;
}

// The largest x of any dark pixel, or -1 when nothing was drawn, so a blank image passes every
// "less than" check.
int RightmostInk(const QImage& image) {
  int right = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) right = std::max(right, x);
  return right;
}

// A white image 80 pixels tall, 120 wide unless told otherwise, with the text drawn top-aligned in
// black in the grid font, so the ink measures where DrawCellText put it.
QImage DrawnText(const QString& text, THorizontalAlign horizontal, bool wrap, int width = 120) {
  QImage image(width, 80, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(GridFont());
  painter.setPen(Qt::black);
  DrawCellText(painter, text, image.rect(), horizontal, TVerticalAlign::Top, wrap);
  return image;
}

}  // namespace

// Records the addresses handed to the desktop instead of opening them.
class TUrlRecorder : public QObject {
  Q_OBJECT

 public:
  // The URLs in the order they were handed over.
  QList<QUrl> Urls;

 public slots:
  // Must remain a slot named "Open": QDesktopServices::setUrlHandler calls the handler by that
  // method name.
  void Open(const QUrl& url) { Urls << url; }
};

class WindowHelpersTest : public QObject {
  Q_OBJECT

 private:
  // Every placement test measures against the primary screen's work area, so it assumes the
  // windows appear on that screen.
  QRect Area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

  // The size the window decorations add: the frame size minus the client size. It is zero where
  // the platform draws no frame.
  static QSize FrameExtra(const QWidget& window) {
    return window.frameGeometry().size() - window.geometry().size();
  }

  // A small top-level window, shown, its frame at 20, 30 and 200 x 150.
  std::unique_ptr<QWidget> ShownWindow() {
    auto window = std::make_unique<QWidget>();
    window->setMinimumSize(50, 40);
    window->show();
    // Decorations are only known once the window is exposed, so a window that never shows gives
    // null, and callers QVERIFY it.
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    window->move(Area().left() + 20, Area().top() + 30);
    // resize sets the client size, so the decorations are subtracted to make the frame exactly 200
    // x 150.
    window->resize(200 - FrameExtra(*window).width(), 150 - FrameExtra(*window).height());
    return window;
  }

 private slots:
  // The saved notice: where the file went, and with no program to open it,
  // where to find it; "Open Folder" opens the folder and leaves the box up;
  // Enter closes it.
  void theSavedNoticeSaysWhereTheFileWent() {
    const QString path = QDir::temp().filePath(QStringLiteral("budget.htm"));
    const QString where = QDir::toNativeSeparators(path);
    // The path is shown with the platform's native separators, and whether the file was opened or
    // not asked gives the same text.
    QCOMPARE(SavedText(QStringLiteral("The budget"), path, TOpening::Opened),
             QStringLiteral("The budget was saved to:\n") + where);
    QCOMPARE(SavedText(QStringLiteral("The chart"), path, TOpening::NotAsked),
             QStringLiteral("The chart was saved to:\n") + where);
    // Several things saved at once take "were".
    for (const char* several : {"The charts", "The charts' figures", "The chart's figures"})
      QCOMPARE(SavedText(QString::fromLatin1(several), path, TOpening::NotAsked),
               QString::fromLatin1(several) + QStringLiteral(" were saved to:\n") + where);
    // Only NoProgram adds the hint to open the file from its folder.
    QCOMPARE(SavedText(QStringLiteral("The report"), path, TOpening::NoProgram),
             QStringLiteral("The report was saved to:\n") + where +
                 QStringLiteral("\n\nNo program on this computer could open it: open it from its "
                                "folder."));

    TUrlRecorder opened;
    // "file" URLs go to the recorder. The scope guard restores the default even when a check below
    // ends the test early.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "Open");
    const auto unset =
        qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    QWidget owner;
    owner.show();
    ShowSaved(&owner, QStringLiteral("The report"), path, TOpening::NoProgram);
    auto* box = owner.findChild<QMessageBox*>(QStringLiteral("SavedNotice"));
    // The notice is a non-modal child of the owner, found by its object name "SavedNotice".
    QVERIFY(box != nullptr && box->isVisible() && !box->isModal());
    QPushButton* folder = nullptr;
    for (QAbstractButton* button : box->buttons())
      if (button->text() == QStringLiteral("Open Folder"))
        folder = qobject_cast<QPushButton*>(button);
    QVERIFY(folder != nullptr);
    QTest::mouseClick(folder, Qt::LeftButton);
    // The button hands over the folder that holds the file, here the temporary folder, as a file
    // URL.
    QCOMPARE(opened.Urls, QList<QUrl>({QUrl::fromLocalFile(QDir::tempPath())}));
    QVERIFY(box->isVisible());
    // A QPointer goes null when the box is deleted, and QTRY_VERIFY waits for that deferred
    // deletion after Return closes it.
    QPointer<QMessageBox> gone(box);
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY(gone.isNull());
  }

  // In the cases below, an edge that falls outside takes the current value (20 or 30), an
  // over-large size takes the current width 200 or height 150, and a frame hanging off an edge is
  // moved back in. For example, a left of width - 100 with width 300 ends at width + 200, so it
  // moves to width - 300.
  void restoringKeepsTheWindowOnAVisibleScreen_data() {
    // Frame rectangles relative to the work area; "current" is 20, 30, 200 x 150.
    QTest::addColumn<QRect>("stored");  // left, top, width, height
    QTest::addColumn<QRect>("expected");
    const QRect area = Area();
    QTest::newRow("fits") << QRect(40, 50, 300, 200) << QRect(40, 50, 300, 200);
    QTest::newRow("top below the screen")
        << QRect(40, area.height() + 500, 300, 200) << QRect(40, 30, 300, 200);
    QTest::newRow("a screen that is gone")
        << QRect(area.width() + 4000, area.height() + 3000, 300, 200) << QRect(20, 30, 300, 200);
    QTest::newRow("wider than the screen")
        << QRect(40, 50, area.width() + 1, 200) << QRect(40, 50, 200, 200);
    QTest::newRow("taller than the screen")
        << QRect(40, 50, 300, area.height() + 1) << QRect(40, 50, 300, 150);
    QTest::newRow("hanging off the bottom right")
        << QRect(area.width() - 100, area.height() - 50, 300, 200)
        << QRect(area.width() - 300, area.height() - 200, 300, 200);
  }

  void restoringKeepsTheWindowOnAVisibleScreen() {
    QFETCH(QRect, stored);
    QFETCH(QRect, expected);
    const QRect area = Area();
    // The stored values are absolute screen coordinates: the work area's origin plus the case's
    // offsets, under keys with the "TfrmTest" prefix.
    TMemoryPreferenceStore prefs{{"TfrmTest_L", std::to_string(area.left() + stored.left())},
                                 {"TfrmTest_T", std::to_string(area.top() + stored.top())},
                                 {"TfrmTest_W", std::to_string(stored.width())},
                                 {"TfrmTest_H", std::to_string(stored.height())}};
    auto window = ShownWindow();
    QVERIFY(window);
    RestoreWindowPlacement(*window, prefs, "TfrmTest");
    // The expected frame is translated to the work area's origin, like the stored one.
    QCOMPARE(window->frameGeometry(), expected.translated(area.topLeft()));
    QVERIFY(area.contains(window->frameGeometry()));
  }

  void aMaximisedWindowIsNeitherStoredNorMoved() {
    auto window = ShownWindow();
    QVERIFY(window);
    window->setWindowState(Qt::WindowMaximized);
    // Only a left and top are stored. The maximised window must ignore them.
    TMemoryPreferenceStore prefs{{"TfrmTest_L", "5"}, {"TfrmTest_T", "5"}};
    const QRect before = window->geometry();
    RestoreWindowPlacement(*window, prefs, "TfrmTest");
    QCOMPARE(window->geometry(), before);
    TMemoryPreferenceStore empty;
    // Saving from a maximised window writes no placement, so the empty store stays without a
    // width.
    SaveWindowPlacement(*window, empty, "TfrmTest");
    QVERIFY(!empty.Contains("TfrmTest_W"));
  }

  // Data rows alternate between white and F0F0F0, starting with white. The selected row is AAD7FF
  // while the grid has focus and EAF5FF without it. With one heading row, row 0 takes the
  // palette's button colour and the alternation restarts at row 1.
  void theGridLookColoursRowsSelectionAndHeadings() {
    QTableWidget grid(4, 2);
    grid.horizontalHeader()->hide();
    grid.verticalHeader()->hide();
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setShowGrid(false);
    TGridDelegate* delegate = TGridDelegate::Install(grid);
    // Installing the delegate also sets the grid's font to Arial 8 point.
    QCOMPARE(grid.font().family(), QStringLiteral("Arial"));
    QCOMPARE(grid.font().pointSize(), 8);
    grid.resize(200, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.selectRow(2);
    auto colourAt = [&grid](int row) {
      const QRect cell = grid.visualRect(grid.model()->index(row, 1));
      // The viewport is grabbed afresh for each sample, so focus and heading changes are repainted
      // first. The pixel is taken 2 pixels inside the cell's right edge at mid height, where only
      // the background is painted.
      return QColor(grid.viewport()->grab().toImage().pixel(cell.right() - 2, cell.center().y()));
    };
    grid.setFocus();
    // The focused selection colour only appears while the window is active and the grid holds
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    QCOMPARE(colourAt(0), QColor(0xFFFFFF));
    QCOMPARE(colourAt(1), QColor(0xF0F0F0));
    QCOMPARE(colourAt(2), QColor(0xAAD7FF));
    QCOMPARE(colourAt(3), QColor(0xF0F0F0));
    grid.clearFocus();
    QCOMPARE(colourAt(2), QColor(0xEAF5FF));
    delegate->SetHeadingRows(1);
    grid.viewport()->update();
    QCOMPARE(colourAt(0), QApplication::palette().color(QPalette::Button));
    QCOMPARE(colourAt(1), QColor(0xFFFFFF));  // the first data row
  }

  void gridCellsTakeTheirTextColourFromTheModel() {
    QTableWidget grid(1, 1);
    TGridDelegate::Install(grid);
    auto* item = new QTableWidgetItem(QStringLiteral("-1,234.00"));
    item->setForeground(QColor(0xFF0000));
    grid.setItem(0, 0, item);
    grid.resize(200, 80);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QImage image = grid.viewport()->grab().toImage();
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y)
      for (int x = 0; x < image.width() && !red; ++x) {
        const QColor c(image.pixel(x, y));
        // Loose bounds, since anti-aliased text has few pure red pixels; one strongly red pixel is
        // enough.
        red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
      }
    QVERIFY(red);
  }

  void cellTextIsCutOnOneLineOrWrapped() {
    const QString text = QStringLiteral("A description far too long for its narrow cell");
    const int lineHeight = QFontMetrics(GridFont()).height();
    // At 60 pixels wide, the text is either cut on one line or wrapped onto several.
    const QImage cut = DrawnText(text, THorizontalAlign::Left, false, 60);
    const QImage wrapped = DrawnText(text, THorizontalAlign::Left, true, 60);
    QVERIFY(InkedLines(cut) > 0);
    // Cut text stays within one line height of rows and is clipped before pixel 60. Wrapped text
    // needs more than two lines.
    QVERIFY(InkedLines(cut) <= lineHeight);
    QVERIFY(InkedLines(wrapped) > 2 * lineHeight);
    QVERIFY(RightmostInk(cut) < 60);
    // In the default 120-pixel image, "12.00" ends before 60 when aligned left and after 110 when
    // aligned right.
    const int left =
        RightmostInk(DrawnText(QStringLiteral("12.00"), THorizontalAlign::Left, false));
    const int right =
        RightmostInk(DrawnText(QStringLiteral("12.00"), THorizontalAlign::Right, false));
    QVERIFY(left < 60);
    QVERIFY(right > 110);
  }

  void captionsWithBackslashNBreakIntoLines_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");
    // In source, "\\n" is a backslash followed by n. That pair becomes a line break, and a
    // backslash before any other letter stays as typed.
    QTest::newRow("two lines") << "Add\\nAccount"
                               << "Add\nAccount";
    QTest::newRow("three lines") << "a\\nb\\nc"
                                 << "a\nb\nc";
    QTest::newRow("none") << "Import"
                          << "Import";
    QTest::newRow("lone backslash") << "a\\b"
                                    << "a\\b";
  }

  void captionsWithBackslashNBreakIntoLines() {
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    QPushButton button(caption);
    ExpandButtonCaption(button);
    QCOMPARE(button.text(), expected);
  }

  // The default categories give nine main names, each listed once in sorted order. An entry is
  // split at " - " into the main box and the sub box.
  void categoryCombosOfferMainsAndTheirSubCategories() {
    TCategoryList categories;
    categories.LoadDefaultCategories();
    QComboBox mainBox, subBox;
    mainBox.setEditable(true);
    subBox.setEditable(true);
    FillCategoryCombos(mainBox, subBox, categories, "Food - pets");
    QCOMPARE(Items(mainBox), (QStringList{"Debt", "Food", "Home", "Income", "Other", "Personal",
                                          "Savings", "Transportation", "Utilities"}));
    QCOMPARE(Items(subBox), (QStringList{"dining out", "groceries", "pets"}));
    QCOMPARE(mainBox.currentText(), QStringLiteral("Food"));
    QCOMPARE(subBox.currentText(), QStringLiteral("pets"));
    QCOMPARE(CategoryFromCombos(mainBox, subBox), std::string("Food - pets"));

    // A category not in the list is still shown as typed, with no sub-categories offered.
    FillCategoryCombos(mainBox, subBox, categories, "Hobby - kites");
    QCOMPARE(mainBox.currentText(), QStringLiteral("Hobby"));
    QCOMPARE(subBox.currentText(), QStringLiteral("kites"));
    QVERIFY(Items(subBox).isEmpty());

    // Filling for "Home" gives seven sub-categories, with "domestic employee" as the current text.
    FillSubCategoryCombo("Home", subBox, categories);
    QCOMPARE(subBox.count(), 7);
    QCOMPARE(subBox.currentText(), QStringLiteral("domestic employee"));
    FillCategoryCombos(mainBox, subBox, categories, "");
    QCOMPARE(subBox.count(), 7);  // an empty entry leaves the sub box alone
    // An empty main name empties the sub box.
    FillSubCategoryCombo("", subBox, categories);
    QCOMPARE(subBox.count(), 0);
  }

  // Blanks only decide whether a box counts as empty: two blank boxes give "", while text is
  // returned untrimmed. A main name without a sub still gets the " - " separator.
  void categoryFromCombos_data() {
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("entry");
    QTest::newRow("both") << "Food"
                          << "pets"
                          << "Food - pets";
    QTest::newRow("blank") << "  "
                           << " "
                           << "";
    QTest::newRow("main only") << "Food"
                               << ""
                               << "Food - ";
    QTest::newRow("untrimmed") << " Food"
                               << "pets "
                               << " Food - pets ";
  }

  void categoryFromCombos() {
    QFETCH(QString, main);
    QFETCH(QString, sub);
    QFETCH(QString, entry);
    QComboBox mainBox, subBox;
    mainBox.setEditable(true);
    subBox.setEditable(true);
    mainBox.setEditText(main);
    subBox.setEditText(sub);
    QCOMPARE(QString::fromStdString(CategoryFromCombos(mainBox, subBox)), entry);
  }

  void rowCombosCarryTheirRows() {
    // A list root with three accounts. The second, "Old", is marked deleted below.
    TAccount root(nullptr, TBoneKind::List);
    std::vector<std::string> ids;
    for (const char* name : {"Cheque", "Old", "Visa"}) {
      TAccount* account = root.NewAccount();
      account->AssignNewId();
      account->FieldAt(TAccount::fAccountName)->SetValue(TVariant::String(name));
      account->FieldAt(TAccount::fAccountType)->SetValue(TVariant::String("Bank"));
      ids.push_back(account->FieldAt(TAccount::fAccountID)->AsString());
    }
    root.AccountAt(1)->Deleted = true;
    QComboBox box;
    // Deleted rows are left out, each row is listed as "name ( type )", and the leading "all" item
    // carries no row. Nothing is selected after filling.
    FillAccountCombo(box, root, {}, QStringLiteral("all"));
    QCOMPARE(Items(box), (QStringList{"all", "Cheque ( Bank )", "Visa ( Bank )"}));
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(SelectedRow(box), nullptr);

    // In these calls, an unknown id leaves the selection as it was and the type filter skips rows
    // of another class. The ids "0" and "" select the index passed as the third argument (0 and -1
    // here).
    SelectComboRowById(box, ids[2], 0);
    QCOMPARE(box.currentIndex(), 2);
    QCOMPARE(SelectedRow(box), static_cast<TBone*>(root.AccountAt(2)));
    QCOMPARE(SelectedRowId(box), ids[2]);
    SelectComboRowById(box, "{NO-SUCH-ID}", 0);
    QCOMPARE(box.currentIndex(), 2);  // no match: unchanged
    SelectComboRowById(box, ids[0], 0, &typeid(TTransactions));
    QCOMPARE(box.currentIndex(), 2);  // rows of another class are skipped
    SelectComboRowById(box, ids[0], 0, &typeid(TAccount));
    QCOMPARE(box.currentIndex(), 1);
    SelectComboRowById(box, "0", 0);
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(SelectedRowId(box), std::string());
    SelectComboRowById(box, "", -1);
    QCOMPARE(box.currentIndex(), -1);

    // The filter drops "Visa", the deleted "Old" stays out, and with no leading caption there is
    // no "all" item.
    FillAccountCombo(box, root, [](QComboBox&, const TBone& row) {
      return row.FieldAt(TAccount::fAccountName)->AsString() != "Visa";
    });
    QCOMPARE(Items(box), (QStringList{"Cheque ( Bank )"}));
    // With false as the last argument, the deleted "Old" is listed as well: three rows, and no
    // leading item.
    FillAccountCombo(box, root, {}, QString(), false);
    QCOMPARE(box.count(), 3);
  }

  void pickerDateIsZeroWhileItsCheckBoxIsClear() {
    QDateTimeEdit picker(QDateTime(QDate(2008, 1, 5), QTime(13, 30)));
    QCheckBox check;
    // PickerDate combines the date and the time of day into one value, here 5 Jan 2008 at 13:30.
    const TDateTime expected = EncodeDate(2008, 1, 5) + EncodeTime(13, 30, 0);
    QCOMPARE(PickerDate(picker), expected);
    // A clear check box makes the date 0.0 whatever the picker shows. An invalid QDate likewise
    // converts to 0.0.
    QCOMPARE(PickerDate(picker, &check), 0.0);
    check.setChecked(true);
    QCOMPARE(PickerDate(picker, &check), expected);
    QCOMPARE(ToQDate(EncodeDate(2008, 1, 5)), QDate(2008, 1, 5));
    QCOMPARE(FromQDate(QDate()), 0.0);
  }

  // Return presses a focused button, whatever the default button, and in
  // a box that completes a word inline it takes the word and still reaches
  // the default button.
  void returnPressesTheFocusedButtonOrTheDefault_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("text");
    QTest::newRow("cancel") << "cancel"
                            << ""
                            << "cancel"
                            << "";
    QTest::newRow("tool button") << "tool"
                                 << ""
                                 << "tool"
                                 << "";
    QTest::newRow("ok") << "ok"
                        << ""
                        << "ok"
                        << "";
    QTest::newRow("combo, word typed whole") << "combo"
                                             << "Food"
                                             << "ok"
                                             << "Food";
    // The editable combo completes "Inc" to "Income". "Zzz" matches nothing and stays as typed,
    // and the line edit completes "ho" to "Home" regardless of letter case.
    QTest::newRow("combo, word completed") << "combo"
                                           << "Inc"
                                           << "ok"
                                           << "Income";
    QTest::newRow("combo, no such word") << "combo"
                                         << "Zzz"
                                         << "ok"
                                         << "Zzz";
    QTest::newRow("line edit, word completed") << "edit"
                                               << "ho"
                                               << "ok"
                                               << "Home";
  }

  void returnPressesTheFocusedButtonOrTheDefault() {
    QFETCH(QString, focus);
    QFETCH(QString, typed);
    QFETCH(QString, pressed);
    QFETCH(QString, text);
    TDialogKeys keys;
    // TDialogKeys filters the key events of the whole application. The guard removes it even when
    // a check ends the test early.
    qApp->installEventFilter(&keys);
    const auto removeFilter = qScopeGuard([&] { qApp->removeEventFilter(&keys); });
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* combo = new QComboBox(&dialog);
    combo->setEditable(true);
    // NoInsert keeps typed words out of the list, and index -1 starts the box with no item chosen.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems({QStringLiteral("Food"), QStringLiteral("Home"), QStringLiteral("Income")});
    combo->setCurrentIndex(-1);
    auto* edit = new QLineEdit(&dialog);
    auto* completer = new QCompleter(QStringList{QStringLiteral("Home")}, edit);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    edit->setCompleter(completer);
    auto* ok = new QPushButton(QStringLiteral("Ok"), &dialog);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    // Cancel is not an auto-default button, so pressing it depends only on it having focus.
    cancel->setAutoDefault(false);
    auto* tool = new QToolButton(&dialog);
    for (QWidget* widget : std::initializer_list<QWidget*>{combo, edit, ok, cancel, tool})
      layout->addWidget(widget);
    QStringList clicks;
    for (auto [button, name] :
         {std::pair<QAbstractButton*, QString>{ok, "ok"}, {cancel, "cancel"}, {tool, "tool"}})
      connect(button, &QAbstractButton::clicked, &dialog, [&clicks, name] { clicks << name; });
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QWidget* target = focus == "combo"    ? static_cast<QWidget*>(combo)
                      : focus == "edit"   ? static_cast<QWidget*>(edit)
                      : focus == "ok"     ? static_cast<QWidget*>(ok)
                      : focus == "cancel" ? static_cast<QWidget*>(cancel)
                                          : static_cast<QWidget*>(tool);
    target->setFocus();
    // Focus arrives through the event loop, so the check polls until it lands.
    QTRY_COMPARE(QApplication::focusWidget(), target);
    if (!typed.isEmpty()) QTest::keyClicks(target, typed);
    QTest::keyClick(target, Qt::Key_Return);
    // Exactly one click: the Return either presses the focused button or reaches the default
    // button, never both.
    QCOMPARE(clicks, QStringList{pressed});
    if (focus == "combo") QCOMPARE(combo->currentText(), text);
    if (focus == "edit") QCOMPARE(edit->text(), text);
  }

  void textFilesEndEveryLineWithCrLfAndReportFailures() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.csv"));
    SaveTextToFile(QStringLiteral("Date,Amount\n05 Jan 2008,12.00"), path);
    // Every line, the last one included, ends with CR LF.
    QCOMPARE(ReadBytes(path), QByteArray("Date,Amount\r\n05 Jan 2008,12.00\r\n"));
    // A folder that does not exist makes the save throw EFileError.
    QVERIFY_THROWS_EXCEPTION(EFileError,
                             SaveTextToFile(QStringLiteral("x"), dir.filePath("missing/x.csv")));
  }
};

TF_GUI_TEST_MAIN(WindowHelpersTest)
#include "WindowHelpersTest.moc"
