#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/ReportData.h"

class Database;
class QWidget;
struct AppContext;

// Bar-code labels of one item: the small label (BarCodesPrint) and an A4 sheet of 24 labels
// of the same item (BarCodesPrint2). A label is the Code 39 bar code of the item code, the
// code, the name and the currency symbol with the plain selling price.
class BarCodes
{
public:
    enum class Label { Small, Sheet };

    // Whether the Code 39 bar code of a label can carry the code as it stands: capital letters,
    // digits, the blank and - . $ / + % only (small letters would be read back as capitals).
    static bool carries(const QString& code);
    // Those characters, as a message names them.
    static QString carriedCharacters();

    // ItemBarCode ("*" code "*"), ItemCode, ItemName, Description, SPrice; no row when the
    // item is not stored.
    static Print::ReportData data(const AppContext& ctx, const QString& itemCode);
    static Print::Layout layout(Label label);
    static Print::Document render(const AppContext& ctx, Label label, const QString& itemCode);
    // Shows the labels in the print preview, modally. Throws DbError.
    static void print(const AppContext& ctx, Label label, const QString& itemCode, QWidget* parent);
};
