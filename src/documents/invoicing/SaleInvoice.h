#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <array>
#include <optional>

struct LoadedDocument;

// One line of the invoice grid: the cells of its 14 columns as the grid holds them (numbers or
// text; empty cells invalid) and the line's key when it was loaded.
struct SaleInvoiceLine
{
    enum Column {
        ItemCode,
        ItemName,
        Crtn,
        Bonus,
        StockOut,
        Unit,
        Rate,
        GrossAmt,
        DiscRate,
        DiscAmt,
        ItemValue,
        SchemeQty,
        FOC,
        Packing,
        ColumnCount
    };

    qint64 flowId = 0;
    std::array<QVariant, ColumnCount> cells;

    QVariant& operator[](Column c) { return cells[c]; }
    const QVariant& operator[](Column c) const { return cells[c]; }
    // A row whose item code was never set is blank and is not saved.
    bool isBlank() const { return cells[ItemCode].toString().trimmed().isEmpty(); }

    // The StockFlow column each grid column is saved to. Column 4 holds the quantity moved:
    // StockOut for a sale, StockIn for a purchase.
    static QString field(Column c, const QString& moved = QStringLiteral("StockOut"));
};

// A sale invoice as the window shows it: box texts as typed, list choices by id.
struct SaleInvoice
{
    // What was stored with the invoice being edited; absent while adding.
    struct Stored
    {
        qint64 tranNo = 0;
        qint64 docNo = 0;
        QString partyCode;
        double balance = 0;
        bool cancelled = false;
    };
    std::optional<Stored> stored;

    QString docNo;
    QDate date;
    QString d1, d1Date, d2, d2Date;
    QString incomeCode, incomeName;
    QString partyCode, partyName, partyAddress, partyTel;
    QString terms; // credit days
    // The employee list: 0 for none; nullopt when a typed name matches no employee.
    std::optional<int> empId = 0;
    // The location list; nullopt when its text matches no location.
    std::optional<int> locationId;
    QString desc;
    bool cancelled = false;

    // Totals panel boxes as typed.
    QString discRate = QStringLiteral("0");
    QString discount = QStringLiteral("0.00");
    QString carriage = QStringLiteral("0.00");
    QString received = QStringLiteral("0.00");

    QVector<SaleInvoiceLine> lines;

    bool adding() const { return !stored.has_value(); }

    // A saved invoice as the window shows it after a load: boxes in their own formats, the
    // lines with their keys. The totals are computed again from these, not read.
    static SaleInvoice fromLoaded(const LoadedDocument& doc,
                                  const QString& moved = QStringLiteral("StockOut"));
};
