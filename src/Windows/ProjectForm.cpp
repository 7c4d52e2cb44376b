/*
 * Holds the state and rules of a form for a project: name, category, budget, duration, and start
 * and end dates kept as six list positions. Dates and duration drive each other: a list choice
 * recomputes the days, while a typed number of days moves the end lists. The completion line
 * carries either the due date or the reason for a refusal. buildLists has to run before years can
 * be looked up, since a year is known only by its place in the list. checksPass judges the form
 * for saving and recordFromForm turns it into a record.
 */
#include "Windows/ProjectForm.h"

#include "AppServices.h"
#include "Navigation.h"
#include "Prompts.h"
#include "data/Dates.h"
#include "data/Numbers.h"
#include "data/RecordStore.h"

#include <QLocale>

#include <algorithm>
#include <tuple>

namespace orvanta {

namespace {

// One such character anywhere is enough, so checksPass refuses a name like "A=B".
bool holdsRowMarkup(const QString& name)
{
    return name.contains(QLatin1Char('<')) || name.contains(QLatin1Char('>')) ||
           name.contains(QLatin1Char('='));
}

} // namespace

ProjectForm::ProjectForm(QString name, QObject* parent) : ScreenLogic(std::move(name), parent) {}

void ProjectForm::attached()
{
    ScreenLogic::attached();
    connect(&stage(), &Stage::stageChanged, this, &ProjectForm::updateSizes, Qt::UniqueConnection);
    // The signal tells only of later changes, so the present height is taken over here.
    updateSizes();
}

void ProjectForm::updateSizes()
{
    // Only the height counts: a stage that changes in width alone announces nothing.
    if (stage().stageHeight() == m_stageHeight)
        return;
    m_stageHeight = stage().stageHeight();
    emit sizesChanged();
}

int ProjectForm::paddingSize() const
{
    return static_cast<int>(m_stageHeight / 100);
}

int ProjectForm::spinnerMaxSize() const
{
    // Heights below 781 give the floor of 70; 1100 gives 100.
    return std::max(70, static_cast<int>(m_stageHeight / 11));
}

QStringList ProjectForm::categoryArray() const
{
    // By position, as the project card names them: 1 "Work", 2 "Personal", any other "Home".
    return {tr("Home"), tr("Work"), tr("Personal")};
}

void ProjectForm::setTaskName(const QString& name)
{
    if (name == m_taskName)
        return;
    m_taskName = name;
    emit taskNameChanged();
}

void ProjectForm::setBudgetText(const QString& text)
{
    if (text == m_budgetText)
        return;
    m_budgetText = text;
    emit budgetChanged();
}

QString ProjectForm::currencyText() const
{
    const QLocale locale;
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    // A locale that has no symbol shows its three-letter currency code instead.
    return symbol.isEmpty() ? locale.currencySymbol(QLocale::CurrencyIsoCode) : symbol;
}

// ---- Lists

void ProjectForm::buildLists(const QDateTime& now)
{
    // The placeholder takes position 0, so day and month positions equal their numbers: position
    // 31 is day 31 and position 2 is February. Other methods pass these positions on as date
    // parts, so the order must not change.
    m_dayArray = {tr("Day")};
    for (int day = 1; day <= 31; ++day)
        m_dayArray.append(QString::number(day));
    m_monthArray = {tr("Month"),  tr("Jan.1"),  tr("Feb.2"), tr("Mar.3"), tr("Apr.4"),
                    tr("May.5"),  tr("Jun.6"),  tr("Jul.7"), tr("Aug.8"), tr("Sep.9"),
                    tr("Oct.10"), tr("Nov.11"), tr("Dec.12")};
    // The placeholder's own text is stored for an unchosen year, so it stays untranslated.
    m_yearArray = {QStringLiteral("Year")};
    // Years start at position 1 with the first listed year, so here position and number differ and
    // the text has to be read back through yearText.
    for (int year = dates::FirstListedYear; year <= dates::lastListedYear(now); ++year)
        m_yearArray.append(QString::number(year));
    emit listsChanged();
}

// The search skips position 0, so the placeholder's text gives -1 just as an unlisted year does.
int ProjectForm::yearPosition(QStringView yearText) const
{
    for (qsizetype i = 1; i < m_yearArray.size(); ++i) {
        if (m_yearArray.at(i) == yearText)
            return static_cast<int>(i);
    }
    return -1;
}

QString ProjectForm::yearText(int position) const
{
    // A position outside the list gives an empty text instead of an out-of-range access.
    return m_yearArray.value(position);
}

// All six positions are stored before the one signal, so a listener never reads a half-changed
// date.
void ProjectForm::setPositions(int startDay, int startMonth, int startYear, int endDay,
                               int endMonth, int endYear)
{
    if (std::tie(startDay, startMonth, startYear, endDay, endMonth, endYear) ==
        std::tie(m_startDay, m_startMonth, m_startYear, m_endDay, m_endMonth, m_endYear))
        return;
    m_startDay = startDay;
    m_startMonth = startMonth;
    m_startYear = startYear;
    m_endDay = endDay;
    m_endMonth = endMonth;
    m_endYear = endYear;
    emit positionsChanged();
}

void ProjectForm::setStartLists(const QDate& date)
{
    const int year = yearPosition(QString::number(date.year()));
    // A year outside the list keeps the old year position while day and month still move. A caller
    // whose date may lie that far away has to check the year first, as
    // Task_Duration_day_changeHandler does.
    setPositions(date.day(), date.month(), year < 0 ? m_startYear : year, m_endDay, m_endMonth,
                 m_endYear);
}

void ProjectForm::setEndLists(const QDate& date)
{
    const int year = yearPosition(QString::number(date.year()));
    setPositions(m_startDay, m_startMonth, m_startYear, date.day(), date.month(),
                 year < 0 ? m_endYear : year);
}

void ProjectForm::setCategory(int position)
{
    if (position == m_category)
        return;
    m_category = position;
    // The category shares the signal of the date positions, so listeners to either are told of
    // both.
    emit positionsChanged();
}

// Applies a choice made in one of the seven lists. An unknown list name or a position outside its
// list changes nothing. Position 0 is accepted, so a date part can be put back to its placeholder,
// which DateListchange then reports as an invalid date.
void ProjectForm::selectList(const QString& listName, int position)
{
    const auto inList = [position](const QStringList& list) {
        return position >= 0 && position < list.size();
    };
    int startDay = m_startDay, startMonth = m_startMonth, startYear = m_startYear;
    int endDay = m_endDay, endMonth = m_endMonth, endYear = m_endYear;
    if (listName == CategoryList) {
        if (inList(categoryArray()))
            setCategory(position);
        // The category has no bearing on the dates, so they are not judged again.
        return;
    }
    if (listName == StartDayList && inList(m_dayArray))
        startDay = position;
    else if (listName == StartMonthList && inList(m_monthArray))
        startMonth = position;
    else if (listName == StartYearList && inList(m_yearArray))
        startYear = position;
    else if (listName == EndDayList && inList(m_dayArray))
        endDay = position;
    else if (listName == EndMonthList && inList(m_monthArray))
        endMonth = position;
    else if (listName == EndYearList && inList(m_yearArray))
        endYear = position;
    else
        return;
    setPositions(startDay, startMonth, startYear, endDay, endMonth, endYear);
    DateListchange();
}

// ---- Dates

bool ProjectForm::anyDatePlaceholder() const
{
    // Position 0 is the placeholder, so a part counts as chosen only from 1 upwards.
    return m_startDay <= 0 || m_startMonth <= 0 || m_startYear <= 0 || m_endDay <= 0 ||
           m_endMonth <= 0 || m_endYear <= 0;
}

QDateTime ProjectForm::startDate(const QDateTime& now) const
{
    // Day and month go in as positions because those equal their numbers; the year has to be read
    // from its text.
    return dates::fromParts(m_startDay, m_startMonth, readWholeNumberInt(yearText(m_startYear)),
                            now);
}

QDateTime ProjectForm::endDate(const QDateTime& now) const
{
    return dates::fromParts(m_endDay, m_endMonth, readWholeNumberInt(yearText(m_endYear)), now);
}

void ProjectForm::showDueDate(const QDateTime& end)
{
    setCompletion(tr(DueDate) + dates::longDate(end), PlainColor);
}

// Starts today and ends OpeningTermDays later. The due date is shown from the computed end, not
// read back from the lists.
void ProjectForm::setOpeningDates(const QDateTime& now)
{
    const QDate today = now.date();
    setStartLists(today);
    const QDateTime end = dates::plusDays(now, OpeningTermDays);
    setEndLists(end.date());
    showDueDate(end);
}

// Recomputes days and due date from the lists. When it refuses, the duration keeps its last text
// and only the completion line changes.
void ProjectForm::DateListchange()
{
    if (anyDatePlaceholder()) {
        setCompletion(tr(InvalidDate), RefusedColor);
        return;
    }
    // One clock reading serves both dates, so they are compared on the same footing.
    const QDateTime now = dates::now(clock());
    const QDateTime start = startDate(now);
    const QDateTime end = endDate(now);
    if (end < start) {
        setCompletion(tr(EndBeforeStart), RefusedColor);
        return;
    }
    // Never less than 1, so equal start and end dates still show one day here, although checksPass
    // refuses them for a limited project.
    const qint64 days = std::max<qint64>(1, dates::dayCount(start, end));
    setDuration(QString::number(days), m_durationVisible);
    showDueDate(end);
}

// Each call puts dates and duration back to the opening term, whichever mode is chosen, so earlier
// date choices are lost.
void ProjectForm::handleOptions(bool unlimitedButton)
{
    setUnlimited(unlimitedButton);
    setOpeningDates(dates::now(clock()));
    setDuration(QString::number(OpeningTermDays), true);
    // This has to come last: setOpeningDates has just written a due date, which the unlimited text
    // replaces. The duration is hidden but keeps its number.
    if (m_unlimited) {
        setDuration(m_durationText, false);
        setCompletion(tr(UnlimitedTime), UnlimitedColor);
    }
}

void ProjectForm::Task_Duration_day_changeHandler(const QString& text)
{
    // The text is kept as typed, even when no usable number can be read from it, so that typing is
    // not disturbed. A result of 0 or less then leaves the dates alone.
    setDuration(text, m_durationVisible);
    const qint64 days = readWholeNumber(text);
    if (days <= 0)
        return;
    // Without a whole start date there is nothing to count from.
    if (m_startDay <= 0 || m_startMonth <= 0 || m_startYear <= 0) {
        setCompletion(tr(InvalidDate), RefusedColor);
        return;
    }
    const QDateTime now = dates::now(clock());
    const QDateTime start = startDate(now);
    const QDateTime end = dates::plusDays(start, days);
    // An end beyond the listed years cannot be shown by the lists, and would be stored as
    // another date than the one announced: refuse it rather than move the lists halfway.
    if (!end.isValid() || yearPosition(QString::number(end.date().year())) < 0) {
        setCompletion(tr(InvalidDate), RefusedColor);
        return;
    }
    // The start is written back as well, so the lists show the very date the days were counted
    // from. Both are set directly and not through selectList, so DateListchange does not run and
    // rewrite the number being typed.
    setStartLists(start.date());
    setEndLists(end.date());
    showDueDate(end);
}

// ---- Mode, days, budget, status

void ProjectForm::setUnlimited(bool unlimited)
{
    if (unlimited == m_unlimited)
        return;
    m_unlimited = unlimited;
    emit modeChanged();
}

void ProjectForm::setDuration(const QString& text, bool visible)
{
    if (text == m_durationText && visible == m_durationVisible)
        return;
    m_durationText = text;
    m_durationVisible = visible;
    emit durationChanged();
}

void ProjectForm::setBudget(bool on, const QString& text)
{
    // The switch and the amount share one signal, so both are stored before it is sent.
    if (on == m_budgetOn && text == m_budgetText)
        return;
    m_budgetOn = on;
    m_budgetText = text;
    emit budgetChanged();
}

void ProjectForm::Ck_Budget_changeHandler(bool on)
{
    // The amount typed stays while the box is hidden.
    setBudget(on, m_budgetText);
}

void ProjectForm::setCompletion(const QString& text, const QString& color)
{
    if (text == m_completionText && color == m_completionColor)
        return;
    m_completionText = text;
    m_completionColor = color;
    emit completionChanged();
}

void ProjectForm::handlerFunction()
{
    emit focusReleased();
}

void ProjectForm::BackBtn()
{
    navigation().pop();
}

// ---- Saving

bool ProjectForm::checksPass(const QDateTime& now)
{
    // The first failed check returns, so the order decides which message is shown. An unlimited
    // project skips all the date checks, and its lists may hold placeholders.
    if (!m_unlimited) {
        if (anyDatePlaceholder()) {
            setCompletion(tr(InvalidDate), RefusedColor);
            return false;
        }
        // Compares the chosen positions and not the computed times, so the time of day plays no
        // part.
        if (m_startDay == m_endDay && m_startMonth == m_endMonth && m_startYear == m_endYear) {
            setCompletion(tr(EndEqualsStart), RefusedColor);
            return false;
        }
        const QDateTime end = endDate(now);
        // Stands before the comparison with the start: an end that is both past and earlier than
        // the start is reported as past.
        if (end < now) {
            setCompletion(tr(EndBeforeToday), RefusedColor);
            return false;
        }
        if (end < startDate(now)) {
            setCompletion(tr(EndBeforeStart), RefusedColor);
            return false;
        }
    }
    // The name is measured as typed, blanks included: "A" is refused and "Al" passes.
    if (m_taskName.size() < 2) {
        emit nameFocusRequested();
        setCompletion(tr(InvalidName), RefusedColor);
        return false;
    }
    if (holdsRowMarkup(m_taskName)) {
        setCompletion(tr(InvalidName), RefusedColor);
        return false;
    }
    return true;
}

// Copies the form as it stands and checks nothing, so checksPass should have passed first. An
// unlimited project still carries its date positions; the Unlimited field tells it apart.
ProjectRecord ProjectForm::recordFromForm(const QString& taskId) const
{
    ProjectRecord project;
    project.Task_ID = taskId;
    project.Task_Name = m_taskName;
    project.Task_Category = QString::number(m_category);
    // The raw list positions: day 31 of "Feb.2" is stored as 31/2, placeholders as 0/"Year".
    project.Start_Day = QString::number(m_startDay);
    project.Start_Month = QString::number(m_startMonth);
    project.Start_Year = yearText(m_startYear);
    project.End_Day = QString::number(m_endDay);
    project.End_Month = QString::number(m_endMonth);
    project.End_Year = yearText(m_endYear);
    project.Done = QStringLiteral("0");
    project.Unlimited = m_unlimited ? QStringLiteral("true") : QStringLiteral("false");
    // A budget switched off is stored as 0, even though the form still holds the amount typed.
    project.Budget =
        m_budgetOn ? QString::number(readWholeNumberInt(m_budgetText)) : QStringLiteral("0");
    return project;
}

void ProjectForm::showStoreFailure(const QString& text)
{
    setCompletion(text, FailedColor);
    // The given text goes to the completion line; the store's own reason, when it has one, follows
    // as a message.
    const QString reason = store().lastError();
    if (!reason.isEmpty())
        prompts().message(reason);
}

} // namespace orvanta
