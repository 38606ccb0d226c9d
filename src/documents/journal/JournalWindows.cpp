/*
 * Registers the two journal windows under the names they are opened by, each with a factory that
 * builds a new window when called; GeneralJournal is a child window, PrintVouchers a modal one.
 */
#include "documents/journal/GeneralJournal.h"
#include "documents/journal/PrintVouchers.h"
#include "shell/WindowRegistry.h"

void registerJournalWindows(WindowRegistry& registry)
{
    registry.add(
        QStringLiteral("GeneralJournal"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new GeneralJournal(ctx, parent); });
    registry.add(QStringLiteral("PrintVouchers"), WindowRegistry::Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* { return new PrintVouchers(ctx, parent); });
}
