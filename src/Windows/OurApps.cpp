/*
 * Runs a screen with three actions: handing a recommendation text to the device's share sheet and
 * opening two links. Share picks the action by number; the link actions go through open, which
 * clears the status and prompts when the link is not taken. What came of a share arrives later as
 * signals, so initApp has to connect them beforehand.
 */
#include "Windows/OurApps.h"

#include "AppServices.h"
#include "AppSettings.h"
#include "Navigation.h"
#include "Prompts.h"
#include "platform/ShareSheet.h"
#include "platform/SystemLinks.h"

#include <algorithm>

namespace orvanta {

namespace {

// Strips every trailing slash, so "a//" gives "a". The link builders start from this form, so the
// setting may be written with or without its slash.
QString withoutFinalSlash(QString page)
{
    while (page.endsWith(QLatin1Char('/')))
        page.chop(1);
    return page;
}

} // namespace

OurApps::OurApps(QObject* parent) : ScreenLogic(QStringLiteral("OurApps"), parent) {}

int OurApps::paddingSize() const
{
    // Without a stage there is no height to divide, hence the fixed fallback. A height of 1280
    // gives 12.
    return isAttached() ? static_cast<int>(stage().stageHeight() / 100) : 0;
}

int OurApps::spinnerMaxSize() const
{
    // Heights below 781 stay at 70; 1280 gives 116.
    return isAttached() ? std::max(70, static_cast<int>(stage().stageHeight() / 11)) : 70;
}

QString OurApps::titleText() const
{
    return tr("Share");
}

QString OurApps::shareText()
{
    return tr("#Orvanta is a powerful app for Goal Planning and Project Management to try ! ") +
           withoutFinalSlash(AppSettings::MakerAppsPage) + QStringLiteral("  ");
}

QString OurApps::makerAppsLink()
{
    return withoutFinalSlash(AppSettings::MakerAppsPage) + QLatin1Char('/');
}

QString OurApps::photoEditorLink()
{
    return AppSettings::storeLink(AppSettings::PhotoEditorStoreIdentifier);
}

QString OurApps::copiedMessage()
{
    return tr("Copied");
}

QString OurApps::linkFailedMessage(const QString& link)
{
    return tr("The link could not be opened: %1").arg(link);
}

void OurApps::setStatusText(const QString& text)
{
    m_statusText = text;
    emit statusChanged();
}

bool OurApps::open(const QString& link)
{
    setStatusText(QString());
    if (platform().links().openLink(link))
        return true;
    prompts().message(linkFailedMessage(link));
    return false;
}

void OurApps::initApp()
{
    // Qt can refuse a duplicate only for member-function slots, so the lambdas below depend on a
    // single initApp.
    connect(&stage(), &Stage::stageChanged, this, &OurApps::sizesChanged, Qt::UniqueConnection);
    if (ShareSheet* sheet = platform().shareSheet()) {
        // Once: the screen runs initApp once.
        connect(sheet, &ShareSheet::copied, this, [this] { setStatusText(copiedMessage()); });
        connect(sheet, &ShareSheet::linkFailed, this,
                [this](const QString& link) { prompts().message(linkFailedMessage(link)); });
    }
    emit sizesChanged();
}

void OurApps::BackBtn()
{
    navigation().pop();
}

bool OurApps::Share(int kind)
{
    switch (kind) {
    case ShareText:
        setStatusText(QString());
        if (ShareSheet* sheet = platform().shareSheet())
            sheet->share(AppSettings::AppName, shareText(), tr("Share:"));
        return false;
    case MakerApps:
        // The result of open is dropped: true tells that the kind was a link, not that it opened.
        open(makerAppsLink());
        return true;
    case PhotoEditor:
        open(photoEditorLink());
        return true;
    default:
        return false;
    }
}

} // namespace orvanta
