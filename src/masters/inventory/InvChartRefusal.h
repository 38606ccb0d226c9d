#pragma once

#include <QString>

// Why a save or a delete of the inventory chart is refused: the message box to show and the
// control (by objectName) that takes the focus; an empty focus leaves it where it is.
struct InvChartRefusal
{
    QString title;
    QString message;
    QString focus;
};
