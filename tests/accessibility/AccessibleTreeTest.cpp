/*
 * Checks what a screen reader would find in the launcher, Klondike, the opponent choice and
 * cribbage. Each test opens a window, walks its accessibility tree from the client area and
 * compares roles, names and descriptions with what is expected. It then presses keys and checks
 * both the tree's focused child and the events sent. Events collect in the shared list heard while
 * a Listening object lives, so the tests clear the list just before a step whose events they want
 * to judge.
 */
#include "cards/CardNames.h"
#include "framework/Announcer.h"
#include "framework/TfBaseForm.h"
#include "platform/Accessible.h"
#include "platform/Screen.h"
#include "shell/TMainForm.h"
#include "cribbage/TfCribage.h"
#include "framework/TfSelectMan.h"
#include "solitaire/klondike/TfCrondike.h"
#include "tests/keyplay/KeyDriver.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LauncherFixture.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {
// The screen reader's side in process: every event our windows send, as (object, type).
std::vector<std::pair<QObject*, QAccessible::Event>> heard;

// Ties the event watcher to a scope: the list starts empty, and the watcher is taken off even when
// a failed ASSERT leaves the test early. All instances share heard, so one at a time is the rule.
// The list holds plain pointers, so an object must still exist when its entry is looked up by
// name.
struct Listening {
    Listening()
    {
        heard.clear();
        WatchAccessibleEvents([](QObject* object, QAccessible::Event type) { heard.emplace_back(object, type); });
    }
    ~Listening() { WatchAccessibleEvents(nullptr); }
};

// The client area's object, reached from the window's own, as a screen reader walks the tree.
QAccessibleInterface* ClientOf(Form& form)
{
    // Gives null when the window has no accessible interface or no child stands for the client
    // widget. Callers assert on the result before using it.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    for (int i = 0; window && i < window->childCount(); ++i)
        if (QAccessibleInterface* child = window->child(i); child->object() == form.ClientWidget()) return child;
    return nullptr;
}

// Needs a parent that is not null. The result lists direct children only, in the order of the
// tree.
std::vector<QAccessibleInterface*> Children(QAccessibleInterface* parent)
{
    std::vector<QAccessibleInterface*> children;
    for (int i = 0; i < parent->childCount(); ++i) children.push_back(parent->child(i));
    return children;
}

QString NameOf(QObject* object)
{
    // An object without an accessible interface gives an empty name rather than a failure.
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(object);
    return i ? i->text(QAccessible::Name) : QString();
}

bool HeardFocusOn(const QString& name)
{
    // The name is read now, not when the event was sent, so an object renamed in between is found
    // under its new name.
    return std::any_of(heard.begin(), heard.end(),
                       [&](const auto& e) { return e.second == QAccessible::Focus && NameOf(e.first) == name; });
}
} // namespace

using LauncherTree = LauncherFixture;

TEST_F(LauncherTree, EveryIconIsAButtonNamedByItsLabelAndTheFocusFollowsTheKeys)
{
    Listening listening;
    QAccessibleInterface* client = ClientOf(*launcher);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->text(QAccessible::Name), "Pikotto");
    QStringList names;
    for (QAccessibleInterface* child : Children(client)) {
        EXPECT_EQ(child->role(), QAccessible::Button) << child->text(QAccessible::Name).toStdString();
        EXPECT_EQ(child->parent()->object(), client->object());
        // names has not yet grown by this child, so its size is the child's expected index: 0 for
        // the first icon, 1 for the second.
        EXPECT_EQ(client->indexOfChild(child), int(names.size()));
        names << child->text(QAccessible::Name);
    }
    EXPECT_EQ(names, QStringList({"ぴらみっど", "ぎゃっぷ", "かっぷる", "じん･らみー", "ぱずるかーど",
                                  "よつばの くろーばー", "くろんだいく", "くりべっじ"}));
    ASSERT_NE(client->focusChild(), nullptr);
    EXPECT_EQ(client->focusChild()->text(QAccessible::Name), "ぴらみっど") << "the focus starts on the first game";

    // The icons behave as rows of four. From index 0, Right goes to 1, Down to 5, Shift+Tab back
    // to 4 and Up to 0. Left on the first icon stays there, which moves = false records, and
    // Shift+Tab from the first wraps round to the last, index 7.
    struct Row {
        int key;
        const char* focused;
        bool moves = true;
    } rows[] = {{Qt::Key_Right, "ぎゃっぷ"}, {Qt::Key_Down, "よつばの くろーばー"}, {Qt::Key_Backtab, "ぱずるかーど"},
                {Qt::Key_Up, "ぴらみっど"},  {Qt::Key_Left, "ぴらみっど", false},   {Qt::Key_Backtab, "くりべっじ"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.focused);
        heard.clear();
        Press(*launcher, row.key);
        // Compares in both directions: a key that moves the focus must send the event, and one
        // that leaves it in place must not send it again. The checks below hold in either case.
        EXPECT_EQ(HeardFocusOn(row.focused), row.moves);
        QAccessibleInterface* focused = client->focusChild();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->text(QAccessible::Name), row.focused);
        EXPECT_TRUE(focused->state().focused);
    }
}

