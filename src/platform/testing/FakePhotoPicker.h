#pragma once

#include "nativeExtensions/RefreshGallery/GalleryComponent.h"
#include "platform/PhotoPicker.h"

#include <QList>
#include <QStringList>

namespace orvanta {

// A picker that answers each browse as the test sets it up, on the next turn of the event loop
// or when the test calls answer().
class FakePhotoPicker final : public PhotoPicker {
    Q_OBJECT
public:
    enum class Answer {
        LocalFile,   // a local file, read in one synchronous read
        Stream,      // a local file whose bytes arrive as an asynchronous data stream
        DecoderOnly, // no local file: only the decoder can read the picture
        NoDelivery,  // a selection that carries nothing
        Cancel,      // the person cancelled the picker
        Error,       // the picker failed
    };
    // How an asynchronous data stream ends.
    enum class StreamEnd { Complete, Short, InputError, Refused };

    explicit FakePhotoPicker(QObject* parent = nullptr) : PhotoPicker(parent) {}

    void setSupported(bool supported) { m_supported = supported; }
    // The picture handed over: a file, or for DecoderOnly its bytes.
    void setAnswer(Answer answer, const QString& path = {});
    void setStreamEnd(StreamEnd end) { m_streamEnd = end; }
    // Off: browse() waits until the test calls answer().
    void setAnswersAtOnce(bool atOnce) { m_atOnce = atOnce; }
    void answer();

    bool isSupported() const override { return m_supported; }
    void browse() override;

    int browseCount = 0;

private:
    bool m_supported = true;
    bool m_atOnce = true;
    Answer m_answer = Answer::Cancel;
    StreamEnd m_streamEnd = StreamEnd::Complete;
    QString m_path;
    int m_pending = 0;
};

// The gallery component of the tests: records every call in order.
class FakeGalleryComponent final : public GalleryComponent {
public:
    struct Call {
        QString functionName;
        QStringList arguments;
    };
    void call(const QString& functionName, const QStringList& arguments) override
    {
        calls.append({functionName, arguments});
    }
    QList<Call> calls;
};

} // namespace orvanta
