// The schema scripts read off their text, held to what SQLite makes of them.
#include "data/SqlResource.h"

#include <gtest/gtest.h>

namespace {

std::string described(const SqlResource::SchemaObject& o)
{
    return (o.type + u'|' + o.name + u'|' + o.table + u'\n' + o.sql).toStdString();
}

// Every object with its type, name, table and stored text, in order, and every table's columns
// (quoted names, table constraints and comment lines inside a table among them).
TEST(SqlResourceTest, TheScriptsReadOffTheirTextAreWhatSQLiteMakes)
{
    for (const char* resource : {":/sql/schema.sql", ":/sql/openitems.sql"}) {
        SCOPED_TRACE(resource);
        const SqlResource::Shape made = SqlResource::made(QString::fromLatin1(resource));
        const QList<SqlResource::SchemaObject> read = SqlResource::objectsOf(QString::fromLatin1(resource));
        ASSERT_EQ(read.size(), made.objects.size());
        ASSERT_GT(read.size(), 5);
        for (qsizetype i = 0; i < read.size(); ++i)
            EXPECT_EQ(described(read[i]), described(made.objects[i]));
    }
    const SqlResource::Shape made = SqlResource::made(QStringLiteral(":/sql/schema.sql"));
    const QList<SqlResource::TableColumns>& read = SqlResource::schemaColumns();
    ASSERT_EQ(read.size(), made.columns.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].table.toStdString(), made.columns[i].table.toStdString());
        EXPECT_EQ(read[i].columns.join(u' ').toStdString(), made.columns[i].columns.join(u' ').toStdString());
    }
}

} // namespace
