/*
 * Gives dialogs their common window flags and heading label.
 */
#include "ui/Dialogs.h"

#include <QDialog>
#include <QLabel>

namespace Dialogs {

void makeFixed(QDialog* dialog)
{
    // Replaces the whole set of flags, and Qt hides a visible window when they change, so call it
    // before showing the dialog.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont big = label->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    label->setFont(big);
    return label;
}

} // namespace Dialogs
