#pragma once

#include "search/SearchIndex.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace orvanta {

// The search screen's hits: projects, then tasks, then notes, each group in file order, with
// the group's heading as the section the list draws. A hit's text (its name, or the note's
// line around the match) is made when the list asks for it, with the match marked.
class SearchHitModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The search screen makes its hit list.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum class Kind { Project, Task, Note };
    Q_ENUM(Kind)
    enum Role {
        SectionRole = Qt::UserRole + 1,
        KindRole,
        HitTextRole,
        PlaceRole,
        CompletedRole,
        SpokenRole,
        // The hit's text without the match marks: what a screen reader reads for it.
        PlainTextRole,
    };
    struct Hit {
        Kind kind;
        int row; // the record's row in its file
    };

    explicit SearchHitModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const;
    void setHits(std::shared_ptr<const search::SearchData> data, const search::Hits& hits);
    void clear();
    const Hit& at(int row) const;
    const search::SearchData* searchData() const { return m_data.get(); }
    // The headings of the three groups.
    static QString sectionOf(Kind kind);

signals:
    void countChanged();

private:
    QString hitText(const Hit& hit, QString* plain = nullptr) const;
    QString spoken(const Hit& hit) const;
    QString place(const Hit& hit) const;
    bool completed(const Hit& hit) const;

    std::shared_ptr<const search::SearchData> m_data;
    QStringList m_words;
    QList<Hit> m_hits;
};

} // namespace orvanta
