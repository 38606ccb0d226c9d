#pragma once

#include "documents/common/DocumentError.h"

#include "documents/cash/PettyVoucher.h"
#include "documents/common/ValidationChain.h"

#include <QString>

class Database;
class DocumentStore;
struct AppContext;

// The checks of a petty voucher's save, in their order: the document's common four, the cash or
// bank account, the employee, a total above 0. The store, context and database must outlive the
// chain.
namespace PettyVoucherChecks {

inline const QString DuplicateMessage = QString::fromLatin1(DuplicateDocNoText);
inline const QString CashAccountMessage = QStringLiteral("Select correct cash account.");
inline const QString EmployeeMessage = QStringLiteral(
    "Select a correct employee or leave it blank if you do not want to save an employee reference.");
inline const QString TotalMessage = QStringLiteral("Transaction must have some value greater than 0.");

// The name the chart gives the account code; empty when the text names no account.
QString accountName(const Database& db, const QString& code);

ValidationChain chain(const PettyVoucher& v, const AppContext& ctx, const DocumentStore& store,
                      qint64 ownTranNo);

} // namespace PettyVoucherChecks
