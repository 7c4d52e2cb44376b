#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace orvanta {

// Opens what the image decoder reads in a fall-back decode. Made on the UI thread, called on a
// worker thread: it must hold nothing but values.
using DecoderSource = std::function<std::unique_ptr<QIODevice>()>;

// What the photo library picker hands over for a selection: a local file of known size that
// can be read in one synchronous read, or whose bytes arrive as an asynchronous data stream;
// or only something the image decoder can read (a picture held by an online service).
class PhotoDelivery : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool hasLocalFile() const = 0;
    // The local file's path and size in bytes; empty and -1 without a local file.
    virtual QString localPath() const = 0;
    virtual qint64 fileSize() const = 0;

    // Whether the bytes arrive as a data stream; openStream() starts it, and streamComplete()
    // or streamError() follows on the UI thread. false when the stream could not be opened.
    virtual bool deliversAsynchronously() const = 0;
    virtual bool openStream() = 0;
    // All bytes the stream holds once it is complete.
    virtual QByteArray streamBytes() const = 0;
    virtual void releaseStream() = 0;

    // The whole file, as many bytes as its size, from its start; false with the reason.
    virtual bool readFile(QByteArray* out, QString* error) const = 0;
    // What the image decoder reads when it is handed the delivery itself.
    virtual DecoderSource decoderSource() const = 0;
    // Lets go of the selected picture; nothing is read afterwards.
    virtual void close() = 0;

signals:
    void streamComplete();
    void streamError();
};

// A selected local file, read in one synchronous read.
class LocalFileDelivery : public PhotoDelivery {
    Q_OBJECT
public:
    // Picked files larger than this are not read into memory.
    static constexpr qint64 MaxReadBytes = 256 * 1024 * 1024;

    explicit LocalFileDelivery(QString path, QObject* parent = nullptr);

    bool hasLocalFile() const override { return true; }
    QString localPath() const override { return m_path; }
    qint64 fileSize() const override { return m_size; }
    bool deliversAsynchronously() const override { return false; }
    bool openStream() override { return false; }
    QByteArray streamBytes() const override { return {}; }
    void releaseStream() override {}
    bool readFile(QByteArray* out, QString* error) const override;
    DecoderSource decoderSource() const override;
    void close() override {}

private:
    QString m_path;
    qint64 m_size = -1;
};

// The device's photo library picker. browse() opens it; exactly one of selected(), canceled()
// or failed() answers each browse. A selection without a delivery carries a null pointer.
class PhotoPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The photo picker is a platform part")
public:
    using QObject::QObject;

    virtual bool isSupported() const = 0;
    virtual void browse() = 0;
    // Closes the picker's dialog when the app draws one and it is open, answering the browse
    // with canceled(); true when one was open.
    virtual bool closeDialog() { return false; }

signals:
    void selected(QSharedPointer<orvanta::PhotoDelivery> delivery);
    void canceled();
    void failed(const QString& reason);
};

// The desktop's picker: the view's file dialog on the Pictures folder with image filters.
// browse() asks the view for the dialog; the dialog answers with chosen() or dismissed().
class DesktopPhotoPicker : public PhotoPicker {
    Q_OBJECT
    // Named so that the dialog can hold it as its own type.
    QML_ELEMENT
    QML_UNCREATABLE("The photo picker is a platform part")
    Q_PROPERTY(QUrl folder READ folder CONSTANT)
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
    Q_PROPERTY(QStringList namePatterns READ namePatterns CONSTANT)
public:
    using PhotoPicker::PhotoPicker;

    bool isSupported() const override { return true; }
    void browse() override;
    bool closeDialog() override;
    bool dialogOpen() const { return m_dialogOpen; }

    QUrl folder() const;
    QStringList nameFilters() const;
    // The file name patterns of the filters, as the folder list takes them ("*.jpg", ...).
    QStringList namePatterns() const;
    // A file's size and time of change as the dialog's row shows them.
    Q_INVOKABLE QString fileDetails(qint64 bytes, const QDateTime& modified) const;
    Q_INVOKABLE void chosen(const QUrl& file);
    Q_INVOKABLE void dismissed();

signals:
    void dialogRequested();
    // The view closes its dialog, which then answers with dismissed().
    void dialogCloseRequested();

private:
    bool m_dialogOpen = false;
};

} // namespace orvanta
