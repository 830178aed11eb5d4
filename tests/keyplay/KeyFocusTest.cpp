/*
 * Checks how the keyboard focus moves, shows its mark, acts, and lifts and drops, on a small
 * window with a fixed layout instead of a real game. The probe answers the framework's key hooks
 * from its `present` set and writes each act, default and drop into `calls`, so a test presses
 * keys and then compares the focus and that log. The fixture makes and shows a new window for each
 * test, which therefore starts with no place focused.
 */
#include "KeyDriver.h"

#include "framework/TfBaseForm.h"
#include "tests/support/GameFixture.h"

#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {
using Kind = TablePlace::Kind;
constexpr TablePlace Card(int n) { return TablePlace::OfCard(n); }
constexpr TablePlace Slot(int n) { return {Kind::Slot, n}; }
constexpr TablePlace Button(int n) { return {Kind::Button, n}; }

// Six cards in two uneven rows and a button below them; card 0 is played by lifting it onto one of two
// slots, the others act where they lie and may go when acted on.
//   row at y 20:   0 (x 20)   1 (x 120)   2 (x 220)
//   row at y 150:  3 (x 20)   4 (x 130)   5 (x 250)
//   button (400, 300); slots at (20, 300) and (120, 300)
class KeyTableProbe : public TfBaseForm {
public:
    std::vector<std::string> calls;
    std::set<int> present{0, 1, 2, 3, 4, 5};
    bool removeOnAct = false;

    void FormShow() override
    {
        GameName = "Probe";
        DefaultWidth = 630;
        DefaultHeight = 470;
        CardSize = 2;
        TfBaseForm::FormShow();
        const QPoint at[] = {{20, 20}, {120, 20}, {220, 20}, {20, 150}, {130, 150}, {250, 150}};
        for (int n = 0; n < 6; ++n) SubUnit->MoveControl(Card(n), at[n].x(), at[n].y());
    }
    TMAPaintBox* Card(int n) const { return TfBaseForm::Card(n); }

    std::vector<KeyPlace> KeyPlaces() override
    {
        std::vector<KeyPlace> places;
        // Inside the class, Card(n) is the paint box and hides the free function of that name, so
        // the place itself has to be written ::Card(n).
        for (int n : present) places.push_back({::Card(n), Card(n)->BoundsRect(), Card(n), {}, {}});
        // The button is listed whatever `present` holds, so it keeps the focus when it is acted on
        // with removeOnAct set.
        places.push_back({::Button(0), QRect(400, 300, 60, 20), nullptr, "ぼたん", {}});
        return places;
    }
    void KeyAct(const TablePlace& place) override
    {
        calls.push_back("act " + Name(place));
        if (removeOnAct) present.erase(place.index);
    }
    void KeyDefault(const TablePlace& place) override { calls.push_back("default " + Name(place)); }
    bool KeyLifts(const TablePlace& place) override { return place == ::Card(0); }
    std::vector<KeyPlace> KeyDropPlaces(const TablePlace&) override
    {
        // Listed right before left on purpose of the test: reading order has to come from the
        // rectangles, where x 20 precedes x 120 at the same y, and not from the order of this
        // list.
        return {{Slot(1), QRect(120, 300, 62, 82), nullptr, "右", {}},
                {Slot(0), QRect(20, 300, 62, 82), nullptr, "左", {}}};
    }
    // Only logs the drop; card 0 stays in `present` and can be lifted again later in the same
    // test.
    void KeyDrop(const TablePlace& lifted, const TablePlace& target) override
    {
        calls.push_back("drop " + Name(lifted) + " on " + Name(target));
    }

    static std::string Name(const TablePlace& p)
    {
        // Indexed by the value of the place's kind, so the names must stand in the order of the
        // TablePlace::Kind enumerators.
        const char* kinds[] = {"card", "slot", "stock", "pile", "foundation", "column", "button"};
        return std::string(kinds[int(p.kind)]) + " " + std::to_string(p.index);
    }
};
} // namespace

class KeyFocusTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        form = Form::Create<KeyTableProbe>();
        form->Show();
    }
    void TearDown() override
    {
        delete form;
        GameFixture::TearDown();
    }
    void Keys(std::initializer_list<int> keys)
    {
        for (int key : keys) Press(*form, key);
    }
    // The point lies clear of the button, which ends before x 460 and y 320, and of the cards
    // further up and left, so the press lands on no place.
    void ClickBareTable() { QTest::mouseClick(form->ClientWidget(), Qt::LeftButton, {}, QPoint(600, 440)); }
    QImage Shown() { return form->ClientWidget()->grab().toImage(); }

    KeyTableProbe* form = nullptr;
};

