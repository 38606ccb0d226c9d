#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Database;
struct AppContext;

// The opening position of a year on its year-opening transaction (type 11): account lines in
// SubTransactions, open invoices (AgingDr) and bills (AgingCr) of customers and vendors. The
// accounts window writes the lines and every party's open items together, so the ledger and the
// open items never disagree after a save.
namespace OpeningStore {

inline constexpr int OpeningType = 11;
inline constexpr char BroughtForward[] = "Balance Brought Forward";

// The first type-11 row of the year by DocNo; none when the year lacks it.
std::optional<qint64> openingTranNo(const Database& db, int fyid);

// A refused save or import: the message box's title and text.
struct Refusal
{
    QString title;
    QString text;
};

struct AccountLine
{
    qint64 serial = 0; // 0 for a line not yet stored
    qint64 accCode = 0;
    QString accName;
    std::optional<double> debit;
    std::optional<double> credit;
};

enum class Side { Invoices, Bills };

// One open invoice (its DocNo) or bill (the vendor's number) at the year's start.
struct OpenItem
{
    qint64 serial = 0;
    QString number;
    QDate date;
    std::optional<double> amount;
    bool isKept() const { return !number.trimmed().isEmpty() && date.isValid(); }
};

// A party's open items as edited in a dialog, written with the accounts window's save.
struct PartyItems
{
    Side side = Side::Invoices;
    qint64 partyCode = 0;
    QList<OpenItem> items;
};

QList<AccountLine> loadLines(const Database& db, qint64 tranNo);
QList<OpenItem> loadItems(const Database& db, qint64 tranNo, Side side, qint64 partyCode);
// The sum of the amounts of the rows that are kept, at the cent.
double total(const QList<OpenItem>& items);

// The checks of a save, in order; none when it may go ahead.
std::optional<Refusal> check(const std::optional<qint64>& tranNo, const QList<AccountLine>& lines,
                             const QList<PartyItems>& parties);

// Writes the lines (stored lines not among them are deleted) and each party's open items (its
// stored rows not among them are deleted) in one transaction. Stored rows keep their keys and
// their DocNo/DocNo2, so settlements made against them stay linked. Throws DbError, also when
// check() refuses.
void save(const Database& db, const AppContext& ctx, qint64 tranNo, const QList<AccountLine>& lines,
          const QList<PartyItems>& parties);

} // namespace OpeningStore
