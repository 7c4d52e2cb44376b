#pragma once

#include <QString>

namespace orvanta {

// The platform's keychain, where the sync password lives (never in a file of the app or a
// log). Each call waits for its answer.
class Keychain {
public:
    struct Read {
        bool found = false;
        QString password;
        // Why nothing could be read; empty when the keychain simply holds nothing for the key.
        QString error;
    };

    virtual ~Keychain() = default;
    virtual Read readPassword(const QString& key) = 0;
    // False with the reason in error, e.g. when the platform has no keychain: the password is
    // then asked for at each sync instead.
    virtual bool writePassword(const QString& key, const QString& password, QString* error) = 0;
    virtual bool deletePassword(const QString& key, QString* error) = 0;
};

// The keychain of the desktop (Secret Service, KWallet, ...) through QtKeychain.
class SystemKeychain : public Keychain {
public:
    Read readPassword(const QString& key) override;
    bool writePassword(const QString& key, const QString& password, QString* error) override;
    bool deletePassword(const QString& key, QString* error) override;
};

} // namespace orvanta
