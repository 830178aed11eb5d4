#pragma once
#include "framework/TfBaseForm.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// Which of the listed places step k acts on.
using PlaceChooser = std::function<std::size_t(int step, const std::vector<KeyPlace>& places)>;
// Place (k * 5) mod count: a run reaches many kinds of place.
inline std::size_t Strided(int step, const std::vector<KeyPlace>& places)
{
    return std::size_t(step * 5) % places.size();
}

// Plays two windows dealt alike side by side: one by KeyAct on its KeyPlaces, the other by a mouse
// click at the same place's rectangle; `state` must read the same from both windows after every step.
// Stops early when the list is empty. Gives the number of steps taken.
inline int ExpectKeyActIsAClick(TfBaseForm& keys, TfBaseForm& mouse, int steps,
                                const std::function<std::string(TfBaseForm&)>& state,
                                const PlaceChooser& choose = Strided)
{
    int taken = 0;
    for (; taken < steps; ++taken) {
        const std::vector<KeyPlace> places = keys.KeyPlaces(), clicked = mouse.KeyPlaces();
        if (places.empty()) break;
        EXPECT_EQ(places.size(), clicked.size()) << "step " << taken;
        const KeyPlace& place = places[choose(taken, places)];
        keys.KeyAct(place.Where);
        QTest::mouseClick(mouse.ClientWidget(), Qt::LeftButton, {}, place.Rect.center());
        const std::string a = state(keys), b = state(mouse);
        EXPECT_EQ(a, b) << "step " << taken << ", place kind " << int(place.Where.kind) << " " << place.Where.index;
        if (a != b) break;
    }
    return taken;
}
