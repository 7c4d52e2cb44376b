/*
 * Settles where the app stores its data by trying three sources in turn and making the winner
 * absolute.
 */
#include "data/DataDir.h"

#include <QDir>
#include <QStandardPaths>

namespace orvanta::datadir {

QCommandLineOption option()
{
    return QCommandLineOption(QStringLiteral("data-dir"),
                              QStringLiteral("The private storage directory."),
                              QStringLiteral("DIR"));
}

QString of(const QCommandLineParser& parser, const QString& fallback)
{
    // Found by name, so a newly built option matches the one added before parsing.
    QString dir = parser.value(option());
    if (dir.isEmpty())
        dir = fallback;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(dir).absolutePath();
}

} // namespace orvanta::datadir
