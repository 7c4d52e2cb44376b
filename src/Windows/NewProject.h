#pragma once

#include "Windows/ProjectForm.h"

namespace orvanta {

// The form that creates a project: it opens on a 30-day term from today and appends one
// project record to the projects file when every check passes.
class NewProject : public orvanta::ProjectForm {
    Q_OBJECT
    QML_ELEMENT
public:
    static constexpr const char* Added = QT_TR_NOOP("Project has been added successfully");
    static constexpr const char* WriteFailed =
        QT_TR_NOOP("[Err] unable to create a new database file! Try again");

    explicit NewProject(QObject* parent = nullptr);

    QString titleText() const override;

    Q_INVOKABLE void initApp();
    Q_INVOKABLE bool cmd_next() override;
};

} // namespace orvanta
