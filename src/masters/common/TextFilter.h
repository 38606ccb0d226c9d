#pragma once

#include "data/Recordset.h"

#include <QString>
#include <QStringList>

// How the finders and the item search narrow a list by typed text.
namespace TextFilter {

// Keeps the rows in which any of the columns contains the text, letter case ignored for every
// letter, not only A to Z ("çay" finds "ÇAY"). The text is compared as it stands: quote marks,
// % and _ are characters like any other. An empty text keeps every row.
void keepContaining(Recordset& rows, const QStringList& columns, const QString& text);

} // namespace TextFilter
