#pragma once

#include <QLocale>
#include <QString>

// The fixed status colours by meaning, and the one currency form, for every screen and row.
namespace orvanta::status {

inline const QString Refused = QStringLiteral("#ff4444"); // check failures, over time
inline const QString Failed = QStringLiteral("#994444");  // failed writes, ended or pending dates
inline const QString Success = QStringLiteral("#449944"); // success, completion, low importance
inline const QString Plain = QStringLiteral("#444444");   // ordinary status text
inline const QString PhotoLoading = QStringLiteral("#666666");
inline const QString PhotoFailed = QStringLiteral("#ff6666"); // photo picking and reading
inline const QString Unlimited = QStringLiteral("#c0c0c0");
inline const QString BudgetOver = QStringLiteral("#ff9944");
inline const QString HighImportance = QStringLiteral("#994444");

// The same meanings in the dark theme, each readable at 4.5:1 on the dark surfaces.
namespace dark {
inline const QString Refused = QStringLiteral("#ff7b7b");
inline const QString Failed = QStringLiteral("#e59494");
inline const QString Success = QStringLiteral("#72c872");
inline const QString Plain = QStringLiteral("#c5ccd3");
inline const QString PhotoLoading = QStringLiteral("#a3abb3");
inline const QString PhotoFailed = QStringLiteral("#ff9090");
inline const QString Unlimited = QStringLiteral("#99a1a9");
inline const QString BudgetOver = QStringLiteral("#ffab66");
inline const QString HighImportance = QStringLiteral("#e59494");
} // namespace dark

// Each status colour with its dark counterpart. The logic hands its status colours on by
// their light value; the views draw them through forTheme().
struct StatusPair {
    const QString& light;
    const QString& dark;
};
inline const StatusPair StatusPairs[] = {
    {Refused, dark::Refused},
    {Failed, dark::Failed},
    {Success, dark::Success},
    {Plain, dark::Plain},
    {PhotoLoading, dark::PhotoLoading},
    {PhotoFailed, dark::PhotoFailed},
    {Unlimited, dark::Unlimited},
    {BudgetOver, dark::BudgetOver},
    {HighImportance, dark::HighImportance},
};

// The colour of a status in the light or the dark theme; the empty text when light is no
// status colour.
inline QString forTheme(const QString& light, bool inDark)
{
    for (const StatusPair& pair : StatusPairs) {
        if (pair.light.compare(light, Qt::CaseInsensitive) == 0)
            return inDark ? pair.dark : pair.light;
    }
    return {};
}

// An amount in the locale's currency form.
inline QString currencyText(qint64 amount, const QLocale& locale = QLocale())
{
    return locale.toCurrencyString(amount);
}

} // namespace orvanta::status