class KlondikeTree : public GameFixture {
protected:
    void TearDown() override
    {
        // Done here and not at the end of the test, because TearDown also runs after a failed
        // ASSERT. The window goes before the base fixture is torn down, and w is still null if the
        // test never made one, which delete accepts. Removing the seed keeps it from reaching
        // later tests.
        delete w;
        qunsetenv("PIKOTTO_SEED");
        GameFixture::TearDown();
    }
    TfCrondike* w = nullptr;
};

TEST_F(KlondikeTree, EveryCardIsAnObjectNamedByItsFaceAndDescribedAndTheFocusFollowsTheKeys)
{
    Listening listening;
    // Set before the window is made, so that the deal is the same on every run.
    qputenv("PIKOTTO_SEED", "7");
    w = Form::Create<TfCrondike>();
    w->Show();
    w->mStartClick();
    QAccessibleInterface* client = ClientOf(*w);
    ASSERT_NE(client, nullptr);

    int cards = 0, faceDown = 0, status = 0;
    // Taken once before the walk, so every card is compared with the same list of places.
    const std::vector<KeyPlace> places = FocusablePlaces(*w);
    for (QAccessibleInterface* child : Children(client)) {
        const QString name = child->text(QAccessible::Name);
        if (child->role() == QAccessible::StatusBar) {
            ++status;
            continue;
        }
        auto* card = qobject_cast<TMAPaintBox*>(child->object());
        // The cast gives null for children that are not cards. They are passed over and do not
        // count towards the totals below.
        if (!card) continue;
        ++cards;
        SCOPED_TRACE(name.toStdString());
        // A card is called by its face, unless the window names the place it stands for (the stock).
        const auto place =
            std::find_if(places.begin(), places.end(), [&](const KeyPlace& p) { return p.Control == card; });
        const QString own = place != places.end() && !place->Name.isEmpty() ? place->Name : CardSpokenName(*card);
        EXPECT_EQ(name, own);
        if (!card->FaceUp) ++faceDown;
        EXPECT_FALSE(child->text(QAccessible::Description).isEmpty()) << "where it lies";
        EXPECT_EQ(child->role(), QAccessible::Graphic);
        EXPECT_FALSE(child->state().invisible);
        EXPECT_TRUE(client->rect().contains(child->rect())) << "on the table";
    }
    // Seven columns of 1 to 7 cards make 28. Of these the seven tops are face up, which leaves 21
    // face down, and the stock's top card adds one to both totals.
    EXPECT_EQ(cards, 28 + 1) << "the columns, and the stock's top card; the rest lie off the table";
    EXPECT_EQ(faceDown, 21 + 1) << "all but the seven column tops";
    EXPECT_EQ(status, 1);

    // The keys move the accessible focus with the mark.
    for (int tabs = 1; tabs <= 3; ++tabs) {
        // Cleared for every Tab, so an event left from an earlier one cannot satisfy the check.
        // The tree's focus, the window's own idea of the focused object and the event must all
        // agree.
        heard.clear();
        Press(*w, Qt::Key_Tab);
        QAccessibleInterface* focused = client->focusChild();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->object(), w->Keys().FocusedObject());
        EXPECT_TRUE(focused->state().focused);
        EXPECT_TRUE(HeardFocusOn(focused->text(QAccessible::Name)));
    }

    // What the window says is the status object's name, and the change is sent.
    heard.clear();
    w->Announce("ためし");
    EXPECT_EQ(NameOf(w->Status().Control()), "ためし");
    // Compares the whole list, so a second event, or one from another object, fails the test as
    // much as a missing one.
    EXPECT_EQ(heard, (std::vector<std::pair<QObject*, QAccessible::Event>>{
                         {w->Status().Control(), QAccessible::NameChanged}}));
}

