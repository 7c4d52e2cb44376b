/*
 * Turns the map of one task into the texts, colours and sizes that its row shows. lookOf() works
 * them out from its arguments, while updateRenderer() supplies the font size and the time, keeps
 * the result and signals it. New data and the attaching of the row both lead to updateRenderer(),
 * which waits while QML is still building the row.
 */
#include "Windows/ProjectsInnerClass0.h"

#include "AppServices.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "data/Numbers.h"
#include "views/StatusForms.h"

#include <algorithm>

namespace orvanta {

namespace {

// A missing key gives an empty text.
QString text(const QVariantMap& item, const char* key)
{
    return item.value(QLatin1String(key)).toString();
}

} // namespace

ProjectsInnerClass0::ProjectsInnerClass0(QObject* parent) : AppPart(parent) {}

QString ProjectsInnerClass0::currencyText(qint64 amount, const QLocale& locale)
{
    return status::currencyText(amount, locale);
}

TaskRowLook ProjectsInnerClass0::lookOf(const QVariantMap& item, int fontSize, const QDateTime& now,
                                        const QLocale& locale)
{
    TaskRowLook look;
    const int appHeight = item.value(QStringLiteral("AppHeight")).toInt();
    look.paddingSize = appHeight / 100;
    // A height of 850 gives a padding of 8 and a row of 212.5. At 100 or less the row height is
    // left to the layout.
    if (appHeight > 100) {
        look.fixedHeight = true;
        look.rowHeight = appHeight / 4.0;
    }

    const qint64 expenses = readWholeNumber(text(item, "Expenses"));
    look.expensesShown = expenses > 0;
    if (look.expensesShown)
        look.expensesText = currencyText(expenses, locale);

    look.titleText = text(item, "Task_Name");

    const qint64 progress = readWholeNumber(text(item, "Progress"));
    // Only the bar is clamped: a stored 130 fills it to 100 while the text still reads "130 %".
    look.progressValue = int(std::clamp<qint64>(progress, 0, 100));
    look.progressText = QString::number(progress) + QStringLiteral(" %");

    if (readWholeNumber(text(item, "Task_Importance")) == 0) {
        look.categoryText = tr("High");
        look.categoryColor = HighColor;
    } else {
        look.categoryText = tr("Low");
        look.categoryColor = LowColor;
    }

    // A pixel size must stay positive, also under a very small global font.
    look.dateFontSize = std::max(SmallestTextSize, fontSize - 6);

    // Done is both the flag and the date: above zero it is the completion time, otherwise the date
    // comes from LastUpdate.
    const qint64 done = readWholeNumber(text(item, "Done"));
    look.completed = done > 0;
    const QDateTime then =
        dates::fromMs(look.completed ? done : readWholeNumber(text(item, "LastUpdate")));
    // Counted in each language's plural forms ("vor 1 Tag"); the English stays "days".
    const QString before = tr(" (Before %n days)", nullptr, int(dates::daysSince(then, now)));
    if (look.completed) {
        look.opacity = 0.5;
        look.dateText = tr("Completed in ") + dates::longDate(then, locale) + before;
        look.dateColor = CompletedColor;
    } else {
        look.dateText = tr("Last Update ") + dates::longDate(then, locale) + before;
        look.dateColor = OrdinaryColor;
    }

    // Put together last, from the finished texts, so the spoken name matches what is shown; the
    // expenses are spoken only when they are visible.
    QStringList spoken{look.titleText, look.categoryText, look.progressText};
    if (look.expensesShown)
        spoken << look.expensesText;
    spoken << look.dateText;
    look.spokenName = spoken.join(QStringLiteral(", "));
    return look;
}

QVariantMap ProjectsInnerClass0::dataObject() const
{
    return m_data;
}

void ProjectsInnerClass0::setDataObject(const QVariantMap& data)
{
    // A reused row is drawn again even for an equal object: it must show no leftovers.
    m_data = data;
    emit dataObjectChanged();
    updateRenderer();
}

int ProjectsInnerClass0::fontSize() const
{
    return m_fontSize;
}

void ProjectsInnerClass0::setFontSize(int size)
{
    if (size == m_fontSize)
        return;
    m_fontSize = size;
    emit fontSizeChanged();
    if (!m_data.isEmpty()) {
        // The date size is the only part of the look that follows the font, so it alone is
        // replaced. No drawing is counted and drawn() is not sent, so the slide-in does not run
        // again.
        m_look.dateFontSize = std::max(SmallestTextSize, m_fontSize - 6);
        emit lookChanged();
    }
}

void ProjectsInnerClass0::classBegin()
{
    // QML calls this before it sets the properties, so data that arrives during the build is kept
    // but not yet drawn.
    m_waitingForApp = true;
}

void ProjectsInnerClass0::attached()
{
    // Must be cleared first, since updateRenderer() returns at once while it is set.
    m_waitingForApp = false;
    updateRenderer();
}

void ProjectsInnerClass0::updateRenderer()
{
    if (m_data.isEmpty() || m_waitingForApp)
        return;
    // The row's own size wins when positive, then the stage's size, then the default for a row
    // without an application.
    const int size =
        m_fontSize > 0 ? m_fontSize : (isAttached() ? stage().fontSize() : DefaultFontSize);
    const QDateTime now = dates::now(isAttached() ? clock() : Clock::system());
    m_look = lookOf(m_data, size, now);
    // Raised before lookChanged(), which is also the notify signal of the draw count.
    ++m_drawCount;
    emit lookChanged();
    emit drawn();
}

} // namespace orvanta
