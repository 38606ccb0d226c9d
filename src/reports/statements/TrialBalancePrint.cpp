/*
 * Turns a computed trial balance into report data and a matching layout, in six or two columns. A
 * range of codes gives flat rows; the other scopes give main types that hold sub types that hold
 * accounts. data() and layout() each make that choice from the result's selection, so they must be
 * given the same result and columns, as render() does. The layout binds its fields by the data's
 * column names, so a renamed column has to change on both sides.
 */
#include "reports/statements/TrialBalancePrint.h"

#include "data/Database.h"
#include "print/Format.h"
#include "print/PreviewDlg.h"
#include "print/Renderer.h"
#include "shell/AppContext.h"

#include <QMap>

#include <cmath>

using namespace Print;
using Account = TrialBalance::Account;
using Sel = TrialBalance::Scope;

namespace TrialBalancePrint {

namespace {

const QColor Grey(224, 224, 224);
// The last column of both tables below ends exactly here: 9350 + 730 and 8080 + 2000 are both
// 10080.
constexpr int Width = 10080;

// Asked by both data() and layout(), so that the data is flat exactly when the layout has no
// groups.
bool isRange(const TrialBalance::Result& r)
{
    return r.selection.scope == Sel::Range;
}

// Adds up the closing debits and credits of the accounts under one main type or sub type. Opening
// sums are not gathered, so the group headings show closing balances even in the six-column print.
struct Sums
{
    double debits = 0, credits = 0;
    void add(const Account& a)
    {
        debits += a.cDebits;
        credits += a.cCredits;
    }
    QVariantList values() const
    {
        // Debits of 500 and credits of 620 give a difference of -120, a balance of 120 and the
        // status Credit.
        const double diff = debits - credits;
        return {debits, credits, diff, std::abs(diff), TrialBalance::status(diff)};
    }
};

// Must keep the order in which Sums::values() returns its figures, since rows are filled by
// position.
const QStringList SumColumns = {"TDebits", "TCredits", "TDiff", "TBalance", "TStatus"};

// Gives each balance as a signed difference, an absolute amount and a side; the layout prints the
// last two. An account that opens at -40 and is debited 100 shows 40 Credit, then 100 and 0, then
// 60 Debit.
QVariantList sixValues(const Account& a)
{
    return {a.code,     a.name,      a.oDiff(), std::abs(a.oDiff()), TrialBalance::status(a.oDiff()),
            a.debits(), a.credits(), a.cDiff(), std::abs(a.cDiff()), TrialBalance::status(a.cDiff())};
}
const QStringList SixColumns = {"AccCode", "AccName", "ODiff", "OBalance", "OStatus",
                                "Debits",  "Credits", "CDiff", "CBalance", "CStatus"};

// Debits/Credits print blank on the side that does not apply; Debits2/Credits2 are summed.
QVariantList twoValues(const Account& a)
{
    // A difference of -75 gives a null Debits and a Credits of 75 for printing, with Debits2 at 0
    // and Credits2 at 75 for the sums.
    const double diff = a.cDiff();
    return {a.cDebits,
            a.cCredits,
            diff,
            diff >= 0 ? QVariant(diff) : QVariant(),
            diff < 0 ? QVariant(-diff) : QVariant(),
            diff >= 0 ? diff : 0.0,
            diff < 0 ? -diff : 0.0};
}
// Names the values of twoValues() in their order. Code and name are not among them, so the callers
// put those in front.
const QStringList TwoColumns = {"Debit1", "Credit1", "Diff", "Debits", "Credits", "Debits2", "Credits2"};

ReportData flat(const TrialBalance::Result& r, Columns columns)
{
    const TrialBalance::Selection& s = r.selection;
    // The rows appended below must fill these columns exactly: ten values and the main type for
    // six columns, code and name and seven values for two.
    ReportData out(columns == Columns::Six ? SixColumns + QStringList{"Level1ID"}
                                           : QStringList{"AccCode", "AccName"} + TwoColumns,
                   {});
    for (const Account& a : r.accounts) {
        // The accounts are the whole chart, so the range is applied again here, both ends
        // included, and nil closing balances are dropped.
        if (a.code < s.codeFrom || a.code > s.codeTo || TrialBalance::nil(a.cDiff()))
            continue;
        // Six columns list only accounts whose main type the chart holds.
        if (columns == Columns::Six && a.typed)
            out.appendRow(sixValues(a) << a.level1Id);
        else if (columns == Columns::Two)
            out.appendRow(QVariantList{a.code, a.name} + twoValues(a));
    }
    return out;
}

// Builds main types, sub types and accounts as three tables and links them by their ids. The sums
// are gathered first and stored in the type and sub type rows, so the headings print ready figures
// rather than adding up the rows under them.
ReportData hierarchy(const Database& db, const TrialBalance::Result& r, Columns columns)
{
    const TrialBalance::Selection& s = r.selection;
    // Accounts without a main type or sub type gather under key 0; they reach a heading only if
    // the chart table has a row with that id.
    QMap<int, Sums> byType, bySub;
    for (const Account& a : r.accounts) {
        byType[a.level1Id].add(a);
        bySub[a.level2Id].add(a);
    }

    const Recordset types =
        db.query(QStringLiteral("SELECT TypeID, \"Type\" FROM AccLevel1 ORDER BY TypeID"));
    const Recordset subs =
        db.query(QStringLiteral("SELECT Level2ID, L2AccName, TypeID FROM AccLevel2 ORDER BY Level2ID"));

    ReportData level1(QStringList{"TypeID", "Type"} + SumColumns, {});
    ReportData level2(QStringList{"Level2ID", "L2AccName", "TypeID"} + SumColumns, {});
    if (s.scope == Sel::SubType) {
        // One main-type row that carries the chosen sub type's sums.
        const int sub = subs.indexOf(QStringLiteral("Level2ID"), s.level2Id);
        // The sub type must be in the chart and have accounts, and its main type must be in the
        // chart too; if one of these fails, both tables stay empty.
        if (sub >= 0 && bySub.contains(s.level2Id)) {
            const QVariant typeId = subs.value(sub, 2);
            const int type = types.indexOf(QStringLiteral("TypeID"), typeId);
            if (type >= 0) {
                // Both headings show the same balance: if the main type holds 900 in all and the
                // chosen sub type 250, each prints 250.
                level1.appendRow(QVariantList{typeId, types.value(type, 1)} + bySub[s.level2Id].values());
                level2.appendRow(QVariantList{s.level2Id, subs.value(sub, 1), typeId} +
                                 bySub[s.level2Id].values());
            }
        }
    } else {
        for (int i = 0; i < types.recordCount(); ++i) {
            const int id = types.value(i, 0).toInt();
            // A main type without accounts gets no row. When a single main type is chosen, the
            // others are skipped here.
            if (!byType.contains(id) || (s.scope == Sel::MainType && id != s.typeId))
                continue;
            level1.appendRow(QVariantList{id, types.value(i, 1)} + byType[id].values());
        }
        // Sub types are not filtered by the chosen main type. The relation on TypeID ties each to
        // its own main type, so those whose type has no row above are not reached.
        for (int i = 0; i < subs.recordCount(); ++i) {
            const int id = subs.value(i, 0).toInt();
            if (bySub.contains(id))
                level2.appendRow(QVariantList{id, subs.value(i, 1), subs.value(i, 2)} + bySub[id].values());
        }
    }

    ReportData level3(columns == Columns::Six
                          ? SixColumns + QStringList{"Level2ID"}
                          : QStringList{"AccCode", "AccName", "Level1ID", "Level2ID"} + TwoColumns,
                      {});
    for (const Account& a : r.accounts) {
        // Nil accounts get no row although their sums went into the headings; their debits and
        // credits differ by less than half a cent, so each leaves the heading's balance
        // practically unchanged. The scope needs no test here, because accounts are reached only
        // through their sub type.
        if (TrialBalance::nil(a.cDiff()))
            continue;
        if (columns == Columns::Six && a.level2Id > 0)
            level3.appendRow(sixValues(a) << a.level2Id);
        else if (columns == Columns::Two)
            level3.appendRow(QVariantList{a.code, a.name, a.level1Id, a.level2Id} + twoValues(a));
    }
    // Linked from the innermost level outwards, so that level2 already holds its accounts when it
    // is attached to level1.
    level2.relate(QStringLiteral("level3"), level3, QStringLiteral("Level2ID"), QStringLiteral("Level2ID"));
    level1.relate(QStringLiteral("level2"), level2, QStringLiteral("TypeID"), QStringLiteral("TypeID"));
    return level1;
}

// Column places: six columns and two columns.
struct Col
{
    const char* column;
    int left, width;
    Qt::Alignment align;
};
// Positions in this table matter: fields() reads eight entries and layout() takes entries 4 and 5
// as the places of the debit and credit totals, so an inserted column means changing both.
const Col Six[] = {{"AccCode", 0, 950, Qt::AlignLeft},       {"AccName", 1000, 2300, Qt::AlignLeft},
                   {"OBalance", 3300, 1350, Qt::AlignRight}, {"OStatus", 4650, 650, Qt::AlignHCenter},
                   {"Debits", 5300, 1350, Qt::AlignRight},   {"Credits", 6650, 1350, Qt::AlignRight},
                   {"CBalance", 8000, 1350, Qt::AlignRight}, {"CStatus", 9350, 730, Qt::AlignHCenter}};
// fields() reads four entries here, and layout() places its sums under entries 2 and 3.
const Col Two[] = {{"AccCode", 0, 1000, Qt::AlignLeft},
                   {"AccName", 1100, 4800, Qt::AlignLeft},
                   {"Debits", 6000, 2000, Qt::AlignRight},
                   {"Credits", 8080, 2000, Qt::AlignRight}};

void headings(Section& s, int top, const QStringList& captions, bool six, const Font& font)
{
    const Col* cols = six ? Six : Two;
    // Counts table columns, which run ahead of the captions once a status column is skipped. In
    // six columns the first three captions take entries 0 to 2, Debit skips entry 3 and takes 4,
    // and Closing Balance takes 6. The skipping has no end test, so there must not be more
    // captions than columns without a status name.
    int c = 0;
    for (const QString& caption : captions) {
        // Status columns carry no heading of their own.
        while (QLatin1String(cols[c].column).endsWith(QLatin1String("Status")))
            ++c;
        Control& l = s.label({cols[c].left, top, cols[c].width, 255}, caption).font(font).fill(Grey);
        l.align = cols[c].align == Qt::AlignHCenter ? Qt::AlignLeft : cols[c].align;
        ++c;
    }
}

void fields(Section& s, bool six, const Font& font)
{
    const Col* cols = six ? Six : Two;
    // These counts must equal the lengths of the two tables.
    const int n = six ? 8 : 4;
    for (int i = 0; i < n; ++i) {
        Control& f = s.field(QLatin1String(cols[i].column), {cols[i].left, 0, cols[i].width, 255}).font(font);
        f.align = cols[i].align;
        // The name is the one field allowed to grow. Code and status keep their plain text, and
        // the amounts that remain get the money format.
        if (QLatin1String(cols[i].column) == QLatin1String("AccName"))
            f.grow();
        else if (!QLatin1String(cols[i].column).endsWith(QLatin1String("Status")) &&
                 QLatin1String(cols[i].column) != QLatin1String("AccCode"))
            f.formatted(Format::Money);
    }
}

// A bold sum under an amount column.
void columnSum(Section& s, const char* name, const char* column, const Col& under, int top, int height,
               const Font& font, const QString& format)
{
    // Takes its place from the detail column's own entry, so the total stands right under the
    // figures. The summed column may be another one, as when Debits2 is summed under Debits.
    s.sum(QLatin1String(column), {under.left, top, under.width, height})
        .named(name)
        .font(font)
        .right()
        .formatted(format);
}

} // namespace

QString layoutName(Columns columns, Sel scope)
{
    // Only a range has layout names of its own; all accounts, one main type and one sub type share
    // theirs, as they share the grouped layout.
    if (scope == Sel::Range)
        return columns == Columns::Six ? QStringLiteral("AccBalRptRange") : QStringLiteral("AccBalRptRange2");
    return columns == Columns::Six ? QStringLiteral("AccBalRpt") : QStringLiteral("AccBalRpt2");
}

ReportData data(const Database& db, const TrialBalance::Result& result, Columns columns)
{
    return isRange(result) ? flat(result, columns) : hierarchy(db, result, columns);
}

Layout layout(const AppContext& ctx, const TrialBalance::Result& result, Columns columns)
{
    const bool range = isRange(result);
    const bool six = columns == Columns::Six;
    Layout l(layoutName(columns, result.selection.scope),
             range ? QStringLiteral("Account Balances") : QStringLiteral("Trial Balance"));
    l.page(Width, {1000, 500, 300, 300});
    l.font = Font(QStringLiteral("Arial"), 8.25);

    // Picks the printed title: only the whole chart is headed Trial Balance, while a main type, a
    // sub type or a range is headed Accounts Balances.
    const bool all = !range && result.selection.scope == Sel::All;
    l.reportHeader.setHeight(1230);
    l.reportHeader.label("CoName", {0, 0, Width, 420}, ctx.BizName).font({"Arial", 14.25, Font::Bold});
    l.reportHeader.label("ReportLabel", {0, 430, Width, 375}, all ? "Trial Balance" : "Accounts Balances")
        .font({"Arial", 12, Font::Bold | Font::Italic});
    l.reportHeader
        .label("ReportDate", {0, 815, Width, 375},
               QStringLiteral("From  ") + Format::date(result.from, Format::HeadingDate) +
                   QStringLiteral("  To  ") + Format::date(result.to, Format::HeadingDate))
        .font({"Arial", 12, Font::Bold | Font::Italic});

    const QStringList sixCaptions = {"Acc Code", "Account Name", "Opening Balance",
                                     "Debit",    "Credit",       "Closing Balance"};
    const QStringList twoCaptions = {"Acc Code", "Account Name", "Debit", "Credit"};
    // A flat list carries its column captions in the page header; the grouped layout repeats them
    // in the header of each sub type.
    if (range) {
        l.pageHeader.setHeight(300);
        l.pageHeader.box({0, 0, Width, 285}).named("HeadBand").fill(Grey);
        QStringList captions = six ? sixCaptions : twoCaptions;
        if (six)
            captions[0] = QStringLiteral("AccCode");
        headings(l.pageHeader, 15, captions, six,
                 six ? Font("Arial", 8.25, Font::Italic) : Font("Arial", 9, Font::Bold | Font::Italic));
    } else {
        const Font typeFont("Arial", 11.25, Font::Bold);
        const Font typeName("Arial", 11.25, Font::Bold | Font::Italic);
        // The outermost rows are the main types themselves, so the group is named after the member
        // it steps into. Its header therefore prints the main type's fields, and the level3 group
        // below prints the sub type's in the same way.
        Group& mainType = l.groupEach("level2");
        mainType.header.setHeight(420).keep();
        mainType.header.box({0, 60, Width, 320}).named("TypeBand").fill(Grey);
        mainType.header.field("TypeID", {60, 80, 900, 285}).font(typeName);
        mainType.header.field("Type", {1000, 80, 5600, 285}).font(typeName).grow();
        mainType.header.field("TBalance", {6650, 80, 2650, 285})
            .font(typeFont)
            .right()
            .formatted(Format::Money);
        // Left edge and width are those of CStatus in the six-column table, so the side stands
        // above that column.
        mainType.header.field("TStatus", {9350, 80, 730, 285}).font(typeFont).center();

        const Font subFont("Arial", 9.75, Font::Bold);
        const Font subName("Arial", 9.75, Font::Bold | Font::Italic);
        Group& subType = l.groupEach("level3");
        // Holds the sub type's line, which ends at 290, and the grey caption band from 320 to 590.
        subType.header.setHeight(600).keep();
        subType.header.field("Level2ID", {60, 20, 900, 270}).font(subName);
        subType.header.field("L2AccName", {1000, 20, 5600, 270}).font(subName).grow();
        subType.header.field("TBalance", {6650, 20, 2650, 270})
            .font(subFont)
            .right()
            .formatted(Format::Money);
        subType.header.field("TStatus", {9350, 20, 730, 270}).font(subFont).center();
        subType.header.box({0, 320, Width, 270}).named("HeadBand").fill(Grey);
        headings(subType.header, 325, six ? sixCaptions : twoCaptions, six,
                 Font("Arial", 8.25, Font::Italic));
        // Two columns close each sub type with a sum per side. The sums read Debits2 and Credits2,
        // which hold 0 where the printed columns are null.
        if (!six) {
            const Font bold("Arial", 8.25, Font::Bold);
            subType.footer.setHeight(300);
            columnSum(subType.footer, "SubDebits", "Debits2", Two[2], 20, 255, bold, Format::Money);
            columnSum(subType.footer, "SubCredits", "Credits2", Two[3], 20, 255, bold, Format::Money);
        }
    }

    l.detail.setHeight(270);
    fields(l.detail, six, Font("Arial", 8.25));

    const Font footFont("Arial", 8.25, Font::Italic);
    l.pageFooter.setHeight(390);
    l.pageFooter.line(0, 0, Width, 0).named("FootLine");
    l.pageFooter.pageInfo("DateLbl", {0, 72, 3300, 285}, "Date %d").font(footFont);
    l.pageFooter.pageInfo("PageLbl", {3400, 72, 3200, 285}, "Page  %p  of  %P").font(footFont).center();
    l.pageFooter.label("PrintByLbl", {6700, 72, 3380, 285}, "Printed By: " + ctx.UName)
        .font(footFont)
        .right()
        .grow();

    const Font total("Arial", 9, Font::Bold);
    l.reportFooter.setHeight(400).keep();
    l.reportFooter.box({0, 40, Width, 320}).named("TotalBand").fill(Grey);
    // The caption stops short of the first total: at 1900 before the opening total at 1950, or at
    // 5900 before the debits at 6000.
    l.reportFooter.label("TtlLbl", {0, 60, six ? 1900 : 5900, 285}, "Totals  " + ctx.CurrencySymbol)
        .font({"Arial", 9, Font::Bold | Font::Italic})
        .right();
    if (six) {
        // Opening and closing totals as the run's totals boxes show them, with their side.
        l.reportFooter.label("OBLbl", {1950, 60, 2700, 285}, result.openText()).font(total).right();
        // Debits and credits are summed from the printed rows, whereas the opening and closing
        // texts beside them come ready from the result.
        columnSum(l.reportFooter, "SumDebits", "Debits", Six[4], 60, 285, total, Format::Plain);
        columnSum(l.reportFooter, "SumCredits", "Credits", Six[5], 60, 285, total, Format::Plain);
        l.reportFooter.label("CBLbl", {8000, 60, 2080, 285}, result.closeText()).font(total).right();
    } else {
        columnSum(l.reportFooter, "SumDebits", "Debits2", Two[2], 60, 285, total, Format::Money);
        columnSum(l.reportFooter, "SumCredits", "Credits2", Two[3], 60, 285, total, Format::Money);
    }
    return l;
}

Document render(const AppContext& ctx, const TrialBalance::Result& result, Columns columns,
                const QDate& printDate)
{
    // Layout and data are built from the same result and column choice, which keeps groups and
    // field names in step. The database is needed because the grouped data reads the names of main
    // types and sub types from the chart.
    return Renderer(layout(ctx, result, columns))
        .printDate(printDate)
        .render(data(*ctx.AppConn, result, columns));
}

void preview(const AppContext& ctx, const TrialBalance::Result& result, Columns columns, QWidget* parent)
{
    PreviewDlg::showModal(render(ctx, result, columns), parent);
}

} // namespace TrialBalancePrint
