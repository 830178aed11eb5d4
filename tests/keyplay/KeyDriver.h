#pragma once
#include "core/TablePlace.h"
#include "framework/KeyPlace.h"

#include <QString>
#include <Qt>
#include <functional>
#include <optional>
#include <vector>

class Form;
class TfBaseForm;

// Playing a window by keys, as a player does: every key goes through the window's real event path (its
// QWindow, as the window system delivers it), so focus, modality and the busy rule all take part.

// One key press and release on the window.
void Press(Form& form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Where the keyboard's focus is now, if anywhere.
std::optional<TablePlace> FocusedPlace(const TfBaseForm& form);
// The place picked up by Space and not yet put down.
std::optional<TablePlace> LiftedPlace(const TfBaseForm& form);
// The places the keys go over now (the window's KeyPlaces, or the drop places while a card is lifted).
std::vector<KeyPlace> FocusablePlaces(const TfBaseForm& form);

// Starts a deal from the menu by its keys: Alt+G opens ｹﾞｰﾑ(&G), the start item's letter chooses it.
void StartByKeys(TfBaseForm& form);

// Presses Tab until the focus is on `wanted`; false when it never gets there (it is no place now).
bool FocusPlace(TfBaseForm& form, const TablePlace& wanted);
// FocusPlace, then Space: acts on the place, or picks it up where the window lifts it.
bool ActOn(TfBaseForm& form, const TablePlace& place);
// Picks up `card` and puts it on `target`, by Tab and Space alone.
bool Move(TfBaseForm& form, const TablePlace& card, const TablePlace& target);

// The window's status object: what it said last, and how often it has said anything.
QString LastAnnouncement(const TfBaseForm& form);
int AnnouncementCount(const TfBaseForm& form);

// Runs `play` on the next window shown modally (the opponent choice, the dealer draw) once it is up,
// from the event loop of that window; the caller then gives the key that opens it.
void OnNextDialog(std::function<void(Form&)> play);
