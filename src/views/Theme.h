#pragma once

#include "views/ThemeTable.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace orvanta {

class RecordStore;
class SystemAppearance;

// The app's theme: the choice ("System", "Light", "Dark"), kept in Theme.dat, and the colours
// of the theme in effect, one property per role of the theme table, for every view. A change
// of the choice, or of the device's dark setting while the choice is "System", changes every
// colour at once. Changing the choice is a preview until save() stores it.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int choice READ choice NOTIFY choiceChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QString splashSource READ splashSource NOTIFY changed)
    Q_PROPERTY(QString splashLargeSource READ splashLargeSource NOTIFY changed)
    Q_PROPERTY(QColor page READ page NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor cardPressed READ cardPressed NOTIFY changed)
    Q_PROPERTY(QColor rowPressed READ rowPressed NOTIFY changed)
    Q_PROPERTY(QColor band READ band NOTIFY changed)
    Q_PROPERTY(QColor photoBand READ photoBand NOTIFY changed)
    Q_PROPERTY(QColor track READ track NOTIFY changed)
    Q_PROPERTY(QColor accentSecond READ accentSecond NOTIFY changed)
    Q_PROPERTY(QColor rule READ rule NOTIFY changed)
    Q_PROPERTY(QColor divider READ divider NOTIFY changed)
    Q_PROPERTY(QColor rowDivider READ rowDivider NOTIFY changed)
    Q_PROPERTY(QColor listDivider READ listDivider NOTIFY changed)
    Q_PROPERTY(QColor frame READ frame NOTIFY changed)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY changed)
    Q_PROPERTY(QColor shade READ shade NOTIFY changed)
    Q_PROPERTY(QColor formBorder READ formBorder NOTIFY changed)
    Q_PROPERTY(QColor spinnerEdge READ spinnerEdge NOTIFY changed)
    Q_PROPERTY(QColor spinnerMiddle READ spinnerMiddle NOTIFY changed)
    Q_PROPERTY(QColor importanceHighlight READ importanceHighlight NOTIFY changed)
    Q_PROPERTY(QColor importanceBackground READ importanceBackground NOTIFY changed)
    Q_PROPERTY(QColor text READ text NOTIFY changed)
    Q_PROPERTY(QColor foreground READ foreground NOTIFY changed)
    Q_PROPERTY(QColor placeholder READ placeholder NOTIFY changed)
    Q_PROPERTY(QColor listText READ listText NOTIFY changed)
    Q_PROPERTY(QColor title READ title NOTIFY changed)
    Q_PROPERTY(QColor heading READ heading NOTIFY changed)
    Q_PROPERTY(QColor checkLabel READ checkLabel NOTIFY changed)
    Q_PROPERTY(QColor plain READ plain NOTIFY changed)
    Q_PROPERTY(QColor muted READ muted NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor accentStrong READ accentStrong NOTIFY changed)
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY changed)
    Q_PROPERTY(QColor checkFill READ checkFill NOTIFY changed)
    Q_PROPERTY(QColor bar READ bar NOTIFY changed)
    Q_PROPERTY(QColor barEdge READ barEdge NOTIFY changed)
    Q_PROPERTY(QColor barText READ barText NOTIFY changed)
    Q_PROPERTY(QColor barOverTop READ barOverTop NOTIFY changed)
    Q_PROPERTY(QColor barOverMiddle READ barOverMiddle NOTIFY changed)
    Q_PROPERTY(QColor barOverBottom READ barOverBottom NOTIFY changed)
    Q_PROPERTY(QColor barDownTop READ barDownTop NOTIFY changed)
    Q_PROPERTY(QColor barDownMiddle READ barDownMiddle NOTIFY changed)
    Q_PROPERTY(QColor barDownBottom READ barDownBottom NOTIFY changed)
    Q_PROPERTY(QColor splash READ splash NOTIFY changed)
    Q_PROPERTY(QColor undoBar READ undoBar NOTIFY changed)
    Q_PROPERTY(QColor undoText READ undoText NOTIFY changed)
    Q_PROPERTY(QColor undoInk READ undoInk NOTIFY changed)
    Q_PROPERTY(QColor buttonTop READ buttonTop NOTIFY changed)
    Q_PROPERTY(QColor buttonMiddle READ buttonMiddle NOTIFY changed)
    Q_PROPERTY(QColor buttonBottom READ buttonBottom NOTIFY changed)
    Q_PROPERTY(QColor buttonBorder READ buttonBorder NOTIFY changed)
    Q_PROPERTY(QColor buttonInk READ buttonInk NOTIFY changed)
    Q_PROPERTY(QColor highlightTop READ highlightTop NOTIFY changed)
    Q_PROPERTY(QColor highlightMiddle READ highlightMiddle NOTIFY changed)
    Q_PROPERTY(QColor highlightBottom READ highlightBottom NOTIFY changed)
    Q_PROPERTY(QColor highlightBorder READ highlightBorder NOTIFY changed)
    Q_PROPERTY(QColor overTop READ overTop NOTIFY changed)
    Q_PROPERTY(QColor overMiddle READ overMiddle NOTIFY changed)
    Q_PROPERTY(QColor overBottom READ overBottom NOTIFY changed)
    Q_PROPERTY(QColor downTop READ downTop NOTIFY changed)
    Q_PROPERTY(QColor downMiddle READ downMiddle NOTIFY changed)
    Q_PROPERTY(QColor downBottom READ downBottom NOTIFY changed)
    Q_PROPERTY(QColor tabOverTop READ tabOverTop NOTIFY changed)
    Q_PROPERTY(QColor tabOverBottom READ tabOverBottom NOTIFY changed)
    Q_PROPERTY(QColor tabDownTop READ tabDownTop NOTIFY changed)
    Q_PROPERTY(QColor tabDownBottom READ tabDownBottom NOTIFY changed)

