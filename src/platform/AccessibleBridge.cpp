#include "AccessibleBridge.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace orvanta {

namespace {

// The "Accessible" attached object of a QML item, when the item has one.
QObject* accessibleAttached(const QObject* object)
{
    for (QObject* child : object->children()) {
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child;
    }
    return nullptr;
}

bool inTree(const QQuickItem* item)
{
    const QObject* attached = accessibleAttached(item);
    return attached && !attached->property("ignored").toBool();
}

// A bar drawn by hand: a plain item (not a control) whose type declares value, from and to.
// Told by its type, as its interface may be made before its accessible role is set.
bool drawnBar(const QQuickItem* item)
{
    const QMetaObject* type = item->metaObject();
    return !item->inherits("QQuickControl") && type->indexOfProperty("value") >= 0 &&
           type->indexOfProperty("from") >= 0 && type->indexOfProperty("to") >= 0;
}

// Whether any of the item is in sight: inside the window, every clipping item and every list
// or scrolled area above it (a list's row scrolled out of the list's window is not).
bool shownWithinClips(const QQuickItem* item)
{
    QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QQuickWindow* window = item->window();
    shown &= QRectF(QPointF(0, 0), QSizeF(window->size()));
    for (const QQuickItem* above = item->parentItem(); above && !shown.isEmpty();
         above = above->parentItem()) {
        // A list's window bounds its rows even where the list does not clip them: what is
        // drawn past it lies under the screen's bars.
        if (above->clip() || above->inherits("QQuickFlickable"))
            shown &= above->mapRectToScene(above->clipRect());
    }
    return !shown.isEmpty();
}

// A leaf of the tree that Qt describes wrongly: a push button (its enabled state, its press),
// a progress bar or busy indicator (its value, its busy state). It has no children: a
// button's label or a bar's fill speak through it.
class ItemAccessible : public QAccessibleObject,
                       public QAccessibleActionInterface,
                       public QAccessibleValueInterface {
public:
    enum class Kind { Button, Progress };

    ItemAccessible(QQuickItem* item, Kind kind) : QAccessibleObject(item), m_kind(kind)
    {
        // Qt Quick tells no one when an item is greyed out or enabled again; a reader that
        // keeps the state it learnt would never hear it.
        m_enabledWatch = QObject::connect(item, &QQuickItem::enabledChanged, item, [item] {
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent event(item, changed);
            QAccessible::updateAccessibility(&event);
        });
    }
    ~ItemAccessible() override { QObject::disconnect(m_enabledWatch); }
    ItemAccessible(const ItemAccessible&) = delete;
    ItemAccessible& operator=(const ItemAccessible&) = delete;

    QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }

    QWindow* window() const override { return item()->window(); }

