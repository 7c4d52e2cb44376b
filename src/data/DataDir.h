#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

// The private storage directory as every mode of the app takes it: --data-dir DIR, by
// default the platform's app data location.
namespace orvanta::datadir {

// The --data-dir option, for the parser of each mode.
QCommandLineOption option();
// The directory that the parsed arguments name with option(); when they name none, fallback,
// or when that is empty too the platform's app data location. Always an absolute path.
QString of(const QCommandLineParser& parser, const QString& fallback = {});

} // namespace orvanta::datadir
