#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace orvanta {

// The device's document picker for a backup archive (.zip files). browse() opens it; exactly
// one of chosen() or canceled() answers each browse, chosen() with a local file's path.
class ArchivePicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The archive picker is a platform part")
public:
    using QObject::QObject;

    virtual bool isSupported() const = 0;
    virtual void browse() = 0;

signals:
    void chosen(const QString& path);
    void canceled();
};

// The desktop's picker: a file dialog of the view on the public backups folder, showing ZIP
// files only. browse() asks the view for the dialog; the dialog answers with accept() or
// dismiss().
class DesktopArchivePicker final : public ArchivePicker {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The archive picker is a platform part")
    Q_PROPERTY(QUrl folder READ folder CONSTANT)
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
public:
    explicit DesktopArchivePicker(QString folder, QObject* parent = nullptr);

    bool isSupported() const override { return true; }
    void browse() override;

    QUrl folder() const;
    QStringList nameFilters() const;
    Q_INVOKABLE void accept(const QUrl& file);
    Q_INVOKABLE void dismiss();

signals:
    void dialogRequested();

private:
    QString m_folder;
};

} // namespace orvanta
