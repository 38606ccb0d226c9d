#pragma once

#include "documents/common/PostedDocument.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

class Recordset;
struct AppContext;

// How a document's box texts become stored values, the same for every posting document.
namespace PostingValues {

// An account code as stored: a whole number; NULL when the text is none.
QVariant code(const QString& text);
// Text columns a document leaves empty hold an empty text, not NULL.
QString text(const QString& s);
// A date as stored (ISO); NULL when there is none.
QString isoDate(const QDate& d);
// The fields every document's header starts with, as its window shows them.
struct Header
{
    QString docNo;
    QDate date;
    // 0 for no employee; nullopt when the employee text names no employee.
    std::optional<int> empId = 0;
    QString desc;
    bool cancelled = false;
};
// Those fields of a saved document's header row.
Header readHeader(const Recordset& header);

// What the header of a document without a party holds (journal vouchers, petty vouchers, stock
// documents).
struct PlainHeader : Header
{
    int tranType = 0;
    double tax1 = 0, tax2 = 0, additionalTax = 0; // a stock document's quantities
    double amount = 0;                            // tramount
    QString wordsAmt;
    QVariant locationFrom = 0, locationTo = 0;
    // Columns the document fills that the others leave empty (a petty voucher's cash account and
    // cheque); each takes the place of the column of its name.
    ColumnValues filled;
};
// Its header columns: the number, the date (the due date too), the party, reference and text
// columns empty, the figures and locations, then those of closeHeader.
void plainHeader(PostedDocument& doc, const PlainHeader& h, const AppContext& ctx, const QDateTime& now);

// The header columns every document ends with: the year, who added and edited it and when, and
// whether it is cancelled. An edit keeps the added pair.
void closeHeader(PostedDocument& doc, const AppContext& ctx, const QDateTime& now, bool cancelled);

} // namespace PostingValues
