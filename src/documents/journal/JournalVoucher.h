#pragma once

#include "documents/common/DocumentStore.h"
#include "documents/common/PostedDocument.h"
#include "documents/common/PostingValues.h"
#include "documents/common/ValidationChain.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

class Database;
struct AppContext;

// A general journal voucher (type 41) as the window shows it: its header and its ledger lines,
// which are its SubTransactions rows as they stand. Its totals, the checks of its save and what
// the save writes.
struct JournalVoucher : PostingValues::Header
{
    static constexpr int TranType = 41;

    struct Line
    {
        qint64 serial = 0;                              // key of a loaded line, 0 for a new one
        QVariant accCode, accName, desc, debit, credit; // an unused side is null
    };

    struct Totals
    {
        qint64 debitCents = 0, creditCents = 0;
        QString dTot, cTot;    // "0.00"
        QString difference;    // empty when the voucher balances
        QString amountInWords; // currency name, the words and " only."
        QString wordsAmt;      // the words and " only.", as stored
        bool balanced() const { return debitCents == creditCents; }
    };

    inline static const QString DuplicateMessage = QString::fromLatin1(DuplicateDocNoText);
    inline static const QString NoValueMessage =
        QStringLiteral("Transaction must have some value greater than 0.");
    // A line whose account is not in the chart (deleted since it was typed).
    static QString unknownAccountMessage(const QVariant& accCode, int line);

    // The journal's lines are SubTransactions rows, keyed and ordered by Serial.
    static DocumentStore::Lines storeLines() { return DocumentStore::Lines::ledger(); }

    QVector<Line> lines;

    static Totals totals(const QVector<Line>& lines, const AppContext& ctx);

    // The checks of a save, in order; the store and context must outlive the chain.
    ValidationChain checks(const AppContext& ctx, const DocumentStore& store, qint64 ownTranNo) const;

    // Whether a line is written: every line with an account, with or without an amount.
    static bool isKept(const Line& line);
    // The first kept line (0-based) whose account the chart does not hold; nullopt when none.
    std::optional<int> unknownAccountLine(const Database& db) const;

    // What the save writes: the kept lines; a line without an amount has both sides empty.
    PostedDocument post(const AppContext& ctx, const QDateTime& now) const;

    // The header of a saved voucher; its lines go to the grid as they are read.
    static JournalVoucher fromLoaded(const LoadedDocument& doc);
};
