/*
 * Holds the state of the sheet the app draws and carries out its actions: copying and mailing work
 * only while it is open and close it, while a file goes past the sheet to the system's link
 * opener.
 */
#include "platform/ShareSheet.h"

#include "platform/SystemLinks.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace orvanta {

void ShareSheet::openSheet(const QString& title, const QString& text, const QString& caption)
{
    m_title = title;
    m_text = text;
    m_caption = caption;
    m_open = true;
    emit sheetChanged();
}

void ShareSheet::dismiss()
{
    if (!m_open)
        return;
    // Only the flag changes; the title, text and caption stay readable until the next openSheet().
    m_open = false;
    emit sheetChanged();
}

DesktopShareSheet::DesktopShareSheet(SystemLinks& links, QObject* parent)
    : ShareSheet(parent), m_links(links)
{
}

void DesktopShareSheet::share(const QString& title, const QString& text, const QString& caption)
{
    openSheet(title, text, caption);
}

bool DesktopShareSheet::copyText()
{
    if (!sheetOpen())
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard)
        clipboard->setText(text());
    // The sheet closes even without a clipboard, and before copied() is emitted, so its listeners
    // find it closed.
    dismiss();
    if (clipboard)
        emit copied();
    return clipboard != nullptr;
}

bool DesktopShareSheet::sendByMail()
{
    if (!sheetOpen())
        return false;
    // Built before dismiss(), whose signal could lead a listener to open the sheet with other
    // texts.
    const QString link = mailLink(title(), text());
    dismiss();
    if (m_links.openLink(link))
        return true;
    emit linkFailed(link);
    return false;
}

bool DesktopShareSheet::shareFile(const QString& path, const QString& caption)
{
    Q_UNUSED(caption);
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    return m_links.openLink(QUrl::fromLocalFile(file.absolutePath()).toString());
}

// For example, "A & B" with the body "x=1" gives "mailto:?subject=A%20%26%20B&body=x%3D1".
QString DesktopShareSheet::mailLink(const QString& subject, const QString& body)
{
    // Only unreserved characters stay as they are: '&', '=', '#', '+', '?' and line breaks
    // are all encoded.
    return QStringLiteral("mailto:?subject=") +
           QString::fromLatin1(QUrl::toPercentEncoding(subject)) + QStringLiteral("&body=") +
           QString::fromLatin1(QUrl::toPercentEncoding(body));
}

} // namespace orvanta
