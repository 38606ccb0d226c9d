/*
 * Fills two linked drop-downs from the account level tables. The sub list depends on the match in
 * the main list, so followMain has to run again whenever that match changes.
 */
#include "reports/common/AccountTypeLists.h"

#include "data/Database.h"
#include "ui/MatchCombo.h"

namespace AccountTypeLists {

void fillMain(const Database& db, MatchCombo* main)
{
    main->setRows(
        db.query(QStringLiteral(
            "SELECT t.TypeID, t.\"Type\" || ' (' || n.AccNatureTop || ')' AS MainType"
            " FROM AccLevel1 t INNER JOIN FSNature n ON n.NatureID = t.NatureID ORDER BY MainType")),
        QStringLiteral("TypeID"), QStringLiteral("MainType"));
}

void followMain(const Database& db, const MatchCombo* main, MatchCombo* sub)
{
    const QVariant type = main->matchedId();
    if (!type.isNull())
        sub->setRows(db.query(QStringLiteral("SELECT Level2ID, L2AccName FROM AccLevel2"
                                             " WHERE TypeID = ? ORDER BY L2AccName"),
                              {type}),
                     QStringLiteral("Level2ID"), QStringLiteral("L2AccName"));
    // Done in both cases, so a sub type shown for the previous main type does not stay on view,
    // even when the old rows are kept.
    sub->showText(QString());
}

} // namespace AccountTypeLists
