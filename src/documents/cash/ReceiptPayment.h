#pragma once

#include "documents/common/PostingValues.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <array>
#include <optional>

struct LoadedDocument;

// One row of the settlement grid: the cells of its columns as the grid holds them (numbers or
// text; an empty cell is invalid) and the key of a loaded row.
struct SettlementRow
{
    enum Column {
        InvoiceNo,   // receipts: the sale invoice's DocNo; payments: the vendor's bill number
        InvoiceDate, // the invoice's date (QDate)
        Payment,     // the cash or cheque part: TotPayment - WHTax - AdvAdj - Discount
        WHTaxRt,
        WHTax,
        AdvAdj,
        Discount,
        TotPayment, // what the party's account takes for this invoice
        PartyCode,  // the invoice's party (hidden)
        DocNo,      // payments: the bill's own serial number (hidden); unused on receipts
        ColumnCount
    };

    qint64 serial = 0; // AgingDr/AgingCr key of a loaded row, 0 for a new one
    std::array<QVariant, ColumnCount> cells;

    QVariant& operator[](Column c) { return cells[c]; }
    const QVariant& operator[](Column c) const { return cells[c]; }

    // The cell of a figure in cents; an empty cell counts as 0. The payment is derived from
    // the others in cents, so a row's figures always add up.
    qint64 cents(Column c) const;
    // Whether any figure cell (rate included) holds something other than 0.
    bool carriesAmounts() const;

    // The payment column from the others, not rounded (the grid's row rule).
    static double payment(double totPayment, double whTax, double advAdj, double discount);
    // The withholding-tax amount of a total at a rate: whole units, halves to even
    // (5.00 at 50 % is 2.00, 7.00 at 50 % is 4.00); nullopt beyond the amounts' range.
    static std::optional<double> whTaxFromRate(double totPayment, double rate);
};

// A customer receipt (type 38) or vendor payment (type 28) as the window shows it: box texts as
// typed, list choices by id, the settlement rows in grid order.
struct ReceiptPayment : PostingValues::Header
{
    enum class Mode { Receipt, Payment };

    // Everything that differs between the two, by mode.
    struct Kind
    {
        Mode mode;
        int tranType;           // 38, 28
        int partyType;          // main type of the party: 120 customers, 210 vendors
        QString nature;         // "Customer Receipt", "Vendor Payment"
        QString agingTable;     // AgingDr, AgingCr
        QString notePrefix;     // "Chq Rec Rs.", "Chq Paid Rs."
        QString partyLegDesc;   // "Cheque Rcvd - Invoices ", "Cheque Paid - Invoices "
        QString whTaxName;      // the withholding-tax account's name
        qint64 whTaxAccount;    // 14001001, 22001001
        QString discountName;   // the discount account's name
        qint64 discountAccount; // 60001002, 40001003
        QString partyMessage;   // the check of a missing party
        QString invoiceWord;    // "Sale Invoice No. ", "Purchase Invoice No. "
        static const Kind& of(Mode mode);
    };

    // What was stored with the document being edited; absent while adding.
    struct Stored
    {
        qint64 tranNo = 0;
        qint64 docNo = 0;
    };
    std::optional<Stored> stored;

    Mode mode = Mode::Receipt;
    QString partyCode, partyName;             // the customer or vendor
    QString bankCode, bankName;               // the cash or bank account
    QString chqNo, chqDt, chqBank;            // chqBank: receipts only
    QString advance = QStringLiteral("0.00"); // the advance box as typed
    QVector<SettlementRow> rows;

    const Kind& kind() const { return Kind::of(mode); }
    bool adding() const { return !stored.has_value(); }
    // Whether a row settles an invoice (receipts: its DocNo; payments: the bill's DocNo, the
    // vendor's bill number may be empty). Rows that do not are not saved.
    bool namesInvoice(const SettlementRow& row) const;

    // A saved document as the window shows it after a load: boxes in their own formats, the
    // settlement rows with their keys (no blank rows).
    static ReceiptPayment fromLoaded(Mode mode, const LoadedDocument& doc);
};

// The figures of the total boxes, recomputed from the rows and the advance box.
struct ReceiptPaymentTotals
{
    double advance = 0;   // the advance box's number, 0 when it holds none
    double amt = 0;       // advance + sum of Payment: the cash or cheque amount
    double whTax = 0;     // sum of WHTax
    double advAdj = 0;    // sum of AdvAdj
    double disc = 0;      // sum of Discount
    double amt2Party = 0; // advance + sum of TotPayment: what the party's account takes

    // The boxes' texts ("0.00; (0.00)").
    QString advanceText, amtText, whTaxText, advAdjText, discText, amt2PartyText;
    QString amountWords; // the label: currency name, the words of amt2Party and " only."
    QString wordsAmt;    // stored: the words of amt2Party and " only."

    static ReceiptPaymentTotals of(const ReceiptPayment& doc, const QString& currencyName);
};
