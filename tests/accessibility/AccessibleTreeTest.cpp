#include "cards/CardNames.h"
#include "cards/ProgramValues.h"
#include "framework/Announcer.h"
#include "framework/TfBaseForm.h"
#include "platform/Accessible.h"
#include "platform/Screen.h"
#include "shell/TMainForm.h"
#include "solitaire/klondike/TfCrondike.h"
#include "tests/keyplay/KeyDriver.h"
#include "tests/support/GameFixture.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace {
// The screen reader's side in process: every event our windows send, as (object, type).
std::vector<std::pair<QObject*, QAccessible::Event>> heard;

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
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    for (int i = 0; window && i < window->childCount(); ++i)
        if (QAccessibleInterface* child = window->child(i); child->object() == form.ClientWidget()) return child;
    return nullptr;
}

std::vector<QAccessibleInterface*> Children(QAccessibleInterface* parent)
{
    std::vector<QAccessibleInterface*> children;
    for (int i = 0; i < parent->childCount(); ++i) children.push_back(parent->child(i));
    return children;
}

QString NameOf(QObject* object)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(object);
    return i ? i->text(QAccessible::Name) : QString();
}

bool HeardFocusOn(const QString& name)
{
    return std::any_of(heard.begin(), heard.end(),
                       [&](const auto& e) { return e.second == QAccessible::Focus && NameOf(e.first) == name; });
}
} // namespace

class LauncherTree : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        SetScreenSizeForTesting({1024, 768});
        launcher = Form::Create<TMainForm>();
        launcher->Show();
    }
    void TearDown() override
    {
        launcher->Close();
        delete launcher;
        SetScreenSizeForTesting({});
    }
    TMainForm* launcher = nullptr;
};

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
        EXPECT_EQ(client->indexOfChild(child), int(names.size()));
        names << child->text(QAccessible::Name);
    }
    EXPECT_EQ(names, QStringList({"ぴらみっど", "ぎゃっぷ", "かっぷる", "じん･らみー", "ぱずるかーど",
                                  "よつばの くろーばー", "くろんだいく", "くりべっじ"}));
    ASSERT_NE(client->focusChild(), nullptr);
    EXPECT_EQ(client->focusChild()->text(QAccessible::Name), "ぴらみっど") << "the focus starts on the first game";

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
        delete w;
        qunsetenv("PIKOTTO_SEED");
        GameFixture::TearDown();
    }
    TfCrondike* w = nullptr;
};

TEST_F(KlondikeTree, EveryCardIsAnObjectNamedByItsFaceAndDescribedAndTheFocusFollowsTheKeys)
{
    Listening listening;
    qputenv("PIKOTTO_SEED", "7");
    w = Form::Create<TfCrondike>();
    w->Show();
    w->mStartClick();
    QAccessibleInterface* client = ClientOf(*w);
    ASSERT_NE(client, nullptr);

    int cards = 0, faceDown = 0, status = 0;
    const std::vector<KeyPlace> places = FocusablePlaces(*w);
    for (QAccessibleInterface* child : Children(client)) {
        const QString name = child->text(QAccessible::Name);
        if (child->role() == QAccessible::StatusBar) {
            ++status;
            continue;
        }
        auto* card = qobject_cast<TMAPaintBox*>(child->object());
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
    EXPECT_EQ(cards, 28 + 1) << "the columns, and the stock's top card; the rest lie off the table";
    EXPECT_EQ(faceDown, 21 + 1) << "all but the seven column tops";
    EXPECT_EQ(status, 1);

    // The keys move the accessible focus with the mark.
    for (int tabs = 1; tabs <= 3; ++tabs) {
        heard.clear();
        Press(*w, Qt::Key_Tab);
        QAccessibleInterface* focused = client->focusChild();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->object(), w->Keys().FocusedControl());
        EXPECT_TRUE(focused->state().focused);
        EXPECT_TRUE(HeardFocusOn(focused->text(QAccessible::Name)));
    }

    // What the window says is the status object's name, and the change is sent.
    heard.clear();
    w->Announce("ためし");
    EXPECT_EQ(NameOf(w->Status().Control()), "ためし");
    EXPECT_EQ(heard, (std::vector<std::pair<QObject*, QAccessible::Event>>{
                         {w->Status().Control(), QAccessible::NameChanged}}));
}
