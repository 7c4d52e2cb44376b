#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvanta {

class SystemLinks;

// The device's share sheet: shares a text under a title, with a caption for its chooser.
// A sheet that the app draws itself (the desktop's) is open while `sheetOpen` holds and shows
// `caption`; a system sheet never opens one of the app's.
class ShareSheet : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShareSheet)
    QML_UNCREATABLE("The share sheet comes from the application.")
    Q_PROPERTY(bool sheetOpen READ sheetOpen NOTIFY sheetChanged)
    Q_PROPERTY(QString title READ title NOTIFY sheetChanged)
    Q_PROPERTY(QString text READ text NOTIFY sheetChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY sheetChanged)

public:
    using QObject::QObject;
    virtual void share(const QString& title, const QString& text, const QString& caption) = 0;
    // Hands a file (a backup archive) to the sheet, so that the person can send it on; false
    // when the device cannot share files.
    virtual bool shareFile(const QString& path, const QString& caption)
    {
        Q_UNUSED(path);
        Q_UNUSED(caption);
        return false;
    }

    bool sheetOpen() const { return m_open; }
    QString title() const { return m_title; }
    QString text() const { return m_text; }
    QString caption() const { return m_caption; }

    // The app's own sheet: copy the text to the clipboard, send it by e-mail, or close.
    Q_INVOKABLE virtual bool copyText() { return false; }
    Q_INVOKABLE virtual bool sendByMail() { return false; }
    Q_INVOKABLE void dismiss();

signals:
    void sheetChanged();
    // The app's own sheet: the text went to the clipboard; a link could not be opened.
    void copied();
    void linkFailed(const QString& link);

protected:
    void openSheet(const QString& title, const QString& text, const QString& caption);

private:
    bool m_open = false;
    QString m_title;
    QString m_text;
    QString m_caption;
};

// The desktop's sheet, drawn by the app: the text goes to the clipboard, or into a new e-mail
// through a mailto link whose subject is the title.
class DesktopShareSheet final : public ShareSheet {
    Q_OBJECT
public:
    explicit DesktopShareSheet(SystemLinks& links, QObject* parent = nullptr);
    void share(const QString& title, const QString& text, const QString& caption) override;
    bool copyText() override;
    bool sendByMail() override;
    // The desktop has no sheet for files: the file's folder opens in the file manager, from
    // where it can be mailed or copied to a cloud folder.
    bool shareFile(const QString& path, const QString& caption) override;

    // Every character of the title and the text is percent-encoded, so the text cannot add
    // recipients or headers to the mail.
    static QString mailLink(const QString& subject, const QString& body);

private:
    SystemLinks& m_links;
};

} // namespace orvanta
