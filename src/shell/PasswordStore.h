#pragma once

#include <QString>

class Database;

// Login passwords as the users table keeps them. A stored value that starts with the marker
// is a salted PBKDF2-HMAC-SHA256 digest with its iteration count; any other value is a
// password kept in clear by older data, and empty or NULL is the empty password.
namespace PasswordStore {

// "$brv$pbkdf2-sha256$<iterations>$<salt hex>$<digest hex>"
inline constexpr char Marker[] = "$brv$pbkdf2-sha256$";
inline constexpr int Iterations = 600000;
inline constexpr int SaltBytes = 16;
inline constexpr int DigestBytes = 32;

// The marked form of a password with a fresh random salt.
QString hash(const QString& password);
// Whether the typed text is the password of a stored value, marked or clear. A marked value
// that cannot be read (damaged, wrong lengths, absurd cost) matches nothing.
bool matches(const QString& stored, const QString& typed);
bool isMarked(const QString& stored);

// Checks the typed text against the user's stored password. A clear value that matches is
// replaced by its marked form before this returns. False for an unknown user.
bool VerifyPassword(const Database& db, int userId, const QString& typed);
// Writes the marked form of the new password into the user's row.
void StorePassword(const Database& db, int userId, const QString& password);

} // namespace PasswordStore
