#pragma once

#include "views/AppPart.h"

#include <QString>

namespace orvanta {

// "Export to calendar" on the settings' backup page: writes the projects as an iCalendar file
// into Orvanta/ in the documents folder (the same safe export as photos: no link followed,
// nothing replaced, the next free name), and hands the file written to the share sheet.
class CalendarExport : public orvanta::AppPart {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString statusColor READ statusColor NOTIFY changed)
    Q_PROPERTY(bool canShare READ canShare NOTIFY changed)

public:
    explicit CalendarExport(QObject* parent = nullptr);

    QString statusText() const { return m_statusText; }
    QString statusColor() const { return m_statusColor; }
    bool canShare() const { return !m_path.isEmpty(); }
    // The file the last export wrote; empty before one.
    QString exportedPath() const { return m_path; }

    Q_INVOKABLE void cmd_exportCalendar();
    Q_INVOKABLE void cmd_shareCalendar();

signals:
    void changed();

private:
    void setStatus(const QString& text, const QString& color);

    QString m_statusText;
    QString m_statusColor;
    QString m_path;
};

} // namespace orvanta
