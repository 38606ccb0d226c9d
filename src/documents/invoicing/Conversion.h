#pragma once

#include "documents/common/ValidationChain.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

struct AppContext;

// Turning a saved document into another: an order into a challan or an invoice, a challan into
// an invoice, an invoice into a challan, a purchase order into a purchase bill. One routine for
// all five; each is a parameter set.
// The source is read as saved, by its TranNo; the target is built as a value and saved through
// its own type's checks and posting; the source is stamped with the target's number; all in one
// transaction.
namespace Conversion {

enum class Kind { OrderToChallan, OrderToInvoice, ChallanToInvoice, InvoiceToChallan, PurchaseOrderToBill };
inline constexpr Kind AllKinds[] = {Kind::OrderToChallan, Kind::OrderToInvoice, Kind::ChallanToInvoice,
                                    Kind::InvoiceToChallan, Kind::PurchaseOrderToBill};

struct Params
{
    int sourceType = 0;
    int targetType = 0;
    QString sourceName; // "sale order", for the messages
    QString targetName; // "delivery challan"
    QString targetWindow;
    int right = 0; // tested at the source's button
    // The party's main type a posting target needs, and the refusal when it is another.
    int partyType = 0;
    QString partyMessage;
    // The source's column that holds the target's number (and the day of the conversion).
    QString stampColumn;
    QString stampDateColumn;
    // What the target carries of the source.
    bool employee = false;           // the source's employee
    bool sourceLocation = false;     // the source's location, else the default one
    bool d1DateIsSourceDate = false; // D1Date: the source's date, else its own D1Date
    bool d2IsSource = false;         // D2, D2Date: the source's number and date
    bool sourceNoInText10 = false;
    bool conversionTime = false; // text6: the time of the conversion
};
const Params& params(Kind kind);
// "This sale order is cancelled. A cancelled sale order cannot be converted."
QString cancelledMessage(const Params& p);

struct Made
{
    qint64 tranNo = 0;
    qint64 docNo = 0;
};

// Converts the source saved under sourceTranNo, dated `today`. Refusals and questions go
// through `prompt`: a source without items and a day outside the year are refused first; a
// source whose stamp names a standing document is asked about, naming it and whether the source
// was converted into it or made from it. nullopt when refused or declined. Whatever was asked
// about must still stand inside the write: a source changed meanwhile (another user converted it)
// is refused. Database failures throw DbError, with nothing written.
std::optional<Made> convert(AppContext& ctx, Kind kind, qint64 sourceTranNo, const QDate& today,
                            const QDateTime& now, const ValidationChain::Prompt& prompt);

} // namespace Conversion
