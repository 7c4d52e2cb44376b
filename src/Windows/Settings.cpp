/*
 * Runs the settings screen, where font size and theme take effect at once as a preview and reach
 * the files only on cmd_save. initApp records the values to go back to, and BackBtn restores them
 * before leaving. Opening a further settings page puts the unsaved state into the navigation data,
 * from which the next initApp takes it back. A file that could not be read is remembered and not
 * written over. SettingsPage serves pages that need only sizes, the theme choice and a way back.
 */
#include "Windows/Settings.h"

#include "Navigation.h"
#include "Prompts.h"
#include "Stage.h"
#include "data/RecordStore.h"
#include "views/Theme.h"

#include <QFileInfo>

#include <algorithm>

namespace orvanta {

namespace {

const QString HideProjectsField = QStringLiteral("HideProjects");
const QString HideJobsField = QStringLiteral("HideJobs");

} // namespace

FontSizeList::FontSizeList(QObject* parent) : QAbstractListModel(parent)
{
    m_entries.append({tr("Default"), 0});
    // Row 0 is the default entry with value 0; the sizes follow in steps of 2, so a row number is
    // not a size and has to go through valIdAt or rowOf.
    for (int size = SmallestTextSize; size <= LargestFontSize; size += 2)
        m_entries.append({QString::number(size), size});
}

int FontSizeList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant FontSizeList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry& entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return entry.label;
    case ValIdRole:
        return entry.valID;
    default:
        return {};
    }
}

QHash<int, QByteArray> FontSizeList::roleNames() const
{
    return {{LabelRole, "label"}, {ValIdRole, "valID"}};
}

int FontSizeList::valIdAt(int row) const
{
    // A row out of range gives 0, the same value as the default entry, and callers that test for v
    // > 9 ignore both.
    return row >= 0 && row < m_entries.size() ? m_entries.at(row).valID : 0;
}

int FontSizeList::rowOf(int valID) const
{
    const auto it = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                 [valID](const Entry& e) { return e.valID == valID; });
    return it == m_entries.cend() ? -1 : static_cast<int>(it - m_entries.cbegin());
}

Settings::Settings(QObject* parent) : ScreenLogic(QStringLiteral("Settings"), parent) {}

int Settings::paddingSize() const
{
    return app() ? static_cast<int>(stage().stageHeight() / 100) : 0;
}

int Settings::spinnerMaxSize() const
{
    // An eleventh of the stage height, but at least 70: a height of 1100 gives 100, while 700
    // would give 63 and is raised to 70.
    return app() ? std::max(70, static_cast<int>(stage().stageHeight() / 11)) : 70;
}

int Settings::globalFontSize() const
{
    return m_globalFontSize;
}

bool Settings::hideProjects() const
{
    return m_hideProjects;
}

void Settings::setHideProjects(bool on)
{
    // An equal value sends no signal, so a check box that writes back what it was just told does
    // not start another round.
    if (on == m_hideProjects)
        return;
    m_hideProjects = on;
    emit checksChanged();
}

bool Settings::hideJobs() const
{
    return m_hideJobs;
}

void Settings::setHideJobs(bool on)
{
    if (on == m_hideJobs)
        return;
    m_hideJobs = on;
    emit checksChanged();
}

QAbstractListModel* Settings::fontSizeList()
{
    return &m_fontSizes;
}

FontSizeList& Settings::fontSizes()
{
    return m_fontSizes;
}

int Settings::selectedIndex() const
{
    return m_selectedIndex;
}

QString Settings::titleText() const
{
    return tr("Settings");
}

void Settings::setSelectedIndex(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectionChanged();
}

