#pragma once

#include "Windows/SearchHitModel.h"
#include "views/ScreenLogic.h"

#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QTimer>

#include <atomic>
#include <memory>

namespace orvanta {

// The search screen: a typed text finds projects, tasks and notes by their words, whatever
// their case and accents, completed ones too; the hits are grouped by kind and a tap opens
// the hit's own screen with the item its list would hand on. The files are read, and every
// text matched, on a worker; the newest text wins. While the screen is open the hits follow
// the data: a change of the files (a save, a sync, an undo, another app) reads them again and
// matches the text anew; a hit whose record has gone meanwhile says so and opens nothing. The text
// is kept in the screen's stack entry, so that coming back from a hit finds it, and its hits,
// again.
class Search : public orvanta::ScreenLogic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double screenHeight READ screenHeight WRITE setScreenHeight NOTIFY sizesChanged)
    Q_PROPERTY(int paddingSize READ paddingSize NOTIFY sizesChanged)
    Q_PROPERTY(QString titleText READ titleText CONSTANT)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
    Q_PROPERTY(orvanta::SearchHitModel* hits READ hits CONSTANT)

public:
    static inline const QString ScreenName = QStringLiteral("Search");
    // The key of the kept text in the screen's data object.
    static inline const QString TextKey = QStringLiteral("searchText");

    explicit Search(QObject* parent = nullptr);
    ~Search() override;

    double screenHeight() const { return m_screenHeight; }
    void setScreenHeight(double height);
    int paddingSize() const { return static_cast<int>(m_screenHeight / 100); }
    QString titleText() const;
    QString searchText() const { return m_text; }
    // Reading the files or matching a text is under way.
    bool busy() const;
    QString statusText() const { return m_status; }
    SearchHitModel* hits() { return &m_hits; }
    static QString nothingFoundText(const QString& typed);
    // A tapped hit whose record is no longer in the data.
    static QString goneText(SearchHitModel::Kind kind);

    // Reads the kept text from the data object and the three files, on a worker.
    Q_INVOKABLE void initApp();
    // Every change of the text field.
    Q_INVOKABLE void txt_search_changeHandler(const QString& text);
    // A tap on a hit: its screen, with its list item object.
    Q_INVOKABLE void openHit(int row);
    Q_INVOKABLE void BackBtn();

signals:
    void sizesChanged();
    void searchTextChanged();
    void stateChanged();

private:
    void loaded();
    void runQuery();
    void showHits(const search::Hits& hits);
    void watchFiles();
    void filesTouched();
    void reload();

    double m_screenHeight = 0;
    QString m_text;
    QString m_status;
    std::shared_ptr<const search::SearchData> m_data;
    std::shared_ptr<std::atomic<int>> m_latest = std::make_shared<std::atomic<int>>(0);
    QFutureWatcher<std::shared_ptr<const search::SearchData>> m_load;
    QFutureWatcher<search::Hits> m_query;
    int m_queryGeneration = 0;
    bool m_loading = false;
    bool m_querying = false;
    SearchHitModel m_hits;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    // Many notices come for one write: read again once they have settled.
    QTimer m_reloadSoon;
    bool m_reloadWanted = false;
};

} // namespace orvanta
