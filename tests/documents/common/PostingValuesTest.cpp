/*
 * Checks that values a document fills in itself replace the empty defaults of the posted header,
 * without adding or moving a column. The same header is built twice, once plain and once with
 * filled columns, and the two results are compared.
 */
#include "documents/common/PostingValues.h"

#include "shell/AppContext.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace PostingValues;

namespace {

// Keeps order and repeats, so comparing two lists also catches a column that was added twice or
// moved.
QStringList columnsOf(const PostedDocument& doc)
{
    QStringList out;
    for (const ColumnValue& v : doc.header)
        out << v.column;
    return out;
}

// Takes the first column of that name and gives a null value when there is none.
QVariant valueOf(const PostedDocument& doc, const QString& column)
{
    for (const ColumnValue& v : doc.header)
        if (v.column == column)
            return v.value;
    return QVariant();
}

} // namespace

TEST(PostingValuesTest, FilledColumnsTakeThePlaceOfTheEmptyOnes)
{
    AppContext ctx;
    ctx.FYID = 3;
    ctx.AppUser = 2;
    PlainHeader h;
    h.docNo = QStringLiteral("17");
    h.date = QDate(2026, 7, 3);
    h.tranType = 29;
    h.amount = 40;
    PostedDocument plain;
    plainHeader(plain, h, ctx, QDateTime(h.date, QTime(9, 0)));

    // Set only after the plain header was built. Document, context and time stay the same, so a
    // difference between the two comes from these three columns.
    h.filled = {{QStringLiteral("Nature"), QStringLiteral("Petty Payment")},
                {QStringLiteral("partycode2"), qint64(10001001)},
                {QStringLiteral("Received"), 40.0}};
    PostedDocument own;
    plainHeader(own, h, ctx, QDateTime(h.date, QTime(9, 0)));

    EXPECT_EQ(columnsOf(own), columnsOf(plain)) << "each column once, where it stands";
    EXPECT_EQ(valueOf(plain, "Nature").toString(), "");
    EXPECT_EQ(valueOf(own, "Nature").toString(), "Petty Payment");
    EXPECT_EQ(valueOf(own, "partycode2").toLongLong(), 10001001);
    EXPECT_DOUBLE_EQ(valueOf(own, "Received").toDouble(), 40);
    EXPECT_DOUBLE_EQ(valueOf(own, "tramount").toDouble(), 40);
    for (const ColumnValue& v : plain.header)
        if (v.column != "Nature" && v.column != "partycode2" && v.column != "Received")
            EXPECT_EQ(valueOf(own, v.column), v.value) << v.column.toStdString();
}
