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

// An amount in the locale's currency form.
inline QString currencyText(qint64 amount, const QLocale& locale = QLocale())
{
    return locale.toCurrencyString(amount);
}

} // namespace orvanta::status
