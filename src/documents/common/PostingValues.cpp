/*
 * Turns window values into header columns and reads the shared ones back from a saved row.
 * plainHeader lays down a full set of defaults, lets the document's own columns replace them, then
 * calls closeHeader for the year, user, time and cancel columns. Both append to the same
 * PostedDocument, so each is meant to run once on a header.
 */
#include "documents/common/PostingValues.h"

#include "data/Recordset.h"
#include "documents/common/DocumentStore.h"
#include "money/Amount.h"
#include "shell/AppContext.h"

#include <algorithm>
#include <cmath>

namespace PostingValues {

QVariant code(const QString& text)
{
    // A fraction or a figure out of range counts as no code: 1200 is stored as 1200, 12.5 as NULL.
    // The range is tested before the cast, which is undefined for a double that qint64 cannot
    // hold.
    const std::optional<double> v = Amount::read(text);
    if (!v || *v != std::floor(*v) || !Amount::inRange(*v))
        return QVariant();
    return qint64(*v);
}

QString text(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

QString isoDate(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

Header readHeader(const Recordset& header)
{
    auto field = [&header](const char* column) { return header.value(0, QString::fromLatin1(column)); };
    Header h;
    h.docNo = field("DocNo").toString();
    // The first ten characters are the date part, so a stored 2024-03-05 00:00:00 still reads as
    // 2024-03-05; text that is no date gives an invalid QDate.
    h.date = QDate::fromString(field("TranDate").toString().left(10), Qt::ISODate);
    h.empId = field("EmpID").toInt();
    h.desc = field("Desc").toString();
    // A NULL converts to 0, so such a row reads as not cancelled.
    h.cancelled = field("Cancel").toInt() != 0;
    return h;
}

void plainHeader(PostedDocument& doc, const PlainHeader& h, const AppContext& ctx, const QDateTime& now)
{
    const std::optional<qint64> number = DocumentStore::parseDocNo(h.docNo);
    const QString day = isoDate(h.date);
    auto c = [&doc](const char* column, const QVariant& value) {
        doc.header << ColumnValue{QString::fromLatin1(column), value};
    };
    // Text that gives no number still leaves the column in the header, with a null value.
    c("DocNo", number ? QVariant(*number) : QVariant());
    c("TranDate", day);
    c("DueDate", day);
    c("Nature", QStringLiteral(""));
    c("EmpID", h.empId.value_or(0));
    c("Desc", text(h.desc));
    c("TranType", h.tranType);
    for (const char* empty : {"D1", "D1Date", "D2", "D2Date"})
        c(empty, QStringLiteral(""));
    c("partycode", 0);
    c("partycode2", 0);
    for (const char* empty : {"text1", "text2", "text3", "text4", "text5", "text6", "text7", "text8", "text9",
                              "text10", "text11", "text12"})
        c(empty, QStringLiteral(""));
    for (const char* zero : {"Numeric1", "Numeric2", "Discount"})
        c(zero, 0.0);
    c("Tax1", h.tax1);
    c("Tax2", h.tax2);
    c("AdditionalTax", h.additionalTax);
    c("carriage", 0.0);
    c("tramount", h.amount);
    c("Received", 0.0);
    c("Balance", 0.0);
    c("WordsAmt", h.wordsAmt);
    c("LocationFrom", h.locationFrom);
    c("LocationTo", h.locationTo);
    // Names are compared with letter case: an entry must be spelled partycode to replace that
    // column, as PartyCode would be appended beside it.
    for (const ColumnValue& own : h.filled) {
        const auto at = std::find_if(doc.header.begin(), doc.header.end(),
                                     [&own](const ColumnValue& v) { return v.column == own.column; });
        if (at != doc.header.end())
            at->value = own.value;
        else
            doc.header << own;
    }
    // Comes after the replacements, so an entry in filled cannot override these closing columns.
    closeHeader(doc, ctx, now, h.cancelled);
}

void closeHeader(PostedDocument& doc, const AppContext& ctx, const QDateTime& now, bool cancelled)
{
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    doc.header << ColumnValue{QStringLiteral("FYID"), ctx.FYID}
               << ColumnValue{QStringLiteral("UserAdded"), ctx.AppUser}
               << ColumnValue{QStringLiteral("TimeAdded"), stamp}
               << ColumnValue{QStringLiteral("UserEdited"), ctx.AppUser}
               << ColumnValue{QStringLiteral("TimeEdited"), stamp}
               << ColumnValue{QStringLiteral("Cancel"), cancelled ? 1 : 0};
    doc.keptOnEdit << QStringLiteral("UserAdded") << QStringLiteral("TimeAdded");
}

} // namespace PostingValues
