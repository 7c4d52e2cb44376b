/*
 * Plays a photo picker by handing out deliveries of different shapes. browse() counts a pending
 * request; answer() uses up one and emits selected(), canceled() or failed() by the answer set at
 * that moment. A stream delivery reads its file later, from a timer that openStream() starts, and
 * then signals how it ended. A decoder-only delivery offers its bytes through decoderSource()
 * alone.
 */
#include "platform/testing/FakePhotoPicker.h"

#include "data/SafeFile.h"

#include <QBuffer>
#include <QFile>
#include <QTimer>

namespace orvanta {

namespace {

// A local file whose bytes arrive as a data stream, ending as the test chose.
class StreamDelivery final : public LocalFileDelivery {
public:
    StreamDelivery(const QString& path, FakePhotoPicker::StreamEnd end)
        : LocalFileDelivery(path), m_end(end)
    {
    }
    bool deliversAsynchronously() const override { return true; }
    bool openStream() override
    {
        if (m_end == FakePhotoPicker::StreamEnd::Refused)
            return false;
        // Waits for the next event loop turn, so openStream() has returned true before a signal
        // arrives; with this as the context, destroying the delivery first drops the timer.
        QTimer::singleShot(0, this, [this] {
            if (m_end == FakePhotoPicker::StreamEnd::InputError) {
                emit streamError();
                return;
            }
            QString error;
            readFile(&m_bytes, &error);
            // One byte is dropped yet streamComplete() still follows: a 100-byte file leaves 99
            // bytes in streamBytes().
            if (m_end == FakePhotoPicker::StreamEnd::Short)
                m_bytes.chop(1);
            emit streamComplete();
        });
        return true;
    }
    QByteArray streamBytes() const override { return m_bytes; }
    void releaseStream() override { m_bytes.clear(); }

private:
    FakePhotoPicker::StreamEnd m_end;
    QByteArray m_bytes;
};

// No local file: only the decoder reads the picture's bytes.
class DecoderOnlyDelivery final : public PhotoDelivery {
public:
    explicit DecoderOnlyDelivery(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    bool hasLocalFile() const override { return false; }
    QString localPath() const override { return {}; }
    qint64 fileSize() const override { return -1; }
    bool deliversAsynchronously() const override { return false; }
    bool openStream() override { return false; }
    QByteArray streamBytes() const override { return {}; }
    void releaseStream() override {}
    bool readFile(QByteArray* out, QString* error) const override
    {
        out->clear();
        *error = QStringLiteral("no local file");
        return false;
    }
    DecoderSource decoderSource() const override
    {
        // The lambda holds its own copy of the bytes, so a source taken earlier still works after
        // close() clears m_bytes, and each call gives a new buffer read from its start.
        return [bytes = m_bytes]() -> std::unique_ptr<QIODevice> {
            auto buffer = std::make_unique<QBuffer>();
            buffer->setData(bytes);
            buffer->open(QIODevice::ReadOnly);
            return buffer;
        };
    }
    void close() override { m_bytes.clear(); }

private:
    QByteArray m_bytes;
};

} // namespace

void FakePhotoPicker::setAnswer(Answer answer, const QString& path)
{
    m_answer = answer;
    m_path = path;
}

void FakePhotoPicker::browse()
{
    ++browseCount;
    // Counted even when no timer is started, so that a later answer() from the test has a request
    // to use up.
    ++m_pending;
    if (m_atOnce)
        QTimer::singleShot(0, this, &FakePhotoPicker::answer);
}

void FakePhotoPicker::answer()
{
    // With no browse waiting nothing is emitted, so a timer that fires after the test has answered
    // by hand stays silent.
    if (m_pending == 0)
        return;
    --m_pending;
    switch (m_answer) {
    case Answer::LocalFile:
        emit selected(QSharedPointer<PhotoDelivery>(new LocalFileDelivery(m_path)));
        break;
    case Answer::Stream:
        emit selected(QSharedPointer<PhotoDelivery>(new StreamDelivery(m_path, m_streamEnd)));
        break;
    case Answer::DecoderOnly: {
        QByteArray bytes;
        QString error;
        safefile::readPicture(m_path, LocalFileDelivery::MaxReadBytes, &bytes, &error);
        emit selected(QSharedPointer<PhotoDelivery>(new DecoderOnlyDelivery(bytes)));
        break;
    }
    case Answer::NoDelivery:
        emit selected(QSharedPointer<PhotoDelivery>());
        break;
    case Answer::Cancel:
        emit canceled();
        break;
    case Answer::Error:
        emit failed(QStringLiteral("The camera roll is not available"));
        break;
    }
}

} // namespace orvanta
