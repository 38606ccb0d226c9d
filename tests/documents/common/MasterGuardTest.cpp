/*
 * Checks the lookups that find the first unknown item code or account in a list, on a SQLite and a
 * PostgreSQL book. The test fills the chart first, then hands over lists of codes and compares the
 * returned position with the expected one. An empty result means that the chart holds the whole
 * list.
 */
#include "documents/common/MasterGuard.h"

#include "data/Database.h"
#include "support/EngineBook.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class MasterGuardOnEachEngine : public BookOnEachEngineTest
{
};

INSTANTIATE_TEST_SUITE_P(Engines, MasterGuardOnEachEngine,
                         ::testing::Values(Dialect::Engine::Sqlite, Dialect::Engine::Postgres),
                         ServerBooks::engineName);

// A document's item codes and accounts are looked up together, each as the chart compares it:
// the first the chart lacks is named, past the hundreds a statement takes too.
TEST_P(MasterGuardOnEachEngine, TheFirstCodeTheChartLacksIsFoundAmongAllLookedUpTogether)
{
    // Item codes are padded to three digits, so 7 becomes IT-007 and the codes run from IT-000 to
    // IT-599. IT-600 and IT-999 are therefore unknown.
    for (int i = 0; i < 600; ++i)
        db.exec("INSERT INTO StockLevel3 (ItemCode, ItemName, CatID, SubCatID) VALUES (?, ?, 'C', 'S')",
                {QStringLiteral("IT-%1").arg(i, 3, 10, QChar('0')), QStringLiteral("Item %1").arg(i)});
    addLineAccounts(db);

    QStringList many;
    for (int i = 0; i < 600; ++i)
        many << QStringLiteral("it-%1").arg(i, 3, 10, QChar('0')); // another letter case
    const struct
    {
        const char* what;
        QStringList codes;
        // Zero-based position in codes. In the longest list 550 held codes come first, so IT-600
        // stands at 550 although 50 held codes follow it.
        std::optional<qsizetype> first;
    } items[] = {
        {"none", {}, std::nullopt},
        {"all held, in other letters", {"IT-001", "it-002", "It-003"}, std::nullopt},
        {"one missing", {"IT-001", "IT-999", "it-002", "NOPE"}, 1},
        {"held twice then missing", {"IT-004", "IT-004", ""}, 2},
        {"600 held", many, std::nullopt},
        {"the 551st missing", QStringList(many.mid(0, 550)) << "IT-600" << many.mid(550), 550},
    };
    for (const auto& c : items) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MasterGuard::firstUnknownItem(db, c.codes), c.first);
    }

    const struct
    {
        const char* what;
        // Mixed types on purpose: 12001001, its text and 12001001.0 name one account, while a
        // fraction or a null counts as unknown.
        QVariantList codes;
        std::optional<qsizetype> first;
    } accounts[] = {
        {"all held, as numbers and texts", {12001001, "21001001", 12001001.0}, std::nullopt},
        {"one never in the chart", {12001001, 99999999, "40001001"}, 1},
        {"not a whole code", {12001001, "12001001.5"}, 1},
        {"no code", {QVariant(), 12001001}, 0},
    };
    for (const auto& c : accounts) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MasterGuard::firstUnknownAccount(db, c.codes), c.first);
    }
}

} // namespace
