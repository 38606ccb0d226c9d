#include "documents/common/FindConfigs.h"
#include "documents/common/FindListModel.h"
#include "documents/common/FindQuery.h"

#include "data/KeyedQueryModel.h"
#include "support/ServerBooks.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QSignalSpy>

#include <algorithm>
#include <optional>
#include <ostream>
#include <tuple>

namespace {

// The Find window's list on a book of either engine: its statement names the document columns as
// the chart writes them, which the server knows only in its own form.
class FindListOnEachEngine : public BookOnEachEngineTest
{
protected:
    static inline const QStringList Columns{"TranType",  "DocNo",      "TranDate",     "FYID",
                                            "UserAdded", "UserEdited", "LocationFrom", "Cancel"};

    qint64 addInvoice(qint64 docNo, const QString& date, const Database& on)
    {
        return on.insert("Transactions", Columns, {32, docNo, date, fyid, 1, 1, 1, 0});
    }
    void addInvoice(qint64 docNo, const QString& date) { addInvoice(docNo, date, db); }

    struct Listed
    {
        QString date;
        qint64 docNo = 0;
        qint64 tranNo = 0;
        bool operator==(const Listed&) const = default;
        friend void PrintTo(const Listed& d, std::ostream* os)
        {
            *os << d.date.toStdString() << " #" << d.docNo << " (" << d.tranNo << ")";
        }
    };

    // More invoices than two pages, three days of them: the pages end inside a day, and the
    // numbers run across the days in another order than the keys were given.
    QList<Listed> addManyInvoices()
    {
        constexpr int Count = 3 * KeyedQueryModel::PageSize + 100;
        QList<QVariantList> rows;
        QList<Listed> out;
        for (int i = 0; i < Count; ++i) {
            const qint64 docNo = (i * 7919) % Count + 1;
            const QString date = QStringLiteral("2026-09-0%1").arg(1 + i % 3);
            rows << QVariantList{32, docNo, date, fyid, 1, 1, 1, 0};
            out << Listed{date, docNo, 0};
        }
        Transaction t(db);
        const QList<qint64> keys = db.insertRows("Transactions", Columns, rows);
        t.commit();
        for (int i = 0; i < Count; ++i)
            out[i].tranNo = keys[i];
        return out;
    }

    static QList<Listed> inOrder(QList<Listed> docs, FindQuery::Order order)
    {
        std::sort(docs.begin(), docs.end(), [order](const Listed& a, const Listed& b) {
            if (order == FindQuery::Order::ByNumber)
                return std::tie(a.docNo, a.tranNo) < std::tie(b.docNo, b.tranNo);
            return std::tie(a.date, a.docNo, a.tranNo) < std::tie(b.date, b.docNo, b.tranNo);
        });
        return docs;
    }

    // The rows the model holds as read, after the view has asked for `pages` more pages (all when -1).
    static QList<Listed> shown(FindListModel& model, int pages = -1)
    {
        for (int p = 0; model.canFetchMore({}) && p != pages; ++p)
            model.fetchMore({});
        QList<Listed> out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << Listed{model.value(r, 1).toString(), model.value(r, 0).toLongLong(),
                          model.extra(r, FindQuery::TranNo).toLongLong()};
        return out;
    }

