/*
 * Puts the opening balance windows and their year imports into the window registry under the names
 * by which they are asked for. The balance windows are child windows and the imports are modal.
 * Each import is given a callback that reloads the balance window of its own kind, so rows brought
 * in show without reopening it.
 */
#include "documents/opening/OpeningBalancesAcc.h"
#include "documents/opening/OpeningBalancesInv.h"
#include "documents/opening/OpeningFYImport.h"
#include "shell/WindowRegistry.h"

#include <QApplication>

namespace {

// The import hands its fresh lines to the opening window when one is open.
template <class Window> void reloadOpen()
{
    // With no matching window the loop does nothing. The cast also finds subclasses of Window.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* window = qobject_cast<Window*>(w))
            window->reload();
}

} // namespace

void registerOpeningWindows(WindowRegistry& registry)
{
    registry.add(
        QStringLiteral("OpeningBalancesAcc"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new OpeningBalancesAcc(ctx, parent); });
    registry.add(QStringLiteral("OpeningFYAcc"), WindowRegistry::Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* {
                     // The kind and the reloaded window type must agree: Accounts goes with
                     // OpeningBalancesAcc, Stock with OpeningBalancesInv.
                     return new OpeningFYImport(
                         OpeningImport::Kind::Accounts, ctx, [] { reloadOpen<OpeningBalancesAcc>(); },
                         parent);
                 });
    registry.add(
        QStringLiteral("OpeningBalancesInv"), WindowRegistry::Kind::Child,
        [](AppContext& ctx, QWidget* parent) -> QWidget* { return new OpeningBalancesInv(ctx, parent); });
    registry.add(QStringLiteral("OpeningFYInv"), WindowRegistry::Kind::Modal,
                 [](AppContext& ctx, QWidget* parent) -> QWidget* {
                     return new OpeningFYImport(
                         OpeningImport::Kind::Stock, ctx, [] { reloadOpen<OpeningBalancesInv>(); }, parent);
                 });
}
