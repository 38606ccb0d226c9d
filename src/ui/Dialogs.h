#pragma once

#include <QString>

class QDialog;
class QLabel;
class QWidget;

// The look every fixed dialog of the program shares.
namespace Dialogs {
// A fixed-size dialog with a title bar and a close box only.
void makeFixed(QDialog* dialog);
// The large bold heading that stands at the top of a window.
QLabel* heading(const QString& text, QWidget* parent);
} // namespace Dialogs
