#pragma once

#include <QObject>
#include <QString>

namespace orvanta {

// The advertising service's client. A phone build plugs its own client in behind this
// interface; the desktop has none.
class AdClient : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether this device can show adverts at all.
    virtual bool isSupported() const = 0;
    // Prepares the client for the given ad unit; false when that failed.
    virtual bool initialize(const QString& adUnitIdentifier) = 0;
    // Asks for a medium-rectangle advert centred on the screen; false when it cannot be shown.
    // adReceived() follows once the advert has arrived.
    virtual bool showMediumRectangle() = 0;
    // Removes the advert that is shown, if any.
    virtual void removeAd() = 0;

signals:
    void adReceived();
};

// The desktop has no advertising service.
class DesktopAdClient final : public AdClient {
    Q_OBJECT
public:
    using AdClient::AdClient;

    bool isSupported() const override { return false; }
    bool initialize(const QString&) override { return false; }
    bool showMediumRectangle() override { return false; }
    void removeAd() override {}
};

} // namespace orvanta
