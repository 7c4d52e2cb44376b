#pragma once

#include "data/Records.h"
#include "views/ScreenLogic.h"
#include "views/StatusForms.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace orvanta {

// What the new-project and the edit-project forms share: the date lists and their rules, the
// two time modes, the days input, the budget box, the status line and the save checks. The
// two forms differ only in how they open and in how a checked project is stored.
class ProjectForm : public orvanta::ScreenLogic {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the new-project and edit-project forms")
    Q_PROPERTY(QString titleText READ titleText CONSTANT)
    Q_PROPERTY(int paddingSize READ paddingSize NOTIFY sizesChanged)
    Q_PROPERTY(int SpinnerMaxSize READ spinnerMaxSize NOTIFY sizesChanged)
    Q_PROPERTY(QStringList DayArray READ dayArray NOTIFY listsChanged)
    Q_PROPERTY(QStringList MonthArray READ monthArray NOTIFY listsChanged)
    Q_PROPERTY(QStringList YearArray READ yearArray NOTIFY listsChanged)
    Q_PROPERTY(QStringList CategoryArray READ categoryArray CONSTANT)
    Q_PROPERTY(int category READ category NOTIFY positionsChanged)
    Q_PROPERTY(int startDay READ startDay NOTIFY positionsChanged)
    Q_PROPERTY(int startMonth READ startMonth NOTIFY positionsChanged)
    Q_PROPERTY(int startYear READ startYear NOTIFY positionsChanged)
    Q_PROPERTY(int endDay READ endDay NOTIFY positionsChanged)
    Q_PROPERTY(int endMonth READ endMonth NOTIFY positionsChanged)
    Q_PROPERTY(int endYear READ endYear NOTIFY positionsChanged)
    Q_PROPERTY(QString taskName READ taskName WRITE setTaskName NOTIFY taskNameChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY durationChanged)
    Q_PROPERTY(bool durationVisible READ durationVisible NOTIFY durationChanged)
    Q_PROPERTY(bool unlimited READ unlimited NOTIFY modeChanged)
    Q_PROPERTY(bool budgetOn READ budgetOn NOTIFY budgetChanged)
    Q_PROPERTY(bool budgetVisible READ budgetVisible NOTIFY budgetChanged)
    Q_PROPERTY(QString budgetText READ budgetText WRITE setBudgetText NOTIFY budgetChanged)
    Q_PROPERTY(QString currencyText READ currencyText CONSTANT)
    Q_PROPERTY(QString completionText READ completionText NOTIFY completionChanged)
    Q_PROPERTY(QString completionColor READ completionColor NOTIFY completionChanged)

public:
    // The form's own texts, each kept once (translated where shown).
    static constexpr const char* InvalidDate = QT_TR_NOOP("Invalid date");
    static constexpr const char* EndEqualsStart = QT_TR_NOOP("Invalid End Date Equals Start Date");
    static constexpr const char* EndBeforeToday = QT_TR_NOOP("End Date before Today!");
    static constexpr const char* EndBeforeStart = QT_TR_NOOP("End Date before the Start Date!");
    static constexpr const char* InvalidName = QT_TR_NOOP("Invalid project name");
    static constexpr const char* UnlimitedTime = QT_TR_NOOP("Unlimited time");
    static constexpr const char* DueDate = QT_TR_NOOP("Due date ");

    // The status colours by meaning.
    static inline const QString RefusedColor = status::Refused;
    static inline const QString FailedColor = status::Failed;
    static inline const QString SuccessColor = status::Success;
    static inline const QString PlainColor = status::Plain;
    static inline const QString UnlimitedColor = status::Unlimited;

    // The lists that a user can turn, by their control names.
    static inline const QString CategoryList = QStringLiteral("Task_Category_List");
    static inline const QString StartDayList = QStringLiteral("Start_Day_List");
    static inline const QString StartMonthList = QStringLiteral("Start_Month_List");
    static inline const QString StartYearList = QStringLiteral("Start_Year_List");
    static inline const QString EndDayList = QStringLiteral("End_Day_List");
    static inline const QString EndMonthList = QStringLiteral("End_Month_List");
    static inline const QString EndYearList = QStringLiteral("End_Year_List");

    // A term of this many days is offered when the form opens or the mode changes.
    static constexpr int OpeningTermDays = 30;

    explicit ProjectForm(QString name, QObject* parent = nullptr);

