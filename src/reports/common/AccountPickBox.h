#pragma once

#include "reports/common/CodePickBox.h"

// The account chooser of the ledger windows: the account form of the code pick box (ACodeTxt and
// Acc, or CodeFrom/AccFrom and CodeTo/AccTo, over AccCodeList), where part of a name typed into
// a name box narrows the list as well and a click on a row takes it. Leaving a name box puts
// back the name of the code's account.
//
//     m_pick = new AccountPickBox(ctx, this, AccountPickBox::Single);
//     filters->addWidget(m_pick->codeBox()); filters->addWidget(m_pick->nameBox());
//     ... if (!m_pick->hasAccount()) refuse; code = m_pick->code();
class AccountPickBox : public CodePickBox
{
    Q_OBJECT
public:
    AccountPickBox(AppContext& ctx, QWidget* window, Form form = Single, const QList<int>& listTypes = {},
                   const QString& timerName = QStringLiteral("IListTimer"));

    bool hasAccount(Box box = From) const { return hasCode(box); }
    using CodePickBox::picker;
};
