/*
 * Holds the state behind a four-row task form and exposes it to QML. Names and importance live in
 * two arrays of RowCount entries; the properties for rows A to D pass the fixed indexes 0 to 3 to
 * the general setters, so the range checks and the rowsChanged signal sit in one place. The
 * project's fields are kept apart from the rows and change only in addHandler. The padding and
 * spinner sizes are not stored but worked out from the stage height on each read.
 */
#pragma once

#include "views/ScreenLogic.h"
#include "views/StatusForms.h"

#include <QDateTime>
#include <QStringList>

namespace orvanta {

// The new-tasks form: up to four tasks of one project, rows A to D, stored in one append.
class NewTask : public orvanta::ScreenLogic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double stageHeight READ stageHeight WRITE setStageHeight NOTIFY sizesChanged)
    Q_PROPERTY(int paddingSize READ paddingSize NOTIFY sizesChanged)
    Q_PROPERTY(int SpinnerMaxSize READ spinnerMaxSize NOTIFY sizesChanged)
    Q_PROPERTY(QString Main_Task_ID READ mainTaskId NOTIFY projectChanged)
    Q_PROPERTY(QString Main_Task_Name READ mainTaskName NOTIFY projectChanged)
    Q_PROPERTY(QString jobA_Task_name READ nameA WRITE setNameA NOTIFY rowsChanged)
    Q_PROPERTY(QString jobB_Task_name READ nameB WRITE setNameB NOTIFY rowsChanged)
    Q_PROPERTY(QString jobC_Task_name READ nameC WRITE setNameC NOTIFY rowsChanged)
    Q_PROPERTY(QString jobD_Task_name READ nameD WRITE setNameD NOTIFY rowsChanged)
    Q_PROPERTY(int jobA_Task_Importance READ importanceA WRITE setImportanceA NOTIFY rowsChanged)
    Q_PROPERTY(int jobB_Task_Importance READ importanceB WRITE setImportanceB NOTIFY rowsChanged)
    Q_PROPERTY(int jobC_Task_Importance READ importanceC WRITE setImportanceC NOTIFY rowsChanged)
    Q_PROPERTY(int jobD_Task_Importance READ importanceD WRITE setImportanceD NOTIFY rowsChanged)
    Q_PROPERTY(QStringList importanceLevels READ importanceLevels CONSTANT)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(QString statusColor READ statusColor NOTIFY statusChanged)
public:
    // The properties, their accessors and the focus names are written out for four rows, so
    // another count needs all of them changed as well.
    static constexpr int RowCount = 4;
    // Index 0 is the level that task rows show as "High".
    static constexpr int DefaultImportance = 1;
    // Milliseconds between the identifiers of neighbouring rows: stored at 1000, rows A to D get
    // 1000, 1010, 1020 and 1030, and a skipped row leaves its number unused. With 0 here they
    // would all be equal.
    static constexpr qint64 SlotOffsetMs = 10;

    explicit NewTask(QObject* parent = nullptr);

    static QString invalidNameMessage(int row);
    static QString addedMessage();
    static QString writeFailedMessage();
    // The entries of every importance list, by index.
    static QStringList importanceLevels();

    double stageHeight() const { return m_stageHeight; }
    // One signal, sizesChanged, covers the height and the two sizes derived from it, so a new
    // height updates all three.
    void setStageHeight(double height);
    int paddingSize() const;
    int spinnerMaxSize() const;

    // The project the tasks go to, from the project list item object.
    QString mainTaskId() const { return m_project.value(QStringLiteral("Task_ID")); }
    QString mainTaskName() const { return m_project.value(QStringLiteral("Task_Name")); }
    // Gives an empty string for a key that addHandler does not copy, and for every key before a
    // project was handed over.
    QString projectField(const QString& key) const { return m_project.value(key); }
    QDateTime Main_StartTime() const { return m_startTime; }
    QDateTime Main_EndTime() const { return m_endTime; }
    // Taken over from the data object, not worked out from the two times.
    qint64 Main_Totaldays() const { return m_totalDays; }
    qint64 Main_Remainingdays() const { return m_remainingDays; }

    // Unlike the setter this does not check the range: row has to be 0 to RowCount - 1.
    QString name(int row) const { return m_names[row]; }
    // Ignores a row out of range; an unchanged name emits nothing, which keeps a two-way binding
    // from running in circles.
    void setName(int row, const QString& name);
    int importance(int row) const { return m_importance[row]; }
    // A negative index, as a combo box reports it with nothing selected, leaves the stored level
    // as it is.
    void setImportance(int row, int index);

    QString nameA() const { return m_names[0]; }
    QString nameB() const { return m_names[1]; }
    QString nameC() const { return m_names[2]; }
    QString nameD() const { return m_names[3]; }
    void setNameA(const QString& n) { setName(0, n); }
    void setNameB(const QString& n) { setName(1, n); }
    void setNameC(const QString& n) { setName(2, n); }
    void setNameD(const QString& n) { setName(3, n); }
    int importanceA() const { return m_importance[0]; }
    int importanceB() const { return m_importance[1]; }
    int importanceC() const { return m_importance[2]; }
    int importanceD() const { return m_importance[3]; }
    void setImportanceA(int i) { setImportance(0, i); }
    void setImportanceB(int i) { setImportance(1, i); }
    void setImportanceC(int i) { setImportance(2, i); }
    void setImportanceD(int i) { setImportance(3, i); }

    QString statusText() const { return m_statusText; }
    QString statusColor() const { return m_statusColor; }

    Q_INVOKABLE void addHandler();
    // Until this or the property sets a height it is 0, which gives a padding of 0 and a spinner
    // of 70.
    Q_INVOKABLE void initApp();
    Q_INVOKABLE bool cmd_next();
    Q_INVOKABLE void BackBtn();

signals:
    void sizesChanged();
    void projectChanged();
    void rowsChanged();
    void statusChanged();
    // The view moves the input focus to the named control.
    void focusRequested(const QString& controlName);

private:
    void setStatus(const QString& text, const QString& color);

    double m_stageHeight = 0;
    // Task_ID and Task_Name in here are those of the project, not of a task being made.
    QHash<QString, QString> m_project;
    QDateTime m_startTime;
    QDateTime m_endTime;
    qint64 m_totalDays = 0;
    qint64 m_remainingDays = 0;
    QString m_names[RowCount];
    // One initialiser per row is needed: an entry without its own would start at 0, which is High.
    int m_importance[RowCount] = {DefaultImportance, DefaultImportance, DefaultImportance,
                                  DefaultImportance};
    QString m_statusText;
    QString m_statusColor = status::Plain;
};

} // namespace orvanta
