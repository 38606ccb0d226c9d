#include "documents/common/FindConfigs.h"
#include "documents/common/FindListModel.h"
#include "documents/common/FindQuery.h"

#include "support/ServerBooks.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The Find window's list on a book of either engine: its statement names the document columns as
// the chart writes them, which the server knows only in its own form.
class FindListOnEachEngine : public BookOnEachEngineTest
{
protected:
    void addInvoice(qint64 docNo, const QString& date)
    {
        db.insert(
            "Transactions",
            {"TranType", "DocNo", "TranDate", "FYID", "UserAdded", "UserEdited", "LocationFrom", "Cancel"},
            {32, docNo, date, fyid, 1, 1, 1, 0});
    }
};

TEST_P(FindListOnEachEngine, ListsTheYearsDocumentsAndASearchByNumber)
{
    addInvoice(7, "2026-09-20");
    addInvoice(3, "2026-09-10");
    addInvoice(12, "2026-09-25");
    const FindConfig& config = FindConfigs::saleInvoices();
    FindListModel model(config);
    model.load(db, FindQuery::build(config, fyid, std::nullopt, FindQuery::Order::ByNumber));
    ASSERT_EQ(model.rowCount(), 3);
    QStringList numbers;
    for (int r = 0; r < model.rowCount(); ++r)
        numbers << model.index(r, 0).data().toString();
    EXPECT_EQ(numbers, QStringList({"3", "7", "12"}));
    EXPECT_GT(model.extra(0, FindQuery::TranNo).toLongLong(), 0);

    // A typed number reaches the database as a bound value.
    int numberField = -1;
    for (int f = 0; f < config.fields.size(); ++f)
        if (config.fields[f].field.contains("DocNo", Qt::CaseInsensitive))
            numberField = f;
    ASSERT_GE(numberField, 0);
    model.load(db, FindQuery::build(config, fyid, FindQuery::Search{numberField, "12", {}},
                                    FindQuery::Order::ByNumber));
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, 0).data().toString(), "12");
}

INSTANTIATE_TEST_SUITE_P(Engines, FindListOnEachEngine,
                         ::testing::Values(Dialect::Engine::Sqlite, Dialect::Engine::Postgres),
                         ServerBooks::engineName);

} // namespace
