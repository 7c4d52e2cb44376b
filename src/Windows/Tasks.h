/*
 * Presents one task record to QML: properties read out the record and the screen's own state,
 * while writable properties and invokable methods bring the user's input in. Typed input is held
 * in fields apart from the record, so the two can differ. Properties that change together share a
 * notify signal, so code that alters a field has to emit its group's signal, or QML bindings keep
 * the earlier value. The note model and the photo pipeline are members handed out by address, so
 * they live exactly as long as the screen.
 */
#pragma once

#include "Windows/NoteListModel.h"
#include "Windows/PhotoPipeline.h"
#include "data/Records.h"
#include "views/ScreenLogic.h"
#include "views/StatusForms.h"

#include <QStringList>

namespace orvanta {

// The task screen: progress and expenses, the step calculator, rename and importance,
// complete or resume, delete with its notes, and the task's notes with their composer. Every
// change is written at once; nothing is kept between visits.
class Tasks : public orvanta::ScreenLogic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double screenHeight READ screenHeight WRITE setScreenHeight NOTIFY sizesChanged)
    Q_PROPERTY(int paddingSize READ paddingSize NOTIFY sizesChanged)
    Q_PROPERTY(int AppHeight READ appHeight NOTIFY sizesChanged)
    Q_PROPERTY(double App_width READ appWidth NOTIFY sizesChanged)
    Q_PROPERTY(int SpinnerMaxSize READ spinnerMaxSize NOTIFY sizesChanged)

    Q_PROPERTY(QString Task_ID READ taskId NOTIFY taskChanged)
    Q_PROPERTY(QString Task_Name READ taskName NOTIFY taskChanged)
    Q_PROPERTY(QString Main_Task_ID READ mainTaskId NOTIFY taskChanged)
    Q_PROPERTY(QString Task_Importance READ taskImportance NOTIFY taskChanged)
    Q_PROPERTY(QString Progress READ progress NOTIFY taskChanged)
    Q_PROPERTY(QString Done READ done NOTIFY taskChanged)
    Q_PROPERTY(QString LastUpdate READ lastUpdate NOTIFY taskChanged)
    Q_PROPERTY(QString Expenses READ expenses NOTIFY taskChanged)
    Q_PROPERTY(QString TaskisDone READ taskIsDone NOTIFY stateChanged)
    Q_PROPERTY(orvanta::NoteListModel* Task_Array READ notes CONSTANT)

    Q_PROPERTY(QString titleText READ titleText NOTIFY titleChanged)
    Q_PROPERTY(QString titleColor READ titleColor NOTIFY titleChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(int progressValue READ progressValue WRITE setProgressValue NOTIFY progressChanged)
    Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool expensesVisible READ expensesVisible NOTIFY stateChanged)
    Q_PROPERTY(QString expensesText READ expensesText WRITE setExpensesText NOTIFY expensesChanged)
    Q_PROPERTY(bool expensesSaveEnabled READ expensesSaveEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString completeCaption READ completeCaption NOTIFY stateChanged)

    Q_PROPERTY(bool completeOpen READ completeOpen NOTIFY panelsChanged)
    Q_PROPERTY(bool deleteOpen READ deleteOpen NOTIFY panelsChanged)
    Q_PROPERTY(bool editOpen READ editOpen NOTIFY panelsChanged)
    Q_PROPERTY(bool calculatorOpen READ calculatorOpen NOTIFY panelsChanged)
    Q_PROPERTY(bool composerOpen READ composerOpen NOTIFY panelsChanged)
    Q_PROPERTY(QString completeNote READ completeNote NOTIFY panelsChanged)
    Q_PROPERTY(QString deleteNote READ deleteNote NOTIFY panelsChanged)

    Q_PROPERTY(QString editName READ editName WRITE setEditName NOTIFY editChanged)
    Q_PROPERTY(int editImportance READ editImportance WRITE setEditImportance NOTIFY editChanged)
    Q_PROPERTY(QStringList importanceLevels READ importanceLevels CONSTANT)
    Q_PROPERTY(QString currentStepText READ currentStepText WRITE setCurrentStepText NOTIFY
                   calculatorChanged)
    Q_PROPERTY(
        QString totalStepsText READ totalStepsText WRITE setTotalStepsText NOTIFY calculatorChanged)
    Q_PROPERTY(QString calculatorText READ calculatorText NOTIFY calculatorChanged)
    Q_PROPERTY(QString noteText READ noteText WRITE setNoteText NOTIFY noteTextChanged)
    // The composer's photo: pick, working files, preview; its status shows in the title.
    Q_PROPERTY(orvanta::PhotoPipeline* pipeline READ pipeline CONSTANT)

