/*
 * Builds the ordered checks for saving a petty voucher. chain() copies the voucher once into a
 * shared constant object that the steps capture, so later edits to the caller's voucher don't
 * reach them, while the database is held by pointer alone. A step answers with a refusal, or with
 * nothing when the voucher passes it.
 */
#include "documents/cash/PettyVoucherChecks.h"

#include "data/Database.h"
#include "documents/common/AccountPicker.h"
#include "shell/AppContext.h"

#include <memory>

namespace PettyVoucherChecks {

QString accountName(const Database& db, const QString& code)
{
    // Text that is no account code ends here without a query, so the conversion below gets only
    // accepted codes.
    if (!AccountPicker::isCode(code))
        return {};
    return db
        .scalar(QStringLiteral("SELECT AccName FROM AccLevel3 WHERE AccCode = ?"),
                {code.trimmed().toLongLong()})
        .toString();
}

ValidationChain chain(const PettyVoucher& voucher, const AppContext& ctx, const DocumentStore& store,
                      qint64 ownTranNo)
{
    using Result = std::optional<Refusal>;
    const auto v = std::make_shared<const PettyVoucher>(voucher);
    const Database* db = ctx.AppConn;
    ValidationChain chain;
    chain.add(commonSteps(store, ctx, {v->docNo, v->date, ownTranNo, DuplicateMessage}));
    // The box's name, and again the chart itself: the account may have gone since it was typed.
    chain.add([v, db]() -> Result {
        if (v->bankName.isEmpty() || accountName(*db, v->bankCode).isEmpty())
            return Refusal{CashAccountMessage, QStringLiteral("BankCode")};
        return std::nullopt;
    });
    chain.add([v]() -> Result {
        if (!v->empId)
            return Refusal{EmployeeMessage, QStringLiteral("EmpList")};
        return std::nullopt;
    });
    // Tests the sum in cents, not the single lines: 5.00 and -5.00 come to 0 and are refused. The
    // currency name affects just the wording, which isn't read here.
    chain.add([v]() -> Result {
        if (PettyVoucher::totals(v->lines, QString()).cents <= 0)
            return Refusal{TotalMessage};
        return std::nullopt;
    });
    return chain;
}

} // namespace PettyVoucherChecks
