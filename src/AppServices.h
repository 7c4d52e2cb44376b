#pragma once

#include "Navigation.h"
#include "Prompts.h"
#include "Stage.h"
#include "platform/ShareSheet.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace orvanta {

class AdClient;
class ArchivePicker;
class Clock;
class PhotoPicker;
class RecordStore;
class ReminderTimer;
class ScreenMetrics;
class SystemLinks;
class Theme;
class UndoBar;

namespace sync {
class SyncService;
}

// The device's parts that the screens use, in one object: the public documents folder, the
// screen (density, resolution), the photo and archive pickers, the share sheet, links and quitting,
// the reminder timer. Each part may be missing (null): the device has none. In QML it is the
// singleton Core.Platform.
class PlatformServices : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Platform)
    QML_SINGLETON
    Q_PROPERTY(QObject* photoPicker READ photoPickerObject CONSTANT)
    Q_PROPERTY(orvanta::ShareSheet* shareSheet READ shareSheet CONSTANT)
public:
    struct Parts {
        QString documentsDir;
        SystemLinks* links = nullptr;
        PhotoPicker* photoPicker = nullptr;
        ShareSheet* shareSheet = nullptr;
        ArchivePicker* archivePicker = nullptr;
        ReminderTimer* reminderTimer = nullptr;
        ScreenMetrics* metrics = nullptr;
    };

    explicit PlatformServices(Parts parts, QObject* parent = nullptr);

    // The QML singleton is the instance of the services attached to the engine.
    static PlatformServices* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    const QString& documentsDir() const { return m_parts.documentsDir; }
    SystemLinks& links() const;
    PhotoPicker* photoPicker() const { return m_parts.photoPicker; }
    QObject* photoPickerObject() const;
    ShareSheet* shareSheet() const { return m_parts.shareSheet; }
    ArchivePicker* archivePicker() const { return m_parts.archivePicker; }
    ReminderTimer* reminderTimer() const { return m_parts.reminderTimer; }
    ScreenMetrics& metrics() const;

private:
    Parts m_parts;
};

// Timer periods, injectable so that tests need not wait minutes.
struct ShellTimings {
    int advertPeriodMs = 180000;
    int countdownTickMs = 1000;
    // How long the bar offering to undo a deletion stays (while a screen reader is on, until
    // the next action after that): the period the undo bar is built with.
    int undoBarMs = 10000;
};

// The services the screens, pop-ups and skins use, each one object made once at the start
// (AppModules) or by a test. A screen's logic finds them from the QML engine that built it
// (a plain C++ test hands them in); QML reaches each as a singleton of Orvanta.Core.
// The store and the clock are no QML types: a view never touches a record or a date rule.
struct AppServices {
    RecordStore* store = nullptr;
    // The store's clock when none is given.
    const Clock* clock = nullptr;
    // None: the app runs without sync (most tests).
    sync::SyncService* sync = nullptr;
    PlatformServices* platform = nullptr;
    // The deletions of every screen run through it, which offers to undo them (Core.UndoBar).
    UndoBar* undoBar = nullptr;
    // The theme every view draws in (Core.Theme).
    Theme* theme = nullptr;
    // The adverts: the device's advert client and the periods of the advert and of the
    // exit advert's countdown (and of the undo bar).
    AdClient* ads = nullptr;
    ShellTimings timings;
    // The screens' requests to the stack; it belongs to the services, the app answers it.
    Navigation navigation{nullptr};
    // The screens' messages; the app answers with its message box.
    Prompts prompts{nullptr};
    // The font size and the window's size that every screen lays out by.
    Stage stage{nullptr};

    // The services attached to the engine; null when none are.
    static AppServices* of(const QQmlEngine* engine);
    void attachTo(QQmlEngine* engine);
};

} // namespace orvanta
