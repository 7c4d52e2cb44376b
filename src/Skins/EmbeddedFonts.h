#pragma once

#include <QStringList>

namespace orvanta {

// The faces the app carries: each embedded under the family name the app asks for ("arial",
// "arialTrue", "Birdman", "DISCOTrue"), so font.family: "Birdman" draws the embedded face.
inline const QStringList EmbeddedFamilies = {QStringLiteral("arial"), QStringLiteral("arialTrue"),
                                             QStringLiteral("Birdman"),
                                             QStringLiteral("DISCOTrue")};

// Loads every embedded face once and makes its family name stand for it; the families that
// could not be loaded are returned.
QStringList registerEmbeddedFonts();

} // namespace orvanta
