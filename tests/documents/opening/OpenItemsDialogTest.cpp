#include "documents/opening/OpenItemsDialog.h"

#include "documents/common/DocumentWindowFixture.h"
#include "support/MsgRecorder.h"

using OpeningStore::Side;
using D = OpenItemsDialog;

namespace {

struct SaleInvoicesDialog : OpenItemsDialog
{
    explicit SaleInvoicesDialog(AppContext&)
        : OpenItemsDialog(Side::Invoices, 12001002, "Alpha Traders", {{7, "101", QDate(2026, 2, 1), 40.0}})
    {
    }
};

class OpenItemsDialogTest : public DocumentWindowFixture<SaleInvoicesDialog>
{
protected:
    void typeInto(int row, int column, const QString& text) const
    {
        LineGrid* g = w->grid();
        const QModelIndex at = g->lines()->index(row, column);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
        type(text);
        press(Qt::Key_Return);
    }
};

} // namespace

// The date and amount wait for the number, the amount for the date; a date that is no date and
// a negative amount are refused; rows without a number or a date are left out of the total.
TEST_F(OpenItemsDialogTest, CellsAreTakenInTheirOrderAndOnlyWholeRowsCount)
{
    MsgRecorder msgs;
    open();
    EXPECT_EQ(w->windowTitle(), "Detail of Sale Invoices");
    EXPECT_EQ(box("PartyTxt"), "Alpha Traders");
    EXPECT_EQ(box("Tot"), "40.00");
    EXPECT_EQ(w->grid()->lines()->rowCount(), D::Rows);

    // A refused key says each reason once: an amount on a row with neither number nor date
    // tells of the number, then of the date.
    typeInto(1, D::Date, "5");
    typeInto(1, D::Amount, "5");
    typeInto(1, D::Number, "102");
    typeInto(1, D::Amount, "5");
    EXPECT_TRUE(w->grid()->lines()->cell(1, D::Amount).isNull());
    EXPECT_EQ(msgs.texts(), (QStringList{"Select invoice no. before entering invoice date.",
                                         "Select invoice no. before entering invoice balance amount.",
                                         "Select invoice date before entering invoice balance amount.",
                                         "Select invoice date before entering invoice balance amount."}));
    EXPECT_EQ(msgs.titles(), QStringList(4, "Select Invoice No."));
    typeInto(1, D::Date, "31-02-2026");
    EXPECT_TRUE(w->grid()->lines()->cell(1, D::Date).isNull());
    typeInto(1, D::Date, "05-02-2026");
    typeInto(1, D::Amount, "-5");
    EXPECT_TRUE(w->grid()->lines()->cell(1, D::Amount).isNull());
    typeInto(1, D::Amount, "60.25");
    typeInto(2, D::Number, "103"); // no date: not an open invoice
    EXPECT_EQ(box("Tot"), "100.25");

    const QList<OpeningStore::OpenItem> items = w->items();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].serial, 7);
    EXPECT_EQ(items[1].number, "102");
    EXPECT_EQ(items[1].date, QDate(2026, 2, 5));
    EXPECT_DOUBLE_EQ(*items[1].amount, 60.25);
}

// A sale invoice's number is a number (DocNo): one with letters or a fraction is refused at the
// cell with a message, as is a date that is no date; Save refuses a row half given and an
// invoice given twice, and the dialog stays open with what was typed.
TEST_F(OpenItemsDialogTest, WhatCannotBeKeptIsRefusedWithAMessageNeverDroppedSilently)
{
    MsgRecorder msgs;
    open();
    typeInto(1, D::Number, "OB-101");
    EXPECT_TRUE(w->grid()->lines()->cell(1, D::Number).isNull());
    typeInto(1, D::Number, "12.5");
    EXPECT_TRUE(w->grid()->lines()->cell(1, D::Number).isNull());
    typeInto(1, D::Number, "101");
    typeInto(1, D::Date, "31-02-2026");
    EXPECT_TRUE(w->grid()->lines()->cell(1, D::Date).isNull());
    const QString number = "The invoice no. of a sale invoice is a whole number from 0 to 99,999,999, "
                           "without letters or signs.";
    EXPECT_EQ(
        msgs.texts(),
        (QStringList{number, number, "Type the invoice date as day-month-year, for example 05-03-2026."}));
    EXPECT_EQ(msgs.titles(), QStringList(3, "Invalid Entry"));

    auto save = [this] { QTest::mouseClick(namedChild<QPushButton>(w.get(), "SaveBttn"), Qt::LeftButton); };
    msgs.clear();
    save();
    EXPECT_EQ(msgs.texts(), QStringList{"Give the date of invoice no. 101 on row 2, or delete the row."});
    typeInto(1, D::Date, "01-02-2026"); // the date of the stored invoice 101
    typeInto(1, D::Amount, "5");
    msgs.clear();
    save();
    EXPECT_EQ(msgs.texts(), QStringList{"Invoice no. 101 of 01-02-2026 is given twice for account 12001002. "
                                        "Give each invoice once."});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);

    typeInto(1, D::Date, "02-02-2026");
    msgs.clear();
    save();
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(" / ").toStdString();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->items().size(), 2);
}
