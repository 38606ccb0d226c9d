/*
 * Supplies pieces that document headers share: the Cancel checkbox, the employee list with the
 * reading of its answer, and a rights check before another window is brought up. fillEmployees()
 * loads the rows that employee() later looks for a match in.
 */
#include "documents/common/HeaderInputs.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "shell/Rights.h"
#include "shell/WindowHost.h"
#include "ui/MatchCombo.h"

#include <QCheckBox>

namespace HeaderInputs {

namespace {

void colour(QCheckBox* box, bool ticked)
{
    QPalette p = box->palette();
    const QColor c = ticked ? QColor(Qt::red) : QColor(64, 64, 64);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    box->setPalette(p);
}

} // namespace

QCheckBox* cancelOption(QWidget* parent)
{
    auto* box = new QCheckBox(QStringLiteral("Cancel "), parent);
    box->setObjectName(QStringLiteral("CancelOption"));
    // The box is also the context object, so the connection ends together with the pointer it
    // captures.
    QObject::connect(box, &QCheckBox::toggled, box, [box](bool ticked) { colour(box, ticked); });
    // toggled fires only on a change, so the starting colour is set by hand.
    colour(box, false);
    return box;
}

void fillEmployees(MatchCombo* list, const Database& db)
{
    try {
        list->setRows(db.query(QStringLiteral(
                          "SELECT EmpID, EmpName FROM Employees WHERE \"Status\" = 0 ORDER BY EmpName")),
                      QStringLiteral("EmpID"), QStringLiteral("EmpName"));
    } catch (const DbError&) {
        // The list keeps its rows; an empty one still lets a document go without an employee.
    }
}

// Blank text gives 0, meaning no employee; a match gives its EmpID; text without a match gives
// nullopt, so a caller can tell a wrong name from a blank one.
std::optional<int> employee(const MatchCombo* list)
{
    if (list->currentText().trimmed().isEmpty())
        return 0;
    if (const QVariant id = list->matchedId(); !id.isNull())
        return id.toInt();
    return std::nullopt;
}

void bringUpChecked(AppContext& ctx, int right, const QString& windowName, QWidget* parent)
{
    if (!Rights::check(ctx, right, parent))
        return;
    if (ctx.Host)
        ctx.Host->bringUp(windowName);
}

} // namespace HeaderInputs
