#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/ReportData.h"

#include <QDate>
#include <QVariant>

class Database;
class QWidget;
struct AppContext;

// The printed chart of accounts: main types, their sub types and their accounts, each level
// in code order, with the company name on top and who printed it at the foot of every page.
class AccList
{
public:
    // Which part of the chart to print; both empty prints the whole chart.
    struct Selection
    {
        QVariant typeId;   // one main type
        QVariant level2Id; // one sub type
    };

    // The three levels (typeid, type; member level2: level2id, l2accname; member level3:
    // acccode, accname), read afresh on every call.
    static Print::ReportData data(const Database& db, const Selection& selection = {});

    // The layout with the business name and "Printed By: " and the user name set.
    static Print::Layout layout(const AppContext& ctx);

    static Print::Document render(const AppContext& ctx, const Selection& selection,
                                  const QDate& printDate = QDate::currentDate());

    // Reads the chart and shows it in the print preview, modally.
    static void print(const AppContext& ctx, const Selection& selection, QWidget* parent);
};
