/*
 * Turns one project's map of values into the texts, colours, bar figures and sizes of a list card.
 * An item arrives through setItem(), either directly or from takeFromModel() when the model, its
 * rows or the card's row change. setItem() then refreshes just the sizes or redraws through
 * updateRenderer(), which starts from resetLook() and runs numbered steps. Later steps overwrite
 * texts and colours of earlier ones, so their order decides what is seen. Drawing needs both a
 * non-empty item and the application; attached() draws an item that was set before the application
 * was known.
 */
#include "views/OrvantaHomeViewInnerClass0.h"

#include "AppServices.h"
#include "data/Dates.h"
#include "data/Numbers.h"
#include "platform/Density.h"
#include "views/ProjectListModel.h"
#include "views/StatusForms.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvanta {

namespace {

// The integer part of a computed value; 0 for an infinite or undefined one.
int integerPart(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Held to int's range before the cast, since converting a double that does not fit an int is
    // undefined. trunc() drops the fraction toward zero, so 99.9 gives 99 and -0.5 gives 0.
    return static_cast<int>(std::clamp(std::trunc(value), double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

// Keeps a figure drawable while the value itself stays as computed: 150 % of a budget fills the
// bar at 100, and a project not yet started, with 10 days in total and 15 remaining, has a time
// value of -50 and an empty bar.
int barOf(int value)
{
    return std::clamp(value, 0, 100);
}

// The font size of the card's two small labels in each density case.
int smallFontSizeOf(DensityCase density)
{
    switch (density) {
    case DensityCase::Low:
        return 8;
    case DensityCase::LowLarge:
        return 15;
    case DensityCase::Medium:
        return 10;
    case DensityCase::MediumLarge:
        return 25;
    case DensityCase::High:
        return 15;
    case DensityCase::HighLarge:
        return 20;
    case DensityCase::ExtraHigh:
        return 25;
    }
    // Reached for a density value that the switch does not name.
    return 15;
}

} // namespace

OrvantaHomeViewInnerClass0::OrvantaHomeViewInnerClass0(QObject* parent) : AppPart(parent)
{
    // The two colours have no initial value in the class, so this gives them one before the first
    // drawing.
    resetLook();
}

QVariantMap OrvantaHomeViewInnerClass0::item() const
{
    return m_item;
}

void OrvantaHomeViewInnerClass0::setItem(const QVariantMap& item)
{
    // Compared before m_item is overwritten, as the check needs the old map. An identical item
    // also counts as sizes only, so it does not trigger a redraw.
    const bool sizesOnly = onlyHeightChanged(item);
    m_item = item;
    emit itemChanged();
    // The same project on a screen of another height: the card keeps what it shows and its
    // fade, and takes the sizes of step 1 anew.
    if (sizesOnly) {
        setSizes(ProjectListItem::fromMap(m_item).appHeight);
        emit sizesChanged();
    } else {
        updateRenderer();
    }
}

bool OrvantaHomeViewInnerClass0::onlyHeightChanged(const QVariantMap& item) const
{
    // Nothing is drawn yet without the application.
    if (m_item.isEmpty() || !isAttached() || item.size() != m_item.size())
        return false;
    const QString& height = ProjectListItem::keys().at(ProjectListItem::AppHeight);
    // With equal sizes checked above, looking up the new keys in the old map is enough: a key that
    // was swapped for another is missing there.
    for (auto it = item.cbegin(); it != item.cend(); ++it) {
        if (it.key() == height)
            continue;
        const auto old = m_item.constFind(it.key());
        if (old == m_item.cend() || *old != it.value())
            return false;
    }
    return true;
}

void OrvantaHomeViewInnerClass0::setSizes(int appHeight)
{
    m_paddingSize = appHeight / 100;
    // Height 800 gives a padding of 8 and a frame of about 266.7. At 100 or below, which includes
    // a screen that has no height yet, the frame is 0.
    m_frameHeight = appHeight > 100 ? appHeight / 3.0 : 0;
}

ProjectListModel* OrvantaHomeViewInnerClass0::listModel() const
{
    return m_model;
}

void OrvantaHomeViewInnerClass0::setListModel(ProjectListModel* model)
{
    if (model == m_model)
        return;
    // Cuts the old model's connections, so that its later resets or changes no longer make this
    // card read its row.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        connect(m_model, &QAbstractItemModel::modelReset, this,
                &OrvantaHomeViewInnerClass0::takeFromModel);
        connect(m_model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& top, const QModelIndex& bottom) {
                    // Both ends of the changed range are inclusive; changes to other rows leave
                    // this card alone.
                    if (m_row >= top.row() && m_row <= bottom.row())
                        takeFromModel();
                });
    }
    emit sourceChanged();
    takeFromModel();
}

