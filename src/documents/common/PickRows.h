#pragma once

#include <QString>

class QListWidget;
class Recordset;

namespace PickRows {

// Shows one column of the rows in a pick list, without signals, and makes the first row the
// current one of both (none when there are no rows).
void show(QListWidget* list, Recordset& rows, const QString& column);

} // namespace PickRows
