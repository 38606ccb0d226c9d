#pragma once

#include "print/ReportData.h"
#include "reports/common/LedgerPeriod.h"

#include <QDate>
#include <QVariant>

class Database;

// The data of the multi-ledger print: one flat row per printed ledger line, in account, date and
// posting order, each with its account's columns (AccCode, AccountName, OpBalance, OpStatus,
// ClBalance, ClStatus) and its own (TranNo, TranDate, TranRefShort, Desc, Debit, Credit,
// Balance, Status, Serial, FYID, Cancel), Balance and Status being the stored running balance.
// An account without printed lines has one row whose line columns are null (TranNo among them).
// Lines of cancelled documents, lines without an amount and lines of a document type the
// TranType table does not name are not printed.
namespace MultiLedgers {

struct Selection
{
    enum class Kind { All, MainType, Range };
    Kind kind = Kind::All;
    QVariant mainType;   // AccLevel1.TypeID, for MainType
    QVariant subType;    // AccLevel2.Level2ID narrowing MainType; null for none
    qint64 codeFrom = 0; // Range, both ends included
    qint64 codeTo = 0;
};

using Period = LedgerPeriod;

// Null on the row of an account without lines.
inline const QString LineKey = QStringLiteral("TranNo");

// Every chosen account is listed, also one without lines. The closing balance is the opening
// (with a period) plus the lines listed, so that it always agrees with the printed lines. The
// accounts and their sums are read at once; the lines are read as the print asks for them, each
// account's a page of `pageLines` at a time, so a year's lines are never held. Throws DbError.
Print::ReportData data(const Database& db, int fyid, const Selection& selection, const Period& period,
                       int pageLines = 5000);

} // namespace MultiLedgers
