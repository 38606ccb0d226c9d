#pragma once

#include <QString>
#include <QVector>
#include <Qt>

// How a search field of a Find window matches the typed value.
enum class FindRule {
    Number,   // the column equals the value, which must read as a number
    Amount,   // as Number, the stored amount taken at the cent
    Date,     // the column equals the picked day; never refused
    Pattern,  // LIKE with the typed text as the whole pattern: "%" and "_" stay wildcards
    DateText, // as Pattern over a date kept as text; a date typed as the boxes show it finds its day
    Contains, // the typed text, taken literally, anywhere in the column
};

// Fields name a column of the list query by its table's alias: t Transactions, e Employees
// (left join on EmpID), l StockLocation on LocationFrom, l2 StockLocation on LocationTo
// (the last two only with their joins). The creator and editor are always joined.
struct FindColumn
{
    QString head;
    QString field;  // "t.DocNo"
    QString format; // a Format pattern; empty shows the value as stored
    Qt::Alignment alignment = Qt::AlignLeft;
    int widthTwips = 0;
    bool cancelMark = false; // "Cancelled" when set, empty otherwise
};

struct FindField
{
    QString item;
    QString field;
    FindRule rule = FindRule::Number;
    QString message; // shown under "Cannot Find" when the value is refused
};

// The parameters of one Find window; the family's behaviour is FindWindow's.
struct FindConfig
{
    enum Join { NoJoin = 0, Location = 1, TargetLocation = 2 };

    QString objectName; // "FindSalesSimple"
    QString caption;    // window title, may be empty
    QString heading;
    int tranType = 0;
    int right = 0;  // tested before a document is opened
    QString target; // the window that opens the chosen document
    int joins = NoJoin;
    QVector<FindColumn> columns; // column 0 sorts by DocNo, column 1 by TranDate
    QVector<FindField> fields;
};
