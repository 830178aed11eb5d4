/*
 * Turns key presses over a window's client area into focus moves and table actions. The event
 * filter hands keys to Key, which moves the focus, acts, drops or puts back; these paths end in
 * Land, which updates the focus, the mark and the screen reader together. Places are asked of the
 * table at each step, and while something is lifted they are its drop targets instead. focus_
 * keeps the last seen rectangle, so a place that has gone can still lead to one near it.
 */
#include "KeyFocus.h"

#include "FocusMark.h"
#include "platform/Accessible.h"
#include "platform/Controls.h"
#include "platform/Form.h"

#include <QKeyEvent>
#include <algorithm>
#include <limits>

namespace {
bool ReadsBefore(const KeyPlace& a, const KeyPlace& b)
{
    return std::pair(a.Rect.top(), a.Rect.left()) < std::pair(b.Rect.top(), b.Rect.left());
}

std::vector<KeyPlace> InReadingOrder(std::vector<KeyPlace> places)
{
    // Stable, so places with the same top left corner keep the order in which the table listed
    // them.
    std::stable_sort(places.begin(), places.end(), ReadsBefore);
    return places;
}

qint64 SquaredDistance(const QPoint& a, const QPoint& b)
{
    // 64 bits, since the square of a difference above 46340 overflows a 32-bit int.
    const qint64 dx = a.x() - b.x(), dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

// The place whose centre lies nearest to `from`.
std::optional<KeyPlace> Nearest(const std::vector<KeyPlace>& places, const QPoint& from)
{
    const auto nearest = std::min_element(places.begin(), places.end(), [&](const KeyPlace& a, const KeyPlace& b) {
        return SquaredDistance(a.Rect.center(), from) < SquaredDistance(b.Rect.center(), from);
    });
    if (nearest == places.end()) return std::nullopt;
    return *nearest;
}
} // namespace

KeyFocus::KeyFocus(Form& form, KeyTable& table)
    : QObject(&form), form_(form), table_(table), mark_(new FocusMark(form.ClientWidget()))
{
    QWidget* client = form.ClientWidget();
    client->setFocusPolicy(Qt::StrongFocus);
    client->installEventFilter(this);
    // The form's filter is needed for its Show event, the client's for the mouse presses.
    form.installEventFilter(this);
}

KeyFocus::~KeyFocus() = default;

std::optional<TablePlace> KeyFocus::Focused() const
{
    if (!focus_) return std::nullopt;
    return focus_->Where;
}

std::vector<KeyPlace> KeyFocus::Places()
{
    if (!lifted_) return table_.KeyPlaces();
    std::vector<KeyPlace> places = table_.KeyDropPlaces(*lifted_);
    // The lifted place itself stays reachable: Space there puts it back.
    if (!Find(places, *lifted_))
        if (auto origin = Find(table_.KeyPlaces(), *lifted_)) places.push_back(*origin);
    return places;
}

std::optional<KeyPlace> KeyFocus::Find(const std::vector<KeyPlace>& places, const TablePlace& where) const
{
    const auto found = std::find_if(places.begin(), places.end(), [&](const KeyPlace& p) { return p.Where == where; });
    if (found == places.end()) return std::nullopt;
    return *found;
}

void KeyFocus::Focus(const TablePlace& place)
{
    // Stores the place as the table lists it now, with its current rectangle; an unknown place
    // leaves the focus as it was.
    if (auto found = Find(Places(), place)) focus_ = found;
}

void KeyFocus::Refresh()
{
    // Comes before Places, which would otherwise ask for the drop targets of a place that no
    // longer exists.
    if (lifted_ && !Find(table_.KeyPlaces(), *lifted_)) {
        lifted_.reset();
        liftedRect_ = {};
    }
    const std::vector<KeyPlace> places = Places();
    std::optional<KeyPlace> next;
    if (focus_) {
        next = Find(places, focus_->Where);
        if (!next) next = Nearest(places, focus_->Rect.center());
    }
    // Passing marking_ on keeps a hidden mark hidden, so a refresh during mouse play does not
    // bring it up.
    Land(next, marking_);
}

bool KeyFocus::Key(int key, Qt::KeyboardModifiers modifiers)
{
    // Keys on the number pad carry this flag and count like the others.
    modifiers &= ~Qt::KeypadModifier;
    const bool shift = modifiers == Qt::ShiftModifier;
    if (modifiers != Qt::NoModifier && !shift) return false;
    // Decides only whether the key is handled here, before the busy test: other keys pass on even
    // during a pause, and Escape is taken only while something is lifted.
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: break;
    case Qt::Key_Escape:
        if (lifted_) break;
        return false;
    default: return false;
    }
    // The busy rule: a key during a pause is refused as a click is.
    if (!table_.TakesKeys()) return true;
    switch (key) {
    case Qt::Key_Tab: MoveInReadingOrder(!shift); break;
    case Qt::Key_Backtab: MoveInReadingOrder(false); break;
    case Qt::Key_Left: MoveToward(Direction::Left); break;
    case Qt::Key_Right: MoveToward(Direction::Right); break;
    case Qt::Key_Up: MoveToward(Direction::Up); break;
    case Qt::Key_Down: MoveToward(Direction::Down); break;
    case Qt::Key_Space: Act(false); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: Act(true); break;
    case Qt::Key_Escape: PutBack(); break;
    }
    return true;
}

