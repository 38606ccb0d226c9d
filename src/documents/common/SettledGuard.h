#pragma once

#include "documents/common/PostedDocument.h"
#include "documents/common/ValidationChain.h"

#include <QDate>
#include <QString>

class Database;

// An invoice or bill that a receipt or payment has settled, or a return names, keeps what
// identifies it: it cannot be deleted or cancelled, nor have its number, date or party (a bill
// also its vendor bill number) changed, or the settlement rows would name nothing and the
// party's open invoices go wrong. Cancelled receipts and payments count too: untick their box
// and they settle again. A cancelled return keeps no open-invoice row and names nothing.
namespace SettledGuard {

enum class Side { Receivable, Payable };

// What identifies the invoice as it is about to be saved.
struct Identity
{
    qint64 docNo = 0;
    QDate date;
    qint64 partyCode = 0;
    QString vendorInvNo; // bills only
    bool cancelled = false;
};

// The receipts or payments that settle the stored invoice with that TranNo and the returns that
// name it, as a text naming them ("Customer Receipt No. 4", "Vendor Payment No. 2, 5 and
// Purchase Return No. 1"); empty when none does.
QString settledBy(const Database& db, Side side, qint64 tranNo);

// Save step of an edited invoice: "Cannot Save" when it is settled and the new identity differs
// from the stored one or it is being cancelled. No step's work while adding (tranNo 0).
ValidationChain::Step saveStep(const Database& db, Side side, qint64 tranNo, const Identity& next);
// Delete step: "Cannot Delete" when it is settled.
ValidationChain::Step deleteStep(const Database& db, Side side, qint64 tranNo);

// The other way round: what a settlement row names, the invoice's key within the year.
struct Settled
{
    int fyid = 0;
    qint64 docNo = 0;
    QDate date;
    qint64 partyCode = 0;
    QString vendorInvNo; // bills only
};
// A receipt's or payment's save check that the invoice it settles is still there, of that party
// and not cancelled: another window or user may have deleted, cancelled or changed it after it
// was picked. `message` refuses the save otherwise.
StillHolds stands(Side side, const Settled& invoice, const QString& message);

} // namespace SettledGuard
