#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QWidget;
struct AppContext;

// The pieces the party balance and aging windows share: the heading and the totals frame
// (LedgerTotals) of "Totals " and the currency with its boxes.
namespace PartyWidgets {

QLabel* heading(QWidget* window, const QString& name, const QString& text);
// The frame with its read-only, right-aligned boxes named as given, in that order.
QWidget* totals(QWidget* window, const AppContext& ctx, const QStringList& boxNames,
                QList<QLineEdit*>& boxes);

} // namespace PartyWidgets
