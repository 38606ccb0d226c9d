#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/ReportData.h"
#include "reports/statements/TrialBalance.h"

#include <QDate>

class Database;
class QWidget;
struct AppContext;

// The trial balance on paper, in eight variants: six or two columns, by main type, sub type and
// account (every account, one main type, one sub type) or a flat range of accounts. Printed
// from the run it follows: its rows and its opening and closing totals.
namespace TrialBalancePrint {

enum class Columns { Six, Two };

// AccBalRpt, AccBalRpt2, AccBalRptRange or AccBalRptRange2.
QString layoutName(Columns columns, TrialBalance::Scope scope);

// The rows a variant prints. Hierarchical: main types (TypeID, Type, TDebits, TCredits, TDiff,
// TBalance, TStatus) with their sub types as member level2 (Level2ID, L2AccName, TypeID and
// the same sums) and the sub types' accounts as member level3; flat for a range.
Print::ReportData data(const Database& db, const TrialBalance::Result& result, Columns columns);

// The layout with its captions set from the context and the run.
Print::Layout layout(const AppContext& ctx, const TrialBalance::Result& result, Columns columns);

Print::Document render(const AppContext& ctx, const TrialBalance::Result& result, Columns columns,
                       const QDate& printDate = QDate::currentDate());

// Shows the print preview modally.
void preview(const AppContext& ctx, const TrialBalance::Result& result, Columns columns, QWidget* parent);

} // namespace TrialBalancePrint
