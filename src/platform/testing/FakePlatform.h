#pragma once

// Stand-ins for the device parts, for tests and the screenshot tool: each records what the
// app asked of it and answers as the test sets it up.

#include "platform/AdClient.h"
#include "platform/ScreenMetrics.h"
#include "platform/SystemLinks.h"

#include <QStringList>

namespace orvanta {

class FakeAdClient final : public AdClient {
    Q_OBJECT
public:
    enum class Delivery {
        AtOnce,   // the advert arrives right after it was asked for (on the next event loop turn)
        OnDemand, // the advert arrives when the test calls deliver()
        Refuse,   // the advert cannot be shown
    };

    explicit FakeAdClient(bool supported = true, Delivery delivery = Delivery::AtOnce,
                          QObject* parent = nullptr);

    void setSupported(bool supported) { m_supported = supported; }
    // The advert asked for arrives now.
    void deliver();

    bool isSupported() const override { return m_supported; }
    bool initialize(const QString& adUnitIdentifier) override;
    bool showMediumRectangle() override;
    void removeAd() override;

    QStringList initializedWith;
    int showCount = 0;
    int removeCount = 0;
    bool shown = false;

private:
    bool m_supported;
    Delivery m_delivery;
};

class FakeSystemLinks final : public SystemLinks {
public:
    bool openLink(const QString& link) override
    {
        openedLinks << link;
        return opens;
    }
    void quit() override { ++quitCount; }

    // false: no program takes a link (each is still recorded).
    bool opens = true;
    QStringList openedLinks;
    int quitCount = 0;
};

class FakeScreenMetrics final : public ScreenMetrics {
public:
    FakeScreenMetrics(double dpi = 160, QSize resolution = {405, 720})
        : m_dpi(dpi), m_resolution(resolution)
    {
    }
    void set(double dpi, QSize resolution)
    {
        m_dpi = dpi;
        m_resolution = resolution;
    }
    double dpi() const override { return m_dpi; }
    QSize resolution() const override { return m_resolution; }

private:
    double m_dpi;
    QSize m_resolution;
};

} // namespace orvanta