// There are seven places, six cards and the button, so eight Tabs end on card 0 again. The rows
// are uneven so that an arrow has to choose by distance: down from card 1 at x 120 goes to card 4
// at x 130, not to card 3 at x 20, and right from card 2, the last of its row, goes to card 5 in
// the row below.
TEST_F(KeyFocusTest, TabAndArrowsGoInReadingOrderAndToTheNearestPlaceInTheirDirection)
{
    struct Row {
        const char* name;
        std::vector<int> keys;
        TablePlace focused;
    } rows[] = {
        {"tab from nowhere takes the first", {Qt::Key_Tab}, Card(0)},
        {"shift+tab from nowhere takes the last", {Qt::Key_Backtab}, Button(0)},
        {"a row, then the next", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}, Card(3)},
        {"tab wraps round", std::vector<int>(8, Qt::Key_Tab), Card(0)},
        {"shift+tab goes back", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab}, Card(0)},
        {"right along the row", {Qt::Key_Tab, Qt::Key_Right, Qt::Key_Right}, Card(2)},
        {"right beyond the row's end, lower down", {Qt::Key_Tab, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, Card(5)},
        {"up with nothing above stays", {Qt::Key_Tab, Qt::Key_Right, Qt::Key_Up}, Card(1)},
        {"down to the nearest below", {Qt::Key_Tab, Qt::Key_Right, Qt::Key_Down}, Card(4)},
        {"up from the second row", {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up}, Card(1)},
        {"left back along the row", {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left}, Card(3)},
        {"down from the last row reaches the button",
         {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down},
         Button(0)},
        {"an arrow from nowhere takes the first", {Qt::Key_Up}, Card(0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a window without a focus, so the fixture's window is replaced by hand.
        // The last one made is left for the TearDown that the test framework runs itself.
        TearDown();
        SetUp();
        for (int key : row.keys) Press(*form, key);
        EXPECT_EQ(FocusedPlace(*form), row.focused);
        EXPECT_TRUE(form->Keys().MarkShown());
    }
}

TEST_F(KeyFocusTest, TheMarkIsDrawnOnlyFromTheFirstKeyUntilTheNextMousePress)
{
    const QImage mouse = Shown();
    // The backing picture is compared apart from the grabbed widget: the grab includes the mark,
    // while the picture must stay the same with the mark shown.
    const QImage picture = form->BackingPicture();
    Keys({Qt::Key_Tab, Qt::Key_Right});
    const QImage marked = Shown();
    EXPECT_NE(marked, mouse);
    EXPECT_EQ(form->BackingPicture(), picture) << "the mark lies over the picture, never in it";
    // Only around the focused card.
    const QRect around = form->Card(1)->BoundsRect().adjusted(-4, -4, 4, 4);
    // Samples every third pixel in both directions outside the card's rectangle, which is widened
    // by 4 to leave room for the mark.
    for (int y = 0; y < mouse.height(); y += 3)
        for (int x = 0; x < mouse.width(); x += 3)
            if (!around.contains(x, y)) { ASSERT_EQ(marked.pixel(x, y), mouse.pixel(x, y)) << x << "," << y; }

    ClickBareTable();
    EXPECT_FALSE(form->Keys().MarkShown());
    EXPECT_EQ(Shown(), mouse);
    // The focus is kept: the next key goes on from it and shows the mark again.
    Press(*form, Qt::Key_Space);
    EXPECT_TRUE(form->Keys().MarkShown());
    // Space acted on card 1 without a Tab first, which shows that the mouse press hid the mark but
    // did not clear the focus.
    EXPECT_EQ(FocusedPlace(*form), Card(1));
    EXPECT_EQ(form->calls, (std::vector<std::string>{"act card 1"}));
}

TEST_F(KeyFocusTest, SpaceActsReturnDoesTheDefaultAndAGonePlaceGivesTheFocusToTheNearest)
{
    ASSERT_TRUE(FocusPlace(*form, Card(4)));
    Press(*form, Qt::Key_Space);
    Press(*form, Qt::Key_Return);
    EXPECT_EQ(form->calls, (std::vector<std::string>{"act card 4", "default card 4"}));

    form->removeOnAct = true;
    Press(*form, Qt::Key_Space);
    // From card 4 at (130, 150), card 3 is 110 to the left, card 5 is 120 to the right and card 1
    // is 130 up, so card 3 takes the focus.
    EXPECT_EQ(FocusedPlace(*form), Card(3)) << "card 3 lies nearer to where card 4 was than card 5";
    EXPECT_TRUE(ActOn(*form, Button(0)));
    EXPECT_EQ(form->calls.back(), "act button 0");
    EXPECT_EQ(FocusedPlace(*form), Button(0)) << "still there: the focus stays";
}

TEST_F(KeyFocusTest, APickedUpCardGoesOverItsDropPlacesAndIsPutDownOrBack)
{
    // KeyLifts is true for card 0 alone, so Space picks it up here and no "act" is logged; the log
    // checked below holds just the drop.
    ASSERT_TRUE(ActOn(*form, Card(0)));
    EXPECT_EQ(LiftedPlace(*form), Card(0));
    EXPECT_EQ(FocusedPlace(*form), Slot(0)) << "the first drop place in reading order";
    EXPECT_EQ(FocusablePlaces(*form).size(), 3u) << "the two slots and the card's own place";
    Press(*form, Qt::Key_Tab);
    EXPECT_EQ(FocusedPlace(*form), Slot(1));
    Press(*form, Qt::Key_Space);
    EXPECT_EQ(form->calls, (std::vector<std::string>{"drop card 0 on slot 1"}));
    EXPECT_FALSE(LiftedPlace(*form));

    struct Row {
        const char* name;
        std::function<void()> putBack;
    } rows[] = {
        {"escape", [&] { Press(*form, Qt::Key_Escape); }},
        {"space on its own place",
         [&] {
             ASSERT_TRUE(FocusPlace(*form, Card(0)));
             Press(*form, Qt::Key_Space);
         }},
        {"a mouse press", [&] { ClickBareTable(); }},
    };
    // In each of these ways the card goes back without a KeyDrop, so the log stays empty and the
    // focus returns to card 0. The log is cleared first because it still holds the drop made
    // above.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        form->calls.clear();
        ASSERT_TRUE(ActOn(*form, Card(0)));
        ASSERT_EQ(LiftedPlace(*form), Card(0));
        row.putBack();
        EXPECT_FALSE(LiftedPlace(*form));
        EXPECT_TRUE(form->calls.empty());
        EXPECT_EQ(FocusedPlace(*form), Card(0));
    }
}
