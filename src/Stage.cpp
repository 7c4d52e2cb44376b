/*
 * Holds the layout sizes and tells QML when one changes; setters drop unchanged values, so
 * bindings are not run for nothing. The font size rule at the top stands apart from the object and
 * only computes a number.
 */
#include "Stage.h"

#include "AppServices.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace orvanta {

int globalFontSize(int savedSize, QSize content, double dpi, int defaultSize)
{
    if (savedSize > 9)
        return savedSize;
    const int w = content.width();
    const int h = content.height();
    int size = defaultSize;
    // The rules run from weakest to strongest: 1080 x 1920 at 300 dpi becomes 22, then 32; at 400
    // dpi the last rule makes it 38.
    if (w > 1000 || h > 1000)
        size = 22;
    if (w > 1800 || h > 1800)
        size = 32;
    if (w > 2000 || h > 2000)
        size = 38;
    if (dpi > 380)
        size = 38;
    return size;
}

double actionBarHeightFor(double stageHeight)
{
    return stageHeight / 100 * 10;
}

Stage::Stage(QObject* parent) : QObject(parent) {}

Stage* Stage::create(QQmlEngine* qmlEngine, QJSEngine*)
{
    AppServices* services = AppServices::of(qmlEngine);
    if (!services) {
        qWarning("No stage attached to this QML engine");
        return nullptr;
    }
    QJSEngine::setObjectOwnership(&services->stage, QJSEngine::CppOwnership);
    return &services->stage;
}

void Stage::setFontSize(int size)
{
    if (size <= 0 || size == m_fontSize)
        return;
    m_fontSize = size;
    emit fontSizeChanged();
}

void Stage::setStageWidth(double width)
{
    if (width == m_stageWidth)
        return;
    m_stageWidth = width;
    emit stageChanged();
}

void Stage::setStageHeight(double height)
{
    if (height == m_stageHeight)
        return;
    m_stageHeight = height;
    emit stageChanged();
    // The bar has its own signal because it depends on the height alone; a change of width leaves
    // it quiet.
    emit actionBarHeightChanged();
}

} // namespace orvanta
