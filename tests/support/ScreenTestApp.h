#pragma once

// The application without a window over a temporary data directory, for driving a screen's
// logic in plain C++: a record store on the fixture's clock, fake platform parts, a screens
// root laid out with empty QML files of the kinds that exist, and the stage a phone's.

#include "Orvanta.h"
#include "data/Clock.h"
#include "data/RecordStore.h"
#include "platform/testing/FakeArchivePicker.h"
#include "platform/testing/FakePhotoPicker.h"
#include "platform/testing/FakePlatform.h"
#include "platform/testing/FakeShareSheet.h"
#include "views/AppPart.h"
#include "views/Theme.h"
#include "views/UndoBar.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace orvanta::test {

struct ScreenTestOptions {
    // "Now" for the store and the app; none: the system clock.
    std::optional<qint64> now = std::nullopt;
    double dpi = 320;
    QSize resolution{720, 1280};
    // An empty size leaves the stage unsized, as before the window shows.
    QSizeF stage{720, 1280};
    bool animations = false;
    // The names of the QML files laid out in Windows/ (home's always is); none: every screen
    // of the app.
    std::optional<QStringList> screens = std::nullopt;
    bool adsSupported = false;
    FakeAdClient::Delivery adDelivery = FakeAdClient::Delivery::AtOnce;
    // Without them the device has no photo picker, no share sheet.
    bool photoPicker = true;
    bool shareSheet = true;
    // Off: the test calls app->start() itself, after it has laid out what start-up reads.
    bool start = true;
};

class ScreenTestApp {
public:
    explicit ScreenTestApp(const ScreenTestOptions& options = {});
    ~ScreenTestApp();
    ScreenTestApp(const ScreenTestApp&) = delete;
    ScreenTestApp& operator=(const ScreenTestApp&) = delete;

    // Every screen kind of the app but home.
    static QStringList appScreens();

    QTemporaryDir dir;
    Clock clock;
    RecordStore store;
    FakeAdClient ads;
    FakeSystemLinks links;
    FakeScreenMetrics metrics;
    FakePhotoPicker picker;
    FakeShareSheet sheet;
    FakeArchivePicker archivePicker;
    // The services the screens are handed: the store, this clock and the fake device's parts.
    std::unique_ptr<PlatformServices> platform;
    // The undo bar the screens' deletions run through, as the start builds it.
    std::unique_ptr<UndoBar> undoBar;
    // The theme, on a device without a dark setting.
    std::unique_ptr<Theme> theme;
    AppServices services;
    std::unique_ptr<Orvanta> app;
    // Every message box asked for, and the stack's kinds at that moment.
    QStringList messages;
    QList<QStringList> stackAtMessage;

    QString documentsDir() const;
    QString path(const QString& file) const { return store.pathOf(file); }
    bool exists(const QString& file) const;
    // The data file's bytes; empty when it cannot be read.
    QByteArray bytes(const QString& file) const;
    // Writes the data file or stops the test program.
    void write(const QString& file, const QByteArray& content) const;
    // A folder holding a file where the data file should be: it can be neither read nor
    // replaced.
    bool makeUnreadable(const QString& file) const;
    QString lastMessage() const { return messages.isEmpty() ? QString() : messages.last(); }
    QString topKind() const { return app->stackKinds().value(app->stackKinds().size() - 1); }

    // Hands the app and its services to a screen's, row's or pop-up's logic, as its QML
    // engine does in the app.
    void hand(AppPart& part) { part.setApp(app.get(), &services); }

    // Pushes the kind and attaches a screen logic to it, as the stack's build does before
    // the view completes; the test builds it (initApp) when it has set the sizes.
    template <typename Logic>
    std::unique_ptr<Logic> attach(const QString& kind, const QVariantMap& data = {})
    {
        if (!app->pushScreen(kind, data))
            qFatal("cannot push %s", qPrintable(kind));
        auto logic = std::make_unique<Logic>();
        hand(*logic);
        return logic;
    }
    // Pushes the kind and builds its screen logic, as the stack's build does.
    template <typename Logic>
    std::unique_ptr<Logic> open(const QString& kind, const QVariantMap& data = {})
    {
        auto logic = attach<Logic>(kind, data);
        logic->initApp();
        return logic;
    }
    // Pushes the logic's own kind and builds the logic on it.
    template <typename Logic> void open(Logic& logic, const QVariantMap& data = {})
    {
        if (!app->pushScreen(logic.name(), data))
            qFatal("cannot push %s", qPrintable(logic.name()));
        hand(logic);
        logic.initApp();
    }
};

} // namespace orvanta::test