void KeyFocus::MoveInReadingOrder(bool forward)
{
    const std::vector<KeyPlace> places = InReadingOrder(Places());
    if (places.empty()) return Land(std::nullopt, false);
    const auto at =
        focus_ ? std::find_if(places.begin(), places.end(), [&](const KeyPlace& p) { return p.Where == focus_->Where; })
               : places.end();
    std::size_t next;
    if (at == places.end()) {
        // No focus yet, or it has gone: from where it was, or from the start.
        next = forward ? 0 : places.size() - 1;
        // The focused place has gone: i is the first place that reads after its old rectangle. Of
        // 4 places with i = 2, forward lands on 2 and backward on 1; with i = 4, none after it,
        // forward wraps to 0 and backward gives 3.
        if (focus_) {
            const auto after =
                std::find_if(places.begin(), places.end(), [&](const KeyPlace& p) { return ReadsBefore(*focus_, p); });
            const std::size_t i = std::size_t(after - places.begin());
            next = forward ? i % places.size() : (i + places.size() - 1) % places.size();
        }
    } else {
        const std::size_t i = std::size_t(at - places.begin());
        // The size is added before 1 is taken off because i is unsigned: from 0 of 4 places,
        // backward gives 3.
        next = forward ? (i + 1) % places.size() : (i + places.size() - 1) % places.size();
    }
    Land(places[next], true);
}

void KeyFocus::MoveToward(Direction direction)
{
    const std::vector<KeyPlace> places = Places();
    if (places.empty()) return Land(std::nullopt, false);
    const std::optional<KeyPlace> current = focus_ ? Find(places, focus_->Where) : std::nullopt;
    if (!current) return Land(InReadingOrder(places).front(), true);
    // Within a quarter turn of the direction first, so a row or a column is followed; else anywhere
    // on that side. Straight ahead counts more than aside.
    const QPoint from = current->Rect.center();
    std::optional<KeyPlace> best;
    bool bestInCone = false;
    qint64 bestScore = std::numeric_limits<qint64>::max();
    for (const KeyPlace& p : places) {
        if (p.Where == current->Where) continue;
        const QPoint d = p.Rect.center() - from;
        qint64 along = 0, across = 0;
        switch (direction) {
        case Direction::Left: along = -d.x(), across = d.y(); break;
        case Direction::Right: along = d.x(), across = d.y(); break;
        case Direction::Up: along = -d.y(), across = d.x(); break;
        case Direction::Down: along = d.y(), across = d.x(); break;
        }
        // A place level with the current one on this axis, or behind it, is no candidate.
        if (along <= 0) continue;
        const bool inCone = std::abs(across) <= along;
        // Going right, a place 100 ahead and 20 aside scores 140 and beats one 60 ahead and 50
        // aside, which scores 160 although it is nearer.
        const qint64 score = along + 2 * std::abs(across);
        // false sorts before true, so a place in the cone beats one outside it whatever the
        // scores: 300 straight ahead wins over 50 ahead and 60 aside. The test of best lets the
        // first candidate in.
        if (std::pair(!inCone, score) < std::pair(!bestInCone, bestScore) || !best)
            best = p, bestInCone = inCone, bestScore = score;
    }
    // With nothing on that side the focus stays, but the mark still comes up.
    Land(best ? best : current, true);
}

void KeyFocus::Act(bool isDefault)
{
    const std::vector<KeyPlace> places = Places();
    const std::optional<KeyPlace> current = focus_ ? Find(places, focus_->Where) : std::nullopt;
    // With no focus yet, the first Space or Return only takes it to the first place.
    if (!current) return MoveInReadingOrder(true);
    // The focus can be known while the mark is hidden, after Focus or a mouse press. The same key
    // then shows the mark and goes on to act.
    if (!marking_) Land(current, true);
    if (lifted_) return current->Where == *lifted_ ? PutBack() : Drop();
    // Space lifts wherever KeyLifts allows it; Return needs KeyReturnLifts as well, else it falls
    // through to KeyDefault.
    if ((!isDefault || table_.KeyReturnLifts(current->Where)) && table_.KeyLifts(current->Where)) {
        lifted_ = current->Where;
        liftedRect_ = current->Rect;
        // The focus jumps to the first target in reading order. Without targets it stays on the
        // lifted place, where the next Space or Return puts it back.
        const std::vector<KeyPlace> targets = InReadingOrder(table_.KeyDropPlaces(*lifted_));
        return Land(targets.empty() ? current : targets.front(), true);
    }
    if (isDefault)
        table_.KeyDefault(current->Where);
    else
        table_.KeyAct(current->Where);
    Refresh();
}

