#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace orvanta {

// A long free text cut into parts that a list lays out one by one, so that only the parts
// on screen are laid out: a note of a megabyte, or of one long word, opens at once. Each line
// of the text is a part of its own; a line longer than MaxPartLength is cut at the last space
// before that length, or (one long word) at that length.
class TextParts : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
public:
    static constexpr qsizetype MaxPartLength = 1000;
    enum Role { PartRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    static QStringList split(const QString& text);

    QString text() const { return m_text; }
    void setText(const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void textChanged();

private:
    QString m_text;
    QStringList m_parts;
};

} // namespace orvanta