using OpponentTree = GameFixture;

// The five characters are buttons by their names; the focus starts on the first and follows the keys.
TEST_F(OpponentTree, EachCharacterIsAButtonByItsNameAndTheFocusFollowsTheKeys)
{
    Listening listening;
    auto* choice = Form::Create<TfSelectMan>();
    QStringList names;
    QString focusedAtOpen;
    // ShowModal does not return until the dialog closes, so the checks are queued beforehand and
    // run inside its event loop. Capturing the locals by reference works because they outlive that
    // call.
    QTimer::singleShot(0, choice, [&] {
        QAccessibleInterface* client = ClientOf(*choice);
        ASSERT_NE(client, nullptr);
        EXPECT_EQ(client->text(QAccessible::Name), "敵キャラの選択");
        for (QAccessibleInterface* child : Children(client)) {
            EXPECT_EQ(child->role(), QAccessible::Button);
            EXPECT_TRUE(child->state().focusable);
            names << child->text(QAccessible::Name);
        }
        ASSERT_NE(client->focusChild(), nullptr);
        focusedAtOpen = client->focusChild()->text(QAccessible::Name);
        // Starting from the first character, these keys lead to the second, third, fourth and back
        // to the third, so the test shows Tab and the arrows sharing one order.
        const std::pair<int, const char*> rows[] = {{Qt::Key_Right, "おばけ"},
                                                    {Qt::Key_Right, "ろぼっと"},
                                                    {Qt::Key_Tab, "きのこ"},
                                                    {Qt::Key_Left, "ろぼっと"}};
        for (const auto& [key, focused] : rows) {
            SCOPED_TRACE(focused);
            heard.clear();
            Press(*choice, key);
            EXPECT_TRUE(HeardFocusOn(focused));
            ASSERT_NE(client->focusChild(), nullptr);
            EXPECT_EQ(client->focusChild()->text(QAccessible::Name), focused);
            EXPECT_TRUE(client->focusChild()->state().focused);
        }
        // Closes the dialog and lets ShowModal return, so it has to be the last step. The focus is
        // then on ろぼっと, the third name, for which 3 is expected.
        Press(*choice, Qt::Key_Return);
    });
    EXPECT_EQ(choice->ShowModal(), 3) << "Return chooses the focused character";
    // Both values were filled in while the dialog was open. Had the queued checks not run, they
    // would still be empty and fail here.
    EXPECT_EQ(names, QStringList({"サル", "おばけ", "ろぼっと", "きのこ", "どっぺー"}));
    EXPECT_EQ(focusedAtOpen, "サル");
    delete choice;
}

class CribbageTree : public GameFixture {
protected:
    void TearDown() override
    {
        // The window is deleted before the base fixture goes, and the seed is removed so that it
        // does not carry over to other tests.
        delete w;
        qunsetenv("PIKOTTO_SEED");
        GameFixture::TearDown();
    }
    // Every shown object under the client area, however deep, a screen reader finds by name.
    std::vector<QAccessibleInterface*> AllNamed(const QString& name) const
    {
        std::vector<QAccessibleInterface*> found;
        // A std::function, because the lambda has to call itself by name. An invisible child is
        // skipped with everything below it, while a match is still searched for further matches
        // inside.
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* parent) {
            for (QAccessibleInterface* child : Children(parent)) {
                if (child->state().invisible) continue;
                if (child->text(QAccessible::Name) == name) found.push_back(child);
                walk(child);
            }
        };
        // Children needs a real parent, so the window must be made and its client area found
        // before this is called.
        walk(ClientOf(*w));
        return found;
    }
    TfCribage* w = nullptr;
};

