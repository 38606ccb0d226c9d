/*
 * Supplies the print tests with known page texts and with stored vouchers. setPrintContext fills
 * ctx, and VoucherTestData inserts straight into the tables without any posting checks, so
 * unbalanced, empty or negative legs can be stored too. Both of its methods return the new TranNo,
 * by which a test then prints the document.
 */
#pragma once

#include "data/Database.h"
#include "shell/AppContext.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// The business, currency and user the print tests read back on the pages.
inline void setPrintContext(AppContext& ctx)
{
    ctx.BizName = "Acme Distributors";
    ctx.BizAdd = "12 Mall Road";
    ctx.BizTel = "Tel 555-0100";
    ctx.CurrencyName = "Rupees";
    ctx.CurrencySymbol = "Rs";
    ctx.UName = "Aslam";
}

// Stored documents with their ledger lines, as the posting windows leave them.
struct VoucherTestData
{
    // Borrowed: the database must outlive this object.
    const Database& db;
    int fyid;

    struct Leg
    {
        qlonglong accCode;
        const char* accName;
        QVariant debit; // null for an empty side
        QVariant credit;
        const char* desc = "";
    };

    qint64 document(int tranType, int docNo, const QDate& date, const QString& desc, const QString& words,
                    bool cancelled, std::initializer_list<Leg> legs) const
    {
        // The header goes first because its insert returns the TranNo that each line carries. Null
        // words are stored as NULL, while an empty string stays an empty string.
        const qint64 tranNo =
            db.insert("Transactions", {"DocNo", "TranDate", "Desc", "TranType", "WordsAmt", "FYID", "Cancel"},
                      {docNo, date.toString(Qt::ISODate), desc, tranType,
                       words.isNull() ? QVariant() : QVariant(words), fyid, cancelled ? 1 : 0});
        for (const Leg& l : legs)
            db.insert("SubTransactions", {"TranNo", "AccCode", "AccName", "Desc", "Debit", "Credit"},
                      {tranNo, l.accCode, QString::fromUtf8(l.accName), QString::fromUtf8(l.desc), l.debit,
                       l.credit});
        return tranNo;
    }

    // A balanced two-leg voucher.
    qint64 simple(int tranType, int docNo, const QDate& date, double amount, bool cancelled = false) const
    {
        // An amount of 100 gives the words "100 only.", a debit of 100 on the first leg and a
        // credit of 100 on the second.
        return document(tranType, docNo, date, QStringLiteral("Voucher %1").arg(docNo),
                        QStringLiteral("%1 only.").arg(amount), cancelled,
                        {{10001001, "Cash in Hand", amount, {}}, {40001001, "Sales", {}, amount}});
    }
};