void KeyFocus::Drop()
{
    // Both places are copied and the lift is cleared before KeyDrop, so that a Refresh during or
    // after the drop works on the table's ordinary places, not on drop targets.
    const TablePlace lifted = *lifted_, target = focus_->Where;
    lifted_.reset();
    liftedRect_ = {};
    table_.KeyDrop(lifted, target);
    Refresh();
}

void KeyFocus::PutBack()
{
    const TablePlace lifted = *lifted_;
    lifted_.reset();
    liftedRect_ = {};
    // Asked for only after lifted_ is cleared, or the list would hold the drop targets.
    const std::vector<KeyPlace> places = Places();
    std::optional<KeyPlace> back = Find(places, lifted);
    if (!back && focus_) back = Nearest(places, focus_->Rect.center());
    Land(back, true);
}

void KeyFocus::MouseUsed()
{
    // A mouse press ends the lift without a drop, and the focus returns to where the lifted place
    // lies, so the next key goes on from there.
    if (lifted_)
        if (auto origin = Find(table_.KeyPlaces(), *lifted_)) focus_ = origin;
    lifted_.reset();
    liftedRect_ = {};
    marking_ = false;
    mark_->Clear();
}

void KeyFocus::Land(const std::optional<KeyPlace>& place, bool mark)
{
    // Worked out before the members change. A mark that comes up on an unmoved focus counts as a
    // move too, so a screen reader hears of the place at the first key.
    const bool moved = place && (!focus_ || !(focus_->Where == place->Where) || (mark && !marking_));
    focus_ = place;
    marking_ = mark && place;
    if (!place && !lifted_) marking_ = false;
    ShowMark();
    if (!moved || !marking_) return;
    // A screen reader reads the focused control's name and description as soon as it hears of it: the
    // form brings every control's words up to date first (a moved card lies elsewhere now).
    form_.AccessibleControls();
    TellFocus(ObjectFor(*place));
}

QObject* KeyFocus::FocusedObject() { return focus_ ? ObjectFor(*focus_) : nullptr; }

QObject* KeyFocus::ObjectFor(const KeyPlace& place)
{
    if (place.Control) return place.Control;
    if (place.Widget) return place.Widget;
    return StandInFor(place);
}

GraphicControl* KeyFocus::StandInFor(const KeyPlace& place)
{
    // A reference into the map, so a new control is stored in its slot and later calls for the
    // same kind and index reuse that object with fresh words and bounds.
    GraphicControl*& standIn = standIns_[{int(place.Where.kind), place.Where.index}];
    if (!standIn) standIn = new PaintBox(this); // owned, never on the form: nothing draws it
    standIn->SetBounds(place.Rect.x(), place.Rect.y(), place.Rect.width(), place.Rect.height());
    standIn->AccessibleName = place.Name;
    standIn->AccessibleDescription = place.Description;
    standIn->AccessibleRole = place.Where.kind == TablePlace::Kind::Button ? QAccessible::Button : QAccessible::Graphic;
    return standIn;
}

std::vector<GraphicControl*> KeyFocus::StandIns(const std::vector<KeyPlace>& places)
{
    std::vector<GraphicControl*> shown;
    for (const KeyPlace& place : places)
        if (!place.Control && !place.Widget) shown.push_back(StandInFor(place));
    const QObject* focused = FocusedObject();
    for (auto it = standIns_.begin(); it != standIns_.end();) {
        if (std::find(shown.begin(), shown.end(), it->second) == shown.end() && it->second != focused) {
            delete it->second;
            // erase gives the next entry; the old iterator may not be advanced after it.
            it = standIns_.erase(it);
        } else {
            ++it;
        }
    }
    return shown;
}

void KeyFocus::ShowMark()
{
    if (!marking_) return mark_->Clear();
    // The lifted frame uses the rectangle stored at the lift, as the drop places need not list the
    // origin.
    mark_->Mark(focus_ ? focus_->Rect : QRect(), lifted_ ? liftedRect_ : QRect());
}

bool KeyFocus::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true ends the event here; a key that Key refuses goes on to its receiver.
        if (Key(key->key(), key->modifiers())) return true;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched == form_.ClientWidget()) MouseUsed();
        break;
    case QEvent::Show:
        if (watched == &form_) {
            // The keyboard reaches the window's buttons through the places, not through Qt's own focus chain.
            const auto widgets = form_.ClientWidget()->findChildren<QWidget*>();
            // The client is not among its own children, so it keeps the focus policy that lets it
            // take the focus next.
            for (QWidget* w : widgets) w->setFocusPolicy(Qt::NoFocus);
            form_.ClientWidget()->setFocus();
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
