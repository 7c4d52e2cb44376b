#pragma once

#include "views/ScreenLogic.h"
#include "views/StatusForms.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariantMap>

namespace orvanta {

// Everything a task row shows, worked out from its task list item object alone.
struct TaskRowLook {
    int paddingSize = 0;
    bool fixedHeight = false; // false: the layout's own height stands
    double rowHeight = 0;
    QString titleText;
    QString categoryText;
    QString categoryColor;
    int progressValue = 0; // the bar's value, held to 0..100
    QString progressText;  // the stored whole number, as it is
    bool expensesShown = false;
    QString expensesText;
    bool completed = false;
    double opacity = 1.0;
    QString dateText;
    QString dateColor;
    int dateFontSize = 0;
    QString spokenName;
};

// The task row: draws one task of the project screen's list from its task list item object.
// The row's look depends only on that object, the global font size and now.
class ProjectsInnerClass0 : public orvanta::AppPart {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap dataObject READ dataObject WRITE setDataObject NOTIFY dataObjectChanged)
    Q_PROPERTY(int fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(int paddingSize READ paddingSize NOTIFY lookChanged)
    Q_PROPERTY(bool fixedHeight READ fixedHeight NOTIFY lookChanged)
    Q_PROPERTY(double rowHeight READ rowHeight NOTIFY lookChanged)
    Q_PROPERTY(QString titleText READ titleText NOTIFY lookChanged)
    Q_PROPERTY(QString categoryText READ categoryText NOTIFY lookChanged)
    Q_PROPERTY(QString categoryColor READ categoryColor NOTIFY lookChanged)
    Q_PROPERTY(int progressValue READ progressValue NOTIFY lookChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY lookChanged)
    Q_PROPERTY(bool expensesShown READ expensesShown NOTIFY lookChanged)
    Q_PROPERTY(QString expensesText READ expensesText NOTIFY lookChanged)
    Q_PROPERTY(bool completed READ completed NOTIFY lookChanged)
    Q_PROPERTY(double borderOpacity READ borderOpacity NOTIFY lookChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY lookChanged)
    Q_PROPERTY(QString dateColor READ dateColor NOTIFY lookChanged)
    Q_PROPERTY(int dateFontSize READ dateFontSize NOTIFY lookChanged)
    Q_PROPERTY(QString spokenName READ spokenName NOTIFY lookChanged)
    Q_PROPERTY(int drawCount READ drawCount NOTIFY lookChanged)
public:
    static inline const QString HighColor = status::HighImportance;
    static inline const QString LowColor = status::Success;
    static inline const QString CompletedColor = status::Success;
    static inline const QString OrdinaryColor = status::Plain;

    explicit ProjectsInnerClass0(QObject* parent = nullptr);

    // The whole drawing rule, for any item, global font size, now and locale.
    static TaskRowLook lookOf(const QVariantMap& item, int fontSize, const QDateTime& now,
                              const QLocale& locale = QLocale());
    // An amount in the row's currency form.
    static QString currencyText(qint64 amount, const QLocale& locale = QLocale());

    QVariantMap dataObject() const;
    void setDataObject(const QVariantMap& data);
    int fontSize() const;
    void setFontSize(int size);

    const TaskRowLook& look() const { return m_look; }
    int paddingSize() const { return m_look.paddingSize; }
    bool fixedHeight() const { return m_look.fixedHeight; }
    double rowHeight() const { return m_look.rowHeight; }
    QString titleText() const { return m_look.titleText; }
    QString categoryText() const { return m_look.categoryText; }
    QString categoryColor() const { return m_look.categoryColor; }
    int progressValue() const { return m_look.progressValue; }
    QString progressText() const { return m_look.progressText; }
    bool expensesShown() const { return m_look.expensesShown; }
    QString expensesText() const { return m_look.expensesText; }
    bool completed() const { return m_look.completed; }
    double borderOpacity() const { return m_look.opacity; }
    QString dateText() const { return m_look.dateText; }
    QString dateColor() const { return m_look.dateColor; }
    int dateFontSize() const { return m_look.dateFontSize; }
    QString spokenName() const { return m_look.spokenName; }
    // How often the row was drawn: each drawing runs the slide-in once.
    int drawCount() const { return m_drawCount; }

    // Draws the row anew from its data object; does nothing while it has none.
    Q_INVOKABLE void updateRenderer();

    void classBegin() override;

signals:
    void dataObjectChanged();
    void fontSizeChanged();
    void lookChanged();
    // The row was drawn: the view runs its slide-in.
    void drawn();

protected:
    void attached() override;

private:
    QVariantMap m_data;
    int m_fontSize = 0;
    TaskRowLook m_look;
    int m_drawCount = 0;
    // Built by QML and not yet complete: the application (and its clock) is not known yet.
    bool m_waitingForApp = false;
};

} // namespace orvanta
