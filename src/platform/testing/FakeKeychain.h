#pragma once

#include "platform/Keychain.h"

#include <QHash>

namespace orvanta::testing {

// A keychain in memory; unavailable() makes it act as a platform without one.
class FakeKeychain : public Keychain {
public:
    Read readPassword(const QString& key) override;
    bool writePassword(const QString& key, const QString& password, QString* error) override;
    bool deletePassword(const QString& key, QString* error) override;

    bool available = true;
    QHash<QString, QString> passwords;
};

} // namespace orvanta::testing
