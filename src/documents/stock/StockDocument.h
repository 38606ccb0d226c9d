#pragma once

#include "documents/common/PostingValues.h"
#include "documents/invoicing/SaleInvoice.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

struct LoadedDocument;

// The figures of a stock document's lines and the texts its boxes show.
struct StockTotals
{
    double tCtn = 0, tBonus = 0, tQty = 0, grTot = 0;
    QString tCtnText, tBonusText, tQtyText, grTotText;
    QString amountWords; // the label: currency name, the words and " only."
    QString wordsAmt;    // stored: the words and " only."
    // A sum beyond Amount::Limit: nothing can be saved.
    bool tooLarge = false;
};

// An add or reduce adjustment or a transfer as the window shows it: list choices by id, the
// item lines in the invoice grid's 14 columns (column 4 is the quantity moved).
struct StockDocument : PostingValues::Header
{
    enum class Mode { Add, Reduce, Transfer };

    // What was stored with the document being edited; absent while adding.
    struct Stored
    {
        qint64 tranNo = 0;
        qint64 docNo = 0;
    };

    Mode mode = Mode::Add;
    std::optional<Stored> stored;
    // The location of an adjustment, or the one a transfer takes from; nullopt when the list's
    // text matches no location.
    std::optional<int> location;
    // The location a transfer brings to.
    std::optional<int> locationTo;
    QVector<SaleInvoiceLine> lines;

    static int tranType(Mode mode);
    // The StockFlow column of a line's quantity: StockIn for an add, StockOut otherwise.
    static QString moved(Mode mode);

    // The sums of the lines; the words are those of the gross total.
    StockTotals totals(const QString& currencyName) const;

    // A saved document as the window shows it after a load (a transfer's stock-out lines).
    static StockDocument fromLoaded(Mode mode, const LoadedDocument& doc);
};
