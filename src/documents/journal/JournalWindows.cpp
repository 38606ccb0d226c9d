#include "documents/journal/GeneralJournal.h"
#include "shell/WindowRegistry.h"

void registerJournalWindows(WindowRegistry& registry)
{
    registry.add(
        QStringLiteral("GeneralJournal"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new GeneralJournal(ctx, parent); });
}
