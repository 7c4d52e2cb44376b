#pragma once

#include <QFuture>
#include <QList>
#include <QStringList>

#include <utility>

namespace orvanta {

// The faces the app carries: each embedded under the family name the app asks for ("arial",
// "arialTrue", "Birdman", "DISCOTrue"), so font.family: "Birdman" draws the embedded face.
inline const QStringList EmbeddedFamilies = {QStringLiteral("arial"), QStringLiteral("arialTrue"),
                                             QStringLiteral("Birdman"),
                                             QStringLiteral("DISCOTrue")};

// The family of the app's text: the window's font names it.
inline const QString AppFontFamily = QStringLiteral("arial");

// Loads every embedded face once and makes its family name stand for it; the families that
// could not be loaded are returned.
QStringList registerEmbeddedFonts();

// The same registration begun on a worker thread, so that the GUI thread can do other work
// meanwhile (the app compiles its window). The worker only adds the faces to the font
// database, which may be used from any thread, and fills that database, as the first text
// drawn would otherwise do on the GUI thread. finish() waits for it and, on the calling
// thread, makes the family names stand for their faces; it returns what
// registerEmbeddedFonts() returns. Nothing may draw text between the two.
class EmbeddedFontsLoading {
public:
    EmbeddedFontsLoading();
    ~EmbeddedFontsLoading();
    EmbeddedFontsLoading(const EmbeddedFontsLoading&) = delete;
    EmbeddedFontsLoading& operator=(const EmbeddedFontsLoading&) = delete;

    QStringList finish();

private:
    // For each family, the family name the database gave its face (empty when none loaded).
    using Faces = QList<std::pair<QString, QString>>;
    QFuture<Faces> m_faces;
    bool m_started = false;
};

} // namespace orvanta