    virtual QString titleText() const { return {}; }
    int paddingSize() const;
    int spinnerMaxSize() const;
    QStringList dayArray() const { return m_dayArray; }
    QStringList monthArray() const { return m_monthArray; }
    QStringList yearArray() const { return m_yearArray; }
    QStringList categoryArray() const;
    int category() const { return m_category; }
    int startDay() const { return m_startDay; }
    int startMonth() const { return m_startMonth; }
    int startYear() const { return m_startYear; }
    int endDay() const { return m_endDay; }
    int endMonth() const { return m_endMonth; }
    int endYear() const { return m_endYear; }
    QString taskName() const { return m_taskName; }
    void setTaskName(const QString& name);
    QString durationText() const { return m_durationText; }
    bool durationVisible() const { return m_durationVisible; }
    bool unlimited() const { return m_unlimited; }
    bool budgetOn() const { return m_budgetOn; }
    bool budgetVisible() const { return m_budgetOn; }
    QString budgetText() const { return m_budgetText; }
    void setBudgetText(const QString& text);
    QString currencyText() const;
    QString completionText() const { return m_completionText; }
    QString completionColor() const { return m_completionColor; }

    // The user turned a list (by its control name) to a position: the date lists re-check the
    // dates. Positions outside the list are ignored.
    Q_INVOKABLE void selectList(const QString& listName, int position);
    Q_INVOKABLE void DateListchange();
    // A tap on an option button: Options_Unlimited when unlimitedButton, else Options_Week.
    Q_INVOKABLE void handleOptions(bool unlimitedButton);
    // The user edited the days input.
    Q_INVOKABLE void Task_Duration_day_changeHandler(const QString& text);
    // The user changed the budget check box.
    Q_INVOKABLE void Ck_Budget_changeHandler(bool on);
    // Enter in a one-line input: the view takes the focus away so the keyboard closes.
    Q_INVOKABLE void handlerFunction();
    // Either button of the title bar: leaves the form, storing nothing.
    Q_INVOKABLE void BackBtn();
    // Checks and stores; false when a check refuses or the project could not be stored.
    Q_INVOKABLE virtual bool cmd_next() { return false; }

signals:
    void sizesChanged();
    void listsChanged();
    void positionsChanged();
    void taskNameChanged();
    void durationChanged();
    void modeChanged();
    void budgetChanged();
    void completionChanged();
    // The view gives the name input the focus.
    void nameFocusRequested();
    // The view takes the keyboard focus away.
    void focusReleased();

protected:
    void attached() override;

    // The date lists built for now, every list at its placeholder.
    void buildLists(const QDateTime& now);
    // Start lists to today, end lists to today + 30 days, "Due date" with that end.
    void setOpeningDates(const QDateTime& now);
    // Sets the three lists of one date (start or end); a year that is not listed leaves the
    // year list as it was.
    void setStartLists(const QDate& date);
    void setEndLists(const QDate& date);
    // The year list position whose text is that year; -1 when it is not listed.
    int yearPosition(QStringView yearText) const;
    void setPositions(int startDay, int startMonth, int startYear, int endDay, int endMonth,
                      int endYear);
    void setCategory(int position);
    void setUnlimited(bool unlimited);
    void setDuration(const QString& text, bool visible);
    void setBudget(bool on, const QString& text);
    void setCompletion(const QString& text, const QString& color);
    void showDueDate(const QDateTime& end);

    // The checks of a save, in their order; the first refusal is shown and gives false.
    bool checksPass(const QDateTime& now);
    // The project that the form shows, with the given identifier; Done is "0".
    ProjectRecord recordFromForm(const QString& taskId) const;
    // A failed save: the form's failure text in the status line and, when the store knows
    // why, the reason in the message box.
    void showStoreFailure(const QString& text);

private:
    bool anyDatePlaceholder() const;
    QDateTime startDate(const QDateTime& now) const;
    QDateTime endDate(const QDateTime& now) const;
    QString yearText(int position) const;
    void updateSizes();

    QStringList m_dayArray;
    QStringList m_monthArray;
    QStringList m_yearArray;
    int m_category = 1;
    int m_startDay = 0;
    int m_startMonth = 0;
    int m_startYear = 0;
    int m_endDay = 0;
    int m_endMonth = 0;
    int m_endYear = 0;
    QString m_taskName;
    QString m_durationText = QString::number(OpeningTermDays);
    bool m_durationVisible = true;
    bool m_unlimited = false;
    bool m_budgetOn = false;
    QString m_budgetText = QStringLiteral("0");
    QString m_completionText;
    QString m_completionColor = PlainColor;
    double m_stageHeight = 0;
};

} // namespace orvanta
