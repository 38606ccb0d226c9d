#pragma once

#include <QString>
#include <QVector>
#include <Qt>

// One column of a document's line grid: what it shows, which line field it holds and what a
// typed cell must be before it is taken.
struct LineColumn
{
    enum class Kind {
        ItemCode, // a code looked up by the window; a found code fills the line
        Text,     // at most `limit` characters
        Number,   // a number not above `limit` (no limit when 0)
        Rate,     // empty, or a number not above `limit`
        Discount, // a number not above the line's `grossColumn`
        ReadOnly, // computed or taken from the item; never typed
    };

    // A message box a refused edit shows (title, text); an empty text refuses silently.
    struct Message
    {
        QString title;
        QString text;
        bool isEmpty() const { return text.isEmpty(); }
    };

    QString caption;
    QString field; // the line table's column
    Kind kind = Kind::ReadOnly;
    QString format; // number pattern of the cell ("0.00"); empty shows the value as it is
    int widthTwips = 1200;
    double limit = 0;
    int maxChars = 0; // a typed number longer than this is refused (0: any length)
    bool hidden = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Starting an edit on a line whose code cell is empty is refused with this message; when it
    // is empty the edit goes ahead.
    Message needsCode;
    // Starting an edit of a ReadOnly column shows this (empty: refused silently).
    Message readOnly;
    // A column that must be empty before this one is edited, and what is said when it is not
    // (an empty text refuses silently): a discount amount beside a rate, a debit beside a credit.
    int otherColumn = -1;
    Message otherGiven;
    // A column that must be filled before this one is edited, and what is said when it is empty
    // (an invoice's date before its amount); on a line also lacking its code both are told.
    int neededColumn = -1;
    Message neededEmpty;
    // Discount: the gross column it may not exceed.
    int grossColumn = -1;
    // A typed number is kept rounded to cents, so the cell holds exactly what it shows.
    bool cents = false;
    // A typed number below zero is refused (a figure whose ledger leg exists only when positive).
    bool notNegative = false;
    // A filled cell of this column makes its row a line even while the code cell is empty (a
    // vendor's bill without a bill number, known by its own document number).
    bool marksLine = false;
    // Said when a typed value is refused (by the column or the grid's row rule), once the cell
    // has closed; an empty text puts the cell back silently.
    Message refused;

    bool isNumeric() const { return kind == Kind::Number || kind == Kind::Rate || kind == Kind::Discount; }

    // Builders for the usual columns; further members are set on the result.
    static LineColumn itemCode(const QString& caption, const QString& field, int widthTwips);
    static LineColumn text(const QString& caption, const QString& field, int widthTwips, int maxChars,
                           const Message& needsCode = {});
    static LineColumn number(const QString& caption, const QString& field, const QString& format,
                             int widthTwips, double limit, const Message& needsCode = {});
    static LineColumn rate(const QString& caption, const QString& field, const QString& format,
                           int widthTwips, double limit, const Message& needsCode = {});
    static LineColumn discount(const QString& caption, const QString& field, const QString& format,
                               int widthTwips, int rateColumn, int grossColumn, const Message& needsCode,
                               const Message& rateGiven);
    static LineColumn readOnlyColumn(const QString& caption, const QString& field, const QString& format,
                                     int widthTwips, bool numeric);
};

using LineColumns = QVector<LineColumn>;
