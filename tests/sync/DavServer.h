#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// Real WebDAV servers for the sync tests, started in a temporary folder on 127.0.0.1 at a
// free port and stopped at the end: Apache httpd with mod_dav (HTTPS with a certificate made
// here, Basic authentication) or rclone's WebDAV server.
class DavServer {
public:
    enum class Kind { Apache, Rclone };
    static inline const QString User = QStringLiteral("planner");
    static inline const QString Password = QStringLiteral("s3cret pass");

    explicit DavServer(Kind kind = Kind::Apache);
    ~DavServer();
    DavServer(const DavServer&) = delete;
    DavServer& operator=(const DavServer&) = delete;

    // Empty when the server runs; otherwise why it did not start.
    QString start();
    void stop();
    // Stops and continues the server's processes: a server that does not answer.
    void pause();
    void resume();

    Kind kind() const { return m_kind; }
    // The HTTPS address of the folder the app syncs into.
    QUrl url(const QString& area = QStringLiteral("dav")) const;
    // Plain HTTP to the same folder (Apache), for the fault proxy.
    QUrl plainUrl(const QString& area = QStringLiteral("dav")) const;
    int plainPort() const { return m_plainPort; }
    // The SHA-256 fingerprint of the server's certificate.
    QString fingerprint() const { return m_fingerprint; }
    // The folder on disk the server serves.
    QString root() const;
    QString log() const;

    // Areas of the Apache server beside "dav" (all the same folder unless told): "full"
    // answers every upload with 507, "denied" refuses everything with 403, "empty" is a
    // folder of its own that holds an empty app folder.
    static int freePort();
    // A new empty folder on the server, for one test's devices: its address.
    QUrl freshFolder(const QString& area = QStringLiteral("dav"));

private:
    QString startApache();
    QString startRclone();
    QString makeCertificate();
    bool waitForPort(int port);

    Kind m_kind;
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
    int m_plainPort = 0;
    QString m_fingerprint;
};
