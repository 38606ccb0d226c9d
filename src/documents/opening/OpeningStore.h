#pragma once

#include "data/Database.h"
#include "data/FinancialYearStore.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

struct AppContext;

// The opening position of a year on its year-opening transaction (type 11): account lines in
// SubTransactions, open invoices (AgingDr) and bills (AgingCr) of customers and vendors. The
// accounts window writes the lines and every party's open items together, so the ledger and the
// open items never disagree after a save.
namespace OpeningStore {

inline constexpr int OpeningType = 11;
inline constexpr char BroughtForward[] = "Balance Brought Forward";
// The program writes the closing stock on this account; the opening stock goes on Opening
// Inventory instead, or the statements would count it twice.
inline constexpr qint64 ClosingStockAccount = FinancialYearStore::ClosingStockAccount;
inline constexpr qint64 OpeningInventoryAccount = 50001001;

// The first type-11 row of the year by DocNo; none when the year lacks it.
std::optional<qint64> openingTranNo(const Database& db, int fyid);

// A refused save or import: the message box's title and text.
struct Refusal
{
    QString title;
    QString text;
};

// A save or import refused by a check made inside its transaction; nothing was written.
class Refused : public DbError
{
public:
    explicit Refused(Refusal refusal) : DbError(refusal.text), m_refusal(std::move(refusal)) {}
    const Refusal& refusal() const { return m_refusal; }

private:
    Refusal m_refusal;
};

// What the opening stock lines of the year are worth (their net amounts, service items left
// out): the debit Opening Inventory should carry.
double stockValue(const Database& db, qint64 tranNo);
// Why a line may not carry the closing stock account, for the grid and the save alike.
QString closingStockText();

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
    // A stored bill's own DocNo, which it keeps (a new bill is written with 1).
    qint64 docNo = 0;
    // A stored bill without the vendor's number (carried from a year) is still a bill.
    bool isKept() const { return (serial > 0 || !number.trimmed().isEmpty()) && date.isValid(); }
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

// The checks of a save that need nothing stored, in order; none when it may go ahead.
std::optional<Refusal> check(const std::optional<qint64>& tranNo, const QList<AccountLine>& lines,
                             const QList<PartyItems>& parties);
// The checks of one party's open items alone (a dialog's save asks them first).
std::optional<Refusal> checkItems(const PartyItems& party);

// Writes the lines (stored lines not among them are deleted) and each party's open items (its
// stored rows not among them are deleted) in one transaction. Stored rows keep their keys and
// their DocNo/DocNo2, so settlements made against them stay linked. Inside the transaction,
// after check(): every account in the chart, each party a customer (invoices) or a vendor
// (bills), every stored row still there. Throws Refused when a check refuses, DbError when the
// database fails; nothing is written either way.
void save(const Database& db, const AppContext& ctx, qint64 tranNo, const QList<AccountLine>& lines,
          const QList<PartyItems>& parties);

} // namespace OpeningStore
