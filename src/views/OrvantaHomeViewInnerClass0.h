#pragma once

#include "views/AppPart.h"
#include "views/ProjectListItem.h"
#include "views/StatusForms.h"

#include <QLocale>
#include <QPointer>
#include <QVariantMap>

namespace orvanta {

class ProjectListModel;

// The project card of the home screen's list: draws one project list item object as texts,
// colours, bar values, opacity and visibility for its view. It reads no file. Its look depends
// only on the item it was last given, so a card reused for another project shows nothing of
// the one before.
class OrvantaHomeViewInnerClass0 : public orvanta::AppPart {
    Q_OBJECT
    QML_ELEMENT
    // The item, given directly (tests, other screens) or through listModel and row.
    Q_PROPERTY(QVariantMap item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(
        orvanta::ProjectListModel* listModel READ listModel WRITE setListModel NOTIFY sourceChanged)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY sourceChanged)

    Q_PROPERTY(int paddingSize READ paddingSize NOTIFY sizesChanged)
    // 0: the frame keeps the height of its content.
    Q_PROPERTY(double frameHeight READ frameHeight NOTIFY sizesChanged)
    Q_PROPERTY(double frameOpacity READ frameOpacity NOTIFY rendered)
    // Whether the frame fades in (every project but a completed one).
    Q_PROPERTY(bool fadeIn READ fadeIn NOTIFY rendered)
    Q_PROPERTY(QString titleText READ titleText NOTIFY rendered)
    Q_PROPERTY(QString categoryText READ categoryText NOTIFY rendered)
    Q_PROPERTY(QString categoryColor READ categoryColor NOTIFY rendered)
    Q_PROPERTY(QString dateText READ dateText NOTIFY rendered)
    Q_PROPERTY(QString dateColor READ dateColor NOTIFY rendered)
    Q_PROPERTY(QString jobsText READ jobsText NOTIFY rendered)
    // The bars' values as computed (may lie outside 0..100) and as drawn (held to 0..100).
    Q_PROPERTY(int doneValue READ doneValue NOTIFY rendered)
    Q_PROPERTY(int doneBar READ doneBar NOTIFY rendered)
    Q_PROPERTY(QString doneText READ doneText NOTIFY rendered)
    Q_PROPERTY(int timeValue READ timeValue NOTIFY rendered)
    Q_PROPERTY(int timeBar READ timeBar NOTIFY rendered)
    Q_PROPERTY(QString timeText READ timeText NOTIFY rendered)
    Q_PROPERTY(bool budgetShown READ budgetShown NOTIFY rendered)
    Q_PROPERTY(int budgetValue READ budgetValue NOTIFY rendered)
    Q_PROPERTY(int budgetBar READ budgetBar NOTIFY rendered)
    Q_PROPERTY(QString budgetText READ budgetText NOTIFY rendered)
    // The density bucket's calendar icon: its path ("assets/300/Calendar.png") and the
    // resource it is loaded from (empty when the artwork is not there).
    Q_PROPERTY(QString iconPath READ iconPath NOTIFY rendered)
    Q_PROPERTY(QString iconSource READ iconSource NOTIFY rendered)
    // The font size of lb_date and lb_Category.
    Q_PROPERTY(int smallFontSize READ smallFontSize NOTIFY rendered)
    // What a screen reader says about the card besides its title.
    Q_PROPERTY(QString accessibleDescription READ accessibleDescription NOTIFY rendered)

public:
    static inline const QString OrdinaryCategoryColor = QStringLiteral("#2f5d8a");
    static inline const QString OrdinaryDateColor = status::Plain;
    static inline const QString BudgetOverColor = status::BudgetOver;
    static inline const QString OverTimeColor = status::Refused;
    static inline const QString EndedDateColor = status::Failed;
    static inline const QString CompletedColor = status::Success;

    explicit OrvantaHomeViewInnerClass0(QObject* parent = nullptr);

    QVariantMap item() const;
    void setItem(const QVariantMap& item);
    ProjectListModel* listModel() const;
    void setListModel(ProjectListModel* model);
    int row() const;
    void setRow(int row);
    // The currency and long date formats follow this locale (the system's by default).
    void setLocale(const QLocale& locale);

    // An amount in the currency format.
    static QString curFormatter(qint64 amount, const QLocale& locale = QLocale());

    // Draws the item; does nothing without one.
    Q_INVOKABLE void updateRenderer();
    // Sets the icon and the two small font sizes by screen density; true.
    Q_INVOKABLE bool geticon_dip();

    int paddingSize() const { return m_paddingSize; }
    double frameHeight() const { return m_frameHeight; }
    double frameOpacity() const { return m_frameOpacity; }
    bool fadeIn() const { return m_fadeIn; }
    QString titleText() const { return m_title; }
    QString categoryText() const { return m_category; }
    QString categoryColor() const { return m_categoryColor; }
    QString dateText() const { return m_date; }
    QString dateColor() const { return m_dateColor; }
    QString jobsText() const { return m_jobs; }
    int doneValue() const { return m_doneValue; }
    int doneBar() const;
    QString doneText() const { return m_doneText; }
    int timeValue() const { return m_timeValue; }
    int timeBar() const;
    QString timeText() const { return m_timeText; }
    bool budgetShown() const { return m_budgetShown; }
    int budgetValue() const { return m_budgetValue; }
    int budgetBar() const;
    QString budgetText() const { return m_budgetText; }
    QString iconPath() const { return m_iconPath; }
    QString iconSource() const { return m_iconSource; }
    int smallFontSize() const { return m_smallFontSize; }
    QString accessibleDescription() const;

signals:
    void itemChanged();
    void sourceChanged();
    // The card was drawn anew for its item.
    void rendered();
    // The sizes that follow the screen's height changed (also with every drawing).
    void sizesChanged();

protected:
    void attached() override;

private:
    // Whether the item is the one drawn but for the screen's height (the list's screen was
    // resized or turned).
    bool onlyHeightChanged(const QVariantMap& item) const;
    // Step 1 of the drawing: the padding and the frame's height (a third of the screen's).
    void setSizes(int appHeight);
    void takeFromModel();
    void resetLook();

    QVariantMap m_item;
    QPointer<ProjectListModel> m_model;
    int m_row = -1;
    QLocale m_locale;

    int m_paddingSize = 0;
    double m_frameHeight = 0;
    double m_frameOpacity = 1;
    bool m_fadeIn = true;
    QString m_title;
    QString m_category;
    QString m_categoryColor;
    QString m_date;
    QString m_dateColor;
    QString m_jobs;
    int m_doneValue = 0;
    QString m_doneText;
    int m_timeValue = 0;
    QString m_timeText;
    bool m_budgetShown = true;
    int m_budgetValue = 0;
    QString m_budgetText;
    QString m_iconPath;
    QString m_iconSource;
    int m_smallFontSize = 0;
};

} // namespace orvanta
