#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QTextStream;

namespace orvanta {
class Notifier;
class RecordStore;
} // namespace orvanta

// The daily reminder check from the command line, with the app closed (a timer runs it):
//   orvanta [--data-dir DIR] --remind
// posts what is due through the notification service and stays while its notices are shown,
// so that a tap on one starts the app on that project.
namespace orvanta::reminders {

// The longest time the command waits for taps on its notices before it ends.
inline constexpr int NoticeWaitMs = 60 * 60 * 1000;

struct RemindRun {
    RecordStore* store = nullptr;
    Notifier* notifier = nullptr;
    // Starts the app with these arguments (e.g. "--open-project", "17"); false when it could not.
    std::function<bool(const QStringList&)> startApp;
    int waitMs = NoticeWaitMs;
};

// Whether the arguments ask for the reminder check (before any window system is needed).
bool isRemindCommand(int argc, char** argv);
// Checks, posts, waits for the notices, and returns the exit code: 0 when the check ran (also
// when nothing was due), 1 when a file could not be read or written or the notification
// service refused a reminder (reason on err). Needs a QCoreApplication.
int runRemind(const RemindRun& run, QTextStream& out, QTextStream& err);
// The whole command: reads --data-dir, posts through the desktop's service, starts this
// program again for a tapped notice.
int runRemindCommand();

} // namespace orvanta::reminders
