#include "documents/opening/OpeningBalancesAcc.h"
#include "documents/opening/OpenItemsDialog.h"
#include "documents/opening/OpeningFYImport.h"
#include "documents/opening/OpeningStock.h"
#include "documents/opening/OpeningTestData.h"

#include "data/KeptBalances.h"
#include "documents/common/AccountGrid.h"
#include "documents/common/DocumentWindowFixture.h"
#include "documents/stock/StockTestData.h"
#include "print/PrintRecorders.h"
#include "shell/CachedLists.h"
#include "shell/Session.h"
#include "shell/WindowRegistry.h"
#include "support/MsgRecorder.h"

#include <QComboBox>
#include <QLabel>

void registerAllWindows(WindowRegistry& registry);

using namespace OpeningTestData;
using W = OpeningBalancesAcc;

namespace {

class OpeningBalancesAccTest : public DocumentWindowFixture<OpeningBalancesAcc>
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        addParties(db);
        ASSERT_TRUE(CachedLists::reloadAccList(ctx));
    }
    // Presses a button that opens a dialog, then gives the window the focus back.
    void clickThrough(const QString& name)
    {
        click(name);
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    qint64 opening() const { return *OpeningStore::openingTranNo(db, ctx.FYID); }

    // In the open dialog: each row's number, date and amount typed from its first cell, then Save.
    static void fillDialog(const QList<QStringList>& rows)
    {
        auto* dialog = qobject_cast<OpenItemsDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        QApplication::setActiveWindow(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        LineGrid* g = dialog->grid();
        for (int r = 0; r < rows.size(); ++r) {
            const QModelIndex at = g->lines()->index(r, 0);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
            for (const QString& cell : rows.at(r)) {
                for (const QChar c : cell)
                    QTest::keyClicks(QApplication::focusWidget(), QString(c));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>("SaveBttn"), Qt::LeftButton);
    }
};

} // namespace

// A customer's balance typed as two open invoices, a vendor's as one bill and the cash by hand;
// one Ctrl+S writes the lines and the open items together, and the kept balances agree.
TEST_F(OpeningBalancesAccTest, OpenInvoicesAndBillsAreWrittenWithTheirLinesInOneSave)
{
    WindowRegistry registry;
    registerAllWindows(registry);
    ASSERT_TRUE(registry.find("OpeningBalancesAcc"));
    EXPECT_EQ(registry.find("OpeningBalancesAcc")->kind, WindowRegistry::Kind::Child);
    ASSERT_TRUE(registry.find("OpeningFYAcc"));

    MsgRecorder msgs;
    open();
    EXPECT_EQ(w->windowTitle(), "Accounts Opening Balances");
    EXPECT_EQ(box("DTot"), "0.00");
    EXPECT_EQ(get<QLabel>("DiffLbl")->text(), "");

    typeCell(0, W::AccCode, QString::number(Customer));
    EXPECT_EQ(cell(0, W::AccName).toString(), "Alpha Traders");
    QTimer::singleShot(0, [] {
        fillDialog({{"105", "01-03-2026", "1000"}, {"112", "05-03-2026", "250.5"}});
    });
    clickThrough("PInvoices");
    EXPECT_DOUBLE_EQ(cell(0, W::Debit).toDouble(), 1250.5);

    typeCell(1, W::AccCode, QString::number(Vendor));
    QTimer::singleShot(0, [] { fillDialog({{"V-9", "02-03-2026", "700"}}); });
    clickThrough("PBills");
    EXPECT_DOUBLE_EQ(cell(1, W::Credit).toDouble(), 700);

    // A customer's button on a vendor's line says so and opens nothing.
    clickThrough("PInvoices");
    EXPECT_EQ(msgs.texts(), QStringList{"You can only give pending sale invoices for a customer."});

    typeCell(2, W::AccCode, QString::number(Cash));
    clickCell(2, W::Credit);
    type("-50");
    press(Qt::Key_Return);
    EXPECT_TRUE(cell(2, W::Credit).isNull()); // refused: the side carries the sign
    clickCell(2, W::Debit);
    type("200");
    press(Qt::Key_Return);
    clickCell(2, W::Credit);
    type("5");
    press(Qt::Key_Return);
    EXPECT_TRUE(cell(2, W::Credit).isNull()); // refused: the line has a debit
    EXPECT_EQ(box("DTot"), "1450.50");
    EXPECT_EQ(box("CTot"), "700.00");
    EXPECT_EQ(get<QLabel>("DiffLbl")->text(), "There is a difference of Rs. 750.50 in totals.");

    EXPECT_EQ(joinedRows("SELECT COUNT(*) FROM AgingDr"), "0"); // nothing written before the save
    press(Qt::Key_S, Qt::ControlModifier);

    EXPECT_EQ(joinedRows(QStringLiteral("SELECT AccCode, \"Desc\", Debit, Credit FROM SubTransactions WHERE "
                                        "TranNo = %1 ORDER BY Serial")
                             .arg(opening())),
              "12001002:Balance Brought Forward:1250.5:|21001002:Balance Brought Forward::700|"
              "10001001:Balance Brought Forward:200:");
    EXPECT_EQ(
        joinedRows("SELECT DocNo, DocNo2, TranDate, TranDate2, TrAmount, TranType FROM AgingDr ORDER BY "
                   "Serial"),
        "105:105:2026-03-01:2026-03-01:1000:11|112:112:2026-03-05:2026-03-05:250.5:11");
    EXPECT_EQ(joinedRows("SELECT DocNo, DocNo2, VendorInvNo, TrAmount FROM AgingCr"), "1:1:V-9:700");
    EXPECT_TRUE(KeptBalances::check(db).isEmpty());

    // Reopened after the save, the dialog shows the stored invoices; a save unchanged keeps them.
    const std::string serials = joinedRows("SELECT Serial FROM AgingDr ORDER BY Serial");
    clickCell(0, W::AccCode);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<OpenItemsDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->findChild<QLineEdit*>("Tot")->text(), "1250.50");
        QTest::mouseClick(dialog->findChild<QPushButton*>("SaveBttn"), Qt::LeftButton);
    });
    clickThrough("PInvoices");
    click("SaveBttn");
    EXPECT_EQ(joinedRows("SELECT Serial FROM AgingDr ORDER BY Serial"), serials);
    EXPECT_EQ(msgs.texts().size(), 1);

    // Print saves first, then lists what is stored.
    PreviewRecorder previews;
    click("PrintBill");
    ASSERT_EQ(previews.documents.size(), 1);
    EXPECT_EQ(previews.documents[0].pages.value(0).find("Function1")->text, "1,450.50");
    EXPECT_EQ(previews.documents[0].pages.value(0).find("Function2")->text, "700.00");
}

