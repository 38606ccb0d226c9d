/*
 * Asks for confirmation, clears the year through YearClear, then arms the timer for the dashboard
 * figures and closes as accepted. Refusing the question or a database error leaves the dialog
 * open, with the timer not armed.
 */
#include "shell/ClearTransactions.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "shell/YearClear.h"
#include "ui/Dialogs.h"
#include "ui/Msg.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Plain text is set because a QLabel otherwise guesses the format from its content; this way
// characters such as & and quotes appear as written. Wrapping lets the long notes fit the dialog's
// width.
QLabel* note(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

ClearTransactions::ClearTransactions(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("ClearTransactions"));
    setWindowTitle(QStringLiteral("Clear Transactions"));
    Dialogs::makeFixed(this);

    auto* heading = Dialogs::heading(QStringLiteral("Clear Transactions"), this);

    m_clear = new QPushButton(QStringLiteral("Clear Transactions"), this);
    m_clear->setObjectName(QStringLiteral("ClearBttn"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(
        note(this, QStringLiteral("You can use this utility to clear all the transactions in your "
                                  "software. This will let you start you software from scratch.")));
    layout->addWidget(note(this, QStringLiteral("It is strongly advised that you take back-up of your latest "
                                                "data, to save yourself from any mis-happenning.")));
    layout->addWidget(note(this, QStringLiteral("To speed-up your database, this is recommended that you use "
                                                "\"Compact & Repair Data\" from your back-up utility.")));
    layout->addWidget(m_clear, 0, Qt::AlignCenter);
    // Wrapped labels can be laid out very narrow, so a minimum width keeps the notes readable.
    setMinimumWidth(420);

    connect(m_clear, &QPushButton::clicked, this, &ClearTransactions::clearYear);
}

void ClearTransactions::clearYear()
{
    // The question comes before anything touches the database, so answering no has no effect.
    if (!Msg::yesNo(
            this, QStringLiteral("Confirmation"),
            QStringLiteral("Are you sure, you want to clear your transactions? This is an irreversible "
                           "process and you would not be able to recover your transactions once cleared.")))
        return;
    try {
        // The connection is dereferenced without a test, so the dialog needs a context whose
        // AppConn is set.
        YearClear::clear(*m_ctx.AppConn, m_ctx.FYID, m_ctx.FYStart, m_ctx.AppUser);
    } catch (const DbError& e) {
        // Nothing was cleared: the whole clearing is one database transaction.
        Msg::info(this, QStringLiteral("Clear Transactions"),
                  QStringLiteral("The transactions could not be cleared; nothing was changed. ") + e.text());
        return;
    }
    // Reached only after a successful clearing, since the figures change only then. arm() accepts
    // a null timer, so this also works when no window has set one.
    AppContext::arm(m_ctx.TodayTimer);
    accept();
}
