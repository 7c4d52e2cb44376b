#include "platform/LocalTime.h"

#include <QFileInfo>
#include <QtGlobal>

namespace orvanta {

void settleLocalTimeZone()
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    // ":/etc/localtime" is the C library's own default, named; Qt reads it as the system zone.
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return;
    qputenv("TZ", ":/etc/localtime");
#endif
}

} // namespace orvanta
