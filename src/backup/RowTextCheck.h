#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace orvanta::backup {

// Checks, piece by piece, that a data file's bytes are row text as the app writes it: UTF-8,
// and every row found by the row scan a run of "<Name==value>" fields up to its "</row>",
// with no row cut off at the end. Text between rows (the separator lines) is free. It counts
// the rows, so that a restore can say what a backup holds without reading it twice.
class RowTextCheck {
public:
    void feed(QByteArrayView bytes);
    // True when everything fed parses; otherwise *problem says what is wrong.
    bool finish(QString* problem);
    qint64 rows() const { return m_rows; }

private:
    enum class State { Outside, RowOpen, TagStart, EndTag, Name, Equals, Value, Broken };
    void step(char c);
    void breakWith(const char* problem);

    State m_state = State::Outside;
    int m_matched = 0;   // how much of "<row>" or "row>" has been seen
    char m_tail[5] = {}; // the last bytes of a value, to see "</row" end a row inside it
    int m_tailSize = 0;
    qint64 m_rows = 0;
    const char* m_problem = nullptr;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
};

} // namespace orvanta::backup
