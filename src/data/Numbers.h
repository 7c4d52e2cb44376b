#pragma once

#include <QByteArrayView>
#include <QStringView>

namespace orvanta {

// The one rule for a stored or typed text used as a whole number: the whole text (blanks
// around it allowed) read as a decimal number, its fraction cut toward zero; the empty text
// and a text that is no number give 0. Numbers beyond the 64-bit range give its limits.
qint64 readWholeNumber(QStringView text);
// The same on stored UTF-8 bytes (a number is ASCII, so the result is the same).
qint64 readWholeNumber(QByteArrayView utf8);

// The same, held to the range of int.
int readWholeNumberInt(QStringView text);

// Whether the text is one or more decimal digits and nothing else (no sign, no blanks): the
// form of a record's id and of anything that names a file.
bool isDecimalDigits(QStringView text);

// The average progress of a project's tasks in percent, as its card shows it: the sum over
// the count with the fraction cut; no tasks give 0.
int averageProgress(int taskCount, qint64 progressSum);

// Sums of read numbers saturate instead of overflowing.
qint64 saturatingAdd(qint64 a, qint64 b);

} // namespace orvanta
