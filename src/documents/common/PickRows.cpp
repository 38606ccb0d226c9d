/*
 * Refills a pick list from a recordset with the list's signals blocked, so clearing it and
 * choosing a row call no connected handler.
 */
#include "documents/common/PickRows.h"

#include "data/Recordset.h"

#include <QListWidget>

namespace PickRows {

void show(QListWidget* list, Recordset& rows, const QString& column)
{
    const QSignalBlocker quiet(list);
    list->clear();
    for (int r = 0; r < rows.recordCount(); ++r)
        list->addItem(rows.value(r, column).toString());
    rows.moveFirst();
    list->setCurrentRow(rows.isEmpty() ? -1 : 0);
}

} // namespace PickRows
