/*
 * A preset of the code pick box: it fixes the box names, the account kind and the narrowing by
 * name, and leaves all behaviour to the base class.
 */
#include "reports/common/AccountPickBox.h"

namespace {

CodePickBox::Names ledgerNames(CodePickBox::Form form, const QString& timerName)
{
    // Order matters, as the base class builds its From pair from the first entries and its To pair
    // from the second.
    if (form == CodePickBox::Single)
        return {
            {QStringLiteral("ACodeTxt")}, {QStringLiteral("Acc")}, QStringLiteral("AccCodeList"), timerName};
    return {{QStringLiteral("CodeFrom"), QStringLiteral("CodeTo")},
            {QStringLiteral("AccFrom"), QStringLiteral("AccTo")},
            QStringLiteral("AccCodeList"),
            timerName};
}

} // namespace

AccountPickBox::AccountPickBox(AppContext& ctx, QWidget* window, Form form, const QList<int>& listTypes,
                               const QString& timerName)
    : CodePickBox(ctx, window, form, ledgerNames(form, timerName),
                  Setup{Kind::Accounts, listTypes, ItemLookup::Cached, true})
{
}
