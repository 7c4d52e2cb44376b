/*
 * Holds one project and its task rows as members and shows them to QML through properties, while
 * QML acts on them through the invokable methods. The properties hang on four change signals:
 * sizes, project values, load results and confirmation panels. The inline getters hand back a
 * member as it stands, so code that changes a member must also emit that property's signal, or
 * bindings go on showing the old value. The task rows travel separately, through a list model that
 * the screen itself contains.
 */
#pragma once

#include "Windows/TaskListModel.h"
#include "views/ScreenLogic.h"

#include <QDateTime>

namespace orvanta {

// A project's own screen: its name as the title, its tasks as rows, and from here adding
// tasks, opening a task, editing, completing or resuming and deleting the project. Completion
// and deletion are confirmed in a panel and end with the screen popping itself.
class Projects : public orvanta::ScreenLogic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double screenHeight READ screenHeight WRITE setScreenHeight NOTIFY sizesChanged)
    Q_PROPERTY(int paddingSize READ paddingSize NOTIFY sizesChanged)
    Q_PROPERTY(int AppHeight READ appHeight NOTIFY sizesChanged)
    Q_PROPERTY(int App_width READ appWidth NOTIFY sizesChanged)

    Q_PROPERTY(QString Main_Task_ID READ mainTaskId NOTIFY projectChanged)
    Q_PROPERTY(QString Main_Task_Name READ mainTaskName NOTIFY projectChanged)
    Q_PROPERTY(QString Main_Task_Category MEMBER m_category NOTIFY projectChanged)
    Q_PROPERTY(QString Main_Start_Day MEMBER m_startDay NOTIFY projectChanged)
    Q_PROPERTY(QString Main_Start_Month MEMBER m_startMonth NOTIFY projectChanged)
    Q_PROPERTY(QString Main_Start_Year MEMBER m_startYear NOTIFY projectChanged)
    Q_PROPERTY(QString Main_End_Day MEMBER m_endDay NOTIFY projectChanged)
    Q_PROPERTY(QString Main_End_Month MEMBER m_endMonth NOTIFY projectChanged)
    Q_PROPERTY(QString Main_End_Year MEMBER m_endYear NOTIFY projectChanged)
    Q_PROPERTY(QString Main_Done MEMBER m_done NOTIFY projectChanged)
    Q_PROPERTY(QString Main_Unlimited MEMBER m_unlimited NOTIFY projectChanged)
    Q_PROPERTY(QDateTime Main_StartTime MEMBER m_startTime NOTIFY projectChanged)
    Q_PROPERTY(QDateTime Main_EndTime MEMBER m_endTime NOTIFY projectChanged)
    Q_PROPERTY(int Main_Totaldays MEMBER m_totalDays NOTIFY projectChanged)
    Q_PROPERTY(int Main_Remainingdays MEMBER m_remainingDays NOTIFY projectChanged)
    Q_PROPERTY(QString Main_Budget MEMBER m_budget NOTIFY projectChanged)
    Q_PROPERTY(QVariantMap Main_cu_obj READ mainObject NOTIFY projectChanged)

    Q_PROPERTY(QString titleText READ titleText NOTIFY projectChanged)
    Q_PROPERTY(bool Setting_HideDone READ settingHideDone NOTIFY loaded)
    Q_PROPERTY(QString TaskisDone READ taskIsDone NOTIFY loaded)
    Q_PROPERTY(bool completed READ completed NOTIFY loaded)
    Q_PROPERTY(QString completeCaption READ completeCaption NOTIFY loaded)
    Q_PROPERTY(bool loading READ loading NOTIFY loaded)
    Q_PROPERTY(QString loadingText READ loadingText NOTIFY loaded)
    Q_PROPERTY(bool listShown READ listShown NOTIFY loaded)
    // False when a file could not be read: the screen then changes nothing.
    Q_PROPERTY(bool filesRead READ filesRead NOTIFY loaded)
    Q_PROPERTY(orvanta::TaskListModel* Task_Array READ taskArray CONSTANT)

    Q_PROPERTY(bool completePanelOpen READ completePanelOpen NOTIFY panelsChanged)
    Q_PROPERTY(bool deletePanelOpen READ deletePanelOpen NOTIFY panelsChanged)
    Q_PROPERTY(QString completeNote READ completeNote NOTIFY panelsChanged)
    Q_PROPERTY(QString deleteNote READ deleteNote NOTIFY panelsChanged)
    Q_PROPERTY(QString completeConfirmCaption READ completeConfirmCaption NOTIFY loaded)

