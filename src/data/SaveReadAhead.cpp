#include "data/SaveReadAhead.h"

#include "data/Database.h"

#include <QStringList>

#include <functional>

namespace SaveReadAhead {

namespace {

// The open items' partial indexes hold only these.
const QString OpenItem = QStringLiteral(" AND Invoices > 0 AND ROUND(TrAmounts - TotPayments, 2) > 0");

// The kept rows' periods of a date: the year (''), its month, its day and its third of the month.
QString month(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM"));
}
QString third(const QDate& d)
{
    return month(d) + QStringLiteral("-%1").arg(d.day() <= 10 ? 1 : d.day() <= 20 ? 2 : 3);
}

// By grain: the year, the month, the day and the month's third, as ?5, ?6 and ?7.
const QString Periods[] = {QStringLiteral("''"), QStringLiteral("?5"), QStringLiteral("?6"),
                           QStringLiteral("?7")};

// A lookup per grain of the rows `key` picks in `from` (a table, or a table by one of its indexes),
// named `table`.
void rows(QStringList& parts, const QString& table, const QString& from, const QList<int>& grains,
          const QString& key)
{
    for (const int g : grains)
        parts << QStringLiteral("SELECT '%1', NULL FROM %2 WHERE Grain = %3 AND FYID = ?1 AND ")
                         .arg(table, from)
                         .arg(g) +
                     key.arg(Periods[g]);
}
void rows(QStringList& parts, const QString& table, const QList<int>& grains, const QString& key)
{
    rows(parts, table, table, grains, key);
}

// One lookup per row a line writes, each on the key its table or index is ordered by, so that it
// reads the pages the trigger will: the row's own leaf where it is there, the leaf it goes into
// where not. The values: ?1 the year, ?2 the item, ?3 the location, ?4 the type, then the periods.
const QString& stockSql()
{
    static const QString s = [] {
        QStringList parts;
        rows(parts, QStringLiteral("StockBalances"), {0, 1, 2},
             QStringLiteral("ItemCode = ?2 AND \"Period\" = %1 AND LocationID = ?3 AND TranType = ?4"));
        rows(parts, QStringLiteral("ItemStock"), {0, 1, 2, 3},
             QStringLiteral("\"Period\" = %1 AND ItemCode = ?2"));
        rows(parts, QStringLiteral("LocationStock"), {0, 1, 2, 3},
             QStringLiteral("LocationID = ?3 AND \"Period\" = %1 AND ItemCode = ?2"));
        rows(parts, QStringLiteral("ItemTrade"), {0, 1, 2},
             QStringLiteral("TranType = ?4 AND \"Period\" = %1 AND ItemCode = ?2"));
        // A new line goes last among its item's (and its date's): the newest end is read.
        parts << QStringLiteral(
                     "SELECT * FROM (SELECT 'ItemLines', NULL FROM ItemLines WHERE ItemCode = ?2 AND "
                     "FYID = ?1 AND TranDate = ?6 ORDER BY FlowId DESC LIMIT 1)")
              << QStringLiteral("SELECT * FROM (SELECT 'StockFlow', NULL FROM StockFlow INDEXED BY "
                                "ixStockFlowItemCode WHERE ItemCode = ?2 ORDER BY FlowId DESC LIMIT 1)")
              << QStringLiteral(
                     "SELECT 'StockRunsStale', NULL FROM StockRunsStale WHERE FYID = ?1 AND ItemCode = ?2");
        return parts.join(QStringLiteral(" UNION ALL "));
    }();
    return s;
}

// The same for a ledger line: ?2 the account, ?3 the account again, for the main type the chart gives
// it now (as the type sums' triggers take it), ?4 the document's type.
const QString& accountSql()
{
    static const QString s = [] {
        QStringList parts;
        rows(parts, QStringLiteral("AccBalances"), {0, 1, 2},
             QStringLiteral("AccCode = ?2 AND \"Period\" = %1 AND TranType = ?4"));
        rows(parts, QStringLiteral("ixAccBalancesByPeriod"),
             QStringLiteral("AccBalances INDEXED BY ixAccBalancesByPeriod"), {0, 1, 2},
             QStringLiteral("\"Period\" = %1 AND AccCode = ?2 AND TranType = ?4"));
        rows(parts, QStringLiteral("AccTypeBalances"), {0, 1, 2},
             QStringLiteral(
                 "Level1ID = (SELECT Level1ID FROM AccLevel3 WHERE AccCode = ?3) AND \"Period\" = %1 AND "
                 "TranType = ?4"));
        rows(parts, QStringLiteral("AccPeriodTotals"), {0, 1, 2, 3},
             QStringLiteral("\"Period\" = %1 AND AccCode = ?2"));
        parts << QStringLiteral(
                     "SELECT * FROM (SELECT 'SubTransactions', NULL FROM SubTransactions INDEXED BY "
                     "ixSubTransactionsAccCode WHERE AccCode = ?2 ORDER BY Serial DESC LIMIT 1)")
              << QStringLiteral(
                     "SELECT * FROM (SELECT 'AccountLines', NULL FROM AccountLines WHERE AccCode = ?2 AND "
                     "FYID = ?1 AND TranDate = ?6 ORDER BY Serial DESC LIMIT 1)")
              << QStringLiteral(
                     "SELECT 'AccRunsStale', NULL FROM AccRunsStale WHERE FYID = ?1 AND AccCode = ?2");
        return parts.join(QStringLiteral(" UNION ALL "));
    }();
    return s;
}

// The newest end of a tree under its leading key (a new row's key sorts last there): the table,
// or the table by one of its indexes, named as the tree it reads, with the key found there.
QString newest(const QString& table, const QString& index, const QString& where, const QString& order)
{
    const QString from = index.isEmpty() ? table : QStringLiteral("%1 INDEXED BY %2").arg(table, index);
    return QStringLiteral("SELECT * FROM (SELECT '%1', %2 FROM %3%4 ORDER BY %2 DESC LIMIT 1)")
        .arg(index.isEmpty() ? table : index, order, from,
             where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
}

// A new document's rows: ?1 the year, ?4 the type, ?6 the day, ?5 its month. Its number, line
// serials and flow ids are the largest so far, so each goes at the end of its table or index, or
// at the end of its year's, type's and day's part of it.
const QString& documentSql()
{
    static const QString s = [] {
        QStringList parts{
            newest(QStringLiteral("Transactions"), {}, {}, QStringLiteral("TranNo")),
            newest(QStringLiteral("Transactions"), QStringLiteral("uxTransactionsNumber"),
                   QStringLiteral("FYID = ?1 AND TranType = ?4"), QStringLiteral("DocNo")),
            newest(QStringLiteral("Transactions"), QStringLiteral("ixTransactionsYearTypeDate"),
                   QStringLiteral("FYID = ?1 AND TranType = ?4 AND TranDate = ?6"), QStringLiteral("DocNo")),
            newest(QStringLiteral("Transactions"), QStringLiteral("ixTransactionsYearDate"),
                   QStringLiteral("FYID = ?1 AND TranDate = ?6"), QStringLiteral("TranNo")),
            newest(QStringLiteral("Transactions"), QStringLiteral("ixTransactionsYearLines"),
                   QStringLiteral("FYID = ?1"), QStringLiteral("TranNo")),
            // A document begins without an employee (0).
            newest(QStringLiteral("Transactions"), QStringLiteral("ixTransactionsEmpID"),
                   QStringLiteral("EmpID = 0"), QStringLiteral("TranNo")),
            newest(QStringLiteral("Transactions"), QStringLiteral("ixTransactionsDue"), {},
                   QStringLiteral("TranNo")),
            newest(QStringLiteral("SubTransactions"), {}, {}, QStringLiteral("Serial")),
            newest(QStringLiteral("SubTransactions"), QStringLiteral("ixSubTransactionsTranNo"), {},
                   QStringLiteral("TranNo")),
            newest(QStringLiteral("StockFlow"), {}, {}, QStringLiteral("FlowId")),
            newest(QStringLiteral("StockFlow"), QStringLiteral("ixStockFlowTranNo"), {},
                   QStringLiteral("TranNo")),
            // The numbers given so far, one page for every table.
            QStringLiteral("SELECT * FROM (SELECT 'sqlite_sequence', NULL FROM sqlite_sequence LIMIT 1)"),
            newest(QStringLiteral("ItemLines"), QStringLiteral("uxItemLinesFlowId"), {},
                   QStringLiteral("FlowId")),
            newest(QStringLiteral("AccountLines"), {}, {}, QStringLiteral("Serial"))};
        for (const QString side : {QStringLiteral("Dr"), QStringLiteral("Cr")}) {
            const QString aging = QStringLiteral("Aging") + side;
            parts << newest(aging, {}, {}, QStringLiteral("Serial"))
                  << newest(aging, QStringLiteral("ix%1TranNo").arg(aging), {}, QStringLiteral("TranNo"))
                  << newest(aging, QStringLiteral("ix%1Year").arg(aging), QStringLiteral("FYID = ?1"),
                            QStringLiteral("Serial"));
            const QString items = QStringLiteral("OpenItems") + side;
            // A bill is in its date's part by the vendor's number, which comes in no order: the end
            // of that part is read, which is as near as the number lets it be.
            const QString number =
                side == QLatin1String("Dr") ? QStringLiteral("DocNo") : QStringLiteral("VendorInvNo");
            parts << newest(items, QStringLiteral("ix%1Dated").arg(items),
                            QStringLiteral("FYID = ?1 AND TranDate = ?6") + OpenItem, number)
                  << newest(items, QStringLiteral("ix%1YearDate").arg(items),
                            QStringLiteral("FYID = ?1 AND TranDate = ?6"), number)
                  // The year's due dates are a few pages: all of them, the new one's among them.
                  << QStringLiteral("SELECT 'OpenItemsDue%1', NULL FROM OpenItemsDue%1 WHERE FYID = ?1")
                         .arg(side);
        }
        parts << QStringLiteral(
            "SELECT 'DayTotals', NULL FROM DayTotals WHERE FYID = ?1 AND TranDate = ?6 AND TranType = ?4");
        rows(parts, QStringLiteral("DayLineTotals"), {2},
             QStringLiteral("TranType = ?4 AND \"Period\" = %1"));
        return parts.join(QStringLiteral(" UNION ALL "));
    }();
    return s;
}

// A party's rows: ?2 the party, with the year, type and periods as above.
const QString& partySql()
{
    static const QString s = [] {
        QStringList parts;
        rows(parts, QStringLiteral("PartyTotals"), {0, 1, 2},
             QStringLiteral("TranType = ?4 AND \"Period\" = %1 AND PartyCode = ?2"));
        // A document begins without a reference of either kind.
        for (const QString ref : {QStringLiteral("D1"), QStringLiteral("D2")})
            parts << newest(QStringLiteral("Transactions"), QStringLiteral("ixTransactionsParty") + ref,
                            QStringLiteral("partycode2 = ?2 AND %1 = ''").arg(ref), QStringLiteral("TranNo"));
        for (const QString side : {QStringLiteral("Dr"), QStringLiteral("Cr")}) {
            const QString items = QStringLiteral("OpenItems") + side;
            parts << newest(items, {}, QStringLiteral("FYID = ?1 AND PartyCode = ?2"),
                            QStringLiteral("DocNo"))
                  << newest(items, QStringLiteral("ix%1Open").arg(items),
                            QStringLiteral("FYID = ?1 AND PartyCode = ?2") + OpenItem,
                            QStringLiteral("DocNo"))
                  << QStringLiteral("SELECT 'OpenItemsParty%1', NULL FROM OpenItemsParty%1 WHERE FYID = ?1 "
                                    "AND PartyCode = ?2")
                         .arg(side);
            // The period sums are kept by month and by day.
            rows(parts, QStringLiteral("OpenItemsPeriod") + side, {1, 2},
                 QStringLiteral("\"Period\" = %1 AND PartyCode = ?2"));
        }
        parts << newest(QStringLiteral("AgingDr"), QStringLiteral("ixAgingDrParty"),
                        QStringLiteral("PartyCode = ?2"), QStringLiteral("DocNo"))
              << newest(QStringLiteral("AgingCr"), QStringLiteral("ixAgingCrDocNo"),
                        QStringLiteral("PartyCode = ?2"), QStringLiteral("DocNo"))
              << QStringLiteral(
                     "SELECT 'OpenItemsEmpCr', NULL FROM OpenItemsEmpCr WHERE FYID = ?1 AND PartyCode = ?2");
        return parts.join(QStringLiteral(" UNION ALL "));
    }();
    return s;
}

template <typename Line> std::function<void(const Line&)>& watcher()
{
    static std::function<void(const Line&)> w;
    return w;
}

QVariantList periods(const QDate& d)
{
    return {month(d), d.toString(Qt::ISODate), third(d)};
}

template <typename Line> void read(const Database& db, const Line& line, bool wanted)
{
    if (!wanted || !line.date.isValid())
        return;
    if (watcher<Line>())
        watcher<Line>()(line);
    if (db.dialect().isServer())
        return;
    const auto [text, params] = statement(line);
    try {
        db.query(text, params);
    } catch (const DbError&) {
    }
}

} // namespace

std::pair<QString, QVariantList> statement(const StockLine& line)
{
    return {stockSql(),
            QVariantList{line.fyid, line.itemCode, line.locationId, line.tranType} + periods(line.date)};
}

std::pair<QString, QVariantList> statement(const AccountLine& line)
{
    return {accountSql(),
            QVariantList{line.fyid, line.accCode, line.accCode, line.tranType} + periods(line.date)};
}

// Neither reads a month's third (?7).
std::pair<QString, QVariantList> statement(const DocumentHead& head)
{
    return {documentSql(),
            QVariantList{head.fyid, QVariant(), QVariant(), head.tranType} + periods(head.date).mid(0, 2)};
}

std::pair<QString, QVariantList> statement(const PartyLine& party)
{
    return {partySql(), QVariantList{party.fyid, party.partyCode, QVariant(), party.tranType} +
                            periods(party.date).mid(0, 2)};
}

void stockLine(const Database& db, const StockLine& line)
{
    read(db, line, !line.itemCode.isEmpty());
}

void accountLine(const Database& db, const AccountLine& line)
{
    read(db, line, line.accCode != 0);
}

void document(const Database& db, const DocumentHead& head)
{
    read(db, head, true);
}

void party(const Database& db, const PartyLine& party)
{
    read(db, party, party.partyCode != 0);
}

void watchStock(std::function<void(const StockLine&)> w)
{
    watcher<StockLine>() = std::move(w);
}

void watchAccounts(std::function<void(const AccountLine&)> w)
{
    watcher<AccountLine>() = std::move(w);
}

void watchDocuments(std::function<void(const DocumentHead&)> w)
{
    watcher<DocumentHead>() = std::move(w);
}

void watchParties(std::function<void(const PartyLine&)> w)
{
    watcher<PartyLine>() = std::move(w);
}

} // namespace SaveReadAhead
