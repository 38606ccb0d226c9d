/*
 * Checks the paths a save can take from the window: refused, questioned, accepted, and accepted
 * with a print to follow. The tests type the usual invoice, bring about one condition and press
 * Ctrl+S or a print button. They then compare snapshots of the window and row counts of the tables
 * taken before and after. For prints, a subclass of the window records its lines at the moment of
 * printing, so that they can be matched with the stored ids.
 */
#include "documents/sales/SaleInvoiceWindowFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>

#include <functional>
#include <map>

namespace {

class SaleInvoiceSavingTest : public SaleInvoiceWindowFixture
{
protected:
    // What the window shows: every named box and the grid's lines.
    std::map<QString, QString> shown() const
    {
        // Keyed by object name, or by row and column for a cell, so two snapshots compare with a
        // plain ==. Boxes sharing a name would overwrite one another here.
        std::map<QString, QString> out;
        for (const QLineEdit* box : w->findChildren<QLineEdit*>())
            if (!box->objectName().isEmpty())
                out[box->objectName()] = box->text();
        for (const QPlainTextEdit* box : w->findChildren<QPlainTextEdit*>())
            out[box->objectName()] = box->toPlainText();
        for (const QComboBox* box : w->findChildren<QComboBox*>())
            out[box->objectName()] = box->currentText();
        out["TrDate"] = get<QDateEdit>("TrDate")->date().toString(Qt::ISODate);
        // Null cells are left out, so a cell that gets filled or emptied changes the set of keys
        // as well as a value, and the comparison still notices it.
        const LineModel* lines = grid()->lines();
        for (int r = 0; r < lines->rowCount(); ++r)
            for (int c = 0; c < lines->columnCount(); ++c)
                if (!lines->cell(r, c).isNull())
                    out[QStringLiteral("cell %1,%2").arg(r).arg(c)] = lines->cell(r, c).toString();
        return out;
    }
    std::string written() const
    {
        // Four counts in one string: sale invoices, stock lines, ledger lines of sale invoices,
        // and open-invoice rows. It notices rows added or removed, not a change inside a row that
        // stays.
        return joinedRows("SELECT (SELECT COUNT(*) FROM Transactions WHERE TranType = 32), "
                          "(SELECT COUNT(*) FROM StockFlow), (SELECT COUNT(*) FROM SubTransactions s JOIN "
                          "Transactions t ON t.TranNo = s.TranNo WHERE t.TranType = 32), "
                          "(SELECT COUNT(*) FROM AgingDr)");
    }
    // Types a date into the picker as a user does: Tab into it from the number, then day, month
    // and year in turn.
    void typeDate(const QDate& date)
    {
        clickInto("DocNo");
        press(Qt::Key_Tab);
        // A failed ASSERT leaves this helper but not the test that called it. The checks here and
        // after the typing make sure the failure names the date entry rather than a later message.
        ASSERT_TRUE(get<QWidget>("TrDate")->hasFocus());
        type(date.toString("ddMMyyyy"));
        ASSERT_EQ(get<QDateEdit>("TrDate")->date(), date);
    }
    // The typed invoice leaves the focus in "Amount Received ", holding 100.
    void retypeReceived(const QString& amount)
    {
        ASSERT_TRUE(get("Received")->hasFocus());
        // Selecting the old text first makes the new amount replace it; otherwise "250" would be
        // added to the 100 already there.
        press(Qt::Key_A, Qt::ControlModifier);
        type(amount);
    }
    QList<qint64> flowIds(qint64 tranNo) const
    {
        // Ordered by Serial, so the ids can be compared position by position with the lines in the
        // grid.
        const Recordset rs =
            db.query("SELECT FlowId FROM StockFlow WHERE TranNo = ? ORDER BY Serial", {tranNo});
        QList<qint64> ids;
        for (int r = 0; r < rs.recordCount(); ++r)
            ids << rs.value(r, 0).toLongLong();
        return ids;
    }
    // The grid's lines: their codes and ids, top to bottom, blank rows left out.
    QStringList gridLines() const
    {
        QStringList out;
        for (const LineModel::Line& line : grid()->lines()->lines())
            out << line.cells.at(SaleInvoiceLine::ItemCode).toString() + ':' + QString::number(line.id);
        return out;
    }
};

// Every refusal of a save reaches the user through the window: its title and message, the focus
// where it sends it, nothing written and the window as it was.
TEST_F(SaleInvoiceSavingTest, EachRefusalIsToldAndChangesNothing)
{
    // Invoice 5 of this year exists already.
    db.insert("Transactions", {"DocNo", "TranType", "FYID", "TranDate", "Cancel"},
              {5, 32, ctx.FYID, ctx.FYStart.toString(Qt::ISODate), 0});
    // Taken after invoice 5 was put in, so that row belongs to the expected state and is not
    // mistaken for something a refused save wrote.
    const std::string before = written();
    // The fault is a function rather than a value because it has to be typed into a window that
    // does not exist until the loop opens it.
    struct Case
    {
        const char* fault;
        std::function<void()> make;
        const char* message;
        const char* focus; // where the focus goes; null: it stays where it was
    };
    const QString cannotSave = "Cannot Save";
    const Case cases[] = {
        {"a number in use",
         [&] {
             // Takes the number of the invoice inserted above, the one refusal in the table that
             // comes from another stored document.
             clickInto("DocNo");
             type("5");
         },
         "This Serial No. already exists in Sale Invoices. Saving this would create duplicate values.",
         "DocNo"},
        {"a date before the year", [&] { typeDate(ctx.FYStart.addDays(-1)); },
         "Transaction date cannot be before starting date of financial year.", nullptr},
        {"a date after the year", [&] { typeDate(ctx.FYEnd.addDays(1)); },
         "Transaction date cannot be after ending date of financial year.", nullptr},
        {"no number",
         [&] {
             clickInto("DocNo");
             press(Qt::Key_Backspace);
         },
         "Serial number must be a numeric figure.", nullptr},
        {"no income account",
         [&] {
             clickInto("IncomeCode");
             type("4000");
             press(Qt::Key_Tab);
         },
         "Select a correct income account.", nullptr},
        {"a vendor for a customer",
         [&] {
             // The account is a vendor's, so the refusal is about the kind of account chosen and
             // not about an empty box.
             clickInto("PartyCodeTxt");
             type("21001001");
             press(Qt::Key_Tab);
         },
         "Select a correct customer. You may select Account Code '12001001' for a Walk-in (Cash) Customer.",
         nullptr},
        {"no such location",
         [&] {
             clickInto("LocationList");
             type("Nowhere");
             press(Qt::Key_Tab);
         },
         "Select a correct location of inventory.", nullptr},
        {"no such employee",
         [&] {
             clickInto("EmpList");
             type("Nobody");
             press(Qt::Key_Tab);
         },
         "Select a correct employee or leave it blank if you do not want to save an employee reference.",
         nullptr},
        {"no credit days",
         [&] {
             clickInto("Terms");
             press(Qt::Key_Backspace);
         },
         "Credit days must be a numeric figure.", nullptr},
        {"credit days past ten years",
         [&] {
             // 4000 is a proper number but above the limit of 3650, so it gets the range message
             // and not the "numeric figure" one of the case before.
             clickInto("Terms");
             type("4000");
         },
         "Credit days must be a whole number from 0 to 3650.", "Terms"},
        {"more received than due",
         [&] {
             // The invoice comes to 249.00, so 250 is one more than can be received.
             retypeReceived("250");
             press(Qt::Key_Tab);
         },
         "Amount received cannot be greater then the total receivable.", nullptr},
        {"a discount rate above 100",
         [&] {
             // The 100 received is taken out first, so that it cannot exceed the lowered total and
             // bring up the refusal about the amount received instead.
             retypeReceived("0");
             clickInto("DiscRate");
             type("1000");
             press(Qt::Key_Tab);
         },
         "Discount rate cannot be more than 100.", "DiscRate"},
        {"a net total below zero",
         [&] {
             // The typed invoice nets 249, and a carriage of -500 takes it to about -251. The
             // received amount is cleared first so that the 100 plays no part in the refusal.
             retypeReceived("0");
             clickInto("Carriage");
             type("-500");
             press(Qt::Key_Tab);
         },
         "Net total cannot be below zero.", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The last case's window goes before a new one opens, so a fault typed for one case cannot
        // cause the refusal of the next.
        w.reset();
        open();
        typeInvoice();
        c.make();
        // Messages shown while the fault was typed do not count; from here on the list holds what
        // the save itself says.
        msgs.clear();
        // The snapshot and the focus are taken after the fault is typed and before the save, so a
        // difference later is the save's doing.
        const auto screen = shown();
        QWidget* focus = QApplication::focusWidget();

        press(Qt::Key_S, Qt::ControlModifier);
        // Exactly one message: the save stops at the first thing wrong instead of reporting
        // several in a row.
        ASSERT_EQ(msgs.calls().size(), 1) << msgs.texts().join('|').toStdString();
        EXPECT_EQ(msgs.titles().first(), cannotSave);
        EXPECT_EQ(msgs.texts().first(), c.message);
        if (c.focus)
            EXPECT_TRUE(get<QWidget>(c.focus)->hasFocus());
        else
            EXPECT_EQ(QApplication::focusWidget(), focus);
        // "As before" covers the tables, the typed text and the mode: the invoice is still a new
        // one and can be corrected and saved again.
        EXPECT_EQ(written(), before);
        EXPECT_TRUE(shown() == screen) << "the window keeps what was typed";
        EXPECT_TRUE(w->AddMode);
        EXPECT_TRUE(get<QPushButton>("SaveBttn")->isEnabled());
    }
}

// Over the customer's credit limit the window asks; No leaves everything as it was, Yes saves.
TEST_F(SaleInvoiceSavingTest, TheCreditLimitQuestionLetsTheUserDecide)
{
    // The fixture's customer has a limit of 0, with which the same invoice saves without a
    // question. A limit of 100 lies below the balance of 149 and brings it up. The cached account
    // list has to be reloaded, or the window could go on with the old limit.
    db.exec("UPDATE AccLevel3 SET CreditLimit = 100 WHERE AccCode = 12001002");
    ASSERT_TRUE(CachedLists::reloadAccList(ctx));
    open();
    typeInvoice(); // a balance of 149
    const std::string before = written();
    const auto screen = shown();

    // The answer is set before the key press because the question is asked and answered inside it.
    msgs.answer(Msg::Answer::No);
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.titles().first(), "Credit Limit Increase");
    EXPECT_EQ(msgs.texts().first(),
              "This will increase the balance of party from assigned credit limit. Do you want to continue?");
    EXPECT_EQ(written(), before);
    EXPECT_TRUE(shown() == screen);
    EXPECT_TRUE(w->AddMode);
    EXPECT_TRUE(get<QPushButton>("SaveBttn")->isEnabled());

    // Same window, nothing retyped: the second Ctrl+S saves what the refused one left. The answer
    // is given anew after the recorder is cleared.
    msgs.clear();
    msgs.answer(Msg::Answer::Yes);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgs.titles(), QStringList{"Credit Limit Increase"});
    EXPECT_GT(invoiceNo(1), 0);
    EXPECT_EQ(box("DocNo"), "2") << "saved, and a new invoice prepared";
}

