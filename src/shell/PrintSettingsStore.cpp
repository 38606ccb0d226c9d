/*
 * Translates between stored print codes and the options a user sees, and keeps the businessinfo
 * row and the application context in step. A KindInfo per document kind names the columns, the
 * context fields and the margin limits, so loading and saving are written once for all kinds. For
 * sale invoices one layout table serves both directions: choiceFor() looks a row up by code,
 * codeFor() by options. Saving validates first, then writes the table and finally the context.
 */
#include "shell/PrintSettingsStore.h"

#include "data/Database.h"
#include "shell/AppContext.h"

namespace PrintSettingsStore {

namespace {

constexpr int Letterhead = 10; // added to a sale-invoice layout code

// One row links a layout code to its options. discount is what codeFor() matches against, while
// shownDiscount is what choiceFor() displays; they differ for A5, where either discount option
// gives the same code but the dialog shows the column as not printed.
struct InvoiceLayout
{
    int code;
    int paper;
    int discount; // NoDiscountChoice: the discount option plays no part
    int shownDiscount;
};

// In the order the options are tested when saving.
constexpr InvoiceLayout invoiceLayouts[] = {
    {1, A4, PrintDiscount, PrintDiscount},
    {2, A4, NoDiscountColumn, NoDiscountColumn},
    {3, A5Landscape, NoDiscountChoice, NoDiscountColumn},
    {4, A5Portrait, NoDiscountChoice, NoDiscountColumn},
    {6, PointOfSale, PrintDiscount, PrintDiscount},
    {7, PointOfSale, NoDiscountColumn, NoDiscountColumn},
};

bool isInvoice(Kind kind)
{
    return kind == Kind::Invoice;
}

} // namespace

// The entries are static, so the returned reference stays valid for the whole run. The pointers to
// members let save() reach the right context fields without a switch of its own.
const KindInfo& info(Kind kind)
{
    static const KindInfo invoice{"InvoiceSettings",
                                  "Sale Invoice Settings",
                                  "Invoice Settings",
                                  "SIF",
                                  "SITM",
                                  &AppContext::InvoiceType,
                                  &AppContext::InvoiceTM,
                                  200,
                                  4000};
    static const KindInfo order{"POSettings", "Purchase Order Settings", "Purchase Order Settings", "POF",
                                "POTM",       &AppContext::POType,       &AppContext::POTM,         300,
                                4000};
    static const KindInfo challan{
        "DCSettings", "Delivery Challan Settings", "Delivery Challan Settings", "DCF",
        "DCTM",       &AppContext::DCType,         &AppContext::DCTM,           300,
        4000};
    switch (kind) {
    case Kind::Invoice:
        return invoice;
    case Kind::PurchaseOrder:
        return order;
    case Kind::DeliveryChallan:
        break;
    }
    return challan;
}

Choice choiceFor(Kind kind, const QVariant& storedCode)
{
    Choice c;
    bool ok = false;
    const int code = storedCode.toInt(&ok);
    // NULL and text that is not a number both end here with nothing chosen.
    if (storedCode.isNull() || !ok)
        return c;
    if (!isInvoice(kind)) {
        // Any number other than 2 is shown as printing with the heading.
        c.letterhead = code == 2;
        return c;
    }
    int layout = code;
    // Code 13, for example, sets letterhead and leaves layout 3, which is A5 landscape without the
    // discount column. Codes 8 to 10 and anything outside 1 to 17 return with nothing chosen.
    if (code >= 11 && code <= 17) {
        c.letterhead = true;
        layout -= Letterhead;
    } else if (code < 1 || code > 7) {
        return c;
    }
    // Layout 5 has no row, so 5 leaves the paper and discount unset, and 15 does the same with
    // letterhead ticked.
    for (const InvoiceLayout& l : invoiceLayouts) {
        if (l.code == layout) {
            c.paper = l.paper;
            c.discount = l.shownDiscount;
        }
    }
    return c;
}

std::optional<int> codeFor(Kind kind, const Choice& choice)
{
    if (!isInvoice(kind))
        return choice.letterhead ? 2 : 1;
    for (const InvoiceLayout& l : invoiceLayouts) {
        // Point of sale with the discount column on letterhead matches code 6 and gives 16. A5
        // rows ignore the discount option, whereas A4 or point of sale without one matches no row
        // and yields no code.
        if (l.paper == choice.paper && (l.discount == NoDiscountChoice || l.discount == choice.discount))
            return l.code + (choice.letterhead ? Letterhead : 0);
    }
    return std::nullopt;
}

QString marginLabel(Kind kind)
{
    return QStringLiteral("Top Margin (Value between %1 and %2)")
        .arg(info(kind).minMargin)
        .arg(info(kind).maxMargin);
}

// Both limits are inclusive: for sale invoices 200 passes and 199 is refused. Empty text fails the
// conversion and gets the first message.
QString marginProblem(Kind kind, const QString& marginText)
{
    const KindInfo& k = info(kind);
    bool ok = false;
    const int margin = marginText.trimmed().toInt(&ok);
    if (!ok)
        return QStringLiteral("Please enter a numeric value between %1 and %2")
            .arg(k.minMargin)
            .arg(k.maxMargin);
    if (margin < k.minMargin || margin > k.maxMargin)
        return QStringLiteral("Please enter a value between %1 and %2").arg(k.minMargin).arg(k.maxMargin);
    return {};
}

Stored load(const Database& db, Kind kind)
{
    const KindInfo& k = info(kind);
    // Column names cannot be bound as parameters, so they are quoted and placed in the text. The
    // aliases let the result be read the same way for each kind.
    const Recordset row = db.query(QStringLiteral("SELECT %1 AS code, %2 AS margin FROM businessinfo")
                                       .arg(Database::quoted(QLatin1String(k.codeColumn)),
                                            Database::quoted(QLatin1String(k.marginColumn))));
    return {row.value(QStringLiteral("code")), row.value(QStringLiteral("margin"))};
}

QString save(const Database& db, AppContext& ctx, Kind kind, const Choice& choice, const QString& marginText)
{
    // Must come before any write, and it also guarantees that the second conversion of the same
    // text below succeeds.
    if (QString problem = marginProblem(kind, marginText); !problem.isEmpty())
        return problem;
    const KindInfo& k = info(kind);
    const int margin = marginText.trimmed().toInt();
    const std::optional<int> code = codeFor(kind, choice);

    // The table holds the one business row. Column names come from the fixed table above.
    const QString marginSet = Database::quoted(QLatin1String(k.marginColumn)) + QStringLiteral(" = ?");
    // Without a code the stored one is left alone and only the margin is updated. Since the
    // context is changed after this statement, an exception here leaves it as it was.
    if (code)
        db.exec(QStringLiteral("UPDATE businessinfo SET %1 = ?, %2")
                    .arg(Database::quoted(QLatin1String(k.codeColumn)), marginSet),
                {*code, margin});
    else
        db.exec(QStringLiteral("UPDATE businessinfo SET %1").arg(marginSet), {margin});

    // The next print follows the new setting without a new login.
    if (choice.letterhead)
        ctx.*k.contextMargin = margin;
    if (code)
        ctx.*k.contextCode = *code;
    return {};
}

} // namespace PrintSettingsStore