// Typing in the search box narrows the grid to the lines whose name holds the text and "Find
// Next" visits them in turn, then none, then starts again; emptying the box shows every line
// again, the blank ones too, with what was typed in them before and during the search.
TEST_F(OpeningBalancesAccTest, SearchNarrowsTheLinesAndAnEmptyBoxShowsThemAllWithTheirEdits)
{
    OpeningStore::save(db, ctx, opening(),
                       {{0, Cash, "Cash in Hand", 200.0, std::nullopt},
                        {0, Vendor, "Beta Supplies", std::nullopt, 700.0},
                        {0, 12001001, "Walk-in (Cash) Customer", 10.0, std::nullopt}},
                       {});
    open();
    const int all = grid()->lines()->rowCount();
    EXPECT_GT(all, 3);
    typeCell(0, W::Debit, "300");
    typeCell(3, W::AccCode, QString::number(Customer));
    typeCell(3, W::Debit, "40");
    EXPECT_EQ(box("DTot"), "350.00");
    auto shown = [this] {
        QList<int> rows;
        for (int r = 0; r < grid()->lines()->rowCount(); ++r)
            if (!grid()->isRowHidden(r))
                rows << r;
        return rows;
    };

    clickInto("SearchBox");
    type("cash");
    EXPECT_EQ(shown(), (QList<int>{0, 2}));
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    QList<int> visited;
    for (int i = 0; i < 3; ++i) {
        click("FindBttn");
        visited << grid()->currentIndex().row();
    }
    EXPECT_EQ(visited, (QList<int>{2, -1, 0}));
    // Edits while narrowed count; Enter passes over the hidden lines.
    typeCell(2, W::Debit, "15");
    clickCell(0, W::Credit);
    press(Qt::Key_Return);
    EXPECT_EQ(grid()->currentIndex().row(), 2);

    clickInto("SearchBox");
    QLineEdit* search = get("SearchBox");
    search->selectAll();
    press(Qt::Key_Backspace);
    EXPECT_EQ(shown().size(), all);
    EXPECT_EQ(grid()->lines()->rowCount(), all);
    EXPECT_DOUBLE_EQ(cell(0, W::Debit).toDouble(), 300);
    EXPECT_DOUBLE_EQ(cell(2, W::Debit).toDouble(), 15);
    EXPECT_EQ(cell(3, W::AccCode).toLongLong(), Customer);
    EXPECT_EQ(box("DTot"), "355.00");

    // A word no line holds shows none; the lines come back with the box emptied.
    clickInto("SearchBox");
    type("zz");
    EXPECT_TRUE(shown().isEmpty());
    search->selectAll();
    press(Qt::Key_Backspace);
    EXPECT_EQ(shown().size(), all);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(
        joinedRows(QStringLiteral("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo = %1 "
                                  "ORDER BY Serial")
                       .arg(opening())),
        "10001001:300:|21001002::700|12001001:15:|12001002:40:");
}