public:
    // The order of the choice on the settings screen.
    enum Choice { System = 0, Light = 1, Dark = 2 };
    Q_ENUM(Choice)
    static inline const QString FileName = QStringLiteral("Theme.dat");
    static inline const QString Field = QStringLiteral("Theme");
    // How each choice is stored, by index.
    static inline const QStringList StoredChoices{QStringLiteral("System"), QStringLiteral("Light"),
                                                  QStringLiteral("Dark")};
    static inline const QString DarkIconSuffix = QStringLiteral("_Dark");

    // Reads the stored choice; a missing or unknown one is "System".
    Theme(RecordStore& store, SystemAppearance* appearance, QObject* parent = nullptr);

    // The QML singleton is the theme of the application attached to the engine.
    static Theme* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    int choice() const { return m_choice; }
    // Takes effect at once; not stored.
    void setChoice(int choice);
    // The stored choice, read anew.
    int storedChoice() const;
    // Stores the current choice in Theme.dat; false with the reason in lastError(). A
    // Theme.dat that could not be read at the start is not written over.
    bool save();
    QString lastError() const { return m_lastError; }

    bool dark() const { return m_dark; }
    QString splashSource() const;
    QString splashLargeSource() const;
    QColor colour(theme::Role role) const;
    // A colour of the table as a QColor.
    static QColor toColour(std::string_view value);
    static QColor colourIn(theme::Role role, bool inDark)
    {
        return toColour(theme::colour(role, inDark));
    }
    // A colour the logic gives by its light value (a status colour, or a colour of the
    // table) in the theme in effect; inDark is passed so that a binding follows the theme.
    Q_INVOKABLE QColor status(const QString& light, bool inDark) const;
    // Styled text whose colours (color="#rrggbb", as the logic marks a match) are light
    // values, in the theme in effect.
    Q_INVOKABLE QString markup(const QString& styledText, bool inDark) const;
    // The icon file drawn in the theme's ink: in the dark theme "Save.png" is "Save_Dark.png"
    // (any folder before it kept); the white icons of the action bar serve both themes.
    Q_INVOKABLE QString iconFile(const QString& file, bool inDark) const;
    // The opacity of a spinner row's text, by its distance in rows from the list's pick.
    Q_INVOKABLE double spinnerTextOpacity(double rowsFromPick) const
    {
        return theme::spinnerTextOpacity(rowsFromPick);
    }

    QColor page() const { return colour(theme::Role::page); }
    QColor surface() const { return colour(theme::Role::surface); }
    QColor cardPressed() const { return colour(theme::Role::cardPressed); }
    QColor rowPressed() const { return colour(theme::Role::rowPressed); }
    QColor band() const { return colour(theme::Role::band); }
    QColor photoBand() const { return colour(theme::Role::photoBand); }
    QColor track() const { return colour(theme::Role::track); }
    QColor accentSecond() const { return colour(theme::Role::accentSecond); }
    QColor rule() const { return colour(theme::Role::rule); }
    QColor divider() const { return colour(theme::Role::divider); }
    QColor rowDivider() const { return colour(theme::Role::rowDivider); }
    QColor listDivider() const { return colour(theme::Role::listDivider); }
    QColor frame() const { return colour(theme::Role::frame); }
    QColor scrim() const { return colour(theme::Role::scrim); }
    QColor shade() const { return colour(theme::Role::shade); }
    QColor formBorder() const { return colour(theme::Role::formBorder); }
    QColor spinnerEdge() const { return colour(theme::Role::spinnerEdge); }
    QColor spinnerMiddle() const { return colour(theme::Role::spinnerMiddle); }
    QColor importanceHighlight() const { return colour(theme::Role::importanceHighlight); }
    QColor importanceBackground() const { return colour(theme::Role::importanceBackground); }
    QColor text() const { return colour(theme::Role::text); }
    QColor foreground() const { return colour(theme::Role::foreground); }
    QColor placeholder() const { return colour(theme::Role::placeholder); }
    QColor listText() const { return colour(theme::Role::listText); }
    QColor title() const { return colour(theme::Role::title); }
    QColor heading() const { return colour(theme::Role::heading); }
    QColor checkLabel() const { return colour(theme::Role::checkLabel); }
    QColor plain() const { return colour(theme::Role::plain); }
    QColor muted() const { return colour(theme::Role::muted); }
    QColor accent() const { return colour(theme::Role::accent); }
    QColor accentStrong() const { return colour(theme::Role::accentStrong); }
    QColor onAccent() const { return colour(theme::Role::onAccent); }
    QColor checkFill() const { return colour(theme::Role::checkFill); }
    QColor bar() const { return colour(theme::Role::bar); }
    QColor barEdge() const { return colour(theme::Role::barEdge); }
    QColor barText() const { return colour(theme::Role::barText); }
    QColor barOverTop() const { return colour(theme::Role::barOverTop); }
    QColor barOverMiddle() const { return colour(theme::Role::barOverMiddle); }
    QColor barOverBottom() const { return colour(theme::Role::barOverBottom); }
    QColor barDownTop() const { return colour(theme::Role::barDownTop); }
    QColor barDownMiddle() const { return colour(theme::Role::barDownMiddle); }
    QColor barDownBottom() const { return colour(theme::Role::barDownBottom); }
    QColor splash() const { return colour(theme::Role::splash); }
    QColor undoBar() const { return colour(theme::Role::undoBar); }
    QColor undoText() const { return colour(theme::Role::undoText); }
    QColor undoInk() const { return colour(theme::Role::undoInk); }
    QColor buttonTop() const { return colour(theme::Role::buttonTop); }
    QColor buttonMiddle() const { return colour(theme::Role::buttonMiddle); }
    QColor buttonBottom() const { return colour(theme::Role::buttonBottom); }
    QColor buttonBorder() const { return colour(theme::Role::buttonBorder); }
    QColor buttonInk() const { return colour(theme::Role::buttonInk); }
    QColor highlightTop() const { return colour(theme::Role::highlightTop); }
    QColor highlightMiddle() const { return colour(theme::Role::highlightMiddle); }
    QColor highlightBottom() const { return colour(theme::Role::highlightBottom); }
    QColor highlightBorder() const { return colour(theme::Role::highlightBorder); }
    QColor overTop() const { return colour(theme::Role::overTop); }
    QColor overMiddle() const { return colour(theme::Role::overMiddle); }
    QColor overBottom() const { return colour(theme::Role::overBottom); }
    QColor downTop() const { return colour(theme::Role::downTop); }
    QColor downMiddle() const { return colour(theme::Role::downMiddle); }
    QColor downBottom() const { return colour(theme::Role::downBottom); }
    QColor tabOverTop() const { return colour(theme::Role::tabOverTop); }
    QColor tabOverBottom() const { return colour(theme::Role::tabOverBottom); }
    QColor tabDownTop() const { return colour(theme::Role::tabDownTop); }
    QColor tabDownBottom() const { return colour(theme::Role::tabDownBottom); }

signals:
    void choiceChanged();
    void changed();

private:
    int readChoice(QString* error) const;
    // Dark by the choice, or by the device when the choice is "System".
    bool darkNow() const;
    void update();

    RecordStore& m_store;
    SystemAppearance* m_appearance;
    int m_choice = System;
    bool m_dark = false;
    QString m_unreadable;
    QString m_lastError;
};

} // namespace orvanta
