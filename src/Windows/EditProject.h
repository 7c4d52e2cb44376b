#pragma once

#include "Windows/ProjectForm.h"

#include <QDateTime>

namespace orvanta {

// The form that changes a stored project: it opens on the project's list item object and
// rewrites the project's record in place, keeping its identifier and its completion mark.
class EditProject : public orvanta::ProjectForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString Main_Task_ID READ mainTaskId NOTIFY mainChanged)
public:
    static constexpr const char* SaveFailed =
        QT_TR_NOOP("[Err] unable to save the project! Try again");
    static constexpr const char* ProjectGone = QT_TR_NOOP("This project is no longer stored");

    explicit EditProject(QObject* parent = nullptr);

    QString titleText() const override;
    QString mainTaskId() const { return m_main.Task_ID; }

    // Copies the project's values from the data object it was pushed with.
    Q_INVOKABLE void addHandler();
    Q_INVOKABLE void initApp();
    Q_INVOKABLE bool cmd_next() override;

signals:
    // The values of the data object have been taken.
    void mainChanged();

protected:
    void attached() override;

private:
    // The values taken from the project's list item object, as texts.
    ProjectRecord m_main;
    QDateTime m_mainStartTime;
    QDateTime m_mainEndTime;
    qint64 m_mainTotaldays = 0;
    qint64 m_mainRemainingdays = 0;
};

} // namespace orvanta
