/*
 * Starts, pauses and stops a real Apache or rclone WebDAV server as a child process, with its
 * certificate, configuration and served folders in one temporary directory. start() makes the
 * folders and the certificate first, then has startApache() or startRclone() choose ports, launch
 * the process and wait until it accepts connections. The process is kept in m_process, which
 * waitForPort(), pause(), resume() and stop() work on. The URLs and the fingerprint are meaningful
 * only after a successful start().
 */
#include "DavServer.h"

#include "sync/WebDavClient.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Runs a helper program to its end; true means a normal exit with code 0. A program that cannot
// start, or takes longer than 60 seconds, counts as failed and leaves output untouched.
bool run(const QString& program, const QStringList& args, QString* output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool writeText(const QString& path, const QString& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

DavServer::DavServer(Kind kind) : m_kind(kind) {}

// Members are destroyed only after this body, so the server ends while its temporary folder still
// exists.
DavServer::~DavServer()
{
    stop();
}

int DavServer::freePort()
{
    // Port 0 lets the system choose. The listener closes on return, so the number is only probably
    // free afterwards; start() tries again when another process took it.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

QString DavServer::root() const
{
    return m_dir.filePath(QStringLiteral("dav"));
}

QString DavServer::log() const
{
    QFile f(m_dir.filePath(QStringLiteral("error.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Only the last 4000 bytes, where the reason for a failed start is most likely to stand.
    return QString::fromLocal8Bit(f.readAll().right(4000));
}

QUrl DavServer::url(const QString& area) const
{
    // rclone serves root() at the top of its address space, so area plays no part there; for
    // Apache it picks one of the aliases in the configuration.
    if (m_kind == Kind::Rclone)
        return QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(m_port));
    return QUrl(QStringLiteral("https://127.0.0.1:%1/%2/").arg(m_port).arg(area));
}

QUrl DavServer::plainUrl(const QString& area) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/%2/").arg(m_plainPort).arg(area));
}

QUrl DavServer::freshFolder(const QString& area)
{
    // The counter is shared by all servers of the test process, so a folder name is not used twice
    // in one run. The folder is made directly on disk; with Apache the first call gives /dav/t1/,
    // with rclone /t1/.
    static int counter = 0;
    const QString name = QStringLiteral("t%1").arg(++counter);
    const QString path = root() + u'/' + name;
    QDir().mkpath(path);
    // Started as root, Apache serves requests as www-data, which could not write into a folder
    // owned by root.
    if (::geteuid() == 0 && m_kind == Kind::Apache)
        run(QStringLiteral("chown"), {QStringLiteral("www-data:www-data"), path});
    QUrl u = url(area);
    u.setPath(u.path() + name + u'/');
    return u;
}

QString DavServer::makeCertificate()
{
    QString output;
    // Both servers read key.pem and cert.pem, so this has to come before either is launched.
    // -nodes leaves the key without a passphrase, which nobody could type in a test; the
    // alternative name carries the IP address that the URLs use.
    if (!run(QStringLiteral("openssl"),
             {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
              QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
              m_dir.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
              m_dir.filePath(QStringLiteral("cert.pem")), QStringLiteral("-days"),
              QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
              QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")},
             &output))
        return QStringLiteral("openssl failed: ") + output;
    const auto certs = QSslCertificate::fromPath(m_dir.filePath(QStringLiteral("cert.pem")));
    if (certs.isEmpty())
        return QStringLiteral("the certificate cannot be read");
    m_fingerprint = orvanta::sync::fingerprintOf(certs.first().toDer());
    return {};
}

bool DavServer::waitForPort(int port)
{
    // Generous: a busy machine may take long to start the server; only a hang takes this long.
    const QDeadlineTimer deadline(120000);
    while (!deadline.hasExpired()) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (socket.waitForConnected(200))
            return true;
        // A process that has already ended will not open the port, so the wait ends early and
        // start() can move on to its next attempt.
        if (m_process && m_process->state() == QProcess::NotRunning)
            return false;
        // A refused connection fails at once; without the pause this loop would spin.
        QThread::msleep(50);
    }
    return false;
}

QString DavServer::start()
{
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    QDir(m_dir.path()).mkpath(QStringLiteral("dav"));
    QDir(m_dir.path()).mkpath(QStringLiteral("empty/Orvanta/devices"));
    QDir(m_dir.path()).mkpath(QStringLiteral("empty/Orvanta/photos"));
    if (const QString problem = makeCertificate(); !problem.isEmpty())
        return problem;
    // A free port is let go before the server takes it: another test starting beside may take
    // it first, and the server then cannot listen. It is tried again on other ports.
    QString problem;
    for (int attempt = 0; attempt < 5; ++attempt) {
        problem = m_kind == Kind::Apache ? startApache() : startRclone();
        if (problem.isEmpty())
            return {};
        // Clears away the failed process before the next attempt, which chooses new ports. The
        // certificate and folders are kept, and after five failures the last problem is returned.
        stop();
    }
    return problem;
}

QString DavServer::startApache()
{
    const QString modules = QStringLiteral("/usr/lib/apache2/modules/");
    QString output;
    if (!run(QStringLiteral("htpasswd"),
             {QStringLiteral("-cb"), m_dir.filePath(QStringLiteral("htpasswd")), User, Password},
             &output))
        return QStringLiteral("htpasswd failed: ") + output;
    m_port = freePort();
    // The first port is already released when the second is requested, so the system may hand out
    // the same number twice, and Apache cannot listen twice on one port.
    do
        m_plainPort = freePort();
    while (m_plainPort == m_port);
    const bool root = ::geteuid() == 0;
    QString conf;
    // The pid file, log, mutexes and lock database all lie in this server's own folder, so servers
    // running side by side do not share them.
    conf += QStringLiteral("ServerRoot \"%1\"\n").arg(m_dir.path());
    conf += QStringLiteral("PidFile \"%1/httpd.pid\"\n").arg(m_dir.path());
    conf += QStringLiteral("ErrorLog \"%1/error.log\"\nLogLevel warn\n").arg(m_dir.path());
    conf += QStringLiteral("Mutex file:%1 default\n").arg(m_dir.path());
    conf += QStringLiteral("ServerName 127.0.0.1\n");
    for (const char* module :
         {"mpm_event", "authz_core", "authz_user", "authn_core", "authn_file", "auth_basic", "dav",
          "dav_fs", "ssl", "alias", "rewrite", "socache_shmcb"}) {
        // %1 occurs twice: "dav" gives dav_module and mod_dav.so.
        conf += QStringLiteral("LoadModule %1_module %2mod_%1.so\n")
                    .arg(QLatin1String(module), modules);
    }
    if (root)
        conf += QStringLiteral("User www-data\nGroup www-data\n");
    conf += QStringLiteral("Listen 127.0.0.1:%1 https\nListen 127.0.0.1:%2 http\n")
                .arg(m_port)
                .arg(m_plainPort);
    conf += QStringLiteral("DavLockDB \"%1/DavLock\"\n").arg(m_dir.path());
    conf += QStringLiteral("SSLSessionCache none\nLimitXMLRequestBody 1000000\n");
    conf += QStringLiteral("Timeout 20\nKeepAliveTimeout 5\n");
    // arg() fills in only %1; %{REQUEST_METHOD} has no digit after the percent sign and reaches
    // Apache unchanged. The rewrite condition matches PUT alone, so listings and downloads under
    // /full still work.
    const QString area = QStringLiteral(
        "Alias /dav \"%1/dav\"\nAlias /full \"%1/dav\"\nAlias /denied \"%1/dav\"\n"
        "Alias /empty \"%1/empty\"\n"
        "<Directory \"%1\">\n  Dav On\n  AuthType Basic\n  AuthName \"dav\"\n"
        "  AuthUserFile \"%1/htpasswd\"\n  Require valid-user\n  Options FollowSymLinks\n"
        "  AllowOverride None\n</Directory>\n"
        "<Location /full>\n  RewriteEngine On\n  RewriteCond %{REQUEST_METHOD} =PUT\n"
        "  RewriteRule .* - [R=507,L]\n</Location>\n"
        "<Location /denied>\n  Require all denied\n</Location>\n");
    conf += QStringLiteral("<VirtualHost 127.0.0.1:%1>\n  SSLEngine on\n"
                           "  SSLCertificateFile \"%2/cert.pem\"\n"
                           "  SSLCertificateKeyFile \"%2/key.pem\"\n")
                .arg(m_port)
                .arg(m_dir.path());
    // The same block goes into both hosts, so plainUrl() and url() lead to the same folders.
    conf += area.arg(m_dir.path());
    conf += QStringLiteral("</VirtualHost>\n<VirtualHost 127.0.0.1:%1>\n").arg(m_plainPort);
    conf += area.arg(m_dir.path());
    conf += QStringLiteral("</VirtualHost>\n");
    const QString confPath = m_dir.filePath(QStringLiteral("httpd.conf"));
    if (!writeText(confPath, conf))
        return QStringLiteral("cannot write the configuration");
    if (root) {
        // The server's own user writes the served folders.
        run(QStringLiteral("chown"),
            {QStringLiteral("-R"), QStringLiteral("www-data:www-data"),
             m_dir.filePath(QStringLiteral("dav")), m_dir.filePath(QStringLiteral("empty"))});
        // QTemporaryDir makes its folder accessible to its owner only; www-data must be able to
        // pass through it. It must also own it, to create the DavLock files there.
        run(QStringLiteral("chmod"), {QStringLiteral("755"), m_dir.path()});
        run(QStringLiteral("chmod"),
            {QStringLiteral("644"), m_dir.filePath(QStringLiteral("htpasswd")),
             m_dir.filePath(QStringLiteral("key.pem"))});
        run(QStringLiteral("chown"), {QStringLiteral("www-data:www-data"), m_dir.path()});
    }
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // -DFOREGROUND keeps Apache from detaching, so m_process stays the parent of the workers and
    // its id is the one that pause() and stop() need.
    m_process->start(QStringLiteral("/usr/sbin/apache2"),
                     {QStringLiteral("-f"), confPath, QStringLiteral("-DFOREGROUND")});
    if (!m_process->waitForStarted(10000) || !waitForPort(m_port) || !waitForPort(m_plainPort)) {
        // The configuration test adds any syntax error to the message, beside the process output
        // and the error log.
        QString check;
        run(QStringLiteral("/usr/sbin/apache2"),
            {QStringLiteral("-t"), QStringLiteral("-f"), confPath}, &check);
        return QStringLiteral("apache did not start: ") +
               QString::fromLocal8Bit(m_process->readAll()) + log() + check;
    }
    return {};
}

QString DavServer::startRclone()
{
    m_port = freePort();
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With HOME and the configuration path in the temporary folder, rclone does not pick up the
    // settings of the user who runs the tests.
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("RCLONE_CONFIG"), m_dir.filePath(QStringLiteral("rclone.conf")));
    m_process->setProcessEnvironment(env);
    m_process->start(QStringLiteral("rclone"),
                     {QStringLiteral("serve"), QStringLiteral("webdav"), root(),
                      QStringLiteral("--addr"), QStringLiteral("127.0.0.1:%1").arg(m_port),
                      QStringLiteral("--user"), User, QStringLiteral("--pass"), Password,
                      QStringLiteral("--cert"), m_dir.filePath(QStringLiteral("cert.pem")),
                      QStringLiteral("--key"), m_dir.filePath(QStringLiteral("key.pem"))});
    if (!m_process->waitForStarted(10000) || !waitForPort(m_port))
        return QStringLiteral("rclone did not start: ") +
               QString::fromLocal8Bit(m_process->readAll());
    return {};
}

namespace {

// The server process and its children (Apache's workers serve the requests), by id.
QList<pid_t> processTree(qint64 pid)
{
    QList<pid_t> pids;
    // processId() is 0 when nothing runs, and kill() with 0 would signal the test's own process
    // group.
    if (pid <= 0)
        return pids;
    pids.append(static_cast<pid_t>(pid));
    // The kernel lists child ids separated by spaces. "812 813 " splits into two ids and an empty
    // piece, which converts to 0 and is skipped.
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (children.open(QIODevice::ReadOnly)) {
        for (const QByteArray& child : children.readAll().split(' ')) {
            if (child.trimmed().toLongLong() > 0)
                pids.append(static_cast<pid_t>(child.trimmed().toLongLong()));
        }
    }
    return pids;
}

} // namespace

void DavServer::pause()
{
    // A child the server starts while the tree is read would go on answering: read it again
    // until no process is new.
    QSet<pid_t> stopped;
    // The parent comes first in the list, so once stopped it starts no more workers. With parent
    // 100 and workers 101 and 102, round one stops three processes and round two finds nothing new
    // and ends the loop; 20 rounds is the upper limit.
    for (int round = 0; round < 20; ++round) {
        bool found = false;
        for (pid_t pid : processTree(m_process ? m_process->processId() : 0)) {
            if (stopped.contains(pid))
                continue;
            ::kill(pid, SIGSTOP);
            stopped.insert(pid);
            found = true;
        }
        if (!found)
            break;
    }
}

void DavServer::resume()
{
    // SIGCONT does nothing to a process that is already running, so this may be called without a
    // pause() before it.
    for (pid_t pid : processTree(m_process ? m_process->processId() : 0))
        ::kill(pid, SIGCONT);
}

void DavServer::stop()
{
    if (!m_process)
        return;
    // A stopped process does not act on SIGTERM until it is continued; without this, a paused
    // server would sit out the 10 seconds and have to be killed.
    resume();
    m_process->terminate();
    if (!m_process->waitForFinished(10000)) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    // With m_process empty, a second stop() returns at once, as happens when the destructor
    // follows an explicit call.
    m_process.reset();
}
