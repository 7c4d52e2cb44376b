#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orvanta::backup {

// Checks, piece by piece, that a data file's bytes are row text as the app writes it and the
// store reads it: UTF-8 without NUL bytes; the rows the store's row scan finds (each "<row>"
// up to its nearest "</row>"), each a run of "<Name==value>" fields; nothing outside the rows
// but the separator lines (or a part of one, which a cut append leaves); and no row cut off at
// the end. It counts the rows, so that a restore can say what a backup holds without reading
// it twice.
class RowTextCheck {
public:
    void feed(QByteArrayView bytes);
    // True when everything fed passes; otherwise *problem says what is wrong.
    bool finish(QString* problem);
    qint64 rows() const { return m_rows; }

private:
    void scan();
    bool checkUtf8(bool atEnd);
    void breakWith(const char* problem);

    // The bytes not yet judged: an unfinished row, or the start of what follows the last one.
    QByteArray m_pending;
    qsizetype m_endFrom = 0;   // where the search for the pending row's "</row>" goes on
    qsizetype m_utf8Valid = 0; // how much of m_pending is known to be UTF-8
    qint64 m_rows = 0;
    const char* m_problem = nullptr;
};

} // namespace orvanta::backup
