/*
 * Keeps passwords in a public hash that tests can fill and inspect; while available is false, each
 * call fails with an error text before touching the hash.
 */
#include "platform/testing/FakeKeychain.h"

namespace orvanta::testing {

Keychain::Read FakeKeychain::readPassword(const QString& key)
{
    Read read;
    if (!available) {
        read.error = QStringLiteral("no keychain on this device");
        return read;
    }
    // A missing key is no error: found is false and the password is empty, so found tells a stored
    // empty password from none.
    read.found = passwords.contains(key);
    read.password = passwords.value(key);
    return read;
}

bool FakeKeychain::writePassword(const QString& key, const QString& password, QString* error)
{
    if (!available) {
        *error = QStringLiteral("no keychain on this device");
        return false;
    }
    passwords.insert(key, password);
    return true;
}

bool FakeKeychain::deletePassword(const QString& key, QString* error)
{
    if (!available) {
        *error = QStringLiteral("no keychain on this device");
        return false;
    }
    // Deleting a key that is not there also succeeds.
    passwords.remove(key);
    return true;
}

} // namespace orvanta::testing
