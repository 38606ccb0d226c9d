#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>
#include <utility>

class Database;
class ScanRow;

// Sums of the ledger and stock lines of the documents that are not cancelled, kept by the data
// file's own triggers in the same transaction as the lines (AccBalances, StockBalances): per
// year, account (or item and location), document type and period, at three grains (the year,
// each month, each day), and the account sums again per main type (AccTypeBalances, by the
// type the chart gives each account now) and per account with every type together
// (AccPeriodTotals, the rows of a period together: for many accounts at once), and the stock lines'
// amounts per day and document type (DayLineTotals, the day grain only: a register's totals). The
// lines stay the truth;
// these only answer "how much" fast, and check() tells whether they still agree with the lines. check,
// rebuild, suspend, present and bringUpToDate cover the kept open items (KeptOpenItems) as well.
namespace KeptBalances {

// The dates a question covers, both ends included; a null end is open. A span without either
// end is the whole year, undated lines included; a span with a date counts dated lines only.
struct Span
{
    QDate from;
    QDate to;
};

struct AccountTotals
{
    double debit = 0;
    double credit = 0;
    qint64 lines = 0;
    double balance() const { return debit - credit; }
};

struct StockTotals
{
    double qtyIn = 0;
    double qtyOut = 0;
    double valueIn = 0;  // ItemValue of the lines that carry a StockIn
    double valueOut = 0; // ItemValue of the lines that carry a StockOut
    qint64 lines = 0;
    qint64 inLines = 0; // lines that carry a StockIn
    double balance() const { return qtyIn - qtyOut; }
};

// The document types whose stock lines the kept item stock (ItemStock: per year, item and
// period, every location together) sums apart: QtyMoving the quantity in less out of `moving`,
// QtySold of `sold`, QtyDelivered of `delivered`, QtyOther of every other type; MovingInQty the
// quantity in of `moving`; the stock-in
// (quantity, value, lines) of `bought` (Bought...), `added` (Added...), `sold` (SoldIn...),
// `delivered` (DeliveredIn...) and every type but these and `moving` (OtherIn...); Lines counts
// every line. The location stock (LocationStock: per year, location, item and period) keeps the
// quantities and Lines the same way. Both keep each month's thirds besides the three grains, which
// spans read through the same calls.
namespace ItemStockTypes {
inline constexpr int moving[] = {11, 22, 25, 35, 43, 45, 47}; // move stock whatever the setting
inline constexpr int sold = 32;                               // sale invoices
inline constexpr int delivered = 94;                          // delivery challans
inline constexpr int bought[] = {11, 22, 45};                 // stock-in that bears a cost
inline constexpr int added[] = {25, 47};                      // other moving stock-in
} // namespace ItemStockTypes

// One account's lines of the year within the span, of the given document types (every type
// when the list is empty).
AccountTotals account(const Database& db, int fyid, qint64 accCode, const Span& span = {},
                      const QList<int>& types = {});
// Every account of the given main types (AccLevel3.Level1ID) together, from the sums per main
// type: a few rows however many accounts the types hold.
AccountTotals accountsOfMainTypes(const Database& db, int fyid, const QList<int>& level1Ids,
                                  const Span& span = {}, const QList<int>& types = {});
// Per account that has lines in the span (a trial balance's sums).
QHash<qint64, AccountTotals> accounts(const Database& db, int fyid, const Span& span = {},
                                      const QList<int>& types = {});
// The same for several spans at once, every document type together, in the spans' order: the rows
// the spans share are read once (a trial balance's opening and closing sums).
QList<QHash<qint64, AccountTotals>> accounts(const Database& db, int fyid, const QList<Span>& spans);

// One item's lines, at one location or (locationId < 0) at every location.
StockTotals item(const Database& db, int fyid, const QString& itemCode, int locationId = -1,
                 const Span& span = {}, const QList<int>& types = {});
// Per item code, folded with foldedCode(), that has lines in the span.
QHash<QString, StockTotals> items(const Database& db, int fyid, const Span& span = {},
                                  const QList<int>& types = {});

// An item code as the lists above key it: codes match as SQLite's NOCASE does, A to Z only.
QString foldedCode(const QString& code);
QString foldedCode(QByteArrayView code); // of a code's UTF-8 text

// A subquery over the kept rows of `table` ("AccBalances", "AccTypeBalances", "StockBalances", or
// "ItemStock" and "AccPeriodTotals", which are not kept by type: `types` must be empty)
// that covers the span with as few rows as it can: the year rows; whole months and days; a month
// less the days outside the span; or, for a span open at one end, the year less what lies beyond
// its other end (value columns of rows taken away come negated: sum them). `where` (may be empty)
// is added to every part with its values; the values of the whole subquery are appended to params
// in order. For callers that join the sums to masters.
// `Codes::Many` when `where` lets through many codes (a kind of accounts rather than one).
enum class Codes { One, Many };
QString source(const Database& db, const QString& table, int fyid, const Span& span, const QList<int>& types,
               const QString& where, const QVariantList& whereParams, QVariantList& params,
               Codes codes = Codes::One);

// Per code of `table` (AccCode; or ItemCode, every location together, folded with foldedCode(),
// of StockBalances or ItemStock), keyed as text: the `sums`, aggregates over the kept rows' columns written
// in the caller's code (their values in sumParams), of the rows the span covers, of the given types. Each
// part of the span is grouped on its own along the table's key, and the parts are added here: for a span
// within the year that is many times faster than grouping source(). Codes without rows are absent.
QHash<QString, QList<double>> sumsByCode(const Database& db, const QString& table, int fyid, const Span& span,
                                         const QList<int>& types, const QStringList& sums,
                                         const QVariantList& sumParams = {});

// Per item code, folded with foldedCode(), with lines in the span: the sums over the span of
// `figures`, expressions of one ItemStock row's columns written in the caller's code.
QHash<QString, QList<double>> itemStock(const Database& db, int fyid, const Span& span,
                                        const QStringList& figures);

// The kept rows of `table` (as for source()) that cover several spans at once, each row read once
// however many spans take it: the runs of periods to read, and what a row of a run counts towards
// each span (1, -1 or 0). A figure over a span is then the sum of weight times value.
struct SpanCover
{
    struct Run
    {
        int grain;
        QString from, to; // "Period" from..to, both included
    };
    QList<Run> runs;
    int spans = 0;
    // Per span, in order.
    QList<double> weights(int grain, const QString& period) const;

