#include "documents/opening/OpenItemsDialog.h"

#include "documents/common/DocumentWindowFixture.h"
#include "support/MsgRecorder.h"

using OpeningStore::Side;
using D = OpenItemsDialog;

namespace {

struct SaleInvoicesDialog : OpenItemsDialog
{
    explicit SaleInvoicesDialog(AppContext&)
        : OpenItemsDialog(Side::Invoices, "Alpha Traders", {{7, "101", QDate(2026, 2, 1), 40.0}})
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
