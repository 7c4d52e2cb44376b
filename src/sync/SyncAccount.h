#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace orvanta {
class Keychain;
class RecordStore;
} // namespace orvanta

// The sync account: the server's address, the user name and a certificate the person
// accepted. It lives in Sync.dat (row text) in the data directory; the password never does.
namespace orvanta::sync {

struct SyncAccount {
    static inline const QString FileName = QStringLiteral("Sync.dat");

    QUrl server;
    QString user;
    QString fingerprint;

    bool isSet() const { return server.isValid() && !server.isEmpty(); }
    // The key under which the keychain keeps the password.
    QString keychainKey() const;

    // nullopt when there is no account; error set when Sync.dat cannot be read.
    static std::optional<SyncAccount> load(const RecordStore& store, QString* error);
    bool save(RecordStore& store, QString* error) const;
    static bool forget(RecordStore& store, QString* error);

    // The one rule for the password of a sync: the one given for this run (a password file,
    // or what the person typed where there is no keychain), else the keychain's; without
    // either the sync does not start, and *reason tells why (the keychain's own error, or
    // that it holds none).
    std::optional<QString> password(Keychain& keychain, const QString& given,
                                    QString* reason) const;
    // Into the keychain; false with the reason when it cannot take it: the password is then
    // good for this run only.
    bool storePassword(Keychain& keychain, const QString& password, QString* reason) const;
};

} // namespace orvanta::sync
