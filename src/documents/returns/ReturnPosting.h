#pragma once

#include "documents/common/PostedDocument.h"
#include "documents/invoicing/ReturnSide.h"
#include "documents/invoicing/SaleInvoice.h"
#include "documents/invoicing/SaleInvoiceMath.h"

#include <QDate>
#include <QDateTime>

#include <optional>

class Database;
struct AppContext;

// A return is the invoice value (SaleInvoice): the header's account is the income (expense)
// account it takes back, the party the customer (vendor). A sale return names the invoice in
// d1/d1Date; a purchase return names the bill in d2/d2Date and the vendor's bill number in
// d1/d1Date.
namespace ReturnPosting {

inline constexpr qint64 CashInHand = 10001001;

// The figures of a return: the invoice's line and totals arithmetic without a discount rate,
// the amount paid back as typed whatever the party.
SaleInvoiceTotals totals(const SaleInvoice& doc, const QString& currencyName);

// The number of the invoice or bill returned against: a positive whole number; nullopt
// otherwise.
std::optional<qint64> reference(const ReturnSide& side, const SaleInvoice& doc);
// Its date as typed (dd/MM/yyyy, dd-MM-yyyy or yyyy-MM-dd); nullopt when it reads as none.
std::optional<QDate> referenceDate(const ReturnSide& side, const SaleInvoice& doc);
// The party code as a number; 0 when there is none.
qint64 partyCode(const SaleInvoice& doc);

// What the window fills in once the returned invoice's (bill's) number is typed: its date and, for
// a bill, the vendor's number and date as the bill holds them. Of the year's invoices (bills) that
// stand, those carried from the opening balances among them, as the save check finds them: the
// party's own first (a bill with the vendor's number typed before the others), then the first of
// the number. Throws DbError.
struct Returned
{
    QDate date;
    QString vendorNo;
    QString vendorDate;
};
std::optional<Returned> lookUp(const Database& db, const ReturnSide& side, int fyid, qint64 number,
                               const QString& party, const QString& vendorNo);

// The save check that the returned invoice or bill is there: of the party, of the year, not
// cancelled. Run by the checks and again inside the save's transaction.
StillHolds returnedStands(const ReturnSide& side, const SaleInvoice& doc, int fyid);

// The ledger legs in their order, opposite to the invoice's or bill's.
QList<Leg> legs(const ReturnSide& side, const SaleInvoice& doc, const SaleInvoiceTotals& totals);
// The open-invoice row that lowers the returned document's open amount by the part not paid
// back in cash.
ColumnValues agingRow(const ReturnSide& side, const SaleInvoice& doc, const SaleInvoiceTotals& totals,
                      int fyid);
// What a checked return writes: header, lines, legs, the open-invoice row (none when
// cancelled) and the checks of the returned document and of how much of it may come back.
PostedDocument post(const ReturnSide& side, const SaleInvoice& doc, const SaleInvoiceTotals& totals,
                    const AppContext& ctx, bool adding, const QDateTime& now);

} // namespace ReturnPosting
