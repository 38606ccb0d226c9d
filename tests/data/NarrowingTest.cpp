/*
 * Fills a small table with names holding a quote, wildcard characters, a backslash and umlauts,
 * then narrows it by typed text and compares the names that come back, joined with bars.
 */
#include "data/Narrowing.h"
#include "support/DbFixture.h"

class NarrowingTest : public DbFixture
{
};

TEST_F(NarrowingTest, TypedTextIsFoundAsItself)
{
    db.exec("CREATE TEMP TABLE Names (ID INTEGER PRIMARY KEY, Name TEXT)");
    // The special names have neighbours that catch a wildcard reading: as LIKE patterns, 50% would
    // also match "Plain 50 Off" and _ would match every name.
    const QStringList names{"O'Brien & Sons", "50% Off",    "Plain 50 Off", "A_B",  "AxB",
                            "back\\slash",    "ÄPFEL GmbH", "äpfel mart",   "Apfel"};
    for (int i = 0; i < names.size(); ++i)
        db.exec("INSERT INTO Names (ID, Name) VALUES (?, ?)", {i + 1, names.at(i)});

    const auto found = [&](const QString& typed) {
        const Recordset rows =
            Narrowing::rowsContaining(db, "SELECT ID, Name FROM Names", {}, "Name", typed, "ID");
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out << rows.value(r, "Name").toString();
        return out.join('|');
    };
    const struct
    {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"o'brien", "O'Brien & Sons"},
        {"50%", "50% Off"},
        {"_", "A_B"},
        {"\\", "back\\slash"},
        {"äpfel", "ÄPFEL GmbH|äpfel mart"}, // letter case beyond ASCII
        {"APFEL", "Apfel"},                 // ASCII folding only where the letters are ASCII
        {"zzz", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(found(QString::fromUtf8(c.typed)), QString::fromUtf8(c.expected)) << c.typed;
    // Nine names join with eight bars, and no name holds a bar itself, so one missing row would
    // give seven.
    EXPECT_EQ(found("").count('|'), names.size() - 1) << "nothing typed: every row";
}
