#pragma once

#include "Windows/TextParts.h"
#include "views/ScreenLogic.h"
#include "views/StatusForms.h"

#include <QImage>
#include <QString>

namespace orvanta {

// The note screen: one note of a task with its running number, its text and its photo,
// decoded from the attachment file off the UI thread. The note can be deleted after a
// question, and its photo exported as a new JPEG into the Orvanta folder of the documents
// directory, which the media gallery is then asked to pick up.
class NoteView : public orvanta::ScreenLogic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString Note_ID READ noteId NOTIFY noteChanged)
    Q_PROPERTY(QString Note_Type READ noteType NOTIFY noteChanged)
    Q_PROPERTY(QString Note_Text READ noteText NOTIFY noteChanged)
    // The note's text in parts for the list that shows it.
    Q_PROPERTY(orvanta::TextParts* noteParts READ noteParts CONSTANT)
    Q_PROPERTY(QString Note_Time READ noteTime NOTIFY noteChanged)
    Q_PROPERTY(QString Note_Done READ noteDone NOTIFY noteChanged)
    Q_PROPERTY(QString Attachment READ attachment NOTIFY noteChanged)
    Q_PROPERTY(QString ID READ id NOTIFY noteChanged)
    Q_PROPERTY(int paddingSize READ paddingSize NOTIFY sizesChanged)
    Q_PROPERTY(int SpinnerMaxSize READ spinnerMaxSize NOTIFY sizesChanged)
    Q_PROPERTY(int App_width READ appWidth NOTIFY sizesChanged)
    Q_PROPERTY(int AppHeight READ appHeight NOTIFY sizesChanged)
    Q_PROPERTY(QString titleText READ titleText NOTIFY titleChanged)
    Q_PROPERTY(QString titleColor READ titleColor NOTIFY titleChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(int viewPercent READ viewPercent NOTIFY layoutChanged)
    Q_PROPERTY(int textPercent READ textPercent NOTIFY layoutChanged)
    Q_PROPERTY(QImage Jpg_Bitmap READ photo NOTIFY photoChanged)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY photoChanged)
    Q_PROPERTY(bool deletePanelOpen READ deletePanelOpen NOTIFY deletePanelChanged)
    Q_PROPERTY(QString deleteQuestion READ deleteQuestion NOTIFY deletePanelChanged)
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged)

public:
    static inline const QString ExportFolder = QStringLiteral("Orvanta");
    static inline const QString TitleColor = status::Plain;
    static inline const QString SuccessColor = status::Success;
    static inline const QString ExportFailedColor = status::Failed;

    static QString titleFor(const QString& id);
    static QString fileNotFoundText(int code);
    static QString progressText(qint64 done, qint64 total);
    static QString exportedText();
    static QString deleteQuestionFor(const QString& id);
    // "IMG_" and the time in lowercase hexadecimal milliseconds, ".jpg"; from the second try
    // on, when that name is taken, "_" and the try's number before ".jpg".
    static QString exportFileName(qint64 nowMs, int attempt = 0);
    static QString exportRefusedText(const QString& reason);
    static QString exportFolderNotOwnText();

    // What an export wrote: the file's absolute path, or none and why.
    struct ExportResult {
        QString path;
        QString error;
    };
    // Writes the bytes as a new file into the folder Orvanta of the documents folder, which is
    // not trusted: no link is followed there (the folder itself included), no file that exists
    // is replaced (the next free name is taken) and no file is left that is not whole: the
    // bytes are written and synced unnamed and only then given their name.
    static ExportResult writeExportFile(const QString& documentsDir, qint64 nowMs,
                                        QByteArrayView bytes);

    explicit NoteView(QObject* parent = nullptr);
    ~NoteView() override;

    QString noteId() const { return m_noteId; }
    QString noteType() const { return m_noteType; }
    QString noteText() const { return m_noteText; }
    TextParts* noteParts() { return &m_noteParts; }
    QString noteTime() const { return m_noteTime; }
    QString noteDone() const { return m_noteDone; }
    QString attachment() const { return m_attachment; }
    QString id() const { return m_id; }
    int paddingSize() const { return m_paddingSize; }
    int spinnerMaxSize() const { return m_spinnerMaxSize; }
    int appWidth() const { return m_appWidth; }
    int appHeight() const { return m_appHeight; }
    QString titleText() const { return m_titleText; }
    QString titleColor() const { return m_titleColor; }
    bool busy() const { return m_busy; }
    int viewPercent() const { return m_viewPercent; }
    int textPercent() const { return 100 - m_viewPercent; }
    QImage photo() const { return m_photo; }
    bool hasPhoto() const { return !m_photo.isNull(); }
    bool deletePanelOpen() const { return m_deletePanelOpen; }
    QString deleteQuestion() const { return m_deleteQuestion; }
    bool exporting() const { return m_exporting; }
    bool decoding() const { return m_decoding; }

    // Copies the note's keys from the data object it was pushed with.
    Q_INVOKABLE void addHandler();
    // Sizes, title, the split between photo and text, the start of decoding.
    Q_INVOKABLE void initApp();
    // Starts decoding the attachment file; false when decoding did not start.
    Q_INVOKABLE bool IMG_File_Uncompress();
    // The decoder's reports.
    void jpg_loader_completeProgress(qint64 done, qint64 total);
    void jpg_loader_complete(const QImage& picture);
    // Releases the photo and leaves the screen.
    Q_INVOKABLE void BackBtn();
    // 0 asks, 1 deletes the note (and its photo files) and leaves the screen.
    Q_INVOKABLE void deletenotes(int step);
    Q_INVOKABLE void closeDeletePanel();
    // The back key closes the delete confirmation first.
    bool closeTopmost() override;
    // Exports the photo as a new JPEG; nothing happens without a decoded photo.
    Q_INVOKABLE void SaveCameraRoll();

signals:
    void noteChanged();
    void sizesChanged();
    void titleChanged();
    void busyChanged();
    void layoutChanged();
    void photoChanged();
    void deletePanelChanged();
    void exportingChanged();
    // An export has ended; path is the written file, empty when it failed.
    void exportEnded(const QString& path);
    // Decoding has ended, with a photo or without.
    void decodeEnded();

private:
    void setTitle(const QString& text, const QString& color = {});
    void setBusy(bool busy);
    void decodeFailed();
    void writeExport(const QByteArray& encoded);
    void releasePhoto();

    QString m_noteId, m_noteType, m_noteText, m_noteTime, m_noteDone, m_attachment, m_id;
    TextParts m_noteParts;
    int m_paddingSize = 0;
    int m_spinnerMaxSize = 70;
    int m_appWidth = 0;
    int m_appHeight = 0;
    QString m_titleText;
    QString m_titleColor = TitleColor;
    bool m_busy = true;
    int m_viewPercent = 0;
    QImage m_photo;
    bool m_decoding = false;
    bool m_deletePanelOpen = false;
    QString m_deleteQuestion;
    bool m_exporting = false;
    QObject* m_decodeWatcher = nullptr;
};

} // namespace orvanta
