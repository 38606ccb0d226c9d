/*
 * Adds a price list button to the shared list window, opened here for brands. The button works on
 * the row that currentId() reports, so the stored brand is printed, not text still being typed.
 */
#include "masters/inventory/InvBrands.h"

#include "data/Database.h"
#include "masters/inventory/StockList.h"
#include "shell/AppContext.h"
#include "ui/Msg.h"

#include <QBoxLayout>
#include <QPushButton>

InvBrands::InvBrands(AppContext& ctx, QWidget* parent)
    : InvLocationsDialog(ctx, InvLocationsTable::Kind::Brands, parent)
{
    auto* print = new QPushButton(QStringLiteral("Price Lists"), this);
    print->setObjectName(QStringLiteral("PrintBttn"));
    print->setAutoDefault(false);
    // Position 0 holds the stretch the base class put first, so 1 places this button to the left
    // of Add.
    m_buttons->insertWidget(1, print);
    connect(print, &QPushButton::clicked, this, &InvBrands::printPriceList);
}

void InvBrands::printPriceList()
{
    const QVariant brand = currentId();
    if (brand.isNull()) {
        // The list needs a stored brand: none is listed yet, or the new one is not saved.
        Msg::info(this, QStringLiteral("Cannot Print"),
                  QStringLiteral("Select a saved brand to print its price list."));
        return;
    }
    // A database error ends in a message, and the window stays open.
    try {
        StockList::printBrand(m_ctx, brand, this);
    } catch (const DbError& e) {
        Msg::info(this, QStringLiteral("Cannot Print"), e.text());
    }
}
