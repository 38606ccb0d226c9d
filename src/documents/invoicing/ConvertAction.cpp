/*
 * Carries one conversion through three calls in order: the check before the source is saved, the
 * conversion of the saved document, and the opening of the result, with m_made passing from the
 * second to the third.
 */
#include "documents/invoicing/ConvertAction.h"

#include "data/Database.h"
#include "documents/common/DocumentOpener.h"
#include "shell/AppContext.h"
#include "shell/Rights.h"
#include "shell/WindowHost.h"
#include "ui/Msg.h"

#include <QDateTime>
#include <QWidget>

bool ConvertAction::allowed(QWidget* parent, const AppContext& ctx, bool cancelledTicked) const
{
    const Conversion::Params& p = Conversion::params(m_kind);
    if (!Rights::check(ctx, p.right, parent))
        return false;
    if (cancelledTicked) {
        Msg::info(parent, QStringLiteral("Cannot Save"), Conversion::cancelledMessage(p));
        return false;
    }
    return true;
}

void ConvertAction::convertSaved(QWidget* parent, AppContext& ctx, qint64 tranNo)
{
    // Emptied first, because a DbError skips the assignment below and openMade would otherwise
    // open the document of an earlier conversion.
    m_made.reset();
    const QDateTime now = QDateTime::currentDateTime();
    try {
        m_made = Conversion::convert(
            ctx, m_kind, tranNo, now.date(), now,
            {[parent](const Refusal& r) { Msg::info(parent, r.title, r.message); },
             [parent](const Refusal& r) { return Msg::yesNo(parent, r.title, r.message); }});
    } catch (const DbError& e) {
        Msg::info(parent, QStringLiteral("Cannot Save"), e.text());
    }
}

void ConvertAction::openMade(AppContext& ctx)
{
    if (!m_made || !ctx.Host)
        return;
    const qint64 tranNo = m_made->tranNo;
    // Taken out before the window is brought up, so one conversion's result is opened at most
    // once.
    m_made.reset();
    ctx.LedgerRef = tranNo;
    ctx.LOpen = true;
    if (auto* opener =
            dynamic_cast<DocumentOpener*>(ctx.Host->bringUp(Conversion::params(m_kind).targetWindow)))
        opener->EditingRecord();
}
