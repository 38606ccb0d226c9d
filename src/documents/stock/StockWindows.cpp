/*
 * Registers one factory per stock mode under the window's own nameOf() string; each lambda copies
 * its mode, since the loop variable does not outlive the loop.
 */
#include "documents/stock/StockDocumentWindow.h"
#include "shell/WindowRegistry.h"

void registerStockWindows(WindowRegistry& registry)
{
    for (const StockDocument::Mode mode :
         {StockDocument::Mode::Add, StockDocument::Mode::Reduce, StockDocument::Mode::Transfer})
        registry.add(StockDocumentWindow::nameOf(mode), WindowRegistry::Kind::Child,
                     [mode](AppContext& ctx, QWidget* parent) -> QWidget* {
                         return new StockDocumentWindow(mode, ctx, parent);
                     });
}