    struct Piece
    {
        int span;
        int grain;
        QString from, to;
        int sign;
    };
    QList<Piece> pieces;
};
SpanCover spanCover(const Database& db, const QString& table, int fyid, const QList<Span>& spans);

// Sums per code over the spans of a cover, from rows read by Database::scan() whose columns are the
// code, the "Period" and then the figures: per code (folded), the figures of the first span, then
// of the second, and so on.
class SpanSums
{
public:
    SpanSums(SpanCover cover, int figures) : m_cover(std::move(cover)), m_figures(figures) {}
    const SpanCover& cover() const { return m_cover; }
    // A row of a run of the given grain.
    void add(const ScanRow& row, int grain);
    QHash<QString, QList<double>> byCode() const;

private:
    SpanCover m_cover;
    int m_figures;
    QHash<QByteArray, QList<double>> m_sums;
    // The rows of a period come together: its weights are worked out once.
    QByteArray m_period;
    int m_grain = -1;
    QList<double> m_weights;
};

// itemStock() over several spans read together: per item, the figures of the first span, then of
// the second, and so on.
QHash<QString, QList<double>> itemStock(const Database& db, int fyid, const QList<Span>& spans,
                                        const QStringList& figures);

// The same at one location, from the kept location stock (LocationStock), which holds of the item
// stock's columns the quantities alone: QtyMoving, QtySold, QtyDelivered, QtyOther and their
// ...InQty. Per item with lines there in the spans.
QHash<QString, QList<double>> locationStock(const Database& db, int fyid, int locationId,
                                            const QList<Span>& spans, const QStringList& figures);

// The expressions of an ItemStock row that give, for the stock-moving types `types` (a stock-
// movement setting's, or every type when empty), the quantity in less out, the quantity in, the
// count of their lines, and the stock-in the weighted-average cost rule averages (every one of them but a
// sale return's or a transfer's). None for any other set of types.
struct ItemStockFigures
{
    QString qty, inQty, lines;
    QString averagedQty, averagedValue, averagedLines;
};
std::optional<ItemStockFigures> itemStockFigures(const QList<int>& types);

// A subquery of (ItemCode, Balance): each item's stock in less out in the year, of the given
// types, for the items with lines. For callers that join the balances to the items.
QString itemBalances(const Database& db, int fyid, const QList<int>& types, QVariantList& params);

// check(), rebuild(), suspend(), bulk(), present() and bringUpToDate() cover the rows of
// KeptRows too.

// Where the kept rows and a recomputation from the lines differ (at the cent for amounts and
// quantities, exactly for counts). Empty when they agree.
struct Difference
{
    QString table;
    QString key;    // year, code, location, type, grain and period as text
    QString kept;   // what the kept row says ("none" when it is missing)
    QString actual; // what the lines say ("none" when there are none)
};
QList<Difference> check(const Database& db);

// Any kept table against a recount (`recount` selects the key and compared columns under their
// names): the keys where they differ, at the cent, or exactly for the columns `exact` names. A
// missing value counts as 0.
QList<Difference> differences(const Database& db, const QString& table, const QStringList& keys,
                              const QStringList& columns, const QStringList& exact, const QString& recount);

// A trigger the program makes with a kept table.
struct Trigger
{
    QString name;
    QString sql;
};
// Every grain of a kept row from one statement: `grainTable` is a table `g` of the grains (its
// column Grain) to join the rows to, `grainPeriod` the "Period" of a date (an expression never
// null, '' for undated lines) at each of its rows' grain (0 the year, 1 the month, 2 the day, 3 the
// month's third). One statement instead of one per grain keeps the trigger text, which SQLite
// reads at every open, a third the size.
QString grainTable(const QList<int>& grains);
// The "Period" of a line dated `date` (an expression that may be null) at one grain.
QString periodAt(int grain, const QString& date);
QString grainPeriod(const QString& date, const QList<int>& grains);

// The statements that add (or, with subtract, take away) the rows of the document `doc` ("NEW" or
// "OLD") to a kept table; `extra` narrows the rows further.
using DocumentRows = std::function<QString(bool subtract, const QString& doc, const QString& extra)>;
// The triggers on the documents that move the kept rows with their document as it is written,
// cancelled, restored or deleted: <stem>Insert, <stem>Delete and <stem>Update (on the `watched`
// columns). The delete runs before the document goes: its cascade removes the rows afterwards,
// when their own triggers no longer find a document to count them by.
QList<Trigger> documentTriggers(const QString& stem, const QStringList& watched, const DocumentRows& rows);

// Whether the book's schema was last found complete, its kept objects as this build makes them,
// and nothing in it has changed since (a table, index or trigger made, altered or dropped).
bool stamped(const Database& db);

// Throws away the kept rows and recomputes them from the lines, in the caller's transaction
// when there is one, else in its own.
void rebuild(const Database& db);

// AccBalances, StockBalances and the tables of KeptRows: rows made from the documents, never the
// only copy of a fact.
bool isKeptTable(const QString& name);

// Drops the triggers for a load of many documents; bringUpToDate() makes them again and
// rebuilds the rows (the start-up repairs do so too, should the load never finish).
void suspend(const Database& db);

// Runs a change of many documents (clearing a year, making a book) without the per-row
// triggers, then recomputes the kept rows from the lines and puts the triggers back, all in one
// transaction: on a large book that is many times faster, and a failure leaves everything as
// it was.
void bulk(const Database& db, const std::function<void()>& work);

// Whether the tables and triggers are there as the schema makes them.
bool present(const Database& db);

// For a file made before balances were kept, or whose triggers were changed: makes the
// tables and triggers as the schema has them and rebuilds the rows, all in one transaction.
// When `verify` is set, a file that has them is also checked and rebuilt on any difference.
// Returns true when it changed anything.
bool bringUpToDate(const Database& db, bool verify);

} // namespace KeptBalances
