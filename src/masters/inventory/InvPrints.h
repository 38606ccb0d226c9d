#pragma once

#include <QString>

class QWidget;
struct AppContext;

namespace InvPrints {

// What the chart editor's print buttons print, by button index: 0 "Chart" and 1 "Price List"
// of the whole chart; 2 and 3 of the current category; 4 and 5 of the current category with
// only the current sub-category; 6 "Small Label" and 7 "A4 Label" of the current item.
// Shows the preview modally; a database failure is told to the user.
void printButton(const AppContext& ctx, int index, const QString& catCode, const QString& subCatCode,
                 const QString& itemCode, QWidget* parent);

} // namespace InvPrints
