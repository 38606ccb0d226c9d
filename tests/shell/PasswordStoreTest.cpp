/*
 * Checks how passwords are stored and compared, first on plain strings and then through a small
 * users table. A stored value is either clear text or a marked form made of the marker, the cost,
 * the salt and the digest, the last three separated by '$'. The marker alone decides how a value
 * is read, so a damaged marked value is refused instead of being compared as text. Verifying
 * against the table also rewrites a clear value in marked form, but only after the password was
 * right.
 */
#include "shell/PasswordStore.h"
#include "data/Database.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <openssl/evp.h>

namespace {

using namespace PasswordStore;

struct MatchCase
{
    const char* stored; // "#hash:<pw>" means the marked form of <pw>
    const char* typed;
    bool expected;
};

// Marked values are made at run time because each hash has a new salt. The prefix "#hash:" is six
// characters long, so the rest is the password, and the prefix alone gives the hash of the empty
// password.
QString storedValue(const char* form)
{
    const QString s = QString::fromUtf8(form);
    return s.startsWith(QLatin1String("#hash:")) ? hash(s.mid(6)) : s;
}

TEST(PasswordStoreMatch, MarkedAndClearValues)
{
    const MatchCase cases[] = {
        {"#hash:Secret1", "Secret1", true},
        {"#hash:Secret1", "secret1", false}, // letter case counts
        {"#hash:Secret1", "Secret1 ", false},
        {"#hash:Secret1", "", false},
        {"#hash:", "", true}, // the empty password, marked
        {"#hash:", " ", false},
        {"#hash:Ünïcødé€", "Ünïcødé€", true},
        {"Secret1", "Secret1", true}, // clear text of older data
        {"Secret1", "SECRET1", false},
        {"Secret1", "Secret", false}, // a prefix is not the password
        {"Secret1", "Secret12", false},
        {"", "", true}, // empty stored value: the empty password
        {"", "x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matches(storedValue(c.stored), QString::fromUtf8(c.typed)), c.expected)
            << "stored " << c.stored << ", typed '" << c.typed << "'";
}

TEST(PasswordStoreMatch, MarkedFormHidesThePasswordAndSaltsEachTime)
{
    const QString a = hash(QStringLiteral("Secret1"));
    const QString b = hash(QStringLiteral("Secret1"));
    EXPECT_TRUE(isMarked(a));
    EXPECT_NE(a, b) << "every stored password gets its own salt";
    EXPECT_FALSE(a.contains(QLatin1String("Secret1")));
    // With the marker cut off, the parts are the cost, the salt and the digest, in that order.
    const QStringList parts = a.mid(int(qstrlen(Marker))).split('$');
    ASSERT_EQ(parts.size(), 3) << a.toStdString();
    EXPECT_GE(parts[0].toInt(), 100000) << "cost is stored with the value";
    // Salt and digest are written in hex, two digits for each byte: 16 bytes give 32 characters,
    // and the 32-byte digest gives 64.
    EXPECT_GE(parts[1].size(), 2 * 16) << "salt of at least 16 bytes";
    EXPECT_EQ(parts[2].size(), 2 * 32);
}

TEST(PasswordStoreMatch, DamagedMarkedValuesMatchNothing)
{
    const QString good = hash(QStringLiteral("pw"));
    const QString body = good.mid(int(qstrlen(Marker)));
    const QStringList p = body.split('$');
    const QString m = QLatin1String(Marker);
    QString flipped = p[2];
    // Replaces the first digit with a different one that is still valid hex. The value keeps its
    // shape, so only the comparison of the digests can refuse it.
    flipped[0] = flipped[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    // Each value spoils one thing in a good one. Cutting the salt to 16 digits leaves 8 bytes, 62
    // digits of digest are 31 bytes, and 99999999999 does not fit a 32-bit integer.
    const QString damaged[] = {
        m,                                                         // marker only
        m + p[0],                                                  // parts missing
        m + p[0] + '$' + p[1],                                     //
        m + p[0] + '$' + p[1] + '$' + p[2] + QStringLiteral("$x"), // one part too many
        m + QStringLiteral("abc$") + p[1] + '$' + p[2],            // cost not a number
        m + QStringLiteral("0$") + p[1] + '$' + p[2],              // cost out of range
        m + QStringLiteral("-5$") + p[1] + '$' + p[2],
        m + QStringLiteral("99999999999$") + p[1] + '$' + p[2],
        m + p[0] + '$' + p[1].left(16) + '$' + p[2],                  // salt of 8 bytes
        m + p[0] + '$' + p[1] + '$' + p[2].left(62),                  // short digest
        m + p[0] + '$' + p[1] + '$' + p[2] + QStringLiteral("00"),    // long digest
        m + p[0] + '$' + p[1].left(31) + QStringLiteral("g$") + p[2], // not hex
        m + p[0] + '$' + p[1] + '$' + p[2].left(63),                  // odd length
        m + p[0] + '$' + p[1] + '$' + flipped,                        // wrong digest
    };
    // Shows that the undamaged value is accepted, so the refusals below come from the damage.
    ASSERT_TRUE(matches(good, QStringLiteral("pw")));
    for (const QString& value : damaged) {
        EXPECT_FALSE(matches(value, QStringLiteral("pw"))) << value.toStdString();
        EXPECT_FALSE(matches(value, QString())) << value.toStdString();
        // Typing the stored text itself would match if the value fell back to the clear-text
        // comparison.
        EXPECT_FALSE(matches(value, value)) << "a damaged value is never read as clear text";
    }
}

// The stored form is plain PBKDF2-HMAC-SHA256 over the UTF-8 password, so a value made by any
// standard implementation is read, provided its salt and cost are not below the floor.
TEST(PasswordStoreMatch, ReadsValuesOfTheStandardFunction)
{
    // Builds a stored value straight from OpenSSL, without the hash function under test, so a
    // mistake shared by hash and matches cannot hide. The lengths passed are byte counts, which
    // differ from character counts once the password holds umlauts.
    auto made = [](const QByteArray& password, const QByteArray& salt, int iterations) {
        QByteArray digest(32, '\0');
        PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha256(), 32, reinterpret_cast<unsigned char*>(digest.data()));
        return QLatin1String(Marker) + QString::number(iterations) + '$' + QString::fromLatin1(salt.toHex()) +
               '$' + QString::fromLatin1(digest.toHex());
    };
    const QString typed = QStringLiteral("Pässwörd");
    const QByteArray salt16 = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    EXPECT_TRUE(matches(made(typed.toUtf8(), salt16, 1000), typed));
    // The salt is now 32 bytes and the cost 2000, so both have to be taken from the stored value
    // and not assumed.
    EXPECT_TRUE(matches(made(typed.toUtf8(), salt16 + salt16, 2000), typed));
    EXPECT_FALSE(matches(made(typed.toUtf8(), salt16.left(8), 1000), typed)) << "salt below 16 bytes";
    // Together with the accepted 1000 above, this fixes the lowest cost at exactly 1000.
    EXPECT_FALSE(matches(made(typed.toUtf8(), salt16, 999), typed)) << "cost below the floor";
    // In Latin-1 each umlaut is one byte and in UTF-8 two, so the digests differ although the text
    // is the same.
    EXPECT_FALSE(matches(made(typed.toLatin1(), salt16, 1000), typed)) << "the password is hashed as UTF-8";
}

// A users table on its own, so these run whatever else the data file holds.
class PasswordStoreDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs without
        // its table.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(db.openForCreate(dir.filePath(QStringLiteral("p.sqlite"))));
        db.exec(
            QStringLiteral("CREATE TABLE users (UserID INTEGER PRIMARY KEY, UserName TEXT, Password TEXT)"));
    }
    // The password is a QVariant so that a test can store NULL as well as text.
    void addUser(int id, const QVariant& password)
    {
        db.insert(QStringLiteral("users"), {"UserID", "UserName", "Password"},
                  {id, QStringLiteral("U%1").arg(id), password});
    }
    // Reads the column directly, so a test sees what was written and not how it is interpreted.
    QVariant stored(int id) const
    {
        return db.scalar(QStringLiteral("SELECT Password FROM users WHERE UserID = ?"), {id});
    }
    // Declared before the database so that it is destroyed after it, and the folder is removed
    // last.
    QTemporaryDir dir;
    Database db;
};

TEST_F(PasswordStoreDb, ClearPasswordIsUpgradedOnlyOnSuccess)
{
    addUser(2, QStringLiteral("Abc123"));
    EXPECT_FALSE(VerifyPassword(db, 2, QStringLiteral("abc123")));
    EXPECT_EQ(stored(2).toString(), QStringLiteral("Abc123")) << "a failed check writes nothing";

    EXPECT_TRUE(VerifyPassword(db, 2, QStringLiteral("Abc123")));
    const QString upgraded = stored(2).toString();
    EXPECT_TRUE(isMarked(upgraded)) << upgraded.toStdString();

    // From now on the marked form is what is checked, and it is not rewritten again.
    EXPECT_TRUE(VerifyPassword(db, 2, QStringLiteral("Abc123")));
    EXPECT_FALSE(VerifyPassword(db, 2, QStringLiteral("abc123")));
    EXPECT_FALSE(VerifyPassword(db, 2, upgraded)) << "the stored text is not itself a password";
    // Another rewrite would have used a new salt and changed the text, so equality proves there
    // was none.
    EXPECT_EQ(stored(2).toString(), upgraded);
}

TEST_F(PasswordStoreDb, MissingOrEmptyValueIsTheEmptyPassword)
{
    // This row holds NULL and the next an empty string; both must count as the empty password.
    addUser(2, QVariant());
    addUser(3, QString(""));
    for (const int id : {2, 3}) {
        EXPECT_FALSE(VerifyPassword(db, id, QStringLiteral(" "))) << id;
        EXPECT_TRUE(VerifyPassword(db, id, QString())) << id;
        EXPECT_TRUE(isMarked(stored(id).toString())) << id;
        // The second check runs against the marked form that the first one wrote, so the empty
        // password has to survive the upgrade.
        EXPECT_TRUE(VerifyPassword(db, id, QString())) << id;
    }
}

TEST_F(PasswordStoreDb, StoreWritesOnlyThatUser)
{
    addUser(1, QStringLiteral("admin"));
    addUser(2, QStringLiteral("clerk"));
    StorePassword(db, 2, QStringLiteral("New-Pass"));
    EXPECT_TRUE(VerifyPassword(db, 2, QStringLiteral("New-Pass")));
    EXPECT_FALSE(VerifyPassword(db, 2, QStringLiteral("clerk")));
    // User 1 keeps its clear text, so neither the store nor the checks for user 2 reached another
    // row.
    EXPECT_EQ(stored(1).toString(), QStringLiteral("admin"));
}

TEST_F(PasswordStoreDb, UnknownUserIsRefusedAndNotCreated)
{
    // The empty password is the telling case: it is accepted for a row whose value is NULL, but
    // must not be for a row that does not exist.
    EXPECT_FALSE(VerifyPassword(db, 7, QString()));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM users")).toInt(), 0);
}

TEST_F(PasswordStoreDb, DamagedStoredValueIsRefusedAndLeftAlone)
{
    // The marker and the cost are well formed, but "zz" is not hex, so the value cannot be
    // decoded.
    const QString damaged = QLatin1String(Marker) + QStringLiteral("600000$zz$zz");
    addUser(2, damaged);
    EXPECT_FALSE(VerifyPassword(db, 2, damaged));
    EXPECT_FALSE(VerifyPassword(db, 2, QString()));
    // A refused check must not write, so the damaged value stays exactly as it was.
    EXPECT_EQ(stored(2).toString(), damaged);
}

} // namespace