public:
    // The photo pipeline's working files, turned into a note's attachment files on save.
    static inline const QString WorkingPhoto = QStringLiteral("photo.jpg");
    // Has the working photo's base name plus "_Small.jpg", the same ending that TasksInnerClass0
    // appends to an attachment's base name when it looks for a row's thumbnail.
    static inline const QString WorkingThumbnail = QStringLiteral("photo_Small.jpg");

    explicit Tasks(QObject* parent = nullptr);

    // The messages are static, so their wording can be had without building a screen.
    static QString unsavedProgressMessage();
    static QString unsavedExpensesMessage();
    static QString completedMessage();
    static QString saveFailedMessage();
    static QString noteFailedMessage();
    // What the step calculator shows for the two typed texts.
    static QString calculatorResult(const QString& currentStep, const QString& totalSteps);
    // Serves a CONSTANT property, which has no notify signal: QML will not learn of a list that
    // changes while the screen exists.
    static QStringList importanceLevels();

    double screenHeight() const { return m_screenHeight; }
    // The one writable size. The other four share its sizesChanged signal, so a single emission
    // makes QML read them all again.
    void setScreenHeight(double height);
    // These four sizes have no field of their own and are worked out on each call, so there is no
    // stored copy to keep in step with the height.
    int paddingSize() const;
    int appHeight() const;
    double appWidth() const;
    int spinnerMaxSize() const;

    // The record getters read straight from m_task. Replacing the record therefore changes them
    // all at once, but bindings notice only after taskChanged.
    QString taskId() const { return m_task.Task_ID; }
    QString taskName() const { return m_task.Task_Name; }
    QString mainTaskId() const { return m_task.Main_Task_ID; }
    QString taskImportance() const { return m_task.Task_Importance; }
    QString progress() const { return m_task.Progress; }
    QString done() const { return m_task.Done; }
    QString lastUpdate() const { return m_task.LastUpdate; }
    QString expenses() const { return m_task.Expenses; }
    // Kept apart from the record's Done and announced by stateChanged, not taskChanged; a change
    // that touches both needs both signals.
    QString taskIsDone() const { return m_taskIsDone; }
    // Neither a property nor invokable, so only C++ can ask this; QML has TaskisDone and
    // completeCaption instead.
    bool isCompleted() const;
    // The caller must not delete the model, as it is a member. CONSTANT on the property promises
    // only that the address stays the same, not the contents.
    NoteListModel* notes() { return &m_notes; }

    QString titleText() const { return m_titleText; }
    QString titleColor() const { return m_titleColor; }
    bool busy() const { return m_busy; }
    int progressValue() const { return m_progressValue; }
    // The value is an int, while the record holds Progress as text, so moving it between the two
    // takes a conversion.
    void setProgressValue(int value);
    bool saveEnabled() const { return m_saveEnabled; }
    bool expensesVisible() const { return m_expensesVisible; }
    QString expensesText() const { return m_expensesText; }
    // The typed text lives in m_expensesText, separate from the record's Expenses. It is announced
    // by expensesChanged, while the visibility of the field and the state of its save button go
    // with stateChanged.
    void setExpensesText(const QString& text);
    bool expensesSaveEnabled() const { return m_expensesSaveEnabled; }
    // Has no field behind it, so QML picks up a new caption only when stateChanged is emitted.
    QString completeCaption() const;

    bool completeOpen() const { return m_completeOpen; }
    bool deleteOpen() const { return m_deleteOpen; }
    bool editOpen() const { return m_editOpen; }
    bool calculatorOpen() const { return m_calculatorOpen; }
    bool composerOpen() const { return m_composerOpen; }
    QString completeNote() const { return m_completeNote; }
    QString deleteNote() const { return m_deleteNote; }

    QString editName() const { return m_editName; }
    // The name being edited is not the record's Task_Name, so typing here does not alter what
    // taskName() returns.
    void setEditName(const QString& name);
    int editImportance() const { return m_editImportance; }
    void setEditImportance(int index);
    QString currentStepText() const { return m_currentStep; }
    void setCurrentStepText(const QString& text);
    QString totalStepsText() const { return m_totalSteps; }
    void setTotalStepsText(const QString& text);
    // Has no setter. It shares calculatorChanged with the two step texts, so QML reads inputs and
    // result again together.
    QString calculatorText() const { return m_calculatorText; }
    QString noteText() const { return m_noteText; }
    void setNoteText(const QString& text);
    PhotoPipeline* pipeline() { return &m_pipeline; }

    // For the photo pipeline: the title doubles as its status line, the busy indicator shows
    // a pick under way.
    void setTitleStatus(const QString& text, const QString& color);
    void setBusy(bool busy);

    // QML finds these methods by their exact spelling at run time. Renaming one, odd capitals
    // included, compiles here but breaks the QML that calls it.
    Q_INVOKABLE void addHandler();
    Q_INVOKABLE void initApp();
    Q_INVOKABLE void OnChange_Slider_change();
    Q_INVOKABLE void SaveProgress();
    Q_INVOKABLE void SaveExpenses();
    Q_INVOKABLE void Expenses_Number_changeHandler(const QString& text);
    Q_INVOKABLE void BackBtn();
    Q_INVOKABLE void Calculator_Open();
    Q_INVOKABLE void Calculator_Close();
    Q_INVOKABLE void Total_steps_changeHandler();
    Q_INVOKABLE bool PopEditTaskSave(int mode);
    Q_INVOKABLE void PopEditTask_Close();
    Q_INVOKABLE bool SetComplete(int mode);
    Q_INVOKABLE void PopComplete_Close();
    Q_INVOKABLE bool SetDelete(int mode);
    Q_INVOKABLE void PopDelete_Close();
    Q_INVOKABLE int LoadNoteData();
    Q_INVOKABLE void AddNote();
    Q_INVOKABLE void PopSaveNote_Close();
    Q_INVOKABLE void MainListDisplay(int row);
    Q_INVOKABLE void SelectPhoto();
    // The composer keeps its text for its next opening on this task; the panels close.
    bool closeTopmost() override;

