#include "Skins/EmbeddedFonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QtConcurrent/QtConcurrentRun>

namespace orvanta {

namespace {

bool registered = false;
QStringList missingFamilies;

QList<std::pair<QString, QString>> loadFaces()
{
    QList<std::pair<QString, QString>> faces;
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
        faces.append({family, loaded});
    }
    return faces;
}

// Makes each family name stand for its loaded face, once. The substitutions are not guarded
// by the font database's lock: GUI thread only.
QStringList useFaces(const QList<std::pair<QString, QString>>& faces)
{
    if (registered)
        return missingFamilies;
    registered = true;
    for (const auto& [family, loaded] : faces) {
        if (loaded.isEmpty())
            missingFamilies << family;
        else
            QFont::insertSubstitution(family, loaded);
    }
    return missingFamilies;
}

} // namespace

QStringList registerEmbeddedFonts()
{
    if (registered)
        return missingFamilies;
    return useFaces(loadFaces());
}

EmbeddedFontsLoading::EmbeddedFontsLoading()
{
    if (registered)
        return;
    m_started = true;
    m_faces = QtConcurrent::run([] {
        auto faces = loadFaces();
        // The system's faces are listed once per process, at the first font lookup.
        QFontDatabase::families();
        return faces;
    });
}

EmbeddedFontsLoading::~EmbeddedFontsLoading()
{
    if (m_started)
        m_faces.waitForFinished();
}

QStringList EmbeddedFontsLoading::finish()
{
    if (!m_started)
        return registerEmbeddedFonts();
    m_started = false;
    return useFaces(m_faces.result());
}

} // namespace orvanta