// The table as a screen reader walks it: the cards by face and place, the character, the score boxes,
// ぱす while it may be pressed, the status object; the focus follows the keys and the spoken events
// reach it.
TEST_F(CribbageTree, TheTableIsReadByItsCardsScoresAndButtonAndTheFocusFollowsTheKeys)
{
    Listening listening;
    qputenv("PIKOTTO_SEED", "12");
    w = Form::Create<TfCribage>();
    w->Show();
    // Both handlers have to be in place before the dialogs they answer. The outer one is set
    // before the game starts, and it sets the inner one before pressing Return, which leads on to
    // the second dialog. Return takes the character focused at the start, whose name サル is looked
    // for below.
    OnNextDialog([](Form& choice) {
        OnNextDialog([](Form& draw) {
            Press(draw, Qt::Key_Right);
            Press(draw, Qt::Key_Space);
        });
        Press(choice, Qt::Key_Return);
    });
    StartByKeys(*w);
    ASSERT_EQ(w->Match->CurrentPhase(), TCrbMatch::Phase::Discarding);
    QAccessibleInterface* client = ClientOf(*w);
    ASSERT_NE(client, nullptr);

    std::map<QString, int> described; // how many cards lie where, by the start of the description
    for (QAccessibleInterface* child : Children(client)) {
        auto* card = qobject_cast<TMAPaintBox*>(child->object());
        if (!card) continue;
        EXPECT_EQ(child->text(QAccessible::Name), CardSpokenName(*card));
        EXPECT_EQ(child->role(), QAccessible::Graphic);
        // Keeps the text before the separator: "貴方の手札の1枚目" counts under "貴方". A description
        // without the separator is kept whole, so a card lying anywhere else adds a key of its own
        // and fails the comparison below.
        ++described[child->text(QAccessible::Description).section("の手札", 0, 0)];
    }
    EXPECT_EQ(described, (std::map<QString, int>{{"貴方", 6}, {"相手", 4}})) << "the computer has thrown two away";
    const std::vector<QAccessibleInterface*> character = AllNamed("サル");
    ASSERT_EQ(character.size(), 1u);
    EXPECT_EQ(character[0]->text(QAccessible::Description), "対戦相手");
    EXPECT_EQ(AllNamed("ぱす").size(), 1u) << "the button alone, no stand-in beside it";
    for (auto [box, name] : {std::pair{w->edtEnemyPoint, "相手の得点"}, std::pair{w->edtMyPoint, "貴方の得点"}}) {
        QAccessibleInterface* score = QAccessible::queryAccessibleInterface(box);
        EXPECT_EQ(score->text(QAccessible::Name), name);
        EXPECT_EQ(score->text(QAccessible::Value), "0");
    }
    // The status object still carries the latest message, here the request to discard, so a reader
    // arriving late can find it.
    EXPECT_EQ(NameOf(w->Status().Control()), "貴方 カードを捨てて下さい");

    heard.clear();
    Press(*w, Qt::Key_Tab);
    QAccessibleInterface* focused = client->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Description), "貴方の手札の1枚目");
    EXPECT_TRUE(focused->state().focused);
    EXPECT_TRUE(HeardFocusOn(focused->text(QAccessible::Name)));

    // Two cards to the crib by keys; the play begins and ぱす is a button the keys reach.
    Press(*w, Qt::Key_Space);
    // No key moves the focus between the two presses, so the second only counts if the focus has
    // passed to another card after the first was thrown.
    Press(*w, Qt::Key_Space);
    ASSERT_EQ(w->Match->CurrentPhase(), TCrbMatch::Phase::Playing);
    heard.clear();
    // Names the place instead of counting Tabs, so the test does not depend on how many cards come
    // before the button.
    ASSERT_TRUE(FocusPlace(*w, {TablePlace::Kind::Button, TCrbMatch::kPassButton}));
    // One object to a screen reader: the window's own button, which takes the focus the keys give it.
    const std::vector<QAccessibleInterface*> passes = AllNamed("ぱす");
    ASSERT_EQ(passes.size(), 1u);
    // Compared by object as well as name, since something else called ぱす would pass a check of the
    // name alone.
    EXPECT_EQ(passes[0]->object(), w->btnPass);
    EXPECT_EQ(passes[0]->role(), QAccessible::Button);
    ASSERT_NE(client->focusChild(), nullptr);
    EXPECT_EQ(client->focusChild()->object(), w->btnPass);
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(),
                            [&](const auto& e) { return e.first == w->btnPass && e.second == QAccessible::Focus; }));
    // Counts only name changes of the status object; focus events from the same move are in the
    // list too and are expected.
    const auto said = std::count_if(heard.begin(), heard.end(), [&](const auto& e) {
        return e.first == w->Status().Control() && e.second == QAccessible::NameChanged;
    });
    EXPECT_EQ(said, 0) << "moving the focus says nothing through the status object";
    // Empties the list again, so a name change found below can only come from pressing the button.
    heard.clear();
    Press(*w, Qt::Key_Space);
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [&](const auto& e) {
        return e.first == w->Status().Control() && e.second == QAccessible::NameChanged;
    }));
    // The status holds only the latest message, so the computer must have answered by the time
    // Press returns.
    EXPECT_TRUE(NameOf(w->Status().Control()).startsWith("相手")) << "the computer's answer to the pass";
}
