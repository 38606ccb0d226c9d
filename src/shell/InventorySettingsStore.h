#pragma once

#include <QVariant>

#include <optional>

class Database;
struct AppContext;

// The stock-movement setting: stock comes in through purchases and leaves either on sale
// invoices (22) or on delivery challans (23). It decides the stock-moving type set InvMove.
namespace InventorySettingsStore {

enum Inward { NoInward = 0, Purchases = 2 };
enum Outward { NoOutward = 0, SaleInvoices = 2, DeliveryChallans = 3 };

struct Choice
{
    int in = NoInward;
    int out = NoOutward;
    bool operator==(const Choice&) const = default;
};

Choice choiceFor(const QVariant& stored);
// 22 or 23; none unless purchases and one outward document are chosen.
std::optional<int> valueFor(const Choice& choice);

QVariant load(const Database& db);
// Stores the setting the choice names and rebuilds ctx.InvMove from it; a choice that names
// none leaves both as they were. Throws DbError.
void save(const Database& db, AppContext& ctx, const Choice& choice);

} // namespace InventorySettingsStore
