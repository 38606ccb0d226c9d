#pragma once

#include "reports/common/TradeFilter.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariantList>

#include <optional>

class Database;

// The receipts report (the sale side) lists customer and petty receipts, the payments report (the
// purchase side) vendor and petty payments: one row per document that is not cancelled.

struct ReceiptFilter
{
    std::optional<qint64> partyType; // the party's sub type (Level2ID): its code's first five digits
    std::optional<qint64> party;     // the party's account
    std::optional<qint64> employee;  // the document's employee
    std::optional<QDate> from, to;   // the period, whole days (both or neither)

    bool hasPeriod() const { return from.has_value() && to.has_value(); }
};

// The report's rows, by document number, then type and TranNo (so a bank and a petty document of
// one number always come in the same order), read a page at a time: each type from its own
// stretch of an index, merged.
class ReceiptQuery
{
public:
    using Row = QVariantList;

    struct Types
    {
        int bank;  // customer receipts / vendor payments
        int petty; // petty receipts / petty payments
    };
    static Types types(TradeSide side);

    ReceiptQuery(const Database& db, int fyid, TradeSide side);

    static const QStringList& fields();
    TradeSide side() const { return m_side; }

    // At most `limit` rows after the row `after` (from the first when null). Throws DbError.
    QList<Row> page(const ReceiptFilter& filter, const Row* after, int limit) const;

    struct Totals
    {
        qint64 documents = 0;
        double received = 0, withheld = 0, advance = 0, discount = 0; // to the cent
    };
    Totals totals(const ReceiptFilter& filter) const;

private:
    QString typeSelect(const ReceiptFilter& filter, int tranType, const Row* after, int limit,
                       QVariantList& params) const;

    const Database& m_db;
    int m_fyid;
    TradeSide m_side;
};
