#pragma once

#include "reports/common/PagedRowsModel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// One item's stock card for the year or a period, without widgets. The brought-forward balance
// and the period's totals come from the kept stock balances; the lines are read a page at a time
// in date and writing order from the kept item lines' index, and the running balance is computed
// as each page is read. Only lines of documents not cancelled, of the stock-moving types, at a
// location greater than 0 (or the one chosen) that has a StockLocation row, and of a type with a
// TranType row are listed; the brought-forward balance counts every such line of the year before
// the from-date, whatever rows the masters hold.
class ItemLedger
{
public:
    struct Params
    {
        int fyid = 0;
        QString itemCode;
        int locationId = 0;  // 0: every location above 0
        bool period = false; // off: the whole year
        QDate from, to;      // both ends included
        QString invMove;     // the context's stock-moving condition
    };

    struct Figures
    {
        bool broughtForward = false; // the item has lines before the from-date
        double opening = 0;          // in less out before the from-date
        double in = 0;               // of the listed lines
        double out = 0;
        qint64 lines = 0; // how many lines are listed
        double closing() const { return opening + in - out; }
    };

    // The columns of a ledger row, in order.
    enum Field {
        TranNo,
        TranType,
        TranDate,
        TranRefLong,
        TranRefShort,
        Text1,
        StockIn,
        StockOut,
        Unit,
        Rate,
        GrossAmt,
        DiscRate,
        DiscAmt,
        ItemValue,
        Balance,
        LocationName,
        FlowId,
        FieldCount
    };
    static const QStringList& fields();

    ItemLedger(const Database& db, Params params);

    const Params& params() const { return m_params; }
    // Reads the kept balances; throws DbError.
    Figures figures() const;
    // At most `limit` rows after the row `after` (null: from the first), with the stored Balance;
    // throws DbError.
    QList<PagedRowsModel::Row> page(const PagedRowsModel::Row* after, int limit) const;
    // The ledger as a grid source: pages with the running balance from `opening` on.
    PagedRowsModel::Source source(double opening) const;

    // The item most lines of the year are listed for (every location), empty when none.
    static QString busiestItem(const Database& db, int fyid, const QString& invMove);

private:
    const Database& m_db;
    Params m_params;
    QList<int> m_types; // the stock-moving types (every kept type when the condition is empty)
};
