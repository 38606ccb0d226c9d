/*
 * Turns login passwords into salted digests and checks typed text against whichever form the users
 * table holds. A marked value is split into cost, salt and digest, and the typed text goes through
 * the same derivation with that cost and salt before the digests are compared. Any other value is
 * compared directly and, once verified, replaced by its marked form. Failures of hashing or of the
 * random source are thrown as DbError, so callers handle them like database failures.
 */
#include "shell/PasswordStore.h"

#include "data/Database.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace PasswordStore {

namespace {

// Upper bound on a stored cost, so that a damaged value cannot stall the login.
constexpr long MaxIterations = 10'000'000;
constexpr long MinIterations = 1000;

QByteArray derive(const QByteArray& password, const QByteArray& salt, int iterations)
{
    // The derivation writes DigestBytes bytes straight into this buffer, so it must have its full
    // size beforehand.
    QByteArray out(DigestBytes, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()),
                                     int(salt.size()), iterations, EVP_sha256(), DigestBytes,
                                     reinterpret_cast<unsigned char*>(out.data()));
    if (ok != 1)
        throw DbError(QStringLiteral("The password could not be hashed."));
    return out;
}

// QByteArray::fromHex() skips characters that are not hex digits, so the text is tested first. The
// pattern also refuses empty text, upper-case digits and an odd number of digits.
bool readHex(const QString& text, QByteArray* out)
{
    static const QRegularExpression hex(QStringLiteral("^(?:[0-9a-f]{2})+$"));
    if (!hex.match(text).hasMatch())
        return false;
    *out = QByteArray::fromHex(text.toLatin1());
    return true;
}

// The sizes are compared first because CRYPTO_memcmp() reads the same number of bytes from both
// buffers.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

bool matchesMarked(const QString& stored, const QString& typed)
{
    // Cost, salt and digest follow the marker, so a well-formed value splits into exactly three
    // parts.
    const QStringList parts = stored.mid(int(qstrlen(Marker))).split('$');
    if (parts.size() != 3)
        return false;
    bool ok = false;
    const long iterations = parts[0].toLong(&ok);
    if (!ok || iterations < MinIterations || iterations > MaxIterations)
        return false;
    QByteArray salt, digest;
    if (!readHex(parts[1], &salt) || !readHex(parts[2], &digest))
        return false;
    // A salt longer than SaltBytes is accepted, but the digest must have the one length derive()
    // produces.
    if (salt.size() < SaltBytes || digest.size() != DigestBytes)
        return false;
    // The stored cost is used rather than the Iterations constant, so older values still match
    // after the constant changes. The range test above keeps the cast to int lossless.
    return sameBytes(derive(typed.toUtf8(), salt, int(iterations)), digest);
}

} // namespace

bool isMarked(const QString& stored)
{
    return stored.startsWith(QLatin1String(Marker));
}

// With the present constants the result has 123 characters: 19 for the marker, 6 for 600000, 32
// for the salt, 64 for the digest and 2 separators. The Password column must hold that length.
QString hash(const QString& password)
{
    QByteArray salt(SaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), SaltBytes) != 1)
        throw DbError(QStringLiteral("No random data is available to protect the password."));
    const QByteArray digest = derive(password.toUtf8(), salt, Iterations);
    return QLatin1String(Marker) + QString::number(Iterations) + '$' + QString::fromLatin1(salt.toHex()) +
           '$' + QString::fromLatin1(digest.toHex());
}

bool matches(const QString& stored, const QString& typed)
{
    if (isMarked(stored))
        return matchesMarked(stored, typed);
    // Older data: the password in clear, compared exactly (letter case counts).
    return sameBytes(stored.toUtf8(), typed.toUtf8());
}

bool VerifyPassword(const Database& db, int userId, const QString& typed)
{
    const Recordset row = db.query(QStringLiteral("SELECT Password FROM users WHERE UserID = ?"), {userId});
    if (row.isEmpty())
        return false;
    const QString stored = row.value(0, QStringLiteral("Password")).toString(); // NULL reads as ""
    if (!matches(stored, typed))
        return false;
    // This is the moment the clear text is known to be right. If the write throws, the exception
    // reaches the caller instead of a true result.
    if (!isMarked(stored))
        StorePassword(db, userId, typed);
    return true;
}

void StorePassword(const Database& db, int userId, const QString& password)
{
    db.exec(QStringLiteral("UPDATE users SET Password = ? WHERE UserID = ?"), {hash(password), userId});
}

} // namespace PasswordStore