// While a saved invoice waits for its print or voucher, the window's lines are the saved ones only,
// with their stored ids in grid order; a later save of the invoice keeps those ids.
TEST_F(SaleInvoiceSavingTest, AfterAPrintingSaveTheLinesAreTheSavedOnes)
{
    // Stands in for the window with both print steps replaced by a note of the grid's lines at
    // that moment. Everything up to the print runs as in the real window.
    struct Printing : SaleInvoicesSimple
    {
        using SaleInvoicesSimple::SaleInvoicesSimple;
        void printDocument() override { printed = lines(); }
        void printVoucher() override { printed = lines(); }
        QStringList lines() const
        {
            // Walks all rows of the model and skips none, unlike gridLines(). A blank row left
            // among the saved lines would add an entry without a code and fail the comparison.
            QStringList out;
            const LineModel* model = findChild<LineGrid*>("Grid")->lines();
            for (int r = 0; r < model->rowCount(); ++r)
                out << model->cell(r, SaleInvoiceLine::ItemCode).toString() + ':' +
                           QString::number(model->rowId(r));
            return out;
        }
        QStringList printed;
    };
    const struct
    {
        const char* button;
        bool deferred; // the voucher waits for its timer
    } cases[] = {{"PrintBill_0", false}, {"PrintBill_1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Without the first pass's invoice the numbering starts at 1 again, which the lookup of
        // invoice 1 and the "2" expected afterwards rely on.
        db.exec("DELETE FROM Transactions WHERE TranType = 32");
        // Built by hand because it has to be the recording subclass. The wait for activation
        // matters: typed keys go to the focus widget of the active window.
        w = std::make_unique<Printing>(ctx);
        w->resize(1400, 900);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        auto* window = static_cast<Printing*>(w.get());

        typeInvoice();
        // A third line below a blank row.
        typeLine(3, "0001", "2");

        click(c.button);
        ASSERT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
        const qint64 tranNo = invoiceNo(1);
        const QList<qint64> ids = flowIds(tranNo);
        ASSERT_EQ(ids.size(), 3);
        // Grid rows 0, 1 and 3 were filled, so the saved lines are hammer, nails, hammer. The
        // hammer occurs twice, and its ids alone tell the two lines apart.
        const QStringList saved = {"0001:" + QString::number(ids[0]), "0002:" + QString::number(ids[1]),
                                   "0001:" + QString::number(ids[2])};
        if (c.deferred) {
            // Read before the timer fires: the saved lines must already stand in the grid during
            // the wait, not just when printing starts.
            EXPECT_EQ(window->lines(), saved) << "while the voucher waits";
            ASSERT_TRUE(w->printTimer()->isArmed());
            w->printTimer()->fire();
        }
        EXPECT_EQ(window->printed, saved);
        EXPECT_EQ(box("DocNo"), "2") << "a new invoice after the print";
        // Back to the full blank grid of a new invoice; during the print the model held the three
        // saved lines and no more.
        EXPECT_EQ(grid()->lines()->rowCount(), 200);

        // Retrieved and saved again: the same lines, one set of everything.
        click("RetBttn");
        EXPECT_EQ(gridLines(), saved);
        press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
        EXPECT_EQ(flowIds(tranNo), ids);
        // One invoice, four ledger lines and one open-invoice row: saving again replaced what was
        // posted and did not add a second set.
        EXPECT_EQ(joinedRows(QStringLiteral("SELECT (SELECT COUNT(*) FROM Transactions WHERE TranType = 32), "
                                            "(SELECT COUNT(*) FROM SubTransactions WHERE TranNo = %1), "
                                            "(SELECT COUNT(*) FROM AgingDr WHERE TranNo = %1)")
                                 .arg(tranNo)),
                  "1:4:1");
    }
}

} // namespace
