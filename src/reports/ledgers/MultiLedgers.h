#pragma once

#include "print/ReportData.h"

#include <QDate>
#include <QVariant>

class Database;

// The data of the multi-ledger print: one row per chosen account (AccCode, AccountName,
// OpBalance, OpStatus, ClBalance, ClStatus), each with its ledger lines as the member
// "ChildCmd" (TranNo, TranDate, TranRefShort, AccCode, Desc, Debit, Credit, Balance, Status,
// Serial, FYID, Cancel) in date and posting order, Balance and Status being the stored running
// balance. Lines of cancelled documents, lines without an amount and lines of a document type
// the TranType table does not name are not printed.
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

struct Period
{
    bool on = false; // off: the whole year
    QDate from;      // the opening always counts the lines dated before it
    QDate to;
};

inline const QString Lines = QStringLiteral("ChildCmd");

// Every chosen account is listed, also one without lines. The closing balance is the opening
// (with a period) plus the lines listed, so that it always agrees with the printed lines.
Print::ReportData data(const Database& db, int fyid, const Selection& selection, const Period& period);

} // namespace MultiLedgers