    static int fieldOf(const FindConfig& config, FindRule rule)
    {
        for (int f = 0; f < config.fields.size(); ++f)
            if (config.fields[f].rule == rule && config.fields[f].field == QLatin1String("t.TranDate"))
                return f;
        return -1;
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

TEST_P(FindListOnEachEngine, ReadToTheEndPageByPageListsEveryRowOnceInKeyOrder)
{
    const QList<Listed> docs = addManyInvoices();
    const FindConfig& config = FindConfigs::saleInvoices();
    ASSERT_EQ(config.columns[0].field, "t.DocNo"); // as shown() reads them
    ASSERT_EQ(config.columns[1].field, "t.TranDate");
    const int dateField = fieldOf(config, FindRule::Date);
    ASSERT_GE(dateField, 0);
    const QString secondDay = QStringLiteral("2026-09-02");
    QList<Listed> ofSecondDay;
    for (const Listed& d : docs)
        if (d.date == secondDay)
            ofSecondDay << d;
    ASSERT_GT(ofSecondDay.size(), KeyedQueryModel::PageSize);

    const struct
    {
        const char* name;
        FindQuery::Order order;
        std::optional<FindQuery::Search> search;
        QList<Listed> expected;
    } cases[] = {
        {"by number", FindQuery::Order::ByNumber, std::nullopt, inOrder(docs, FindQuery::Order::ByNumber)},
        {"by date", FindQuery::Order::ByDate, std::nullopt, inOrder(docs, FindQuery::Order::ByDate)},
        {"one day by date", FindQuery::Order::ByDate,
         FindQuery::Search{dateField, {}, QDate::fromString(secondDay, Qt::ISODate)},
         inOrder(ofSecondDay, FindQuery::Order::ByDate)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FindListModel model(config);
        model.load(db, FindQuery::build(config, fyid, c.search, c.order));
        // The first screen reads one page, not the year.
        EXPECT_EQ(model.rowCount(), KeyedQueryModel::PageSize);
        EXPECT_TRUE(model.canFetchMore({}));
        EXPECT_EQ(shown(model), c.expected);
        EXPECT_FALSE(model.canFetchMore({}));
    }
}

TEST_P(FindListOnEachEngine, ADocumentSavedBetweenPagesNeitherRepeatsNorDropsARowListed)
{
    QList<Listed> docs = addManyInvoices();
    const FindConfig& config = FindConfigs::saleInvoices();
    FindListModel model(config);
    model.load(db, FindQuery::build(config, fyid, std::nullopt, FindQuery::Order::ByDate));
    const QList<Listed> read = shown(model, 1); // two pages read: the next starts inside a day
    ASSERT_EQ(read.size(), 2 * KeyedQueryModel::PageSize);
    const QString boundaryDay = inOrder(docs, FindQuery::Order::ByDate)[read.size() - 1].date;

    // Another workstation saves one before every row read so far, and one on the day the pages
    // part at, after the rows read.
    Database other;
    const QString error = ServerBooks::openAgain(db, server.get(), other);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const Listed earlier{"2026-08-31", 5000, addInvoice(5000, "2026-08-31", other)};
    docs << Listed{boundaryDay, 5001, addInvoice(5001, boundaryDay, other)};
    other.close();

    // The rows read stay as they were; the later one takes its place among the rest.
    const QList<Listed> all = shown(model);
    EXPECT_EQ(all.mid(0, read.size()), read);
    EXPECT_EQ(all, inOrder(docs, FindQuery::Order::ByDate));

    // Listed again from the start, the earlier one is there too.
    docs << earlier;
    model.load(db, FindQuery::build(config, fyid, std::nullopt, FindQuery::Order::ByDate));
    EXPECT_EQ(shown(model), inOrder(docs, FindQuery::Order::ByDate));
}

// Documents without a number or a date are listed too, where each engine's order puts them: SQLite
// before every value, the server after. More of them than a page, so pages part among them.
TEST_P(FindListOnEachEngine, DocumentsWithoutANumberOrADateAreListedOnceWhereTheOrderPutsThem)
{
    constexpr int Count = 3 * KeyedQueryModel::PageSize;
    QList<QVariantList> rows;
    QList<Listed> docs; // "" and 0 for what is missing, as the list shows it
    for (int i = 0; i < Count; ++i) {
        const bool numbered = i % 2 == 0;
        const bool dated = i % 5 >= 2;
        const qint64 docNo = (i * 7919) % Count + 1;
        const QString date = QStringLiteral("2026-09-0%1").arg(1 + i % 3);
        rows << QVariantList{
            32, numbered ? QVariant(docNo) : QVariant(), dated ? QVariant(date) : QVariant(), fyid, 1, 1, 1,
            0};
        docs << Listed{dated ? date : QString(), numbered ? docNo : 0, 0};
    }
    {
        Transaction t(db);
        const QList<qint64> keys = db.insertRows("Transactions", Columns, rows);
        t.commit();
        for (int i = 0; i < Count; ++i)
            docs[i].tranNo = keys[i];
    }
    const bool nullsFirst = GetParam() == Dialect::Engine::Sqlite;
    // Missing sorts before every value (-1) or after it (+1); otherwise the values compare.
    const auto missingFirst = [nullsFirst](bool aMissing, bool bMissing) {
        return aMissing == bMissing ? 0 : (aMissing == nullsFirst ? -1 : 1);
    };
    const auto sorted = [&](FindQuery::Order order) {
        QList<Listed> out = docs;
        std::sort(out.begin(), out.end(), [&](const Listed& a, const Listed& b) {
            if (order == FindQuery::Order::ByDate) {
                if (const int m = missingFirst(a.date.isEmpty(), b.date.isEmpty()))
                    return m < 0;
                if (a.date != b.date)
                    return a.date < b.date;
            }
            if (const int m = missingFirst(a.docNo == 0, b.docNo == 0))
                return m < 0;
            return std::tie(a.docNo, a.tranNo) < std::tie(b.docNo, b.tranNo);
        });
        return out;
    };
    const FindConfig& config = FindConfigs::saleInvoices();
    for (const FindQuery::Order order : {FindQuery::Order::ByNumber, FindQuery::Order::ByDate}) {
        SCOPED_TRACE(order == FindQuery::Order::ByNumber ? "by number" : "by date");
        FindListModel model(config);
        model.load(db, FindQuery::build(config, fyid, std::nullopt, order));
        EXPECT_EQ(model.rowCount(), KeyedQueryModel::PageSize);
        EXPECT_EQ(shown(model), sorted(order));
    }
}

TEST_P(FindListOnEachEngine, APageThatCannotBeReadEndsTheListThereAndIsTold)
{
    addManyInvoices();
    const FindConfig& config = FindConfigs::saleInvoices();
    FindListModel model(config);
    model.load(db, FindQuery::build(config, fyid, std::nullopt, FindQuery::Order::ByNumber));
    const QList<Listed> read = shown(model, 0);
    QSignalSpy told(&model, &KeyedQueryModel::failed);
    db.close(); // the next page's statement fails

    // The view asks from inside its painting: nothing is thrown at it, and it is not asked again.
    EXPECT_NO_THROW(model.fetchMore({}));
    EXPECT_EQ(told.count(), 1);
    ASSERT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(shown(model), read);
}

INSTANTIATE_TEST_SUITE_P(Engines, FindListOnEachEngine,
                         ::testing::Values(Dialect::Engine::Sqlite, Dialect::Engine::Postgres),
                         ServerBooks::engineName);

} // namespace
