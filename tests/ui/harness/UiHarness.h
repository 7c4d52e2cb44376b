#pragma once

// Starts the real application window offscreen, with a temporary data directory and fake
// platform parts, and drives it as a person would: find controls by their names, tap, type,
// press the back key, let timers elapse, take a screenshot.

#include "AppModules.h"
#include "Orvanta.h"
#include "data/Clock.h"
#include "data/RecordStore.h"
#include "platform/ArchivePicker.h"
#include "platform/PhotoPicker.h"
#include "platform/testing/FakeArchivePicker.h"
#include "platform/testing/FakeKeyboardArea.h"
#include "platform/testing/FakePhotoPicker.h"
#include "platform/testing/FakePlatform.h"
#include "platform/testing/FakeReminderTimer.h"
#include "platform/testing/FakeShareSheet.h"
#include "platform/testing/FakeSystemAppearance.h"
#include "views/Theme.h"
#include "views/UndoBar.h"

#include <QImage>
#include <QLocale>
#include <QSize>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

namespace orvanta::test {

struct UiOptions {
    // The previewed screen: the window opens at this size; dpi is the screen's density.
    QSize screen{405, 720};
    double dpi = 160;
    bool adSupported = false;
    FakeAdClient::Delivery adDelivery = FakeAdClient::Delivery::AtOnce;
    // Long periods: timers elapse only when a test fires them with fireTimer().
    ShellTimings timings{3600000, 3600000, 3600000};
    bool animations = false;
    // "Now" for the whole app, in ms since 1970 UTC; unset: the system clock.
    std::optional<qint64> nowMs;
    // Files to lay into the data directory before the app starts.
    std::function<void(RecordStore&)> prepare;
    // The desktop's own share sheet (over the fake links) instead of the recording fake.
    bool desktopShareSheet = false;
    // The desktop's photo picker (the window's file dialog) instead of the fake.
    bool desktopPhotoPicker = false;
    // The desktop's archive picker (the window's file dialog on the public backups folder)
    // instead of the fake.
    bool desktopArchivePicker = false;
    // The device's dark setting at start ("System" theme follows it).
    bool systemDark = false;
    // The language of the texts, dates and amounts ("de", "es"); empty: the sources' English
    // in the process's locale.
    QString language;
    // The notification service the app hears taps from (a reminder opening its project).
    Notifier* notifier = nullptr;
};

class UiHarness {
public:
    explicit UiHarness(UiOptions options = {});
    ~UiHarness();
    UiHarness(const UiHarness&) = delete;
    UiHarness& operator=(const UiHarness&) = delete;

    // Builds the window, waits until it is shown; false with the reason in error().
    bool start();
    QString error() const;
    // What the QML engine warned about since start().
    QStringList warnings() const;

    QQuickWindow* window() const;
    Orvanta& app() const;
    // The services the screens find; a test may add a sync service before it opens a screen.
    AppServices& services();
    RecordStore& store() const;
    FakeAdClient& ads();
    FakeSystemLinks& links();
    FakeScreenMetrics& metrics();
    FakePhotoPicker& photoPicker();
    // Records the calls that the app makes to the gallery-refresh extension.
    FakeGalleryComponent& gallery();
    // The recording share sheet (unused when UiOptions::desktopShareSheet is set).
    FakeShareSheet& shareSheet();
    // The backup archive picker of the settings screen.
    FakeArchivePicker& archivePicker() { return m_archivePicker; }
    // The daily timer of the reminder check that the Reminders page sets.
    FakeReminderTimer& reminderTimer() { return m_reminderTimer; }
    // The device's dark setting; tests may change it while the app runs.
    FakeSystemAppearance& appearance();
    // The on-screen keyboard: shown over a part of the window with setRectangle().
    FakeKeyboardArea& keyboard();
    // The desktop's photo picker; null unless UiOptions::desktopPhotoPicker is set.
    DesktopPhotoPicker* desktopPhotoPicker();
    // The desktop's archive picker; null unless UiOptions::desktopArchivePicker is set.
    DesktopArchivePicker* desktopArchivePicker() { return m_desktopArchivePicker.get(); }
    // The app's clock: fixed when UiOptions::nowMs was given; tests may move it.
    Clock& clock();
    QString dataDir() const;
    // The public documents directory handed to the app (inside the temporary directory).
    QString documentsDir() const;
    QString filePath(const QString& fileName) const;
    QString fileText(const QString& fileName) const;
    bool fileExists(const QString& fileName) const;

    // Every object of that name in the window (items, pop-ups, logic objects, timers), in
    // the order of the object tree. A name may be a path, "MsgBox/cmd_ok": the control inside
    // the newest shown object of the first name.
    QList<QObject*> findAll(const QString& name) const;
    // The newest shown object of that name, else the newest of that name, else null.
    QObject* find(const QString& name) const;
    // find() as an item: a pop-up gives its own item.
    QQuickItem* item(const QString& name) const;
    // Whether an object of that name is on the screen (its item or pop-up visible).
    bool isShown(const QString& name) const;
    // The "text" property of the named control.
    QString text(const QString& name) const;
    QVariant property(const QString& name, const char* property) const;

    // Taps the centre of the named control; false when it is missing, hidden or disabled.
    bool tap(const QString& name);
    bool tap(QQuickItem* item);
    // Gives the named input the focus and types the text into it.
    bool type(const QString& name, const QString& text);
    void back();
    void key(int key);
    // One period of the named timer (e.g. "advertTimer", "myTimer") elapses now.
    bool fireTimer(const QString& name);

    // Lets queued work run: screen changes, pop-up openings and closings, deletions; with
    // animations on, waits until every animation that ends has ended.
    void settle();
    // Whether an animation or transition that ends is still running in the window.
    bool animating() const;
    // Waits until the condition holds; the time limit is generous, for a slow, busy machine.
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 60000);

    QImage grab();
    bool saveScreenshot(const QString& path);

private:
    UiOptions m_options;
    QTemporaryDir m_dir;
    Clock m_clock;
    std::unique_ptr<RecordStore> m_store;
    FakeAdClient m_ads;
    FakeSystemLinks m_links;
    FakeSystemAppearance m_appearance;
    FakeKeyboardArea m_keyboard;
    AppTranslations m_translations;
    std::optional<QLocale> m_localeBefore;
    FakeScreenMetrics m_metrics;
    FakePhotoPicker m_photoPicker;
    FakeGalleryComponent m_gallery;
    FakeShareSheet m_shareSheet;
    FakeArchivePicker m_archivePicker;
    FakeReminderTimer m_reminderTimer;
    std::unique_ptr<ShareSheet> m_desktopShareSheet;
    std::unique_ptr<PlatformServices> m_platform;
    std::unique_ptr<UndoBar> m_undoBar;
    std::unique_ptr<Theme> m_theme;
    AppServices m_services;
    std::unique_ptr<Orvanta> m_app;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow* m_window = nullptr;
    QString m_error;
    QStringList m_warnings;
    std::unique_ptr<DesktopPhotoPicker> m_desktopPhotoPicker;
    std::unique_ptr<DesktopArchivePicker> m_desktopArchivePicker;
};

} // namespace orvanta::test
