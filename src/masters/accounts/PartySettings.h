#pragma once

#include <QList>
#include <QString>

// What tells the customer, vendor and bank account editors apart: their main type, their
// texts and which party details they show. The window and the logic are shared.
struct PartySettings
{
    enum class Kind { Customers, Vendors, Banks };

    // One detail box AccBox<index> and the AccLevel3 column it edits.
    struct Box
    {
        int index = 0;
        QString column;
        QString label; // empty: a hidden box that only holds the row's value
        int maxLength = 255;
        bool multiLine = false; // several lines with a vertical scroll bar
        Qt::Alignment align = Qt::AlignLeft;
        bool numberKeys = false; // digits and one decimal point only
    };

    Kind kind = Kind::Customers;
    int typeId = 120;        // the fixed main type
    QString windowName;      // "ModifyCustomers"
    QString caption;         // "Customers"
    QString title;           // "CUSTOMERS"
    QString typeFrame;       // "Customer Type"
    QString typeLabel;       // "Customer Type"
    QString accountFrame;    // "List of Customers"
    QString hint;            // Ctrl+N / Ctrl+S / Esc hint
    QString word;            // "customer": the word of the account-level messages
    QString plural;          // "customers"
    QString typeHolds;       // "customers": what a type must not hold to be deleted
    QList<Box> boxes;        // AccBox0..AccBox14
    QList<QList<int>> lines; // screen order of the shown boxes; see the Line* values
    int focusAfterAdd = -1;  // box that takes the focus after an account Add; -1 the name

    // Pseudo boxes of `lines` for the pick lists of customers.
    static constexpr int LineRegion = 100;
    static constexpr int LineSubRegion = 101;
    static constexpr int LineSector = 102;
    static constexpr int LineEmployee = 103;

    bool hasPickLists() const { return kind == Kind::Customers; }
    bool isBank() const { return kind == Kind::Banks; }
    const Box& box(int index) const { return boxes.at(index); }
    // The box of a column; -1 when the column has none.
    int boxOf(const QString& column) const;

    static const PartySettings& customers();
    static const PartySettings& vendors();
    static const PartySettings& banks();
};
