#pragma once

#include "documents/common/DocumentStore.h"
#include "documents/common/PostedDocument.h"
#include "documents/common/PostingValues.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

struct AppContext;

// A petty cash receipt (CashReceipts, type 39) or payment (CashPayments, type 29) as the window
// shows it: its header, the cash or bank account with the cheque details, and its account lines.
// Its lines are SubTransactions rows on one side (receipts credit, payments debit); every save
// writes them and, last, the balancing line of the cash or bank account for the total.
struct PettyVoucher : PostingValues::Header
{
    enum class Mode { Receipt, Payment };

    struct Line
    {
        qint64 serial = 0; // key of a loaded line, 0 for a new one
        QVariant accCode, accName, desc;
        QVariant amount; // null: the line has no amount
    };

    struct Totals
    {
        qint64 cents = 0;
        QString tAmt;          // "0.00", a minus sign before a negative total
        QString wordsAmt;      // the words and " only.", as stored
        QString amountInWords; // the currency name, a blank and wordsAmt
    };

    Mode mode = Mode::Receipt;
    QString bankCode, bankName;
    QString chqNo, chqDt, chqBank; // chqBank: receipts only
    QVector<Line> lines;

    static int tranType(Mode mode) { return mode == Mode::Receipt ? 39 : 29; }
    int tranType() const { return tranType(mode); }
    // The column the lines' amounts stand in; the balancing line uses the other.
    static QString lineSide(Mode mode);
    static QString balancingSide(Mode mode);
    // "Cash" for an account of main type 100 (its code begins 100), else "Cheque".
    static QString nature(const QString& bankCode);

    // The lines are SubTransactions rows, keyed and ordered by Serial, as the journal's.
    static DocumentStore::Lines storeLines();

    static Totals totals(const QVector<Line>& lines, const QString& currencyName);

    // What the save writes: the header, the lines that have an account in their order (saved ones
    // keep their Serial) and the balancing line after them.
    PostedDocument post(const AppContext& ctx, const QDateTime& now) const;

    // A saved voucher: its header and its lines on the voucher's side, never the balancing line.
    static PettyVoucher fromLoaded(Mode mode, const LoadedDocument& doc);
    // Whether a stored line is one of the voucher's account lines (not its balancing line).
    static bool isAccountLine(Mode mode, const QVariant& debit, const QVariant& credit);
};
