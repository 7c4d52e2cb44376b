/*
 * Turns QtKeychain's asynchronous jobs into plain calls: each method sets up a job on its stack,
 * waits for it in a nested event loop and translates the job's error code.
 */
#include "platform/Keychain.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace orvanta {

namespace {

const QString Service = QStringLiteral("Orvanta sync");

// Runs a job and waits for it.
void runJob(QKeychain::Job& job)
{
    // The jobs are stack objects, so they must not delete themselves once finished.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Other events of this thread are still handled during the wait, so unrelated slots can run
    // before the call returns.
    loop.exec();
}

} // namespace

Keychain::Read SystemKeychain::readPassword(const QString& key)
{
    QKeychain::ReadPasswordJob job(Service);
    job.setKey(key);
    runJob(job);
    Read read;
    if (job.error() == QKeychain::NoError) {
        read.found = true;
        read.password = job.textData();
    } else if (job.error() != QKeychain::EntryNotFound) {
        read.error = QStringLiteral("the keychain cannot be read: %1").arg(job.errorString());
    }
    return read;
}

// A failure writes through error unchecked, so it must not be null; success leaves it untouched.
bool SystemKeychain::writePassword(const QString& key, const QString& password, QString* error)
{
    QKeychain::WritePasswordJob job(Service);
    job.setKey(key);
    job.setTextData(password);
    runJob(job);
    if (job.error() == QKeychain::NoError)
        return true;
    *error = QStringLiteral("the keychain cannot keep the password: %1").arg(job.errorString());
    return false;
}

bool SystemKeychain::deletePassword(const QString& key, QString* error)
{
    QKeychain::DeletePasswordJob job(Service);
    job.setKey(key);
    runJob(job);
    // A missing entry counts as deleted.
    if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound)
        return true;
    *error = job.errorString();
    return false;
}

} // namespace orvanta
