/*
 * Stores the account as one row of text in Sync.dat and finds its password, which is kept apart in
 * the keychain. save() writes the row that load() reads back; password() and storePassword() share
 * the key from keychainKey(), so the server and user must be set before either is called.
 */
#include "sync/SyncAccount.h"

#include "data/RecordStore.h"
#include "data/RowText.h"
#include "platform/Keychain.h"

#include <QCoreApplication>
#include <QFile>

namespace orvanta::sync {

QString SyncAccount::keychainKey() const
{
    // The user info and a trailing slash are dropped, so spellings of one address that differ only
    // there find the same password. Another server or user leads to another entry.
    return user + u'@' + server.toString(QUrl::RemoveUserInfo | QUrl::StripTrailingSlash);
}

std::optional<QString> SyncAccount::password(Keychain& keychain, const QString& given,
                                             QString* reason) const
{
    if (!given.isEmpty())
        return given;
    const Keychain::Read read = keychain.readPassword(keychainKey());
    if (read.found)
        return read.password;
    *reason =
        read.error.isEmpty()
            ? QCoreApplication::translate("orvanta::sync", "the keychain holds no password for %1")
                  .arg(keychainKey())
            : read.error;
    return std::nullopt;
}

bool SyncAccount::storePassword(Keychain& keychain, const QString& password, QString* reason) const
{
    return keychain.writePassword(keychainKey(), password, reason);
}

std::optional<SyncAccount> SyncAccount::load(const RecordStore& store, QString* error)
{
    const QString text = store.ReadDataFile(FileName);
    if (store.lastReadFailed()) {
        *error = store.lastError();
        return std::nullopt;
    }
    const QStringView row = rowtext::firstSingleLineRow(text);
    // No row leaves *error untouched, which is how a caller tells a missing account from a failed
    // read.
    if (row.isNull())
        return std::nullopt;
    SyncAccount account;
    account.server = QUrl(rowtext::getValString(u"Server", row), QUrl::StrictMode);
    account.user = rowtext::getValString(u"User", row);
    account.fingerprint = rowtext::getValString(u"Fingerprint", row);
    if (!account.isSet())
        return std::nullopt;
    return account;
}

bool SyncAccount::save(RecordStore& store, QString* error) const
{
    QString row = rowtext::RowStart.toString();
    // Without the user info, a password typed into the address does not reach the file.
    rowtext::appendField(row, u"Server", server.toString(QUrl::RemoveUserInfo));
    rowtext::appendField(row, u"User", user);
    rowtext::appendField(row, u"Fingerprint", fingerprint);
    row += rowtext::RowEnd;
    if (store.rewriteFile(FileName, row))
        return true;
    *error = store.lastError();
    return false;
}

bool SyncAccount::forget(RecordStore& store, QString* error)
{
    bool ok = true;
    store.runLocked([&] {
        // A file that does not exist counts as forgotten. The keychain's entry is left alone.
        if (QFile::exists(store.pathOf(FileName)) && !QFile::remove(store.pathOf(FileName))) {
            *error =
                QCoreApplication::translate("orvanta::sync", "Could not remove %1").arg(FileName);
            ok = false;
        }
    });
    return ok;
}

} // namespace orvanta::sync
