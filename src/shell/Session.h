#pragma once

#include "data/Recordset.h"

#include <QDate>
#include <QString>

class Database;
struct AppContext;

// What the login reads and writes, apart from its window.
namespace Session {

// Fills, in this order: user name and id, year id, start and end, business name, address,
// telephone and e-mail lines, print codes and top margins (purchase orders, delivery
// challans, invoices), currency name and symbol, default stock location and InvMove.
// A value the rows do not hold reads as empty text or 0.
void fillContext(AppContext& ctx, const Database& db, int userId, int fyid);

// BizTel: "Tel: " and the phones, then "   Fax: " and the fax when one is given.
QString telLine(const QString& telephones, const QString& fax);
// BizEMail: "E-Mail: " and the address.
QString emailLine(const QString& email);

// The lists the login offers and the stored defaults it preselects.
struct Choices
{
    Recordset users; // UserID, UserName, in stored order
    Recordset years; // FYID, Abbreviation, FinancialYearStart, FinancialYearEnd by Abbreviation
    int defaultUser = 0;
    int defaultYear = 0;
};
Choices loadChoices(const Database& db);

// "Set as Default": the user and year preselected at the next start.
void setDefaults(const Database& db, int userId, int fyid);

// The main window's year panel: "Financial Year Starting From  Jul 1, 2008  To  Jun 30, 2009".
QString yearPanelText(const QDate& start, const QDate& end);

} // namespace Session
