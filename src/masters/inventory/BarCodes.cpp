/*
 * Builds the printed labels of one item and shows them in the preview. print() goes through
 * render(), which fills the geometry from layout() with the rows from data(). The two meet only
 * through column names: label() places fields by the names data() declares, so a column renamed on
 * one side has to be renamed on the other. The item is queried again for each render.
 */
#include "masters/inventory/BarCodes.h"

#include "data/Database.h"
#include "print/Format.h"
#include "print/PreviewDlg.h"
#include "print/Renderer.h"
#include "shell/AppContext.h"

#include <QRegularExpression>

using namespace Print;

namespace {

// The height of the four stacked lines in label(): 420 for the bar code and three text lines of
// 240 make 1140. A line made taller or moved there changes this sum.
constexpr int LabelHeight = 1140;

// One label's four lines at the given place; all centred across the label's width.
void label(Section& s, int left, int top, int width)
{
    s.barCode("ItemBarCode", {left, top, width, 420});
    s.field("ItemCode", {left, top + 420, width, 240}).center();
    s.field("ItemName", {left, top + 660, width, 240}).center();
    s.field("SPrice", {left, top + 900, width, 240}).center();
}

} // namespace

bool BarCodes::carries(const QString& code)
{
    // The hyphen stands last in the set so that it is taken literally, and the + refuses an empty
    // code. An asterisk does not match; data() puts one at each end as the Code 39 start and stop
    // mark.
    static const QRegularExpression code39(QStringLiteral("^[A-Z0-9 .$/+%-]+$"));
    return code39.match(code).hasMatch();
}

QString BarCodes::carriedCharacters()
{
    // Has to name the same characters as the pattern in carries().
    return QStringLiteral("capital letters A to Z, digits 0 to 9, blanks and the characters - . $ / + %");
}

ReportData BarCodes::data(const AppContext& ctx, const QString& itemCode)
{
    const Recordset rs = ctx.AppConn->query(
        QStringLiteral(
            "SELECT '*' || ItemCode || '*' AS ItemBarCode, ItemCode, ItemName, Description, SellingPrice "
            "FROM StockLevel3 WHERE ItemCode = ?"),
        {itemCode});
    ReportData out({QStringLiteral("ItemBarCode"), QStringLiteral("ItemCode"), QStringLiteral("ItemName"),
                    QStringLiteral("Description"), QStringLiteral("SPrice")},
                   {});
    for (int r = 0; r < rs.recordCount(); ++r) {
        // The price as a plain number (125.5, not 125.50) after the currency symbol.
        const QString price = ctx.CurrencySymbol + QLatin1Char(' ') +
                              Format::value(rs.value(r, QStringLiteral("SellingPrice")));
        out.appendRow({rs.value(r, QStringLiteral("ItemBarCode")), rs.value(r, QStringLiteral("ItemCode")),
                       rs.value(r, QStringLiteral("ItemName")), rs.value(r, QStringLiteral("Description")),
                       price});
    }
    return out;
}

Layout BarCodes::layout(Label which)
{
    Layout l(which == Label::Small ? QStringLiteral("BarCodesPrint") : QStringLiteral("BarCodesPrint2"),
             QStringLiteral("Bar Codes"));
    l.font = Font(QStringLiteral("Arial"), 8.25);
    if (which == Label::Small) {
        // On label paper of its own size, not in a corner of the printer's sheet.
        const Margins m{50, 50, 100, 100};
        l.page(3165, m);
        l.onPaper(paperOfTwips({m.left + 3165 + m.right, m.top + LabelHeight + m.bottom}));
        l.detail.setHeight(LabelHeight);
        label(l.detail, 0, 0, 3165);
        return l;
    }
    // 3 columns by 8 rows of the same item, on an A4 sheet of labels.
    l.page(11226, {300, 300, 800, 800});
    l.onPaper(QPageSize(QPageSize::A4));
    l.detail.setHeight(15255);
    const int lefts[] = {0, 3888, 7776};
    const int widths[] = {3450, 3465, 3450};
    // The last row starts at 7 * 2016 = 14112 and its labels end at 15252, within the detail
    // height of 15255; the last column ends at 7776 + 3450 = 11226, the page width.
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 3; ++col)
            label(l.detail, lefts[col], row * 2016, widths[col]);
    return l;
}

Document BarCodes::render(const AppContext& ctx, Label label, const QString& itemCode)
{
    return Renderer(layout(label)).render(data(ctx, itemCode));
}

void BarCodes::print(const AppContext& ctx, Label label, const QString& itemCode, QWidget* parent)
{
    PreviewDlg::showModal(render(ctx, label, itemCode), parent);
}
