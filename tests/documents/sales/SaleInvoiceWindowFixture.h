#pragma once

#include "data/Database.h"
#include "documents/common/DocumentWindowFixture.h"
#include "documents/sales/SaleInvoicesSimple.h"
#include "shell/AppContext.h"
#include "shell/CachedLists.h"
#include "support/DbFixture.h"
#include "support/RecordingHost.h"
#include "support/Widgets.h"
#include "ui/OneShotTimer.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

// The sale invoice window over a fresh data file with one customer (Bright Traders, 12001002)
// and two items (0001 hammer with a 10 + 1 scheme and 10% discount, 0002 nails), driven as a
// user drives it.
class SaleInvoiceWindowFixture : public DocumentWindowFixture<SaleInvoicesSimple>
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        db.exec(
            "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Address, Phone, CreditLimit, "
            "CreditTerms, EmpID) VALUES (12001002, 'Bright Traders', 120, 12001, '1 Mall Road', '555-1', 0, "
            "30, 0)");
        db.exec("INSERT INTO Brands (BrandID, BrandName) VALUES (2, 'Acme')");
        db.exec("INSERT INTO StockLevel1 (CatID, CatName) VALUES ('HW', 'Hardware')");
        db.exec("INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('HW01', 'Tools', 'HW')");
        db.exec(
            "INSERT INTO StockLevel3 (ItemCode, ItemName, BrandID, SellingPrice, Unit, DiscRateS, PromoSPcs, "
            "PromoSFOC, Packing, \"Status\", CatID, SubCatID) VALUES ('0001', 'Hammer', 2, 12.5, 'Pcs', 10, "
            "10, "
            "1, 'Box of 10', 0, 'HW', 'HW01')");
        db.exec(
            "INSERT INTO StockLevel3 (ItemCode, ItemName, BrandID, SellingPrice, Unit, \"Status\", CatID, "
            "SubCatID) VALUES ('0002', 'Nail', 2, 20, 'Kg', 0, 'HW', 'HW01')");
        ASSERT_TRUE(CachedLists::reloadAccList(ctx));
        ASSERT_TRUE(CachedLists::reloadInvList(ctx));
    }

    // Types a line: its code into the grid row, Enter to the quantity, the quantity, Enter.
    void typeLine(int row, const QString& code, const QString& quantity) const
    {
        clickCell(row, 0);
        type(code);
        pressTimes(Qt::Key_Return, 2);
        type(quantity);
        press(Qt::Key_Return);
    }

    // The invoice of the keyboard test: Bright Traders, a hammer by the pick list and nails by
    // code, 100 received.
    void typeInvoice()
    {
        clickInto("PartyCodeTxt");
        type("Bright");
        ASSERT_TRUE(get<QListWidget>("PartyList")->isVisible());
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        EXPECT_EQ(box("PartyCodeTxt"), "12001002");
        EXPECT_TRUE(get("PartyNameTxt")->hasFocus());

        clickCell(0, 0);
        type("hamm");
        ASSERT_TRUE(get<QListWidget>("ItemCodeList")->isVisible());
        press(Qt::Key_Down);
        press(Qt::Key_Return); // the hammer goes on the line
        pressTimes(Qt::Key_Return, 2);
        type("15");
        pressTimes(Qt::Key_Return, 4); // to the rate
        type("12.5");
        pressTimes(Qt::Key_Return, 8); // on to the next line's code
        type("0002");
        pressTimes(Qt::Key_Return, 2);
        type("4");
        press(Qt::Key_Return);

        press(Qt::Key_Tab); // out of the grid to the discount rate
        pressTimes(Qt::Key_Tab, 3);
        EXPECT_TRUE(get("Received")->hasFocus());
        type("100");
    }

    int rows(const QString& table, qint64 tranNo) const
    {
        // Table names from this test's own list.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TranNo=?").arg(table), {tranNo})
            .toInt();
    }
    qint64 invoiceNo(int docNo) const
    {
        return db.scalar("SELECT TranNo FROM Transactions WHERE TranType=32 AND DocNo=?", {docNo})
            .toLongLong();
    }
};
