/*
 * Translates between the number stored in businessinfo and the pair of choices the settings window
 * shows. choiceFor and valueFor are inverses for the two known numbers, so a new one has to be
 * added to both.
 */
#include "shell/InventorySettingsStore.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "stock/StockMoves.h"

namespace InventorySettingsStore {

namespace {
constexpr int LeavesOnInvoices = 22;
constexpr int LeavesOnChallans = 23;
} // namespace

Choice choiceFor(const QVariant& stored)
{
    // A NULL setting and an unknown number both give the empty choice, so the window shows nothing
    // ticked.
    if (stored.isNull())
        return {};
    switch (stored.toInt()) {
    case LeavesOnInvoices:
        return {Purchases, SaleInvoices};
    case LeavesOnChallans:
        return {Purchases, DeliveryChallans};
    default:
        return {};
    }
}

std::optional<int> valueFor(const Choice& choice)
{
    if (choice.in != Purchases)
        return std::nullopt;
    if (choice.out == SaleInvoices)
        return LeavesOnInvoices;
    if (choice.out == DeliveryChallans)
        return LeavesOnChallans;
    return std::nullopt;
}

QVariant load(const Database& db)
{
    return db.scalar(QStringLiteral("SELECT StockMovement FROM businessinfo"));
}

void save(const Database& db, AppContext& ctx, const Choice& choice)
{
    // The database is written before ctx.InvMove changes, so a DbError leaves the context on the
    // old set.
    const std::optional<int> value = valueFor(choice);
    if (!value)
        return;
    // The table holds the one business row.
    db.exec(QStringLiteral("UPDATE businessinfo SET StockMovement = ?"), {*value});
    // Every stock figure from now on reads the year's documents under the new set.
    ctx.InvMove = StockMoves::condition(*value);
}

} // namespace InventorySettingsStore