    // The nearest item above that is in the tree, or the window at the top.
    QAccessibleInterface* parent() const override
    {
        QQuickWindow* window = item()->window();
        QQuickItem* top = window ? window->contentItem() : nullptr;
        QQuickItem* above = item()->parentItem();
        while (above && above != top && !inTree(above))
            above = above->parentItem();
        if (!above)
            return nullptr;
        if (above == top)
            return QAccessible::queryAccessibleInterface(window);
        return QAccessible::queryAccessibleInterface(above);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QAccessible::Role role() const override
    {
        switch (m_kind) {
        case Kind::Button:
            return QAccessible::Button;
        case Kind::Progress:
            return QAccessible::ProgressBar;
        }
        return QAccessible::Client;
    }

    QString text(QAccessible::Text type) const override
    {
        const QObject* attached = accessibleAttached(item());
        switch (type) {
        case QAccessible::Name:
            return attached ? attached->property("name").toString() : QString();
        case QAccessible::Description:
            return attached ? attached->property("description").toString() : QString();
        case QAccessible::Value:
            if (m_kind == Kind::Progress && hasValue())
                return QString::number(currentValue().toDouble());
            return {};
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    // Where the item is drawn; nothing while it is hidden.
    QRect rect() const override
    {
        QQuickItem* it = item();
        QQuickWindow* window = it->window();
        if (!window || !it->isVisible() || qFuzzyIsNull(it->opacity()))
            return {};
        const QPointF topLeft = it->mapToScene(QPointF(0, 0));
        const QPoint screen = window->mapToGlobal(topLeft.toPoint());
        return QRect(screen, QSize(int(it->width()), int(it->height())));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        QQuickItem* it = item();
        QQuickWindow* window = it->window();
        if (!window || !window->isVisible() || !it->isVisible() || qFuzzyIsNull(it->opacity()))
            state.invisible = true;
        if (!state.invisible && window && !shownWithinClips(it))
            state.offscreen = true;
        if (!it->isEnabled())
            state.disabled = true;
        if (m_kind != Kind::Progress) {
            state.focusable = it->activeFocusOnTab() || m_kind == Kind::Button;
            state.focused = it->hasActiveFocus();
            state.pressed = it->property("pressed").toBool();
        }
        if (m_kind == Kind::Progress && it->property("running").toBool())
            state.busy = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface && m_kind != Kind::Progress)
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::ValueInterface && m_kind == Kind::Progress && hasValue())
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    // A greyed-out control takes no press.
    QStringList actionNames() const override
    {
        QStringList names;
        if (!item()->isEnabled())
            return names;
        names << pressAction() << setFocusAction();
        return names;
    }
    void doAction(const QString& name) override
    {
        QQuickItem* it = item();
        if (!it->isEnabled() || !it->isVisible())
            return;
        if (name == setFocusAction()) {
            it->forceActiveFocus(Qt::OtherFocusReason);
        } else if (name == pressAction()) {
            // The button's skin answers the reader's press as a tap.
            if (QObject* attached = accessibleAttached(it))
                QMetaObject::invokeMethod(attached, "pressAction");
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QVariant currentValue() const override { return item()->property("value"); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return bound("to", 100); }
    QVariant minimumValue() const override { return bound("from", 0); }
    QVariant minimumStepSize() const override { return 0; }

private:
    bool hasValue() const { return item()->property("value").isValid(); }
    QVariant bound(const char* name, double fallback) const
    {
        const QVariant value = item()->property(name);
        return value.isValid() ? value : QVariant(fallback);
    }

    Kind m_kind;
    QMetaObject::Connection m_enabledWatch;
};

bool isDialog(const QQuickItem* item)
{
    const QObject* attached = accessibleAttached(item);
    return attached && !attached->property("ignored").toBool() &&
           attached->property("role").toInt() == QAccessible::Dialog;
}

// The items in the tree right under item, in the order they are drawn (the topmost last): an
// item out of the tree gives its own in its place.
void childrenInTree(const QQuickItem* item, QList<QQuickItem*>& found)
{
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (QQuickItem* child : children) {
        if (inTree(child))
            found.append(child);
        else
            childrenInTree(child, found);
    }
}

// The dialogs up on the screen (a modal pop-up, a confirmation over a screen), each the
// outermost of its kind.
void shownDialogs(QQuickItem* item, QList<QQuickItem*>& found)
{
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (isDialog(child))
            found.append(child);
        else
            shownDialogs(child, found);
    }
}

// The window as a screen reader sees it. While a dialog is up, what lies behind its shade is
// out of reach: the window holds the dialogs alone, for a reader's walk and for touch.
class WindowAccessible : public QAccessibleObject {
public:
    explicit WindowAccessible(QQuickWindow* window) : QAccessibleObject(window) {}

    QQuickWindow* quickWindow() const { return static_cast<QQuickWindow*>(object()); }
    QWindow* window() const override { return quickWindow(); }

    QList<QQuickItem*> shownChildren() const
    {
        QList<QQuickItem*> found;
        QQuickItem* top = quickWindow()->contentItem();
        if (!top)
            return found;
        shownDialogs(top, found);
        if (found.isEmpty())
            childrenInTree(top, found);
        return found;
    }

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(qApp);
    }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QQuickItem*> children = shownChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int childCount() const override { return int(shownChildren().size()); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        return int(shownChildren().indexOf(qobject_cast<QQuickItem*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QList<QQuickItem*> children = shownChildren();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(*it);
            if (iface && !iface->state().invisible && iface->rect().contains(x, y))
                return iface;
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        QQuickWindow* window = quickWindow();
        QQuickItem* focused = window->activeFocusItem();
        while (focused && focused != window->contentItem() && !inTree(focused))
            focused = focused->parentItem();
        if (!focused || focused == window->contentItem())
            return nullptr;
        return QAccessible::queryAccessibleInterface(focused);
    }

    QAccessible::Role role() const override { return QAccessible::Window; }
    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name ? quickWindow()->title() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        QQuickWindow* window = quickWindow();
        return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        QQuickWindow* window = quickWindow();
        if (window->isActive())
            state.active = true;
        if (!window->isVisible())
            state.invisible = true;
        return state;
    }

    // The reader hears the window's children change as a dialog comes up or goes.
    void tellChanges();

private:
    QList<QPointer<QQuickItem>> m_told;
    bool m_primed = false;
};

QAccessibleInterface* appInterfaces(const QString&, QObject* object)
{
    if (auto* window = qobject_cast<QQuickWindow*>(object))
        return new WindowAccessible(window);
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item)
        return nullptr;
    using Kind = ItemAccessible::Kind;
    if (item->inherits("QQuickButton"))
        return new ItemAccessible(item, Kind::Button);
    if (item->inherits("QQuickProgressBar") || item->inherits("QQuickBusyIndicator") ||
        drawnBar(item))
        return new ItemAccessible(item, Kind::Progress);
    return nullptr;
}

void forwardEvent(QAccessibleEvent* event);

// An item that is shown is described anew: a reader keeps what it learnt of an object, and Qt
// describes a hidden one without a place on the screen and never says more. The old object
// leaves the tree, a new one for the same item enters it.
void onAccessibilityEvent(QAccessibleEvent* event)
{
    auto* item = qobject_cast<QQuickItem*>(event->object());
    if (event->type() == QAccessible::ObjectShow && item && item->window() &&
        item != item->window()->contentItem() && inTree(item)) {
        if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(item)) {
            QAccessibleEvent gone(item, QAccessible::ObjectDestroyed);
            forwardEvent(&gone);
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
        }
        QAccessibleEvent made(item, QAccessible::ObjectCreated);
        forwardEvent(&made);
    }
    forwardEvent(event);
    if (item && item->window() &&
        (event->type() == QAccessible::ObjectShow || event->type() == QAccessible::ObjectHide) &&
        isDialog(item)) {
        if (auto* window = dynamic_cast<WindowAccessible*>(
                QAccessible::queryAccessibleInterface(item->window())))
            window->tellChanges();
    }
}

void WindowAccessible::tellChanges()
{
    const QList<QQuickItem*> now = shownChildren();
    if (!m_primed) {
        // Before the first dialog: what the reader learnt, the window's own children.
        m_primed = true;
        QList<QQuickItem*> before;
        if (QQuickItem* top = quickWindow()->contentItem())
            childrenInTree(top, before);
        for (QQuickItem* child : std::as_const(before)) {
            if (!isDialog(child))
                m_told.append(child);
        }
    }
    for (const QPointer<QQuickItem>& old : std::as_const(m_told)) {
        if (old && !now.contains(old.data())) {
            QAccessibleEvent gone(old.data(), QAccessible::ObjectDestroyed);
            forwardEvent(&gone);
        }
    }
    QList<QPointer<QQuickItem>> told;
    for (QQuickItem* child : now) {
        if (!m_told.contains(child)) {
            QAccessibleEvent made(child, QAccessible::ObjectCreated);
            forwardEvent(&made);
        }
        told.append(child);
    }
    m_told = told;
}

QAccessible::UpdateHandler previousHandler = nullptr;

// To the handler installed before, else to the platform's bridge, which takes the events that
// no handler takes.
void forwardEvent(QAccessibleEvent* event)
{
    if (previousHandler) {
        previousHandler(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&onAccessibilityEvent);
}

} // namespace

void prepareAccessibility()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    QAccessible::installFactory(&appInterfaces);
    previousHandler = QAccessible::installUpdateHandler(&onAccessibilityEvent);
}

} // namespace orvanta
