#pragma once

#include <QList>
#include <QString>

// What tells a sale return (credit note) from a purchase return (debit note): both are one
// document on the invoice window, posted opposite to the invoice or bill they name.
struct ReturnSide
{
    bool sale = true;
    int tranType = 35;
    QList<int> returnedTypes; // the invoices or bills with lines a return may name; opening ones too
    int partyType = 120;      // customers, vendors
    int accountType = 400;    // income, expense
    QString defaultAccount;
    QString moved; // StockFlow column of the quantity: StockIn back from a customer, StockOut to a vendor
    QString agingTable;   // AgingDr, AgingCr
    qint64 cashParty = 0; // walk-in customer, cash purchase vendor: never left with a balance
    qint64 carriageAccount = 0;
    QString carriageName;
    int menuRight = 0;
    int browseRight = 0;

    static const ReturnSide& saleReturn();
    static const ReturnSide& purchaseReturn();
    // The side whose returns can name a document of that type; nullptr when none can.
    static const ReturnSide* naming(int tranType);
};
