#pragma once

#include <QObject>
#include <QSize>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace orvanta {

// The global font size when neither a saved size nor a screen rule gives one: reads well on
// the desktop window (405 x 720) and on phones of 1000 pixels or less.
inline constexpr int DefaultFontSize = 16;
// The smallest size any text of the app is drawn at, whatever the rule that makes it smaller
// than the global size: the smallest size the settings offer.
inline constexpr int SmallestTextSize = 10;

// The global font size at start-up: a saved size above 9 wins; otherwise the size follows
// the displayed content's extent in pixels and the screen density, each rule overriding the
// ones before it; with no rule holding, defaultSize.
int globalFontSize(int savedSize, QSize content, double dpi, int defaultSize = DefaultFontSize);

// The action bar is a tenth of the stage height.
double actionBarHeightFor(double stageHeight);

// The sizes every screen lays out by: the global font size and the stage (the window's
// size), with what follows from them. The window sets the stage, the start and the settings
// the font size. In QML it is the singleton Core.Stage.
class Stage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(int defaultFontSize READ defaultFontSize CONSTANT)
    Q_PROPERTY(int smallestTextSize READ smallestTextSize CONSTANT)
    // The height of a spinner list's row: its text at the app's font size with room around it.
    Q_PROPERTY(int spinnerRowHeight READ spinnerRowHeight NOTIFY fontSizeChanged)
    Q_PROPERTY(double stageWidth READ stageWidth WRITE setStageWidth NOTIFY stageChanged)
    Q_PROPERTY(double stageHeight READ stageHeight WRITE setStageHeight NOTIFY stageChanged)
    Q_PROPERTY(int paddingSize READ paddingSize NOTIFY stageChanged)
    Q_PROPERTY(double actionBarHeight READ actionBarHeight NOTIFY actionBarHeightChanged)
public:
    // No default constructor: the QML engine then takes the one instance from create().
    explicit Stage(QObject* parent);

    // The QML singleton is the one of the services attached to the engine.
    static Stage* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    int fontSize() const { return m_fontSize; }
    // Sizes of 0 or less are refused.
    void setFontSize(int size);
    int defaultFontSize() const { return DefaultFontSize; }
    int smallestTextSize() const { return SmallestTextSize; }
    int spinnerRowHeight() const { return (fontSize() * 3 + 1) / 2; }
    double stageWidth() const { return m_stageWidth; }
    void setStageWidth(double width);
    double stageHeight() const { return m_stageHeight; }
    void setStageHeight(double height);
    int paddingSize() const { return static_cast<int>(m_stageHeight / 100); }
    double actionBarHeight() const { return actionBarHeightFor(m_stageHeight); }

signals:
    void fontSizeChanged();
    void stageChanged();
    void actionBarHeightChanged();

private:
    int m_fontSize = DefaultFontSize;
    double m_stageWidth = 0;
    double m_stageHeight = 0;
};

} // namespace orvanta
