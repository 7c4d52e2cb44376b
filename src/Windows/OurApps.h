#pragma once

#include "views/ScreenLogic.h"

namespace orvanta {

// The share and more-apps screen: shares the recommendation text through the device's share
// sheet, opens the maker's apps page or the photo editor's store page.
class OurApps : public orvanta::ScreenLogic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int paddingSize READ paddingSize NOTIFY sizesChanged)
    Q_PROPERTY(int SpinnerMaxSize READ spinnerMaxSize NOTIFY sizesChanged)
    Q_PROPERTY(QString titleText READ titleText CONSTANT)
    // What the last action came to ("Copied"), under the buttons; empty before.
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)

public:
    enum Kind { ShareText = 1, MakerApps = 2, PhotoEditor = 3 };

    explicit OurApps(QObject* parent = nullptr);

    int paddingSize() const;
    int spinnerMaxSize() const;
    QString titleText() const;
    QString statusText() const { return m_statusText; }

    static QString copiedMessage();
    static QString linkFailedMessage(const QString& link);

    // The recommendation: ends with the maker's apps page without its final slash, and two
    // blanks.
    static QString shareText();
    // The maker's apps page as the more-apps button opens it, with its final slash.
    static QString makerAppsLink();
    static QString photoEditorLink();

    Q_INVOKABLE void initApp();
    Q_INVOKABLE void BackBtn();
    // 1 shares the text and gives false; 2 and 3 open their link and give true.
    Q_INVOKABLE bool Share(int kind);

signals:
    void sizesChanged();
    void statusChanged();

private:
    void setStatusText(const QString& text);
    // Opens the link; a link that nothing takes is told, with its address.
    bool open(const QString& link);

    QString m_statusText;
};

} // namespace orvanta
