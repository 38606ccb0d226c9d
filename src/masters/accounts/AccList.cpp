/*
 * Prints the chart of accounts as a three-level report. data() runs one query per level for the
 * same selection and nests the results, layout() describes the bands that show them, and render()
 * brings the two together for print() to preview. The levels and the bands meet only by name: the
 * lower-case SQL aliases and the relation names \"level2\" and \"level3\" must match what layout()
 * asks for.
 */
#include "masters/accounts/AccList.h"

#include "data/Database.h"
#include "print/PreviewDlg.h"
#include "print/Renderer.h"
#include "shell/AppContext.h"

using namespace Print;

namespace {

// The condition on AccLevel2 rows for a selection; values go in as bound parameters.
QString subTypeCondition(const AccList::Selection& s, QVariantList& params)
{
    // The marks are positional, so each condition and its value are added together; a value out of
    // step would be compared with the wrong column.
    QStringList where;
    if (s.typeId.isValid() && !s.typeId.toString().isEmpty()) {
        where << QStringLiteral("TypeID = ?");
        params << s.typeId;
    }
    if (s.level2Id.isValid() && !s.level2Id.toString().isEmpty()) {
        where << QStringLiteral("Level2ID = ?");
        params << s.level2Id;
    }
    // With nothing selected the text still has to follow WHERE, so a condition that holds for
    // every row stands in.
    return where.isEmpty() ? QStringLiteral("1 = 1") : where.join(QStringLiteral(" AND "));
}

} // namespace

ReportData AccList::data(const Database& db, const Selection& selection)
{
    QVariantList p1;
    QString typeWhere = QStringLiteral("1 = 1");
    // AccLevel1 is narrowed by the main type alone, as a main type has no Level2ID to test.
    // chartSelection() passes the main type along with a sub type.
    if (selection.typeId.isValid() && !selection.typeId.toString().isEmpty()) {
        typeWhere = QStringLiteral("TypeID = ?");
        p1 << selection.typeId;
    }
    ReportData level1(
        db.query(QStringLiteral("SELECT TypeID AS typeid, \"Type\" AS \"type\" FROM AccLevel1 WHERE ") +
                     typeWhere + QStringLiteral(" ORDER BY TypeID"),
                 p1));

    QVariantList p2;
    const QString subWhere = subTypeCondition(selection, p2);
    ReportData level2(
        db.query(QStringLiteral("SELECT Level2ID AS level2id, L2AccName AS l2accname, TypeID AS typeid "
                                "FROM AccLevel2 WHERE ") +
                     subWhere + QStringLiteral(" ORDER BY Level2ID"),
                 p2));

    // The condition is written for AccLevel2, so accounts are reached through a subselect on that
    // table. For typeId 100 it reads Level2ID IN (SELECT Level2ID FROM AccLevel2 WHERE TypeID =
    // ?), with 100 as the one bound value.
    QVariantList p3;
    const QString accWhere = subTypeCondition(selection, p3);
    const ReportData level3(db.query(
        QStringLiteral("SELECT AccCode AS acccode, AccName AS accname, Level2ID AS level2id FROM AccLevel3 "
                       "WHERE Level2ID IN (SELECT Level2ID FROM AccLevel2 WHERE ") +
            accWhere + QStringLiteral(") ORDER BY AccCode"),
        p3));

    // Built from the bottom up: the sub types get their accounts before they are hung under the
    // main types, so level2 is complete when level1 takes it.
    level2.relate(QStringLiteral("level3"), level3, QStringLiteral("level2id"), QStringLiteral("level2id"));
    level1.relate(QStringLiteral("level2"), level2, QStringLiteral("typeid"), QStringLiteral("typeid"));
    return level1;
}

Layout AccList::layout(const AppContext& ctx)
{
    Layout l(QStringLiteral("AccList"), QStringLiteral("Chart of Accounts"));
    l.page(9360, {1200, 1000, 300, 300});
    l.font = Font(QStringLiteral("Arial"), 8.25);

    l.reportHeader.setHeight(850);
    l.reportHeader.label("CoName", {0, 0, 9360, 435}, ctx.BizName).font({"Arial", 14.25, Font::Bold});
    l.reportHeader.label("RptLbl", {0, 435, 9360, 375}, "Chart of Accounts")
        .font({"Arial", 12, Font::Bold | Font::Italic});

    const Font typeFont("Arial", 11.25, Font::Bold | Font::Italic);
    // The groups follow the relations from the outside in, \"level2\" under a main type and then
    // \"level3\" under a sub type, which leaves the accounts to the detail band.
    Group& mainType = l.groupEach("level2");
    mainType.header.setHeight(550).keep();
    mainType.header.box({0, 144, 9360, 285}).named("TypeBox").fill(BandGrey);
    mainType.header.field("typeid", {144, 144, 1152, 285}).font(typeFont);
    mainType.header.field("type", {1440, 144, 7776, 285}).font(typeFont);

    const Font subFont("Arial", 9.75, Font::Bold | Font::Italic);
    Group& subType = l.groupEach("level3");
    subType.header.setHeight(285);
    subType.header.field("level2id", {144, 0, 1155, 285}).font(subFont);
    subType.header.field("l2accname", {1440, 0, 7770, 285}).font(subFont).grow();

    const Font accFont("Arial", 9, Font::Italic);
    l.detail.setHeight(290);
    l.detail.field("acccode", {144, 0, 1152, 285}).font(accFont);
    l.detail.field("accname", {1440, 0, 7776, 285}).font(accFont);

    const Font footFont("Arial", 8.25, Font::Italic);
    l.pageFooter.setHeight(390);
    l.pageFooter.line(0, 0, 9360, 0).named("FootLine");
    l.pageFooter.pageInfo("DateLbl", {0, 72, 3500, 285}, "Date %d").font(footFont);
    l.pageFooter.pageInfo("PageLbl", {3600, 72, 2010, 285}, "Page  %p  of  %P").font(footFont).center();
    // The box ends at 5616 + 3744 = 9360, the width given to page(), so the right-aligned name
    // sits at the right edge.
    l.pageFooter.label("PrintByLbl", {5616, 72, 3744, 285}, "Printed By: " + ctx.UName)
        .font(footFont)
        .right();

    l.reportFooter.keep();
    return l;
}

Document AccList::render(const AppContext& ctx, const Selection& selection, const QDate& printDate)
{
    return Renderer(layout(ctx)).printDate(printDate).render(data(*ctx.AppConn, selection));
}

void AccList::print(const AppContext& ctx, const Selection& selection, QWidget* parent)
{
    PreviewDlg::showModal(render(ctx, selection), parent);
}
