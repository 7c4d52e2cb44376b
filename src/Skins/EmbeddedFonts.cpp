#include "Skins/EmbeddedFonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace orvanta {

QStringList registerEmbeddedFonts()
{
    static QStringList missing;
    static bool registered = false;
    if (registered)
        return missing;
    registered = true;
    // The resources hold :/fonts/<family>/<face files>, laid out by the build.
    for (const QString& family : EmbeddedFamilies) {
        const QDir dir(QStringLiteral(":/fonts/") + family);
        QString loaded;
        for (const QString& file :
             dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files)) {
            const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
            if (id >= 0 && loaded.isEmpty())
                loaded = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        if (loaded.isEmpty())
            missing << family;
        else
            QFont::insertSubstitution(family, loaded);
    }
    return missing;
}

} // namespace orvanta
