#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace orvanta {

// The way screens move between each other: they ask here, and the screen stack alone (the
// app) answers. It holds nothing; a request nobody answers changes nothing. In QML it is the
// singleton Core.Navigation.
class Navigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static inline const QString HomeKind = QStringLiteral("OrvantaHomeView");
    static inline const QString HomeName = QStringLiteral("OrvantaHome");
    // The kinds of screen the stack builds; other QML beside them (a form's body, a spinner
    // list) is no screen of its own.
    static inline const QStringList ScreenKinds{
        HomeKind,
        QStringLiteral("NewProject"),
        QStringLiteral("EditProject"),
        QStringLiteral("Projects"),
        QStringLiteral("NewTask"),
        QStringLiteral("Tasks"),
        QStringLiteral("NoteView"),
        QStringLiteral("Settings"),
        // The settings' own pages, each opened from its row on the settings screen.
        QStringLiteral("ThemeSettings"),
        QStringLiteral("SyncSettings"),
        QStringLiteral("BackupSettings"),
        QStringLiteral("ReminderSettings"),
        QStringLiteral("OurApps"),
        QStringLiteral("Search"),
    };

    // No default constructor: the QML engine then takes the one instance from create().
    explicit Navigation(QObject* parent);

    // The QML singleton is the one of the services attached to the engine.
    static Navigation* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // Opens a screen of this kind with its data object over the top one; false when the
    // stack refused it (no screen of that kind).
    Q_INVOKABLE bool push(const QString& kind, const QVariantMap& data = {});
    // Closes the top screen.
    Q_INVOKABLE void pop();
    // Closes every screen over the first.
    Q_INVOKABLE void popToFirst();

    // A screen's logic reports to the stack: built for the top entry, and gone.
    void screenBuilt(QObject* screen);
    void screenGone(QObject* screen);
    // The data object of the top entry, which the screen being built reads; empty when no
    // stack answers.
    QVariantMap activeData();
    // What the top screen keeps for its next build (its data object from now on).
    void setActiveData(const QVariantMap& data);
    // Whether the project screen just built for projectId is to ask for completion at once
    // (a notice's "complete" opened it); the request is used up. False when no stack answers.
    bool takeCompleteRequest(const QString& projectId);
    // A note's text typed in a task's composer that was closed by the back key, kept by the
    // app for the composer's next opening on that task; empty when there is none (or no app
    // answers). An empty text drops the draft.
    QString noteDraft(const QString& taskId);
    void setNoteDraft(const QString& taskId, const QString& text);

signals:
    // Answered at once (direct connections) by the stack, which sets *taken.
    void pushRequested(const QString& kind, const QVariantMap& data, bool* taken);
    void popRequested();
    void popToFirstRequested();
    void screenBuiltReported(QObject* screen);
    void screenGoneReported(QObject* screen);
    void activeDataRequested(QVariantMap* data);
    void activeDataKept(const QVariantMap& data);
    void completeRequestTaken(const QString& projectId, bool* asked);
    void noteDraftRequested(const QString& taskId, QString* text);
    void noteDraftKept(const QString& taskId, const QString& text);
};

} // namespace orvanta