void Settings::initApp()
{
    // The unique connection keeps a second run of initApp on the same object from doubling the
    // signal.
    connect(&stage(), &Stage::stageChanged, this, &Settings::sizesChanged, Qt::UniqueConnection);
    emit sizesChanged();
    // The size and theme in force now are what FontUndo and ThemeUndo return to, unless
    // takeUnsaved below puts older values in their place.
    m_globalFontSize = stage().fontSize();
    m_themeAtOpen = theme().choice();
    connect(&theme(), &Theme::choiceChanged, this, &Settings::themeChoiceChanged,
            Qt::UniqueConnection);
    emit themeChoiceChanged();

    // A missing Settings.dat is created with its defaults by the first read.
    RecordStore& files = store();
    // Has to be asked before settingOn, which may create the file. Only an error on a file that
    // was already there blocks saving later; a failed creation does not.
    const bool settingsExisted = QFileInfo::exists(files.pathOf(RecordStore::SettingsFile));
    m_hideProjects = files.settingOn(HideProjectsField);
    // Fetched between the two reads, so that the first failure is kept and the second read cannot
    // replace it.
    QString error = files.lastError();
    m_hideJobs = files.settingOn(HideJobsField);
    if (error.isEmpty())
        error = files.lastError();
    m_settingsUnreadable = settingsExisted ? error : QString();

    // The font size is not shown here, but a Font.dat that cannot be read is not written over.
    const int storedSize = files.AppReadFontSize();
    m_fontUnreadable = files.lastError();
    // A stored size that is not in the list gives -1 from rowOf and is shown as row 0, the default
    // entry.
    m_storedIndex = std::max(0, m_fontSizes.rowOf(storedSize));

    m_selectedIndex = -1;
    // Comes after the file values so that it can override them, and before the signals so that the
    // view sees only the final state.
    takeUnsaved();
    emit checksChanged();
    emit selectionChanged();
    emit loaded();

    QStringList reasons;
    if (!error.isEmpty())
        reasons << error;
    if (!m_fontUnreadable.isEmpty())
        reasons << m_fontUnreadable;
    if (!reasons.isEmpty())
        prompts().message(reasons.join(QStringLiteral("\r\n")));
}

void Settings::myChangedHandler(int index)
{
    if (index < 0 || index >= m_fontSizes.rowCount())
        return;
    setSelectedIndex(index);
    const int v = m_fontSizes.valIdAt(index);
    // Only a preview on the stage; nothing is stored. The default entry has value 0 and leaves the
    // current size as it is.
    if (v > 9)
        stage().setFontSize(v);
}

bool Settings::cmd_save()
{
    // Both -1 (nothing picked) and 0 (the default entry) skip the font step, so the stored size
    // stays. The steps run in the order font, settings, theme; a failure returns false with the
    // screen still open, and what was saved before it stays saved.
    if (m_selectedIndex > 0) {
        const int v = m_fontSizes.valIdAt(m_selectedIndex);
        if (v > 9) {
            if (!m_fontUnreadable.isEmpty()) {
                prompts().message(tr("The font size was not saved: %1").arg(m_fontUnreadable));
                return false;
            }
            if (!store().AppSetFontSize(v)) {
                prompts().message(tr("The font size was not saved: %1").arg(store().lastError()));
                return false;
            }
            stage().setFontSize(v);
            // Saved: a later failure below must not undo it.
            m_globalFontSize = v;
            m_storedIndex = m_selectedIndex;
            emit loaded();
        }
    }
    // The hide flags may be mere fallbacks when the file could not be read, so writing them could
    // destroy what it holds. A font size saved above is kept all the same.
    if (!m_settingsUnreadable.isEmpty()) {
        prompts().message(tr("The settings were not saved: %1").arg(m_settingsUnreadable));
        return false;
    }
    const QString hideProjects = m_hideProjects ? QStringLiteral("1") : QStringLiteral("0");
    const QString hideJobs = m_hideJobs ? QStringLiteral("1") : QStringLiteral("0");
    if (!store().AppSetSettings(hideProjects, hideJobs, QStringLiteral("0"))) {
        prompts().message(tr("The settings were not saved: %1").arg(store().lastError()));
        return false;
    }
    // The theme has a file of its own, beside the settings.
    if (!theme().save()) {
        prompts().message(tr("The theme was not saved: %1").arg(theme().lastError()));
        return false;
    }
    // The saved theme is now the one ThemeUndo returns to.
    m_themeAtOpen = theme().choice();
    navigation().pop();
    return true;
}

void Settings::FontUndo()
{
    stage().setFontSize(m_globalFontSize);
    setSelectedIndex(-1);
}

