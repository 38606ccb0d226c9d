/*
 * Builds column descriptions for a line grid, all starting from one shared helper that fills
 * caption, field, kind and width and leaves the remaining members at their defaults. Rates and
 * discounts are first built as number columns, so they inherit right alignment, format and the
 * code message, and then have their kind replaced. The results are plain values, so a caller can
 * still set further members before handing them to a grid.
 */
#include "documents/common/LineColumn.h"

namespace {

constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;

LineColumn make(const QString& caption, const QString& field, LineColumn::Kind kind, int widthTwips)
{
    LineColumn c;
    c.caption = caption;
    c.field = field;
    c.kind = kind;
    c.widthTwips = widthTwips;
    return c;
}

} // namespace

LineColumn LineColumn::itemCode(const QString& caption, const QString& field, int widthTwips)
{
    return make(caption, field, Kind::ItemCode, widthTwips);
}

LineColumn LineColumn::text(const QString& caption, const QString& field, int widthTwips, int maxChars,
                            const Message& needsCode)
{
    LineColumn c = make(caption, field, Kind::Text, widthTwips);
    // The character count goes into `limit`, which Text columns are checked against; the member
    // `maxChars` stays 0 because it applies to typed numbers only.
    c.limit = maxChars;
    c.needsCode = needsCode;
    return c;
}

LineColumn LineColumn::number(const QString& caption, const QString& field, const QString& format,
                              int widthTwips, double limit, const Message& needsCode)
{
    LineColumn c = make(caption, field, Kind::Number, widthTwips);
    c.format = format;
    c.limit = limit;
    c.needsCode = needsCode;
    c.alignment = Right;
    return c;
}

LineColumn LineColumn::rate(const QString& caption, const QString& field, const QString& format,
                            int widthTwips, double limit, const Message& needsCode)
{
    LineColumn c = number(caption, field, format, widthTwips, limit, needsCode);
    c.kind = Kind::Rate;
    return c;
}

LineColumn LineColumn::discount(const QString& caption, const QString& field, const QString& format,
                                int widthTwips, int rateColumn, int grossColumn, const Message& needsCode,
                                const Message& rateGiven)
{
    // The fixed limit is 0, meaning none: the ceiling is the gross cell of the same line, compared
    // when a value is typed.
    LineColumn c = number(caption, field, format, widthTwips, 0, needsCode);
    c.kind = Kind::Discount;
    c.otherColumn = rateColumn;
    c.grossColumn = grossColumn;
    c.otherGiven = rateGiven;
    return c;
}

LineColumn LineColumn::readOnlyColumn(const QString& caption, const QString& field, const QString& format,
                                      int widthTwips, bool numeric)
{
    LineColumn c = make(caption, field, Kind::ReadOnly, widthTwips);
    c.format = format;
    // isNumeric() is false for ReadOnly columns, so the caller has to say whether the figures line
    // up on the right.
    if (numeric)
        c.alignment = Right;
    return c;
}