public:
    static inline const QString ScreenName = QStringLiteral("Projects");

    // The parent must stay optional: QML creates a registered element without constructor
    // arguments.
    explicit Projects(QObject* parent = nullptr);

    // The height is the one size that can be written; the padding, app height and app width are
    // read-only to QML. All four notify through sizesChanged, so one emit makes bindings read the
    // whole set again.
    double screenHeight() const;
    void setScreenHeight(double height);
    int paddingSize() const;
    int appHeight() const;
    int appWidth() const;

    QString mainTaskId() const { return m_id; }
    QString mainTaskName() const { return m_name; }
    // Returned by value: a caller that alters the map alters its own copy, and the property has no
    // setter to bring the change back.
    QVariantMap mainObject() const { return m_object; }
    // The same member as mainTaskName, so the title and the project's name cannot differ.
    QString titleText() const { return m_name; }

    bool settingHideDone() const { return m_hideDone; }
    // This is text, not a number or a bool. In JavaScript the string "0" counts as true, so a
    // binding has to compare the value instead of testing it bare.
    QString taskIsDone() const { return m_taskIsDone; }
    bool completed() const;
    QString completeCaption() const;
    // Notifies through loaded, unlike the two panel notes, which notify through panelsChanged.
    // Opening or closing a panel does not by itself make bindings read this caption again.
    QString completeConfirmCaption() const;
    bool loading() const { return m_loading; }
    QString loadingText() const { return m_loadingText; }
    bool listShown() const { return m_listShown; }
    bool filesRead() const { return m_filesRead; }
    // The pointer leads to a member, so it is the same for the screen's whole life, which is what
    // CONSTANT promises. The rows change inside the model; the pointer must not be deleted or kept
    // after the screen is gone.
    TaskListModel* taskArray() { return &m_tasks; }
    const TaskListModel& tasks() const { return m_tasks; }

    bool completePanelOpen() const { return m_completeOpen; }
    bool deletePanelOpen() const { return m_deleteOpen; }
    QString completeNote() const { return m_completeNote; }
    QString deleteNote() const { return m_deleteNote; }

    // Copies the project's values from the data object.
    Q_INVOKABLE void addHandler();
    Q_INVOKABLE void initApp();
    // 0 when no task is listed, else the length of the tasks file's text.
    Q_INVOKABLE int LoadTaskData();
    Q_INVOKABLE void MainListDisplay(int index);
    Q_INVOKABLE void AddNewTask();
    Q_INVOKABLE void FunEditTask();
    Q_INVOKABLE bool SetComplete(int mode);
    Q_INVOKABLE bool SetDelete(int mode);
    Q_INVOKABLE void closeCompletePanel();
    Q_INVOKABLE void closeDeletePanel();
    // The back key closes an open confirmation first.
    bool closeTopmost() override;
    Q_INVOKABLE void BackBtn();

signals:
    void sizesChanged();
    // Shared by all of the Main_ properties and the title: a single emit after a group of fields
    // has been filled refreshes them together, and an emit halfway through would show a mix of old
    // and new values.
    void projectChanged();
    void loaded();
    void panelsChanged();

private:
    // Takes the state of both panels in one call, so a caller that opens one also has to say what
    // becomes of the other.
    void setPanels(bool complete, bool remove);

    double m_screenHeight = 0;

    QString m_id;
    QString m_name;
    // From here to m_budget the fields are MEMBER properties: QML can write them directly, and the
    // generated setter stores the value and emits projectChanged if it differs. That write
    // recalculates nothing, so a new m_endDay leaves m_endTime and m_remainingDays as they were.
    // The id, the name and the object have no such way in.
    QString m_category;
    QString m_startDay, m_startMonth, m_startYear;
    QString m_endDay, m_endMonth, m_endYear;
    QString m_done;
    QString m_unlimited;
    // The same dates exist as separate day, month and year texts above. A default QDateTime is
    // invalid, not some early date.
    QDateTime m_startTime, m_endTime;
    int m_totalDays = 0;
    int m_remainingDays = 0;
    QString m_budget;
    QVariantMap m_object;

    bool m_hideDone = false;
    QString m_taskIsDone = QStringLiteral("0");
    // Starts true while m_listShown starts false, so a view bound before the first load sees a
    // loading screen and not an empty list.
    bool m_loading = true;
    QString m_loadingText;
    bool m_listShown = false;
    // Starts true, so that no read failure is reported before a read has been tried.
    bool m_filesRead = true;
    TaskListModel m_tasks;

    bool m_completeOpen = false;
    bool m_deleteOpen = false;
    QString m_completeNote;
    QString m_deleteNote;
};

} // namespace orvanta
