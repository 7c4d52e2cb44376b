/*
 * Turns the stored choice and the device's dark setting into one flag, m_dark, from which the
 * colour properties and splash pictures are read. Both inputs pass through update(), which signals
 * only when the flag flips. Colours handed over by their light value are looked up among the
 * status colours first, then in the theme table.
 */
#include "views/Theme.h"

#include "AppServices.h"
#include "data/RecordStore.h"
#include "data/RowText.h"
#include "platform/SystemAppearance.h"
#include "views/StatusForms.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QRegularExpression>

namespace orvanta {

Theme::Theme(RecordStore& store, SystemAppearance* appearance, QObject* parent)
    : QObject(parent), m_store(store), m_appearance(appearance)
{
    // The choice must be read before darkNow() uses it; a read error is kept in m_unreadable,
    // which makes save() refuse.
    m_choice = readChoice(&m_unreadable);
    if (m_appearance)
        connect(m_appearance, &SystemAppearance::changed, this, &Theme::update);
    m_dark = darkNow();
}

bool Theme::darkNow() const
{
    return m_choice == Dark || (m_choice == System && m_appearance && m_appearance->prefersDark());
}

Theme* Theme::create(QQmlEngine* qmlEngine, QJSEngine*)
{
    const AppServices* services = AppServices::of(qmlEngine);
    if (!services || !services->theme) {
        qWarning("No theme attached to this QML engine");
        return nullptr;
    }
    Theme* theme = services->theme;
    // ScreenServices owns the theme through a unique_ptr, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

int Theme::readChoice(QString* error) const
{
    const QString text = m_store.ReadDataFile(FileName);
    if (error)
        *error = m_store.lastReadFailed() ? m_store.lastError() : QString();
    const QStringView row = rowtext::firstSingleLineRow(text);
    if (row.isNull())
        return System;
    // The position in StoredChoices is the enum value: "Dark" gives 2, an unknown text gives -1
    // and so System.
    const qsizetype index = StoredChoices.indexOf(rowtext::getValString(Field, row));
    return index < 0 ? System : static_cast<int>(index);
}

int Theme::storedChoice() const
{
    return readChoice(nullptr);
}

void Theme::setChoice(int choice)
{
    // The range check also keeps m_choice a valid index into StoredChoices for save().
    if (choice < System || choice > Dark || choice == m_choice)
        return;
    m_choice = choice;
    emit choiceChanged();
    update();
}

bool Theme::save()
{
    m_lastError.clear();
    if (!m_unreadable.isEmpty()) {
        m_lastError = m_unreadable;
        return false;
    }
    const QString row = QStringLiteral("<row><%1==%2></row>").arg(Field, StoredChoices[m_choice]);
    if (!m_store.rewriteFile(FileName, row)) {
        m_lastError = m_store.lastError();
        return false;
    }
    return true;
}

void Theme::update()
{
    const bool dark = darkNow();
    // Going from System to Dark on a device already dark changes no colour, so changed() is not
    // emitted.
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit changed();
}

QString Theme::splashSource() const
{
    return m_dark ? QStringLiteral("qrc:/assets/Default_Dark.png")
                  : QStringLiteral("qrc:/assets/Default.png");
}

QString Theme::splashLargeSource() const
{
    return m_dark ? QStringLiteral("qrc:/assets/Default_Dark@2x.png")
                  : QStringLiteral("qrc:/assets/Default@2x.png");
}

QString Theme::markup(const QString& styledText, bool inDark) const
{
    if (!inDark)
        return styledText;
    // Group 1 is the colour alone, so the text around it, quotes included, is copied unchanged.
    static const QRegularExpression colourAttribute(QStringLiteral("color=\"(#[0-9a-fA-F]{6})\""));
    QString out;
    qsizetype from = 0;
    for (auto it = colourAttribute.globalMatch(styledText); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(styledText).mid(from, match.capturedStart(1) - from);
        out += status(match.captured(1), true).name();
        from = match.capturedEnd(1);
    }
    out += QStringView(styledText).mid(from);
    return out;
}

QString Theme::iconFile(const QString& file, bool inDark) const
{
    static const QString Png = QStringLiteral(".png");
    static const QString White = QStringLiteral("_White.png");
    if (!inDark || !file.endsWith(Png) || file.endsWith(White))
        return file;
    // "icons/Save.png" loses its last four characters and becomes "icons/Save_Dark.png".
    return file.chopped(Png.size()) + DarkIconSuffix + Png;
}

QColor Theme::toColour(std::string_view value)
{
    return QColor(QLatin1StringView(value.data(), static_cast<qsizetype>(value.size())));
}

QColor Theme::colour(theme::Role role) const
{
    return colourIn(role, m_dark);
}

QColor Theme::status(const QString& light, bool inDark) const
{
    const QString statusColour = status::forTheme(light, inDark);
    if (!statusColour.isEmpty())
        return QColor(statusColour);
    const QByteArray lightName = light.toLatin1().toLower();
    // The first entry with this light value wins: "#2f5d8a" is shared by several roles and gives
    // accent's dark "#8cb8e6".
    for (const theme::Colours& entry : theme::Table) {
        if (lightName ==
            QByteArrayView(entry.light.data(), static_cast<qsizetype>(entry.light.size())))
            return toColour(inDark ? entry.dark : entry.light);
    }
    // A colour found in neither list is drawn as given, in both themes.
    return QColor(light);
}

} // namespace orvanta
