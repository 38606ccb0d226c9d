#pragma once

#include <QList>
#include <QString>

// What one of the bulk item-settings windows (prices, re-order levels, cost valuation method)
// shows and lets the user change. The three share one window and one batch of rows.
struct ItemSettingsGridConfig
{
    enum class Kind { Prices, Reorder, Valuation };
    enum class Type {
        Text,   // as stored
        Number, // "0.00;(0.00)"
        Method  // ValuationType: "Weighted Average Cost" / "Manual Cost"
    };

    struct Column
    {
        QString heading;
        QString field; // a StockLevel3 column; identifiers come only from these fixed lists
        Type type = Type::Text;
        bool editable = false; // typed into

        // Saved back: typed columns and the method, which changes by double-click and buttons.
        bool written() const { return editable || type == Type::Method; }
    };

    Kind kind = Kind::Prices;
    QString name;          // registry and object name
    QString caption;       // window title
    QString heading;       // heading label
    QList<Column> columns; // the first is the item code, the key of every row

    bool typedCells() const { return kind != Kind::Valuation; }

    static ItemSettingsGridConfig prices();
    static ItemSettingsGridConfig reorder();
    static ItemSettingsGridConfig valuation();
};
