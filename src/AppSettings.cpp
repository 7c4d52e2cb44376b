/*
 * Builds app-store links by putting a fixed prefix before a store identifier.
 */
#include "AppSettings.h"

namespace orvanta::AppSettings {

QString storeLink(const QString& storeIdentifier)
{
    return StoreLinkPrefix + storeIdentifier;
}

QString ratingLink()
{
    return storeLink(StoreIdentifier);
}

} // namespace orvanta::AppSettings
