#pragma once

#include <QString>

#include <optional>

class Database;

// The balance of an account over the year's documents that are not cancelled.
namespace PartyBalance {

// Debits less credits, at the cent; nullopt when the code is not a number or has no lines.
std::optional<double> balance(const Database& db, int fyid, const QString& accCode);
// As the balance box shows it: "1100.00 Dr", "250.00 Cr", "0.00 Cr" when the lines net to
// zero, "0.00" when there is no balance.
QString text(std::optional<double> balance);

} // namespace PartyBalance