// A loss year imported through the button: the loss stands as a debit of 32001001 and one Ctrl+S
// saves the window as the import left it.
TEST_F(OpeningBalancesAccTest, ALossYearImportedSavesAsItStands)
{
    const int source = ctx.FYID;
    post(db, source, 32, 1, ctx.FYStart.addDays(3), {{Cash, 1000, 0}, {Sales, 0, 1000}});
    post(db, source, 22, 1, ctx.FYStart.addDays(4), {{Purchases, 1500, 0}, {Cash, 0, 1500}});
    const int target = FinancialYearStore::addYear(db, ctx.FYEnd.addDays(1), ctx.FYEnd.addYears(1), 1);
    const QString sourceName =
        db.scalar("SELECT Abbreviation FROM FinancialYear WHERE FYID = ?", {source}).toString();
    Session::fillContext(ctx, db, 1, target);
    MsgRecorder msgs;
    open();
    QTimer::singleShot(0, [sourceName] {
        auto* dialog = qobject_cast<OpeningFYImport*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto* years = dialog->findChild<QComboBox*>("FinYearList");
        years->setFocus();
        QTest::keyClicks(years->lineEdit(), sourceName);
        QTest::mouseClick(dialog->findChild<QPushButton*>("ImportBttn"), Qt::LeftButton);
    });
    clickThrough("ImportBal");
    EXPECT_EQ(msgs.texts(), QStringList{"Are you sure, you want to import accounts balances?"});
    EXPECT_EQ(cell(2, W::AccCode).toLongLong(), 32001001);
    EXPECT_DOUBLE_EQ(cell(2, W::Debit).toDouble(), 500);
    EXPECT_TRUE(cell(2, W::Credit).isNull());

    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgs.texts().size(), 1) << msgs.texts().join(" / ").toStdString();
    EXPECT_EQ(joinedRows(QStringLiteral("SELECT AccCode, \"Desc\", Debit, Credit FROM SubTransactions WHERE "
                                        "TranNo = %1 ORDER BY Serial")
                             .arg(opening())),
              "10001001:Balance Brought Forward::500|50001001:Balance Brought Forward:0:|"
              "32001001:Balance Brought Forward:500:");
}

// The closing stock account takes no opening: typed, it is refused with where the opening stock
// goes instead. The window shows the opening stock's worth beside Opening Inventory's and asks
// before saving the two unequal.
TEST_F(OpeningBalancesAccTest, OpeningStockGoesOnOpeningInventoryAndASaveAsksWhenTheyDiffer)
{
    StockTestData::addMasters(db);
    OpeningStock::save(db, opening(), StockTestData::MainStore, {StockTestData::line("0001", 200, 10)});
    MsgRecorder msgs;
    open();
    QLabel* stock = get<QLabel>("StockLbl");
    EXPECT_EQ(stock->text(), "Opening stock (Inventory Opening Balances): 2000.00    Opening Inventory "
                             "(50001001) here: 0.00");

    typeCell(0, W::AccCode, "13001001");
    EXPECT_TRUE(cell(0, W::AccCode).isNull());
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_EQ(msgs.titles(), QStringList{"Closing Inventory"});
    EXPECT_TRUE(msgs.texts()[0].contains("as a debit on Opening Inventory (50001001)"))
        << msgs.texts()[0].toStdString();

    msgs.clear();
    typeCell(0, W::AccCode, "50001001");
    typeCell(0, W::Debit, "1500");
    EXPECT_TRUE(stock->text().endsWith("here: 1500.00"));
    msgs.answer(Msg::Answer::No);
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].startsWith("The opening stock entered in Inventory Opening Balances is worth "
                                           "2000.00, but Opening Inventory (50001001) carries 1500.00 here."))
        << msgs.texts()[0].toStdString();
    const QString stored =
        QStringLiteral("SELECT AccCode, Debit FROM SubTransactions WHERE TranNo = %1").arg(opening());
    EXPECT_EQ(joinedRows(stored), "");

    msgs.clear();
    typeCell(0, W::Debit, "2000");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" / ").toStdString();
    EXPECT_EQ(joinedRows(stored), "50001001:2000");

    // A balance stored on the closing stock account before is refused at the save, nothing written.
    db.exec("UPDATE SubTransactions SET AccCode = 13001001 WHERE TranNo = ?", {opening()});
    click("CancelBttn");
    msgs.clear();
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgs.titles().last(), "Closing Inventory");
    EXPECT_EQ(joinedRows(stored), "13001001:2000");
}
