/*
 * Drives the daily journal window through its own widgets against three small documents: an
 * invoice and a cancelled journal on one day, and a larger journal on the next. A test sets the
 * two dates, clicks the view or print button, and reads back the grid, the totals and the document
 * label. Widgets are looked up by object name, so those names are part of what is tested. Opened
 * documents and prints are caught by the recording host and the preview recorder.
 */
#include "reports/ledgers/DailyJournal.h"

#include "documents/common/VoucherTestData.h"
#include "print/Format.h"
#include "print/PrintRecorders.h"
#include "reports/common/PagedRowsModel.h"
#include "support/DbFixture.h"
#include "support/RecordingHost.h"
#include "support/Typing.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using Leg = VoucherTestData::Leg;

namespace {

constexpr qlonglong Cash = 10001001;
constexpr qlonglong Sales = 40001001;

class DailyJournalTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        setPrintContext(ctx);
        ctx.Host = &host;
        const VoucherTestData data{db, ctx.FYID};
        // The returned key is kept because opening the document from the grid must put this same
        // value in ctx.LedgerRef.
        invoice = data.document(
            32, 5, day(), "", {}, false,
            {Leg{Cash, "Cash in Hand", 120.0, {}, "sale"}, Leg{Sales, "Sales", {}, 120.0, "sale"}});
        data.document(41, 2, day(), "", {}, true,
                      {Leg{Cash, "Cash in Hand", 60.0, {}, "void"}, Leg{Sales, "Sales", {}, 60.0, "void"}});
        data.document(
            41, 3, day().addDays(1), "", {}, false,
            {Leg{Cash, "Cash in Hand", 1000.0, {}, "next day"}, Leg{Sales, "Sales", {}, 1000.0, "next day"}});
        window = std::make_unique<DailyJournal>(ctx);
        window->resize(1000, 600);
        window->show();
        // Qt gives keyboard focus only within the active window, and the Return test depends on
        // the grid having it.
        QApplication::setActiveWindow(window.get());
    }
    void TearDown() override
    {
        // The window was built on ctx, so it goes first, while the host pointer and the database
        // are still in place.
        window.reset();
        ctx.Host = nullptr;
        DbFixture::TearDown();
    }
    QDate day() const { return ctx.FYStart.addDays(12); }
    template <class T = QWidget> T* child(const char* name) const
    {
        // A wrong name or a wrong widget type both give null here; the failure then prints the
        // name that was asked for.
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void setPeriod(const QDate& from, const QDate& to)
    {
        child<QDateEdit>("LedgerDt0")->setDate(from);
        child<QDateEdit>("LedgerDt1")->setDate(to);
    }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    QStringList rows() const
    {
        // Reads the model behind the view, so columns are compared in model order, and empty cells
        // still leave their bar.
        const QAbstractItemModel* m = child<QTableView>("GJGrid")->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join('|');
        }
        return out;
    }

    RecordingHost host;
    std::unique_ptr<DailyJournal> window;
    qint64 invoice = 0;
};

TEST_F(DailyJournalTest, ADayWithACancelledDocumentListsItMarkedAndCountsIt)
{
    EXPECT_TRUE(rows().isEmpty()) << "nothing is listed before Display";
    setPeriod(day(), day());
    click("ViewBttn");
    EXPECT_TRUE(msgs.calls().isEmpty()) << msgs.texts().join('|').toStdString();
    const QString d = Format::date(day(), Format::LineDate);
    // Lines sort by reference text, so JV 2 comes before SI 5 although the invoice was written
    // first.
    EXPECT_EQ(rows(), (QStringList{
                          "JV 2|" + d + "|10001001|Cash in Hand|void|60.00||Cancelled",
                          "JV 2|" + d + "|40001001|Sales|void||60.00|Cancelled",
                          "SI 5|" + d + "|10001001|Cash in Hand|sale|120.00||",
                          "SI 5|" + d + "|40001001|Sales|sale||120.00|",
                      }));
    // The cancelled 60 is part of the sum: 120 + 60 = 180 on each side.
    EXPECT_EQ(child<QLineEdit>("TotalDr")->text(), "180.00");
    EXPECT_EQ(child<QLineEdit>("TotalCr")->text(), "180.00");
    // The label names the document of the first line, without a row having been picked.
    EXPECT_EQ(child<QLabel>("TranType")->text(), "Journal Voucher No. 2");
    EXPECT_EQ(child<QLabel>("TtlLbl")->text(), "Totals Rs");

    // A later date does not change the list until Display.
    setPeriod(day().addDays(1), day().addDays(1));
    EXPECT_EQ(rows().size(), 4);
    click("ViewBttn");
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(child<QLineEdit>("TotalDr")->text(), "1000.00");
}

TEST_F(DailyJournalTest, ReturnOnALineOpensItsDocument)
{
    setPeriod(day(), day());
    click("ViewBttn");
    auto* grid = child<QTableView>("GJGrid");
    grid->setFocus();
    // Rows 0 and 1 belong to JV 2, so row 2 is the first line of SI 5.
    grid->setCurrentIndex(grid->model()->index(2, 0));
    EXPECT_EQ(child<QLabel>("TranType")->text(), "Sale Invoice No. 5");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(host.broughtUp, QStringList{"SaleInvoicesSimple"});
    EXPECT_EQ(ctx.LedgerRef, invoice);
    EXPECT_TRUE(ctx.LOpen);
    // Return must open the document without also moving the grid to the next row.
    EXPECT_EQ(grid->currentIndex().row(), 2);
}

TEST_F(DailyJournalTest, PrintListsThePeriodTheWindowNowShows)
{
    setPeriod(day(), day());
    click("ViewBttn");
    // The view button is deliberately not clicked again: printing has to read the new period by
    // itself.
    setPeriod(day(), day().addDays(1));
    PreviewRecorder previews;
    click("PrintBttn");
    ASSERT_EQ(previews.documents.size(), 1) << msgs.texts().join('|').toStdString();
    const Print::Page& p = previews.documents[0].pages[0];
    QStringList refs;
    for (const Print::PageItem* i : p.named("Text2"))
        refs << i->text;
    // The date sorts before the reference, so JV 3 of the next day follows SI 5.
    EXPECT_EQ(refs, (QStringList{"JV 2", "JV 2", "SI 5", "SI 5", "JV 3", "JV 3"}));
    // 120 + 60 + 1000 = 1180. The print groups thousands and the window does not, but both now
    // cover the two days.
    EXPECT_EQ(p.find("Function1")->text, "1,180.00");
    EXPECT_EQ(child<QLineEdit>("TotalDr")->text(), "1180.00");
}

} // namespace
