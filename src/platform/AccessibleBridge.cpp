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

// A row of a spinner list: a plain item whose type declares the list it belongs to and whether
// it is the list's pick. Told by its type, as its interface may be made before its role is set.
bool spinnerRow(const QQuickItem* item)
{
    const QMetaObject* type = item->metaObject();
    return !item->inherits("QQuickControl") && type->indexOfProperty("spinner") >= 0 &&
           type->indexOfProperty("current") >= 0;
}

// A one-line input that hides what is typed (a password).
bool hiddenInput(const QQuickItem* item)
{
    // TextInput.Normal is 0; NoEcho, Password and PasswordEchoOnEdit hide the text.
    return item->inherits("QQuickTextInput") && item->property("echoMode").toInt() != 0;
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

// An item of the tree without children of its own, described here rather than by Qt: where
// it lies, its parent in the tree, whether it is shown, greyed out or scrolled out of sight.
class LeafAccessible : public QAccessibleObject {
public:
    explicit LeafAccessible(QQuickItem* item) : QAccessibleObject(item)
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
    ~LeafAccessible() override { QObject::disconnect(m_enabledWatch); }
    LeafAccessible(const LeafAccessible&) = delete;
    LeafAccessible& operator=(const LeafAccessible&) = delete;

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

    // The name and the description the view gives; the value as each kind tells it.
    QString text(QAccessible::Text type) const override
    {
        switch (type) {
        case QAccessible::Name:
            return attachedText("name");
        case QAccessible::Description:
            return attachedText("description");
        case QAccessible::Value:
            return valueText();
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

protected:
    virtual QString valueText() const { return {}; }
    QObject* attached() const { return accessibleAttached(item()); }
    QString attachedText(const char* name) const
    {
        const QObject* found = attached();
        return found ? found->property(name).toString() : QString();
    }

    // Hidden, scrolled out of sight (out of the window, or of a list or scrolled area above
    // it), greyed out.
    QAccessible::State shownState() const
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
        return state;
    }

private:
    QMetaObject::Connection m_enabledWatch;
};

// A leaf of the tree that Qt describes wrongly: a push button (its enabled state, its press),
// a progress bar or busy indicator (its value, its busy state, also of an indeterminate
// bar), a spinner list's row (shown
// while its list's window and the screen's scrolled area hold it). It has no children: a
// button's label, a bar's fill or a row's text speak through it.
class ItemAccessible : public LeafAccessible,
                       public QAccessibleActionInterface,
                       public QAccessibleValueInterface {
public:
    enum class Kind { Button, Progress, Row };

    ItemAccessible(QQuickItem* item, Kind kind) : LeafAccessible(item), m_kind(kind) {}

    QAccessible::Role role() const override
    {
        switch (m_kind) {
        case Kind::Button:
            return QAccessible::Button;
        case Kind::Progress:
            return QAccessible::ProgressBar;
        case Kind::Row:
            return QAccessible::ListItem;
        }
        return QAccessible::Client;
    }

    QString valueText() const override
    {
        if (m_kind == Kind::Progress && hasValue())
            return QString::number(currentValue().toDouble());
        return {};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = shownState();
        QQuickItem* it = item();
        switch (m_kind) {
        case Kind::Button:
            state.focusable = true;
            state.focused = it->hasActiveFocus();
            state.pressed = it->property("pressed").toBool();
            break;
        case Kind::Progress:
            // A running busy indicator, or a bar that cannot tell how far the work is.
            if (it->property("running").toBool() || it->property("indeterminate").toBool())
                state.busy = true;
            break;
        case Kind::Row:
            if (const QObject* found = attached()) {
                state.selectable = found->property("selectable").toBool();
                state.selected = found->property("selected").toBool();
            }
            break;
        }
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

    // A greyed-out control takes no press; a row is picked by a press, and takes no focus.
    QStringList actionNames() const override
    {
        QStringList names;
        if (!item()->isEnabled())
            return names;
        names << pressAction();
        if (m_kind == Kind::Button)
            names << setFocusAction();
        return names;
    }
    void doAction(const QString& name) override
    {
        QQuickItem* it = item();
        if (!it->isEnabled() || !it->isVisible())
            return;
        if (name == setFocusAction() && m_kind == Kind::Button) {
            it->forceActiveFocus(Qt::OtherFocusReason);
        } else if (name == pressAction()) {
            // The button's skin, or the row, answers the reader's press as a tap.
            if (QObject* found = attached())
                QMetaObject::invokeMethod(found, "pressAction");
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
};

// A one-line input that hides what is typed. Qt Quick 6.4 gives it no name on the bus (its
// accessible name reads empty while its "password" state is set, whatever the view gives)
// and tells what is typed in clear through its text. Here it is named by the view's name,
// tells the password state itself, and its text is as many mask characters as were typed.
class HiddenInputAccessible : public LeafAccessible,
                              public QAccessibleTextInterface,
                              public QAccessibleActionInterface {
public:
    explicit HiddenInputAccessible(QQuickItem* item) : LeafAccessible(item) {}

    QAccessible::Role role() const override { return QAccessible::EditableText; }

    QString valueText() const override { return masked(); }

    QAccessible::State state() const override
    {
        QAccessible::State state = shownState();
        QQuickItem* it = item();
        const bool readOnly = it->property("readOnly").toBool();
        state.passwordEdit = true;
        state.editable = !readOnly;
        state.readOnly = readOnly;
        state.focusable = true;
        state.focused = it->hasActiveFocus();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Text: what is typed, masked; the cursor and the selection as they are.
    QString text(int startOffset, int endOffset) const override
    {
        return masked().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(masked().size()); }
    int cursorPosition() const override { return item()->property("cursorPosition").toInt(); }
    void setCursorPosition(int position) override
    {
        item()->setProperty("cursorPosition", position);
    }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
        if (selectionIndex == 0 && selectionCount() == 1) {
            *startOffset = item()->property("selectionStart").toInt();
            *endOffset = item()->property("selectionEnd").toInt();
        }
    }
    int selectionCount() const override
    {
        return item()->property("selectionStart").toInt() !=
                       item()->property("selectionEnd").toInt()
                   ? 1
                   : 0;
    }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override { QMetaObject::invokeMethod(item(), "deselect"); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        QMetaObject::invokeMethod(item(), "select", Q_ARG(int, startOffset), Q_ARG(int, endOffset));
    }
    QRect characterRect(int offset) const override
    {
        QRectF box;
        if (!QMetaObject::invokeMethod(item(), "positionToRectangle", Q_RETURN_ARG(QRectF, box),
                                       Q_ARG(int, offset)))
            return {};
        QQuickWindow* window = item()->window();
        if (!window)
            return {};
        const QRectF scene = item()->mapRectToScene(box);
        return QRect(window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).united(characterRect(offset + 1)).contains(point))
                return offset;
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QStringList actionNames() const override
    {
        if (!item()->isEnabled())
            return {};
        return {setFocusAction()};
    }
    void doAction(const QString& name) override
    {
        QQuickItem* it = item();
        if (name == setFocusAction() && it->isEnabled() && it->isVisible())
            it->forceActiveFocus(Qt::OtherFocusReason);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QString masked() const
    {
        // TextInput.NoEcho (1) shows nothing of what is typed.
        if (item()->property("echoMode").toInt() == 1)
            return {};
        const QString mask = item()->property("passwordCharacter").toString();
        return QString(item()->property("length").toInt(),
                       mask.isEmpty() ? QLatin1Char('*') : mask.at(0));
    }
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
    if (spinnerRow(item))
        return new ItemAccessible(item, Kind::Row);
    if (hiddenInput(item))
        return new HiddenInputAccessible(item);
    return nullptr;
}

void forwardEvent(QAccessibleEvent* event);

// An item that is shown is described anew: a reader keeps what it learnt of an object, and Qt
// describes a hidden one without a place on the screen and never says more. The old object
// leaves the tree, a new one for the same item enters it.
void onAccessibilityEvent(QAccessibleEvent* event)
{
    auto* item = qobject_cast<QQuickItem*>(event->object());
    // Qt Quick marks an input that hides what is typed in its accessible properties, and then
    // reads its name as empty. The mark is taken off as Qt sets it (which it tells by an
    // event): the input's own interface tells the reader that it is a password field.
    if (item && hiddenInput(item)) {
        QObject* attached = accessibleAttached(item);
        if (attached && attached->property("passwordEdit").toBool())
            attached->setProperty("passwordEdit", false);
    }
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