signals:
    void sizesChanged();
    void taskChanged();
    void stateChanged();
    void titleChanged();
    void busyChanged();
    void progressChanged();
    void expensesChanged();
    void panelsChanged();
    void editChanged();
    void calculatorChanged();
    void noteTextChanged();

protected:
    void attached() override;

private:
    bool readFailed(QStringList* errors) const;
    // Takes the address of a panel's flag rather than its value, so one helper can serve several
    // panels.
    void setPanel(bool* panel, bool open);
    void showSaveFailure();
    void refreshDone();
    bool storeNote();
    void removeWorkingPhotos();

    double m_screenHeight = 0;
    TaskRecord m_task;
    // Text, not a bool: in JavaScript the string "0" counts as true, so a binding has to compare
    // it with a text instead of testing it directly.
    QString m_taskIsDone = QStringLiteral("0");
    NoteListModel m_notes;

    QString m_titleText;
    QString m_titleColor = status::Plain;
    bool m_busy = false;
    int m_progressValue = 0;
    // Starts false, as does the expenses save flag, so neither save is offered until something
    // enables it.
    bool m_saveEnabled = false;
    bool m_expensesVisible = false;
    QString m_expensesText;
    bool m_expensesSaveEnabled = false;

    // Each panel has a flag of its own, so the fields themselves allow several to be open at once.
    // One panelsChanged covers the five flags and both notes.
    bool m_completeOpen = false;
    bool m_deleteOpen = false;
    bool m_editOpen = false;
    bool m_calculatorOpen = false;
    bool m_composerOpen = false;
    QString m_completeNote;
    QString m_deleteNote;
    QString m_editName;
    int m_editImportance = 0;
    QString m_currentStep;
    QString m_totalSteps;
    QString m_calculatorText;
    QString m_noteText;
    // Declared last and therefore destroyed first, while the title and busy fields it reports into
    // still exist. Keep it below them.
    PhotoPipeline m_pipeline;
};

} // namespace orvanta