int OrvantaHomeViewInnerClass0::row() const
{
    return m_row;
}

void OrvantaHomeViewInnerClass0::setRow(int row)
{
    if (row == m_row)
        return;
    m_row = row;
    emit sourceChanged();
    takeFromModel();
}

// Model and row may be set in either order: the call that completes the pair reads the item.
// Without a model, or with a row out of range, the card keeps the item it has.
void OrvantaHomeViewInnerClass0::takeFromModel()
{
    if (m_model && m_row >= 0 && m_row < m_model->count())
        setItem(m_model->get(m_row));
}

void OrvantaHomeViewInnerClass0::setLocale(const QLocale& locale)
{
    m_locale = locale;
    // The amounts and the long date are stored as finished texts, so a new locale needs a full
    // redraw.
    updateRenderer();
}

QString OrvantaHomeViewInnerClass0::curFormatter(qint64 amount, const QLocale& locale)
{
    return status::currencyText(amount, locale);
}

void OrvantaHomeViewInnerClass0::attached()
{
    updateRenderer();
}

int OrvantaHomeViewInnerClass0::doneBar() const
{
    return barOf(m_doneValue);
}

int OrvantaHomeViewInnerClass0::timeBar() const
{
    return barOf(m_timeValue);
}

int OrvantaHomeViewInnerClass0::budgetBar() const
{
    return barOf(m_budgetValue);
}

QString OrvantaHomeViewInnerClass0::accessibleDescription() const
{
    // What the card shows, in its order: state, dates, tasks, then each measure with its figure.
    QString text = QStringLiteral("%1, %2, %3").arg(m_category, m_date, m_jobs);
    text += QStringLiteral(", ") + tr("Progress %1").arg(m_doneText);
    text += QStringLiteral(", ") + tr("Time %1").arg(m_timeText);
    if (m_budgetShown)
        text += QStringLiteral(", ") + tr("Budget %1 (%2 %)").arg(m_budgetText).arg(m_budgetValue);
    return text;
}

// Needed before each drawing because several steps write their fields in some cases only; without
// it, a reused card could keep the faded frame or budget text of another project. The icon and
// small font size are left out, as geticon_dip() sets them.
void OrvantaHomeViewInnerClass0::resetLook()
{
    m_paddingSize = 0;
    m_frameHeight = 0;
    m_frameOpacity = 1;
    m_fadeIn = true;
    m_title.clear();
    m_category.clear();
    m_categoryColor = OrdinaryCategoryColor;
    m_date.clear();
    m_dateColor = OrdinaryDateColor;
    m_jobs.clear();
    m_doneValue = 0;
    m_doneText.clear();
    m_timeValue = 0;
    m_timeText.clear();
    m_budgetShown = true;
    m_budgetValue = 0;
    m_budgetText.clear();
}

