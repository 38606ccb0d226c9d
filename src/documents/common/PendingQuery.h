#pragma once

#include "data/Recordset.h"

class Dialect;

#include <optional>

class Database;

// The open invoices (receivable) or bills (payable) of a year: each listed through its own row,
// with how it stands over the rows of documents that are not cancelled, as the kept open items
// (data/KeptOpenItems) hold it. Columns: TranNo, DocNo, VendorInvNo (payables, '' for a bill
// without one; NULL on receivables), TranDate, PartyCode, TrAmounts, Returns, Payments,
// WHTaxs, AdvAdjs, Discounts, TotPayments, BalAmt. Only invoices with BalAmt above 0, ordered by
// TranDate, then the invoice number.
// An invoice is its (DocNo, TranDate, PartyCode) within the year; a bill its (DocNo, VendorInvNo,
// TranDate, PartyCode), an empty VendorInvNo allowed.
class PendingQuery
{
public:
    enum class Side { Receivable, Payable };

    PendingQuery(const Database& db, Side side, int fyid);

    // The party's open invoices; every party's when none is given. Throws DbError.
    Recordset open(std::optional<qint64> partyCode = std::nullopt) const;
    // An empty result with the same columns (a window's list before a party is chosen).
    Recordset empty() const;

    // The row of a typed invoice number in a list from open(): receivables compare DocNo
    // with the number, payables VendorInvNo with the text. -1 when absent.
    int find(const Recordset& list, const QString& typed) const { return find(m_side, list, typed); }
    static int find(Side side, const Recordset& list, const QString& typed);

    Side side() const { return m_side; }

    // The query of every party's open items of the year, its values appended to params: for
    // statements built over it (the year import copies the open items with one insert). With
    // `byDate` the open items are read in one pass over an index in date order holding only
    // TranNo, DocNo, VendorInvNo, TranDate, PartyCode, Invoices, TrAmounts and TotPayments, in no
    // order of their own: a statement over it ordered by date and reading no more of them lists
    // the year without a sort, and one that starts after a given date and number seeks its place
    // there.
    static QString sql(const Dialect& dialect, Side side, int fyid, QVariantList& params, bool byDate = false);
    // Only the open items with more than one own row, through each of them, from an index holding
    // only those: what a count of the open items by due date leaves out.
    static QString severalSql(const Dialect& dialect, Side side, int fyid, QVariantList& params);

private:
    Recordset run(bool oneParty, const QVariantList& params) const;

    const Database& m_db;
    Side m_side;
    int m_fyid;
};
