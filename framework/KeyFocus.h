#pragma once
#include "framework/KeyPlace.h"

#include <QObject>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class FocusMark;
class Form;
class GraphicControl;

// What the keyboard asks of a window: the places it may act on now and what a key does there. The
// common game window answers with its keyboard hooks; the launcher and the opponent choice with their
// pictures, which only act.
class KeyTable {
public:
    virtual ~KeyTable() = default;
    virtual std::vector<KeyPlace> KeyPlaces() = 0;
    virtual void KeyAct(const TablePlace& place) = 0;
    // Return. Default: KeyAct.
    virtual void KeyDefault(const TablePlace& place) { KeyAct(place); }
    // Whether Space picks the place up rather than acting on it. Default: never.
    virtual bool KeyLifts(const TablePlace&) { return false; }
    // Whether Return picks the place up as Space does: a game played by dragging whose double-click does
    // nothing. Default: no, Return is KeyDefault.
    virtual bool KeyReturnLifts(const TablePlace&) { return false; }
    virtual std::vector<KeyPlace> KeyDropPlaces(const TablePlace&) { return {}; }
    virtual void KeyDrop(const TablePlace&, const TablePlace&) {}
    // False while the window refuses input (the busy rule): the table's keys are then swallowed.
    virtual bool TakesKeys() const { return true; }
};

// The keyboard over a window's places. Tab and Shift+Tab go in reading order (top to bottom, then left
// to right, by each place's rectangle); the arrows to the nearest place in their direction; Space acts
// on the focused place or, where the table lifts it, picks it up: the focus then goes over the places
// it may be put on, Space or Return puts it there, Escape (or Space on its own place) puts it back.
// Return is the table's default action. The focus mark is drawn from the first key that moves the
// focus until the next mouse press, never before, so a window played by mouse looks as it always did.
//
// The places are asked for again after every key and whenever Refresh is called, so a place that has
// gone takes the focus to the nearest one left.
class KeyFocus : public QObject {
    Q_OBJECT
public:
    KeyFocus(Form& form, KeyTable& table);
    ~KeyFocus() override;

    std::optional<TablePlace> Focused() const;
    // The place picked up by Space and not yet put down.
    std::optional<TablePlace> Lifted() const { return lifted_; }
    bool MarkShown() const { return marking_; }
    // The places the keys go over now: the table's, or where the lifted place may go.
    std::vector<KeyPlace> Places();
    // Puts the focus on `place` (if it is one of the places) without showing the mark: the next Space
    // or Return acts there, the next move goes on from there.
    void Focus(const TablePlace& place);
    // Asks for the places again: the mark follows a moved place, a gone place gives the focus to the
    // nearest remaining one.
    void Refresh();
    // Handles one key as the window's client area received it; false for a key it leaves to others.
    bool Key(int key, Qt::KeyboardModifiers modifiers);

    // For a screen reader: the object of the focused place (its control, its windowed control or its
    // stand-in), and a stand-in control for every place of `places` that nothing shows (named and
    // described as the place), made as needed and dropped when its place has gone. The focus event goes
    // out whenever the mark moves.
    QObject* FocusedObject();
    std::vector<GraphicControl*> StandIns(const std::vector<KeyPlace>& places);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Direction { Left, Right, Up, Down };
    void MoveInReadingOrder(bool forward);
    void MoveToward(Direction direction);
    void Act(bool isDefault);
    void Drop();
    void PutBack();
    void MouseUsed();
    // Sets the focus and the mark, and tells a screen reader when the focus moved.
    void Land(const std::optional<KeyPlace>& place, bool mark);
    void ShowMark();
    std::optional<KeyPlace> Find(const std::vector<KeyPlace>& places, const TablePlace& where) const;
    QObject* ObjectFor(const KeyPlace& place);
    GraphicControl* StandInFor(const KeyPlace& place);

    Form& form_;
    KeyTable& table_;
    FocusMark* mark_;
    std::optional<KeyPlace> focus_; // as last seen: its rectangle finds the nearest place when it goes
    std::optional<TablePlace> lifted_;
    QRect liftedRect_;
    bool marking_ = false;
    std::map<std::pair<int, int>, GraphicControl*> standIns_; // by place (kind, index)
};
