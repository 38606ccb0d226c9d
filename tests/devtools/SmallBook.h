#pragma once

#include "support/DbFixture.h"

// A small book of a few hundred documents in the fixture's year, saved through the documents'
// own value and posting functions and DocumentStore: purchase bills, sale invoices, receipts,
// payments, journal vouchers, petty vouchers, stock adjustments and transfers (to a second
// location), sale and purchase returns against some of the invoices and bills, sale orders,
// delivery challans and purchase orders. Customer 12001002 and item I001 are the busiest; I001,
// I003, ... are named "Family pack of ..." (the benchmark's search word) and valued at weighted
// average with a stale cost of 0.
class SmallBook : public DbFixture
{
protected:
    void SetUp() override;

    static constexpr int Items = 30;
    static constexpr int Bills = 40;     // 5 lines of 50 each; I001 on every bill
    static constexpr int Invoices = 120; // 3 lines of 2 each; I001 on every invoice
    static constexpr int Receipts = 30;
    static constexpr int Payments = 30;
    static constexpr int Journals = 30;
    static constexpr int PettyReceipts = 12;
    static constexpr int PettyPayments = 12;
    static constexpr int Adds = 8; // 3 lines each; never I001
    static constexpr int Reduces = 8;
    static constexpr int Transfers = 8;
    static constexpr int SaleReturns = 6;     // 1 line each, against the busy customer's invoices; never I001
    static constexpr int PurchaseReturns = 4; // 1 line each; never I001
    static constexpr int Orders = 6;          // 4 lines each, unconverted; never I001
    static constexpr int Challans = 4;
    static constexpr int PurchaseOrders = 3; // 4 lines each, to vendors, unconverted; never I001

    // The rows and sums of every table a posting writes, to tell whether the book changed.
    std::string fingerprint() const;
};