void OrvantaHomeViewInnerClass0::updateRenderer()
{
    // The current time comes from the application's clock: nothing to draw before it is known.
    if (m_item.isEmpty() || !isAttached())
        return;
    const ProjectListItem item = ProjectListItem::fromMap(m_item);
    const QDateTime now = dates::now(clock());
    resetLook();

    // 1. Sizes.
    setSizes(item.appHeight);

    // 2. Title.
    m_title = item.record.Task_Name;

    // 3. Average progress of the tasks; 0 / 0 counts as 0.
    m_doneValue = averageProgress(item.taskCount, item.progressSum);
    m_doneText = tr("%1 %").arg(m_doneValue);

    // 4. Time used; 100 / 0 days is infinite, whose integer part counts as 0.
    const int usedShare =
        item.totalDays == 0 ? 0 : integerPart(100.0 / item.totalDays * item.remainingDays);
    // usedShare holds the share of days still remaining, so the used part is what is left of 100.
    // With 40 days in total and 10 remaining, 2.5 * 10 = 25 gives 75, and the text reads 30/40.
    m_timeValue = 100 - usedShare;
    m_timeText =
        tr("%1/%2 Days").arg(qint64(item.totalDays) - item.remainingDays).arg(item.totalDays);

    // 5. Tasks.
    m_jobs = tr("Task: %1").arg(item.taskCount);

    // 6. Category.
    if (item.record.Task_Category == u"1")
        m_category = tr("Work");
    else if (item.record.Task_Category == u"2")
        m_category = tr("Personal");
    else
        m_category = tr("Home");

    // 7. Budget.
    const qint64 budget = readWholeNumber(item.record.Budget);
    if (budget > 0) {
        m_budgetText = curFormatter(item.expensesSum, m_locale);
        m_budgetValue = integerPart(double(item.expensesSum) / double(budget) * 100.0);
        // Compares the amounts and not the percentage, which loses its fraction: 1001 spent of
        // 1000 shows 100 % yet is over. Spending exactly the budget is not.
        if (item.expensesSum > budget) {
            m_category = tr("Budget over");
            m_categoryColor = BudgetOverColor;
        }
    } else {
        m_budgetShown = false;
    }

    // 8. Time.
    if (item.unlimited()) {
        m_date = tr("Unlimited");
        // Overwrites the figures of step 4. The dates are not compared in this branch, so an
        // unlimited project is not marked as over or pending.
        m_timeValue = 0;
        m_timeText = tr("Unlimited");
    } else {
        const QString start = dates::shortDate(item.startTime);
        const QString end = dates::shortDate(item.endTime);
        m_date = tr("%1 To %2  ( %n Days )", nullptr, int(item.totalDays)).arg(start, end);
        // An end equal to now already counts as over. The category set here replaces "Budget
        // over".
        if (!(item.endTime > now)) {
            m_category = tr("Time over");
            m_categoryColor = OverTimeColor;
            m_date = tr("%1 To %2  (Time is over before %n Days )", nullptr,
                        int(dates::daysSince(item.endTime, now)))
                         .arg(start, end);
            m_dateColor = EndedDateColor;
        }
        // Tested after the end date, so pending wins if both conditions hold.
        if (item.startTime > now) {
            m_category = tr("Pending");
            m_categoryColor = OverTimeColor;
            // Before the start, the remaining days exceed the total by the wait: 10 in total and
            // 15 remaining means 5 days to go. The subtraction is done in 64 bits so that it
            // cannot overflow an int.
            const qint64 toStart = std::abs(qint64(item.totalDays) - item.remainingDays);
            m_date = tr("%1 To %2  (Remaining time to start %n Days )", nullptr, int(toStart))
                         .arg(start, end);
            m_dateColor = EndedDateColor;
        }
    }

    // 9. Budget suffix.
    if (budget > 0)
        m_date += tr(" (Budget %1)").arg(curFormatter(budget, m_locale));

    // 10. Completion replaces every other date line.
    const qint64 doneMs = item.doneMs();
    // Runs after the budget suffix and assigns m_date anew, which drops the suffix too. Progress
    // becomes 100 whatever the tasks average, while the category and the time figures stay as set
    // above.
    if (doneMs > 0) {
        const QDateTime completed = dates::fromMs(doneMs);
        m_frameOpacity = 0.5;
        m_fadeIn = false;
        // Counted in each language's plural forms ("vor 1 Tag"); the English stays "days".
        m_date =
            tr("Completed in %1 (Before %n days)", nullptr, int(dates::daysSince(completed, now)))
                .arg(dates::longDate(completed, m_locale));
        m_dateColor = CompletedColor;
        m_doneValue = 100;
        m_doneText = tr("%1 %").arg(100);
    }

    // 11. Artwork and small fonts by density.
    geticon_dip();
    // Signalled once all fields are filled, so that bindings do not read a half-drawn card.
    emit sizesChanged();
    emit rendered();
}

// Returns true even without the application, when the icon and font size stay unchanged. It emits
// no signal itself; updateRenderer() does so after calling it.
bool OrvantaHomeViewInnerClass0::geticon_dip()
{
    if (!isAttached())
        return true;
    const DensityCase density = densityCase(platform().metrics());
    m_iconPath = densityFolder(density) + QStringLiteral("Calendar.png");
    // The artwork is compiled into the app's resources beside its QML; without it the icon
    // stays empty rather than asking for a picture that is not there.
    m_iconSource =
        QFile::exists(assetResourcePath(m_iconPath)) ? assetUrl(m_iconPath).toString() : QString();
    m_smallFontSize = smallFontSizeOf(density);
    return true;
}

} // namespace orvanta
