/*
 * Finds the first check that refuses, tells the user why, and asks the delete question only once
 * no check has refused.
 */
#include "masters/common/ChartChecks.h"

#include "ui/Msg.h"

#include <QWidget>

namespace ChartChecks {

int firstRefusal(const QList<ChartCheck>& checks)
{
    for (int i = 0; i < checks.size(); ++i)
        if (checks[i].refuses && checks[i].refuses())
            return i;
    return -1;
}

bool pass(QWidget* parent, const QList<ChartCheck>& checks)
{
    const int i = firstRefusal(checks);
    if (i < 0)
        return true;
    const ChartCheck& c = checks[i];
    Msg::info(parent, c.title, c.text ? c.text() : QString());
    // A disabled widget cannot take the focus, so it is left where it is.
    if (c.focus && c.focus->isEnabled())
        c.focus->setFocus(Qt::OtherFocusReason);
    return false;
}

bool confirmDelete(QWidget* parent, const QList<ChartCheck>& guards, const QString& question)
{
    return pass(parent, guards) && Msg::yesNo(parent, DeleteTitle, question);
}

} // namespace ChartChecks
