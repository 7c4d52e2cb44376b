#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace orvanta {
class RecordStore;
}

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
};

} // namespace orvanta::sync