void Settings::BackBtn()
{
    // Both previews are taken back before the pop, while this screen still holds the old values.
    FontUndo();
    ThemeUndo();
    navigation().pop();
}

int Settings::themeChoice() const
{
    return app() ? theme().choice() : 0;
}

void Settings::themePicked(int choice)
{
    theme().setChoice(choice);
}

void Settings::ThemeUndo()
{
    theme().setChoice(m_themeAtOpen);
}

namespace {
const QString UnsavedKey = QStringLiteral("unsaved");
} // namespace

void Settings::keepUnsaved()
{
    // Starts from the present data so that its other keys survive.
    QVariantMap data = navigation().activeData();
    // The values at opening are kept too. Opened at 14 and previewed at 20, the screen would on
    // return read 20 from the stage as its starting size; with fontAtOpen, going back still
    // restores 14.
    data.insert(UnsavedKey, QVariantMap{{QStringLiteral("fontAtOpen"), m_globalFontSize},
                                        {QStringLiteral("themeAtOpen"), m_themeAtOpen},
                                        {QStringLiteral("hideProjects"), m_hideProjects},
                                        {QStringLiteral("hideJobs"), m_hideJobs},
                                        {QStringLiteral("selected"), m_selectedIndex}});
    navigation().setActiveData(data);
}

bool Settings::takeUnsaved()
{
    const QVariantMap unsaved = dataObject().value(UnsavedKey).toMap();
    if (unsaved.isEmpty())
        return false;
    m_globalFontSize = unsaved.value(QStringLiteral("fontAtOpen")).toInt();
    m_themeAtOpen = unsaved.value(QStringLiteral("themeAtOpen")).toInt();
    m_hideProjects = unsaved.value(QStringLiteral("hideProjects")).toBool();
    m_hideJobs = unsaved.value(QStringLiteral("hideJobs")).toBool();
    const int selected = unsaved.value(QStringLiteral("selected")).toInt();
    // The row comes from stored data, so it is checked against the list, and one that does not fit
    // counts as nothing picked.
    m_selectedIndex = selected >= 0 && selected < m_fontSizes.rowCount() ? selected : -1;
    return true;
}

bool Settings::openPage(const QString& kind)
{
    // Only names ending in "Settings" are opened, and not this screen's own, so the method cannot
    // lead to unrelated screens or stack the page on itself.
    if (!app() || kind == name() || !kind.endsWith(QLatin1String("Settings")))
        return false;
    // Must precede the push: the data is written to the active entry, which is still this
    // screen's.
    keepUnsaved();
    return navigation().push(kind);
}

SettingsPage::SettingsPage(QObject* parent) : ScreenLogic(QStringLiteral("SettingsPage"), parent) {}

void SettingsPage::attached()
{
    connect(&stage(), &Stage::stageChanged, this, &SettingsPage::sizesChanged,
            Qt::UniqueConnection);
    connect(&theme(), &Theme::choiceChanged, this, &SettingsPage::themeChoiceChanged,
            Qt::UniqueConnection);
    // The getters return 0 until app() is there, so the view is told to read them again now.
    emit sizesChanged();
    emit themeChoiceChanged();
    ScreenLogic::attached();
}

int SettingsPage::paddingSize() const
{
    return app() ? static_cast<int>(stage().stageHeight() / 100) : 0;
}

int SettingsPage::themeChoice() const
{
    return app() ? theme().choice() : 0;
}

void SettingsPage::themePicked(int choice)
{
    // Applies at once and is not undone here: BackBtn only pops, leaving the theme as picked.
    if (app())
        theme().setChoice(choice);
}

void SettingsPage::setTopmostOpen(bool open)
{
    if (open == m_topmostOpen)
        return;
    m_topmostOpen = open;
    emit topmostChanged();
}

bool SettingsPage::closeTopmost()
{
    // True means a layer was open and has been asked to close, so the caller should not also leave
    // the page. The flag stays set until setTopmostOpen(false) reports the closing.
    if (!m_topmostOpen)
        return false;
    emit closeTopmostRequested();
    return true;
}

void SettingsPage::BackBtn()
{
    if (app())
        navigation().pop();
}

} // namespace orvanta
