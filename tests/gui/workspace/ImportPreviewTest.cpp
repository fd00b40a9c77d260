// The import dialog's preview and format choice: rows imported before greyed
// and counted, zero rows left out with their reason, the category each new
// row gets, a row unticked with Space left out of the import; the format the
// file looks like chosen and said, another format reading the file again; and
// the dialog still usable at its minimum size.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "WorkspaceGuiSupport.h"
#include "gui/workspace/FrmStatementImport.h"
#include "gui/workspace/ImportPreviewModel.h"
#include "gui/workspace/StatementImportCommand.h"

using namespace tf;
using namespace tf::test;

namespace {

constexpr int kAbsa = 1, kOfx = 5, kOwnLayout = 7, kQif = 9;

// A book of two accounts: a bank account with its opening balance, paying
// the card, and the card. 03/15 reads month first only.
const char* const kBook =
    "!Account\nNEveryday\nTBank\n^\n!Type:Bank\n"
    "D03/01/2010\nT1,000.00\nPOpening Balance\nL[Everyday]\n^\n"
    "D03/02/2010\nT-84.99\nPSHOP RITE\nLFood:Groceries\n^\n"
    "D03/05/2010\nT-200.00\nPCARD PAYMENT\nL[Visa]\n^\n"
    "!Account\nNVisa\nTCCard\n^\n!Type:CCard\n"
    "D03/05/2010\nT200.00\nPPAYMENT THANK YOU\nL[Everyday]\n^\n"
    "D03/07/2010\nT-45.50\nPFUEL STATION\nLAuto:Fuel\n^\n"
    "D03/15/2010\nT-12.00\nPCOFFEE\nLDining\n^\n";

// Every date reads day first as well as month first.
const char* const kAmbiguous =
    "!Type:Bank\nD03/04/10\nT-10.00\nPBAKERY\n^\nD05/06/10\nT-20.00\nPBUTCHER\n^\n";
using TModel = TImportPreviewModel;

const char* const kHeading = "Date,Type,Description,Category,Sub Category,Amount,Balance\r\n";
const char* const kShop = R"("02 Mar 2010","Expense","SHOP RITE","","","-84.99","915.01")";
const char* const kSalary = R"("03 Mar 2010","Income","SALARY","","","2000","2915.01")";
const char* const kNothing = R"("04 Mar 2010","Expense","ZERO FEE","","","0","2915.01")";
const char* const kFuel = R"("05 Mar 2010","Expense","FUEL","","","-115.50","2799.51")";

QString Cell(TfrmStatementImport& dialog, int row, int column, int role = Qt::DisplayRole) {
  return dialog.PreviewModel().index(row, column).data(role).toString();
}

bool Ticked(TfrmStatementImport& dialog, int row) {
  return dialog.PreviewModel().index(row, TModel::colImport).data(Qt::CheckStateRole).toInt() ==
         Qt::Checked;
}

bool Greyed(TfrmStatementImport& dialog, int row) {
  return dialog.PreviewModel()
      .index(row, TModel::colDescription)
      .data(Qt::ForegroundRole)
      .isValid();
}

}  // namespace

class ImportPreviewTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TWorkspaceContext> Context_;
  TAccount* Cheque_ = nullptr;

  QString WriteStatement(const std::vector<const char*>& lines) {
    QByteArray bytes(kHeading);
    for (const char* line : lines) bytes += QByteArray(line) + "\r\n";
    const QString path = QDir(Context_->Home->path()).filePath("march.csv");
    WriteBytes(path, bytes);
    return path;
  }
  // Runs the import command on the file; `look` sees and handles the dialog
  // as the user would, which then closes with `result`.
  bool Import(const QString& path, int filter, int result,
              const std::function<void(TfrmStatementImport&)>& look, TAccount* into = nullptr) {
    Context_->Script->OpenFiles.push_back(TChosenFile{path, StatementFilterIndex(filter)});
    Context_->Script->ExecDialog = [result, look](QDialog& dialog) {
      look(dynamic_cast<TfrmStatementImport&>(dialog));
      return result;
    };
    return ImportStatement(nullptr, Global(), into ? into : Cheque_, Context_->Dialogs).has_value();
  }
  static void ChooseTarget(TfrmStatementImport& dialog, const QString& name) {
    dialog.cbxAccount->setCurrentIndex(dialog.cbxAccount->findText(name, Qt::MatchStartsWith));
  }
  static TAccount* FindAccount(const std::string& name) {
    for (int i = 0; i < Global().Accounts.RowCount(); ++i)
      if (Text(*Global().Accounts.AccountAt(i), TAccount::fAccountName) == name)
        return Global().Accounts.AccountAt(i);
    return nullptr;
  }
  QStringList Descriptions() const {
    QStringList texts;
    for (int i = 0; i < Cheque_->TransactionsTable()->RowCount(); ++i)
      texts << QString::fromStdString(
          Text(*Cheque_->TransactionsTable()->TransactionAt(i), TTransactions::fDescription));
    return texts;
  }

 private slots:
  void init() {
    Context_ = std::make_unique<TWorkspaceContext>();
    Cheque_ = AddAccount("Cheque", "{A}");
    AddAccount("Savings", "{B}");
  }
  void cleanup() { Context_.reset(); }

  void marksDuplicatesAndLeavesOutAnUntickedRow() {
    AddTransaction(*Cheque_, "02 Mar 2010", "SHOP RITE", -84.99)
        ->FieldAt(TTransactions::fRawLineData)
        ->SetValue(TVariant::String(kShop));
    AddPattern("FUEL", 0, "Transportation - gas");
    bool checked = false;
    QVERIFY(Import(
        WriteStatement({kShop, kSalary, kNothing, kFuel}), kOwnLayout, QDialog::Accepted,
        [&](TfrmStatementImport& d) {
          QCOMPARE(d.PreviewModel().rowCount(), 4);
          QVERIFY(Greyed(d, 0) && !Ticked(d, 0));
          QCOMPARE(Cell(d, 0, TModel::colNote), QStringLiteral("Already imported"));
          QVERIFY(
              !(d.PreviewModel().flags(d.PreviewModel().index(0, 0)) & Qt::ItemIsUserCheckable));
          QVERIFY(!Greyed(d, 1) && Ticked(d, 1));
          QCOMPARE(Cell(d, 1, TModel::colCategory), QStringLiteral("n/a"));
          QCOMPARE(Cell(d, 1, TModel::colDate), QStringLiteral("03 Mar 2010"));
          QVERIFY(Greyed(d, 2) && !Ticked(d, 2));
          QCOMPARE(Cell(d, 2, TModel::colNote), QStringLiteral("Amount is 0"));
          QCOMPARE(Cell(d, 3, TModel::colCategory), QStringLiteral("Transportation - gas"));
          QCOMPARE(d.lblSummary->text(),
                   QStringLiteral("2 of 2 new rows ticked; 1 already imported; 1 of "
                                  "amount 0 left out"));
          QCOMPARE(d.btnOk->text(), QStringLiteral("Import 2 transactions"));
          // The salary is unticked from the keyboard.
          d.grdPreview->setFocus();
          d.grdPreview->setCurrentIndex(d.PreviewModel().index(1, TModel::colDescription));
          QTest::keyClick(d.grdPreview, Qt::Key_Space);
          QVERIFY(!Ticked(d, 1));
          QCOMPARE(d.btnOk->text(), QStringLiteral("Import 1 transactions"));
          // Space on a greyed row changes nothing.
          d.grdPreview->setCurrentIndex(d.PreviewModel().index(0, 0));
          QTest::keyClick(d.grdPreview, Qt::Key_Space);
          QVERIFY(!Ticked(d, 0));
          // Ticks stay while the zero box is changed.
          d.chkIgnoreZero->setChecked(false);
          QVERIFY(!Ticked(d, 1) && Ticked(d, 2));
          d.chkIgnoreZero->setChecked(true);
          checked = true;
        }));
    QVERIFY(checked);
    QCOMPARE(Descriptions(), QStringList({"SHOP RITE", "FUEL"}));
  }

  // Two rows of a Savings statement are the other halves of Cheque rows: one
  // proposal is declined in its note from the keyboard, the other taken. The
  // declined row imports as plain income and its partner keeps its type.
  void oneProposedTransferIsDeclinedInItsNote() {
    TAccount* savings = Global().Accounts.AccountAt(1);
    TTransactions* rent = AddTransaction(*Cheque_, "04 Mar 2010", "TO SAVINGS", -100);
    TTransactions* card = AddTransaction(*Cheque_, "05 Mar 2010", "TO SAVINGS AGAIN", -40);
    const QString path = QDir(Context_->Home->path()).filePath("savings.ofx");
    WriteBytes(path,
               "<OFX><BANKTRANLIST>"
               "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20100305<TRNAMT>100.00<NAME>FROM CHEQUE</STMTTRN>"
               "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20100306<TRNAMT>40.00<NAME>ALSO CHEQUE</STMTTRN>"
               "</BANKTRANLIST></OFX>\n");
    bool checked = false;
    QVERIFY(Import(
        path, kOfx, QDialog::Accepted,
        [&](TfrmStatementImport& d) {
          TImportPreviewModel& model = d.PreviewModel();
          QVERIFY(d.chkTransfers->isVisibleTo(&d) && d.chkTransfers->isChecked());
          QCOMPARE(Cell(d, 1, TModel::colNote),
                   QStringLiteral("Transfer with Cheque, 05 Mar 2010"));
          QVERIFY(model.flags(model.index(1, TModel::colNote)) & Qt::ItemIsUserCheckable);
          QCOMPARE(model.index(1, TModel::colNote).data(Qt::CheckStateRole).toInt(),
                   int(Qt::Checked));
          d.grdPreview->setFocus();
          d.grdPreview->setCurrentIndex(model.index(1, TModel::colNote));
          QTest::keyClick(d.grdPreview, Qt::Key_Space);
          QCOMPARE(Cell(d, 1, TModel::colNote),
                   QStringLiteral("Not a transfer: Transfer with Cheque, 05 Mar 2010"));
          QVERIFY(Ticked(d, 1));  // still imported, as an ordinary row
          // The row's menu (menu key) takes it back, and Space in the note declines it again.
          QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            for (QAction* action : menu->actions())
              if (action->text() == QStringLiteral("Make this a &transfer")) action->trigger();
            menu->close();
          });
          QTest::keyClick(d.grdPreview, Qt::Key_Menu);
          QVERIFY(model.TransferTaken(1));
          QTest::keyClick(d.grdPreview, Qt::Key_Space);
          QVERIFY(!model.TransferTaken(1));
          QCOMPARE(model.TakenTransfers().size(), std::size_t{2});
          QVERIFY(model.TakenTransfers()[0] && !model.TakenTransfers()[1]);
          // Off for all, no note can be ticked; on again, the decline stays.
          d.chkTransfers->setChecked(false);
          QVERIFY(!(model.flags(model.index(0, TModel::colNote)) & Qt::ItemIsUserCheckable));
          d.chkTransfers->setChecked(true);
          QVERIFY(!model.TransferTaken(1) && model.TransferTaken(0));
          checked = true;
        },
        savings));
    QVERIFY(checked);
    const TTransactions& taken = *savings->TransactionsTable()->TransactionAt(0);
    const TTransactions& declined = *savings->TransactionsTable()->TransactionAt(1);
    QCOMPARE(Text(declined, TTransactions::fDescription), std::string("ALSO CHEQUE"));
    QCOMPARE(declined.GetTransactionType(), int(ttIncome));
    QCOMPARE(card->GetTransactionType(), int(ttExpense));
    QCOMPARE(taken.GetTransactionType(), int(ttDeposit));
    QCOMPARE(rent->GetTransactionType(), int(ttTransfer));
  }

  // A book's accounts are listed, each mapped on its own: one into Cheque,
  // the card into a new account; two into one account cannot be imported.
  // Ticks taken off in one account stay while another is shown.
  void aQifBookIsMappedAccountByAccount() {
    const QString path = QDir(Context_->Home->path()).filePath("book.qif");
    WriteBytes(path, kBook);
    bool checked = false;
    QVERIFY(Import(path, kQif, QDialog::Accepted, [&](TfrmStatementImport& d) {
      QCOMPARE(d.cbxFormat->currentData().toInt(), kQif);
      QVERIFY(d.lstQifAccounts->isVisibleTo(&d));
      QVERIFY(!d.cbxDateOrder->isVisibleTo(&d));
      QCOMPARE(d.lstQifAccounts->count(), 2);
      QVERIFY2(d.lstQifAccounts->item(0)->text().contains(
                   QStringLiteral("opening balance 1,000.00 \u2192 new account \"Everyday\"")),
               qPrintable(d.lstQifAccounts->item(0)->text()));
      QCOMPARE(d.cbxAccount->currentText(),
               QStringLiteral("New account \"Everyday\" (Current Account)"));
      QCOMPARE(d.PreviewModel().rowCount(), 2);
      QCOMPARE(Cell(d, 0, TModel::colCategory), QStringLiteral("Food - Groceries"));
      QCOMPARE(Cell(d, 1, TModel::colNote), QStringLiteral("Transfer to Visa"));
      QCOMPARE(d.btnOk->text(), QStringLiteral("Import 5 transactions"));

      ChooseTarget(d, QStringLiteral("Cheque"));
      QVERIFY(d.lstQifAccounts->item(0)->text().endsWith(QStringLiteral("\u2192 Cheque")));
      d.lstQifAccounts->setCurrentRow(1);
      QCOMPARE(d.cbxAccount->currentText(), QStringLiteral("New account \"Visa\" (Credit Card)"));
      ChooseTarget(d, QStringLiteral("Cheque"));
      QVERIFY(!d.btnOk->isEnabled());
      QVERIFY2(d.lblSummary->text().startsWith(QStringLiteral("Two accounts of the file go into")),
               qPrintable(d.lblSummary->text()));
      d.cbxAccount->setCurrentIndex(0);
      QVERIFY(d.btnOk->isEnabled());

      QCOMPARE(Cell(d, 2, TModel::colCategory), QStringLiteral("Dining"));
      // The fuel left out from the keyboard; it stays out across a switch.
      QCOMPARE(Cell(d, 1, TModel::colDescription), QStringLiteral("FUEL STATION"));
      d.grdPreview->setFocus();
      d.grdPreview->setCurrentIndex(d.PreviewModel().index(1, TModel::colDescription));
      QTest::keyClick(d.grdPreview, Qt::Key_Space);
      QCOMPARE(d.btnOk->text(), QStringLiteral("Import 4 transactions"));
      d.lstQifAccounts->setCurrentRow(0);
      QCOMPARE(d.cbxAccount->currentText(), QStringLiteral("Cheque ( Current Account )"));
      d.lstQifAccounts->setCurrentRow(1);
      QVERIFY(!Ticked(d, 1) && Ticked(d, 0));
      QCOMPARE(d.btnOk->text(), QStringLiteral("Import 4 transactions"));
      checked = true;
    }));
    QVERIFY(checked);
    QCOMPARE(Descriptions(), QStringList({"SHOP RITE", "CARD PAYMENT"}));
    QCOMPARE(Cheque_->FieldAt(TAccount::fStartingBalance)->AsCurrency(),
             TCurrency::FromDouble(1000));
    TAccount* visa = FindAccount("Visa");
    QVERIFY(visa != nullptr);
    QCOMPARE(Text(*visa, TAccount::fAccountType), std::string("Credit Card"));
    QCOMPARE(visa->TransactionsTable()->RowCount(), 2);
    const QString told = Context_->Script->Asked.back();
    QVERIFY2(told.contains(QStringLiteral("opening balance 1,000.00")) &&
                 told.contains(QStringLiteral("Visa")),
             qPrintable(told));
  }

  // The same book again: each account of the file is proposed into the
  // account it went to, its rows greyed as imported before; nothing new.
  void aQifBookImportedAgainBringsNothingNew() {
    const QString path = QDir(Context_->Home->path()).filePath("Everyday.qif");
    WriteBytes(path, kBook);
    QVERIFY(Import(path, kQif, QDialog::Accepted, [](TfrmStatementImport&) {}));
    const int rows = Cheque_->TransactionsTable()->RowCount();
    QVERIFY(FindAccount("Everyday") != nullptr && FindAccount("Visa") != nullptr);
    bool checked = false;
    QVERIFY(Import(path, kQif, QDialog::Accepted, [&](TfrmStatementImport& d) {
      QCOMPARE(d.cbxAccount->currentText(), QStringLiteral("Everyday ( Current Account )"));
      QVERIFY(Greyed(d, 0) && Greyed(d, 1) && !Ticked(d, 0));
      QCOMPARE(Cell(d, 0, TModel::colNote), QStringLiteral("Already imported"));
      d.lstQifAccounts->setCurrentRow(1);
      QCOMPARE(d.cbxAccount->currentText(), QStringLiteral("Visa ( Credit Card )"));
      QVERIFY(Greyed(d, 2));
      QCOMPARE(d.btnOk->text(), QStringLiteral("Import 0 transactions"));
      checked = true;
    }));
    QVERIFY(checked);
    QCOMPARE(FindAccount("Visa")->TransactionsTable()->RowCount(), 3);
    QCOMPARE(FindAccount("Everyday")->TransactionsTable()->RowCount(), 2);
    QCOMPARE(Cheque_->TransactionsTable()->RowCount(), rows);
  }

  // A book with its date question at the minimum size: every control inside
  // the dialog, the preview still shows rows, Tab goes question, accounts,
  // target, and on to the preview and the buttons.
  void theQifControlsFitAtTheMinimumSize() {
    const QString path = QDir(Context_->Home->path()).filePath("both.qif");
    WriteBytes(path, QByteArray("!Account\nNHome\nTBank\n^\n") + kAmbiguous +
                         "!Account\nNCard\nTCCard\n^\n!Type:CCard\nD07/08/10\nT-5\nPTEA\n^\n");
    bool checked = false;
    QVERIFY(!Import(path, kQif, QDialog::Rejected, [&](TfrmStatementImport& d) {
      d.resize(d.minimumSize());
      d.show();
      QVERIFY(QTest::qWaitForWindowExposed(&d));
      QCOMPARE(QApplication::focusWidget(), d.cbxDateOrder);
      for (QWidget* control :
           {static_cast<QWidget*>(d.cbxDateOrder), static_cast<QWidget*>(d.lstQifAccounts),
            static_cast<QWidget*>(d.cbxAccount), static_cast<QWidget*>(d.lblSummary),
            static_cast<QWidget*>(d.btnOk), static_cast<QWidget*>(d.btnCancel)}) {
        const QRect place(control->mapTo(&d, QPoint(0, 0)), control->size());
        QVERIFY2(d.rect().contains(place), qPrintable(control->objectName()));
      }
      QVERIFY(d.lstQifAccounts->viewport()->height() >= 2 * d.lstQifAccounts->sizeHintForRow(0));
      QVERIFY(d.grdPreview->viewport()->height() >
              3 * d.grdPreview->verticalHeader()->defaultSectionSize());
      QCOMPARE(d.lblSummary->text(), QStringLiteral("The file's dates read more than one way: "
                                                    "choose the order above (see the examples)."));
      QTest::keyClick(d.cbxDateOrder, Qt::Key_Down);
      QCOMPARE(d.lblSummary->text(), QStringLiteral("Home: 2 of 2 new rows ticked"));
      QTest::keyClick(d.cbxDateOrder, Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), d.lstQifAccounts);
      QTest::keyClick(d.lstQifAccounts, Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), d.cbxAccount);
      d.hide();
      checked = true;
    }));
    QVERIFY(checked);
    QCOMPARE(Descriptions(), QStringList());
  }

  // Dates that read day first as well as month first: the dialog asks, with
  // the file's dates read each way, and will not import until answered.
  // The file, chosen as OFX, is read as what it is.
  void ambiguousQifDatesAreAsked() {
    const QString path = QDir(Context_->Home->path()).filePath("bakery.qif");
    WriteBytes(path, QByteArray(kAmbiguous) + "!Type:Invst\nD03/04/10\nNBuy\nT100\n^\n");
    bool checked = false;
    QVERIFY(Import(path, kOfx, QDialog::Accepted, [&](TfrmStatementImport& d) {
      // Chosen as OFX, the file is told by its first header.
      QCOMPARE(d.cbxFormat->currentData().toInt(), kQif);
      QCOMPARE(d.lblRecognised->text(), QStringLiteral("Looks like a QIF file"));
      QVERIFY(d.cbxDateOrder->isVisibleTo(&d));
      QVERIFY(!d.lstQifAccounts->isVisibleTo(&d));
      QCOMPARE(d.cbxAccount->currentText(), QStringLiteral("Cheque ( Current Account )"));
      QCOMPARE(d.cbxDateOrder->currentData().toInt(), -1);
      QCOMPARE(d.lblLeftOut->text(), QStringLiteral("1 investment record left out."));
      QVERIFY(!d.btnOk->isEnabled());
      QVERIFY(d.lblSummary->text().contains(QStringLiteral("choose the order")));
      QCOMPARE(
          d.cbxDateOrder->itemText(2),
          QStringLiteral("Day, month, year: 03/04/10 is 03 Apr 2010; 05/06/10 is 05 Jun 2010"));
      QCOMPARE(
          d.cbxDateOrder->itemText(1),
          QStringLiteral("Month, day, year: 03/04/10 is 04 Mar 2010; 05/06/10 is 06 May 2010"));
      // A two-digit year may come first as well.
      QCOMPARE(
          d.cbxDateOrder->itemText(3),
          QStringLiteral("Year, month, day: 03/04/10 is 10 Apr 2003; 05/06/10 is 10 Jun 2005"));
      d.cbxDateOrder->setFocus();
      QTest::keyClick(d.cbxDateOrder, Qt::Key_Down);
      QTest::keyClick(d.cbxDateOrder, Qt::Key_Down);
      QCOMPARE(Cell(d, 0, TModel::colDate), QStringLiteral("03 Apr 2010"));
      // Read as another format and back, the file is read afresh: asked again.
      d.cbxFormat->setCurrentIndex(d.cbxFormat->findData(kOwnLayout));
      QVERIFY(!d.cbxDateOrder->isVisibleTo(&d));
      QVERIFY(!d.btnOk->isEnabled());
      d.cbxFormat->setCurrentIndex(d.cbxFormat->findData(kQif));
      QVERIFY(d.cbxDateOrder->isVisibleTo(&d));
      QCOMPARE(d.cbxDateOrder->currentData().toInt(), -1);
      QVERIFY(!d.btnOk->isEnabled());
      d.cbxDateOrder->setCurrentIndex(2);
      QCOMPARE(Cell(d, 1, TModel::colDate), QStringLiteral("05 Jun 2010"));
      QVERIFY(d.btnOk->isEnabled());
      QCOMPARE(d.btnOk->text(), QStringLiteral("Import 2 transactions"));
      checked = true;
    }));
    QVERIFY(checked);
    QCOMPARE(Text(*Cheque_->TransactionsTable()->TransactionAt(1), TTransactions::fDate),
             std::string("05 Jun 2010"));
  }

  // A date one order cannot read is said to read as no date, never as the
  // zero day of the calendar.
  void anUnreadableDateInTheQuestionSaysSo() {
    const QString path = QDir(Context_->Home->path()).filePath("orders.qif");
    WriteBytes(path, "!Type:Bank\nD01/15/2026\nT-1.00\nPA\n^\nD2026/01/16\nT-2.00\nPB\n^\n");
    bool checked = false;
    QVERIFY(!Import(path, kQif, QDialog::Rejected, [&](TfrmStatementImport& d) {
      QCOMPARE(d.cbxDateOrder->count(), 3);
      QCOMPARE(d.cbxDateOrder->itemText(1),
               QStringLiteral("Month, day, year: 01/15/2026 is 15 Jan 2026; 2026/01/16 does not "
                              "read as a date"));
      QCOMPARE(d.cbxDateOrder->itemText(2),
               QStringLiteral("Year, month, day: 01/15/2026 does not read as a date; 2026/01/16 "
                              "is 16 Jan 2026"));
      checked = true;
    }));
    QVERIFY(checked);
  }

  // Chosen as ABSA, the file is the program's own export: that is the format
  // offered. Read as ABSA after all, it is refused in the dialog.
  void theFormatTheFileLooksLikeIsChosen() {
    bool checked = false;
    QVERIFY(Import(
        WriteStatement({kShop, kSalary}), kAbsa, QDialog::Accepted, [&](TfrmStatementImport& d) {
          QVERIFY(d.cbxFormat->isVisibleTo(&d));
          QCOMPARE(d.cbxFormat->currentData().toInt(), kOwnLayout);
          QCOMPARE(d.lblRecognised->text(), QStringLiteral("Looks like a Tallyfold CSV export"));
          QCOMPARE(d.PreviewModel().rowCount(), 2);

          d.cbxFormat->setCurrentIndex(d.cbxFormat->findData(kAbsa));
          QCOMPARE(d.lblRecognised->text(),
                   QStringLiteral("This file does not look like an ABSA statement: no "
                                  "line holds a date"));
          QCOMPARE(d.PreviewModel().rowCount(), 0);
          QVERIFY(!d.btnOk->isEnabled());

          d.cbxFormat->setCurrentIndex(d.cbxFormat->findData(kOwnLayout));
          QCOMPARE(d.lblRecognised->text(), QStringLiteral("Looks like a Tallyfold CSV export"));
          QVERIFY(d.btnOk->isEnabled());
          QCOMPARE(d.PreviewModel().rowCount(), 2);
          checked = true;
        }));
    QVERIFY(checked);
    QCOMPARE(Descriptions(), QStringList({"SHOP RITE", "SALARY"}));
    QCOMPARE(Global().GetImportFileIndex(), kOwnLayout);
  }

  // The file is read again for another format; gone meanwhile, the dialog
  // says so instead of failing.
  void aFileGoneBeforeItIsReadAgainIsSaid() {
    const QString path = WriteStatement({kShop});
    bool checked = false;
    QVERIFY(!Import(path, kOwnLayout, QDialog::Rejected, [&](TfrmStatementImport& d) {
      QVERIFY(QFile::remove(path));
      d.cbxFormat->setCurrentIndex(d.cbxFormat->findData(kAbsa));
      QVERIFY2(d.lblRecognised->text().contains(QStringLiteral("march.csv")),
               qPrintable(d.lblRecognised->text()));
      QCOMPARE(d.PreviewModel().rowCount(), 0);
      QVERIFY(!d.btnOk->isEnabled());
      checked = true;
    }));
    QVERIFY(checked);
  }

  // At its minimum size every control stays inside the dialog, the preview
  // shows some rows, and Tab reaches the preview and the buttons.
  void usableAtItsMinimumSize() {
    std::vector<const char*> lines(30, kSalary);
    bool checked = false;
    QVERIFY(
        !Import(WriteStatement(lines), kOwnLayout, QDialog::Rejected, [&](TfrmStatementImport& d) {
          d.resize(d.minimumSize());
          d.show();
          QVERIFY(QTest::qWaitForWindowExposed(&d));
          for (QWidget* control :
               {static_cast<QWidget*>(d.cbxAccount), static_cast<QWidget*>(d.cbxFormat),
                static_cast<QWidget*>(d.lblRecognised), static_cast<QWidget*>(d.chkIgnoreZero),
                static_cast<QWidget*>(d.lblSummary), static_cast<QWidget*>(d.btnOk),
                static_cast<QWidget*>(d.btnCancel)}) {
            const QRect place(control->mapTo(&d, QPoint(0, 0)), control->size());
            QVERIFY2(d.rect().contains(place), qPrintable(control->objectName()));
            QVERIFY(control->width() >= control->minimumSizeHint().width());
          }
          QVERIFY(d.grdPreview->viewport()->height() >
                  3 * d.grdPreview->verticalHeader()->defaultSectionSize());
          d.chkIgnoreZero->setFocus();
          QTest::keyClick(d.chkIgnoreZero, Qt::Key_Tab);
          QCOMPARE(QApplication::focusWidget(), d.grdPreview);
          QTest::keyClick(d.grdPreview, Qt::Key_Tab);
          QCOMPARE(QApplication::focusWidget(), d.btnOk);
          d.hide();
          checked = true;
        }));
    QVERIFY(checked);
    QCOMPARE(Descriptions(), QStringList());
  }
};

TF_GUI_TEST_MAIN(ImportPreviewTest)
#include "ImportPreviewTest.moc"
