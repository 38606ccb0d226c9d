/*
 * Stores a petty voucher and checks two printouts made from its saved rows: the receipt or payment
 * note, and the accounting voucher. The fixture's save returns the transaction number, and both
 * printouts are rendered from that number, not from the voucher in memory. The page is then
 * searched by item name; the accounting voucher goes through a query and a layout for its
 * transaction type first.
 */
#include "documents/cash/RecPayPettyPrint.h"
#include "documents/cash/PettyVoucherTestData.h"
#include "documents/common/DocumentPrintSupport.h"
#include "documents/common/VoucherLayout.h"
#include "documents/common/VoucherQuery.h"
#include "print/Renderer.h"
#include "support/DbFixture.h"

#include <QDateTime>

using namespace PettyVoucherTestData;
using namespace Print;
using Mode = PettyVoucher::Mode;

namespace {

class RecPayPettyPrintTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        DocumentPrintSupport::setBusiness(ctx, programDir());
        ctx.CurrencyName = QStringLiteral("Dollars");
        addAccounts(db);
    }
    // A voucher of four lines: two amounts, no amount, and a zero.
    qint64 save(Mode mode, bool cancelled) const
    {
        PettyVoucher v;
        v.mode = mode;
        v.docNo = QStringLiteral("12");
        // The fifth of the month has a single digit, which shows that the note prints the day
        // without a leading zero.
        v.date = QDate(ctx.FYStart.year(), ctx.FYStart.month(), 5);
        v.desc = QStringLiteral("Site costs");
        v.cancelled = cancelled;
        v.bankCode = QString::number(Bank);
        v.bankName = QStringLiteral("City Bank");
        v.chqNo = QStringLiteral("C-4410");
        v.chqDt = QStringLiteral("04-01-2026");
        v.chqBank = QStringLiteral("Metro Bank");
        // Only the first line has its own description; the others are stored with "Site costs".
        // The amounts come to 1250.5 + 0 + 49.5 = 1300.
        v.lines << line(Rent, "Rent", 1250.5, "January") << line(Fuel, "Fuel", QVariant())
                << line(Scrap, "Scrap Sales", 0.0) << line(Fuel, "Fuel", 49.5);
        const DocumentStore store(db, v.tranType(), ctx.FYID, PettyVoucher::storeLines());
        return store.save(v.post(ctx, QDateTime::currentDateTime())).tranNo;
    }
    // Collects the text of each item with this name, in page order, as a detail item repeats once
    // per printed line.
    static QStringList texts(const Page& p, const char* name)
    {
        QStringList out;
        for (const PageItem* i : p.named(QLatin1String(name)))
            out << i->text;
        return out;
    }
    static QString text(const Page& p, const char* name)
    {
        const PageItem* i = p.find(QLatin1String(name));
        // A missing item gives a text that no expectation uses, so the comparison fails instead of
        // reading through a null pointer.
        return i ? i->text : QStringLiteral("<none>");
    }
};

} // namespace

TEST_F(RecPayPettyPrintTest, TheNotePrintsTheStoredVoucherItsLinesAndTotal)
{
    // The saved voucher names a drawn-on bank in both modes, but only the receipt is expected to
    // print it.
    const struct
    {
        Mode mode;
        bool cancelled;
        const char *title, *party, *nature, *drawnOn, *stamp;
    } cases[] = {
        {Mode::Receipt, false, "RECEIPT NOTE", "Received From:", "Receipt Type:", "Metro Bank", ""},
        {Mode::Payment, true, "PAYMENT NOTE", "Payment To:", "Payment Type:", "", "CANCELLED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        db.exec("DELETE FROM Transactions");
        const qint64 tranNo = save(c.mode, c.cancelled);
        const Document doc = RecPayPettyPrint::render(ctx, tranNo, c.mode);
        ASSERT_EQ(doc.pages.size(), 1);
        const Page& p = doc.pages[0];
        EXPECT_EQ(text(p, "CoName"), "Acme Traders");
        EXPECT_EQ(text(p, "CoTel"), "Tel: 555-0100");
        EXPECT_EQ(p.find("CoEMail"), nullptr);
        EXPECT_EQ(text(p, "VLabel"), c.title);
        EXPECT_EQ(text(p, "PartyName"), c.party);
        EXPECT_EQ(text(p, "NatureLbl"), c.nature);
        EXPECT_EQ(text(p, "Text1"),
                  QStringLiteral("5-%1-%2").arg(ctx.FYStart.month()).arg(ctx.FYStart.year()));
        EXPECT_EQ(text(p, "Text2"), "12");
        EXPECT_EQ(text(p, "Text14"), "Cheque");
        EXPECT_EQ(text(p, "Text5"), "C-4410");
        EXPECT_EQ(text(p, "Text8"), "04-01-2026");
        // Joining the list lets an absent item and an empty one both match "".
        EXPECT_EQ(texts(p, "Text9").join(""), c.drawnOn);
        EXPECT_EQ(texts(p, "Text7").join(""), c.stamp);
        EXPECT_EQ(text(p, "AmtLbl"), "Amount Rs.");
        // The account lines with an amount, in line order; never the cash or bank line.
        EXPECT_EQ(texts(p, "Text4"), (QStringList{"Rent", "Fuel"}));
        // Fuel has no description of its own, so the voucher's remarks stand beside its 49.50.
        EXPECT_EQ(texts(p, "Text11"), (QStringList{"January", "Site costs"}));
        EXPECT_EQ(texts(p, "Text6"), (QStringList{"1,250.50", "49.50"}));
        EXPECT_EQ(text(p, "TLbl"), "Total Rs.");
        EXPECT_EQ(text(p, "Text13"), "1,300.00");
        EXPECT_EQ(text(p, "Text10"), "Dollars one thousand, three hundred and 00/100 only.");
        EXPECT_EQ(text(p, "Text3"), "Site costs");
        EXPECT_EQ(text(p, "PrintByLbl"), "Sara");
    }
}

// The accounting voucher of a petty voucher: every line with an amount, the balancing line
// included, debits first and largest first on each side, and sums that agree.
TEST_F(RecPayPettyPrintTest, TheVoucherPrintsEveryLineDebitsFirst)
{
    const struct
    {
        Mode mode;
        const char* title;
        // The receipt debits the bank with 1,300.00, so the bank leads and the credits 1,250.50
        // and 49.50 follow. In the payment those two are the debits and the bank comes last.
        QStringList codes;
    } cases[] = {
        {Mode::Receipt, "PETTY RECEIPT VOUCHER", {"11001001", "60001009", "60001010"}},
        {Mode::Payment, "PETTY PAYMENT VOUCHER", {"60001009", "60001010", "11001001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        db.exec("DELETE FROM Transactions");
        const qint64 tranNo = save(c.mode, false);
        const int type = PettyVoucher::tranType(c.mode);
        // The layout is chosen by type and the rows by transaction number, so both must belong to
        // the same voucher.
        const Document doc =
            Renderer(VoucherLayout::layout(ctx, type))
                .render(VoucherQuery::report(VoucherQuery::one(db, ctx.CurrencyName, tranNo)));
        ASSERT_EQ(doc.pages.size(), 1);
        const Page& p = doc.pages[0];
        EXPECT_EQ(text(p, "VLabel"), c.title);
        EXPECT_EQ(texts(p, "AccCode"), c.codes);
        EXPECT_EQ(text(p, "TotDebit"), "1,300.00");
        EXPECT_EQ(text(p, "TotCredit"), "1,300.00");
    }
}
