#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class Database;
struct AppContext;

// How sale invoices, purchase orders and delivery challans print: a print code and, for printing
// on the business's own letterhead, a top margin in twips, kept in the businessinfo row and in
// the application context.
//
// Purchase orders and delivery challans: code 1 prints the business's heading, 2 is letterhead.
// Sale invoices: the ones digit is the layout (1 A4 with the discount column, 2 A4 without,
// 3 A5 landscape, 4 A5 portrait, 6 point of sale with the discount column, 7 without) and 10 is
// added for letterhead.
namespace PrintSettingsStore {

enum class Kind { Invoice, PurchaseOrder, DeliveryChallan };

struct KindInfo
{
    const char* windowName;
    const char* caption;
    const char* heading;
    const char* codeColumn;   // in businessinfo
    const char* marginColumn; // in businessinfo
    int AppContext::*contextCode;
    int AppContext::*contextMargin;
    int minMargin;
    int maxMargin;
};
const KindInfo& info(Kind kind);

// Paper options of sale invoices, numbered as the dialog's option group.
enum Paper { NoPaper = 0, A4 = 1, PointOfSale = 2, A5Landscape = 3, A5Portrait = 4 };
// Discount-column options of sale invoices.
enum Discount { NoDiscountChoice = 0, PrintDiscount = 1, NoDiscountColumn = 2 };

struct Choice
{
    bool letterhead = false;
    int paper = NoPaper;             // sale invoices only
    int discount = NoDiscountChoice; // sale invoices only
    bool operator==(const Choice&) const = default;
};

// What the dialog shows for a stored code (a value that is no code shows nothing chosen).
Choice choiceFor(Kind kind, const QVariant& storedCode);
// The code the choices stand for; none when a sale invoice's options name no layout.
std::optional<int> codeFor(Kind kind, const Choice& choice);

QString marginLabel(Kind kind);
// The message that refuses the margin text, or an empty text when it is acceptable.
QString marginProblem(Kind kind, const QString& marginText);

struct Stored
{
    QVariant code;
    QVariant margin;
};
Stored load(const Database& db, Kind kind);

// Stores the choices and the margin and updates the context: the code only when the choices
// name one, the context margin only on letterhead; the margin column is written in every case.
// Returns the refusal message (nothing written) or an empty text. Throws DbError.
QString save(const Database& db, AppContext& ctx, Kind kind, const Choice& choice, const QString& marginText);

} // namespace PrintSettingsStore
