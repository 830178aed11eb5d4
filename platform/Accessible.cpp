/*
 * Gives a screen reader a tree to walk: a form, then its client area, then the graphic and
 * windowed controls inside it. The factory chooses the object for a QObject by its type when Qt
 * asks. The client area's list of children is built afresh on each query and a graphic control
 * looks up its form each time, so the answers follow the form's present state. News goes the other
 * way through Tell, which calls the watcher first and then Qt.
 */
#include "Accessible.h"

#include "Controls.h"
#include "Form.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {
// The form a control shows on, or else the form that owns it.
Form* FormOf(const GraphicControl* control)
{
    if (Form* form = control->ParentForm()) return form;
    for (QObject* o = control->parent(); o; o = o->parent())
        if (auto* form = qobject_cast<Form*>(o)) return form;
    // Callers must take a null form: such a control reports no parent, the invisible state and an
    // empty rectangle.
    return nullptr;
}

class ControlAccessible : public QAccessibleObject {
public:
    explicit ControlAccessible(GraphicControl* control) : QAccessibleObject(control) {}

    GraphicControl* Control() const { return static_cast<GraphicControl*>(object()); }
    QAccessibleInterface* parent() const override
    {
        Form* form = FormOf(Control());
        // The parent is the client area's object, not the form's, because ClientAccessible lists
        // this control among its children; walking up and down must meet the same objects.
        return form ? QAccessible::queryAccessibleInterface(form->ClientWidget()) : nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return Control()->AccessibleName;
        case QAccessible::Description: return Control()->AccessibleDescription;
        default: return {};
        }
    }
    QAccessible::Role role() const override { return Control()->AccessibleRole; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const Form* form = FormOf(Control());
        s.invisible = !Control()->Visible() || !form || !form->isVisible();
        s.focusable = Control()->AccessibleRole != QAccessible::StatusBar;
        s.focused = form && form->AccessibleFocus() == Control();
        return s;
    }
    QRect rect() const override
    {
        const Form* form = FormOf(Control());
        if (!form) return {};
        const QRect r = Control()->BoundsRect();
        // Only the corner needs mapping to the screen, as the size stays the same: a control at
        // (200, 150) in a client area whose corner is at (100, 80) on screen starts at (300, 230).
        return QRect(form->ClientWidget()->mapToGlobal(r.topLeft()), r.size());
    }
};

// A form's client area: the accessible graphic controls first, then the visible windowed controls.
class ClientAccessible : public QAccessibleWidget {
public:
    ClientAccessible(QWidget* client, Form* form) : QAccessibleWidget(client, QAccessible::Client), form_(form) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) return form_->Caption();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return int(Children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QObject*> children = Children();
        // The list may have changed since the reader counted it, so an index past its end is
        // answered with null.
        if (index < 0 || index >= int(children.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(children[std::size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child) return -1;
        const std::vector<QObject*> children = Children();
        const auto at = std::find(children.begin(), children.end(), child->object());
        return at == children.end() ? -1 : int(at - children.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // x and y are screen coordinates, as rect() gives them. Where children overlap, the
        // earlier in the list wins, so a graphic control comes before a windowed one.
        for (QObject* o : Children())
            if (QAccessibleInterface* c = QAccessible::queryAccessibleInterface(o); c && c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        // A graphic control can't hold Qt's widget focus, so the form's word is asked first and
        // Qt's own focus only when the form names nothing.
        if (QObject* focused = form_->AccessibleFocus()) return QAccessible::queryAccessibleInterface(focused);
        return QAccessibleWidget::focusChild();
    }

private:
    std::vector<QObject*> Children() const
    {
        std::vector<QObject*> children;
        for (GraphicControl* c : form_->AccessibleControls()) children.push_back(c);
        // Windowed controls, but not a decoration that takes no input (the keyboard's mark).
        for (QWidget* w : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible() && !w->testAttribute(Qt::WA_TransparentForMouseEvents)) children.push_back(w);
        return children;
    }
    Form* form_;
};

std::function<void(QObject*, QAccessible::Event)>& Watcher()
{
    static std::function<void(QObject*, QAccessible::Event)> watcher;
    return watcher;
}

void Tell(QObject* object, QAccessible::Event type)
{
    if (!object) return;
    if (Watcher()) Watcher()(object, type);
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* control = qobject_cast<GraphicControl*>(object)) return new ControlAccessible(control);
    // A form is a window to a screen reader, named by its caption, whatever Qt takes a plain widget for.
    if (auto* form = qobject_cast<Form*>(object)) return new QAccessibleWidget(form, QAccessible::Window);
    if (auto* widget = qobject_cast<QWidget*>(object))
        if (auto* form = qobject_cast<Form*>(widget->parentWidget()); form && form->ClientWidget() == widget)
            return new ClientAccessible(widget, form);
    // Null lets Qt go on to its other makers of accessible objects, so a button keeps the one Qt
    // has for it.
    return nullptr;
}
} // namespace

void InstallAccessibleControls()
{
    // The comma gives the void call a value to store, and a function's static is initialised once,
    // so repeated calls install one factory.
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;
}

void TellFocus(QObject* object) { Tell(object, QAccessible::Focus); }

void TellNameChanged(GraphicControl* control) { Tell(control, QAccessible::NameChanged); }

void SetAccessibleText(GraphicControl& control, const QString& name, const QString& description)
{
    // A control without a name is no object yet: its first words are news to nobody.
    const bool shown = !control.AccessibleName.isEmpty();
    const bool nameChanged = shown && control.AccessibleName != name;
    const bool descriptionChanged = shown && control.AccessibleDescription != description;
    control.AccessibleName = name;
    control.AccessibleDescription = description;
    // Both texts are stored before either event goes out, since a listener may read them back
    // during the event.
    if (nameChanged) TellNameChanged(&control);
    if (descriptionChanged) Tell(&control, QAccessible::DescriptionChanged);
}

void WatchAccessibleEvents(std::function<void(QObject*, QAccessible::Event)> watcher)
{
    Watcher() = std::move(watcher);
}
