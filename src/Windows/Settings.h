#pragma once

#include "data/Records.h"
#include "views/ScreenLogic.h"

#include <QAbstractListModel>
#include <QList>

namespace orvanta {

// The entries of the font-size list: the first stands for no size (valID 0), the others for
// sizes from 10 to LargestFontSize, the largest that the store takes.
class FontSizeList : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { LabelRole = Qt::UserRole + 1, ValIdRole };
    struct Entry {
        QString label;
        int valID;
    };

    explicit FontSizeList(QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The valID of a row; 0 for a row that does not exist.
    int valIdAt(int row) const;
    // The row of a valID, or -1.
    int rowOf(int valID) const;

private:
    QList<Entry> m_entries;
};

// The settings screen: whether completed projects and tasks are hidden, and the app's font
// size, previewed live while the list's selection changes, stored by cmd_save, undone by the
// back buttons.
class Settings : public orvanta::ScreenLogic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int paddingSize READ paddingSize NOTIFY sizesChanged)
    Q_PROPERTY(int SpinnerMaxSize READ spinnerMaxSize NOTIFY sizesChanged)
    Q_PROPERTY(int GlobalFontSize READ globalFontSize NOTIFY loaded)
    Q_PROPERTY(bool Hideprojects READ hideProjects WRITE setHideProjects NOTIFY checksChanged)
    Q_PROPERTY(bool Hidejobs READ hideJobs WRITE setHideJobs NOTIFY checksChanged)
    Q_PROPERTY(QAbstractListModel* FontsizeList READ fontSizeList CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
    // The row of the size that Font.dat holds (0, "Default", when it holds none): the list
    // opens on it and returns to it on undo.
    Q_PROPERTY(int storedIndex READ storedIndex NOTIFY loaded)
    Q_PROPERTY(QString titleText READ titleText CONSTANT)
    // The theme choice shown: 0 "System", 1 "Light", 2 "Dark" (Theme::Choice).
    Q_PROPERTY(int themeChoice READ themeChoice NOTIFY themeChoiceChanged)

public:
    explicit Settings(QObject* parent = nullptr);

    int paddingSize() const;
    int spinnerMaxSize() const;
    int globalFontSize() const;
    bool hideProjects() const;
    void setHideProjects(bool on);
    bool hideJobs() const;
    void setHideJobs(bool on);
    QAbstractListModel* fontSizeList();
    FontSizeList& fontSizes();
    int selectedIndex() const;
    int storedIndex() const { return m_storedIndex; }
    QString titleText() const;

    Q_INVOKABLE void initApp();
    // The user moved the list to index: the preview.
    Q_INVOKABLE void myChangedHandler(int index);
    // Stores the choices and pops the screen; false (the screen stays, a message says why)
    // when a file could not be read at the start or could not be written now.
    Q_INVOKABLE bool cmd_save();
    Q_INVOKABLE void FontUndo();
    Q_INVOKABLE void BackBtn();
    int themeChoice() const;
    // The user picked a theme: it takes effect at once, as a preview until saved.
    Q_INVOKABLE void themePicked(int choice);
    // Restores the theme the screen was opened with.
    Q_INVOKABLE void ThemeUndo();
    // Opens one of the settings' pages (ThemeSettings, SyncSettings, ...) over the screen;
    // what was chosen here and not saved yet is there again when Back returns to it.
    Q_INVOKABLE bool openPage(const QString& kind);

signals:
    void sizesChanged();
    void loaded();
    void checksChanged();
    void selectionChanged();
    void themeChoiceChanged();

private:
    void setSelectedIndex(int index);
    // What an open page takes along in the screen's stack entry, read back when it is built
    // again on the way back.
    void keepUnsaved();
    bool takeUnsaved();

    FontSizeList m_fontSizes;
    int m_globalFontSize = 0;
    bool m_hideProjects = false;
    bool m_hideJobs = false;
    int m_selectedIndex = -1;
    int m_themeAtOpen = 0;
    int m_storedIndex = 0;
    // Why a file could not be read when the screen opened; such a file is not written over.
    QString m_settingsUnreadable;
    QString m_fontUnreadable;
};

// One of the settings' pages (theme, sync, backup, ...): opened from its row on the settings
// screen, named by its kind; Back returns to the settings. A page's view holds its section.
class SettingsPage : public orvanta::ScreenLogic {
    Q_OBJECT
    QML_ELEMENT
    // The kind the page was pushed as; set by its view before it is built.
    Q_PROPERTY(QString page READ name WRITE setPage)
    Q_PROPERTY(int paddingSize READ paddingSize NOTIFY sizesChanged)
    // The theme choice shown on the theme page: 0 "System", 1 "Light", 2 "Dark".
    Q_PROPERTY(int themeChoice READ themeChoice NOTIFY themeChoiceChanged)
    // Something is open over the page's section (a question): the back key closes it first.
    Q_PROPERTY(bool topmostOpen READ topmostOpen WRITE setTopmostOpen NOTIFY topmostChanged)

public:
    explicit SettingsPage(QObject* parent = nullptr);

    void setPage(const QString& page) { setName(page); }
    int paddingSize() const;
    int themeChoice() const;

    // The theme takes effect at once, as a preview: the settings screen's Save keeps it,
    // its Back returns to the theme it was opened with.
    Q_INVOKABLE void themePicked(int choice);
    Q_INVOKABLE void BackBtn();
    bool topmostOpen() const { return m_topmostOpen; }
    void setTopmostOpen(bool open);
    bool closeTopmost() override;

signals:
    void sizesChanged();
    void themeChoiceChanged();
    void topmostChanged();
    // The back key asks the view to close what is open over the section.
    void closeTopmostRequested();

protected:
    void attached() override;

private:
    bool m_topmostOpen = false;
};

} // namespace orvanta
