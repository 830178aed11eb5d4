/*
 * Runs the launcher window, from which each game is opened. The constructor builds the menus,
 * hidden card sheets and icons; FormCreate then moves old settings over and loads the stored
 * values, and FormClose writes them back. A mouse press or key on an icon lowers its bevel and
 * leads to OpenGame, which runs the game modally while the launcher is hidden; the game's result
 * decides whether the launcher returns or closes. SubUnit, which holds the cleared games, exists
 * only from InitLauncher to FormClose.
 */
#include "TMainForm.h"
#include "framework/Sound.h"
#include "cards/CardDraw.h"

#include "GameCatalog.h"
#include "TAboutBox.h"
#include "TIni2Reg.h"
#include "TfSettei.h"
#include "cards/Pictures.h"
#include "cards/ProgramValues.h"
#include "cards/SubUnit.h"
#include "framework/TfBaseForm.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "core/Random.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/help/HelpViewer.h"
#include "platform/media/MediaPlayer.h"

#include <QCoreApplication>
#include <QMenu>

namespace {
constexpr QPoint kDesignPosition(309, 172);

// A hidden image of the sheet's size; its picture comes with DecodeSheets.
Image* HiddenPicture(Form* owner, const char* name, QSize size)
{
    auto* image = new Image(owner);
    image->SetName(name);
    image->SetVisible(false);
    image->SetParent(owner);
    // DecodeSheets later asks for a picture of exactly these bounds, so they have to be set here
    // although nothing is shown.
    image->SetBounds(0, 0, size.width(), size.height());
    return image;
}
} // namespace

// Set by the constructor and cleared by the destructor; CreateGameWindow tests it before it asks
// for the sheets.
TMainForm* MainForm = nullptr;

TMainForm::TMainForm(QWidget* parent) : Form(parent), keys_(new KeyFocus(*this, *this))
{
    MainForm = this;
    setObjectName("MainForm");
    SetCaption("Pikotto");
    SetIcon(ProgramIcon(kProgramPicture, kProgramPictureSize));
    SetBorderStyle(BorderStyle::Single);
    HelpContext = 1;
    SetFormFont(PixelFont("ＭＳ ゴシック", 12), Qt::black);

    K1 = AddMenu("K1", "ｹﾞｰﾑ(&G)");
    mQuit = AddMenuItem(
        K1, "mQuit", "終了(&X)", [this] { Close(); }, "Pikottoを終了");
    K2 = AddMenu("K2", "ｵﾌﾟｼｮﾝ(&O)");
    mSettei = AddMenuItem(
        K2, "mSettei", "設定(&S)", [this] { mSetteiClick(); }, "ＢＧＭなどの設定");
    K3 = AddMenu("K3", "ﾍﾙﾌﾟ(&H)");
    mIndex = AddMenuItem(K3, "mIndex", "ﾄﾋﾟｯｸの検索(&H)", [this] { mIndexClick(); });
    AddSeparator(K3, "N1");
    mVer = AddMenuItem(K3, "mVer", "ﾊﾞｰｼﾞｮﾝ情報(&A)", [this] { mVerClick(); });

    SetClientSize(393, 312);
    MoveTo(kDesignPosition.x(), kDesignPosition.y());

    BigPict = HiddenPicture(this, "BigPict", {242, 326});
    MiniPict = HiddenPicture(this, "MiniPict", {178, 247});
    CharaParent = HiddenPicture(this, "CharaParent", {151, 82});
    iReturn = HiddenPicture(this, "iReturn", {32, 32});
    // The images exist from here on, but stay empty until DecodeSheets runs.
    Sheets = {BigPict, MiniPict, CharaParent, iReturn};
    for (const GameInfo& game : GameRows()) CreateIcon(game.Tag);

    ClickPlayer = new MediaPlayer(this);
    ClickPlayer->setObjectName("ClickPlayer");
    keys_->Focus({TablePlace::Kind::Button, kPyramid});
}

TMainForm::~TMainForm()
{
    // The shared pointers are cleared only if they still point to this launcher's objects, so one
    // that has been set to another object is left alone.
    if (MainForm == this) MainForm = nullptr;
    if (SubUnit == subUnit_.get()) SubUnit = nullptr;
    Sheets = {};
}

void TMainForm::DecodeSheets()
{
    // Every game opened asks for the sheets; only the first request does the work.
    if (sheetsDecoded_) return;
    sheetsDecoded_ = true;
    for (Image* sheet : {BigPict, MiniPict, CharaParent, iReturn})
        SetProgramPicture(sheet, sheet->Name(), {sheet->Width(), sheet->Height()});
}

void TMainForm::CreateIcon(GameTag tag)
{
    const GameInfo& row = GameRow(tag);
    const LauncherPlace& place = row.Place;
    const QString name = row.Name;
    // The bevel lies under the icon, so presses reach the icon.
    auto* bevel = new Bevel(this);
    // The prefixes b, i and l before the game's name are how ShowGameIcon, KeyPlaces, KeyAct and
    // LaunchGame find these controls again, so a change here must be made there too.
    bevel->SetName("b" + name);
    bevel->Tag = tag;
    bevel->SetBounds(place.Bevel.x(), place.Bevel.y(), 34, 34);
    bevel->SetStyle(Bevel::Styles::Raised);
    bevel->SetParent(this);

    auto* icon = new Image(this);
    icon->SetName("i" + name);
    icon->Tag = tag;
    icon->SetBounds(place.Icon.x(), place.Icon.y(), kGameIconSize.width(), kGameIconSize.height());
    SetProgramPicture(icon, "i" + name, kGameIconSize);
    icon->AccessibleName = QString::fromUtf8(row.Label).trimmed();
    icon->AccessibleRole = QAccessible::Button;
    icon->SetParent(this);
    icon->OnMouseDown = [this, bevel](GraphicControl*, MouseButton, ShiftState, int, int) { PressIcon(bevel); };
    // The game opens on release, after the press has sounded the click and lowered the bevel.
    icon->OnMouseUp = [this, tag](GraphicControl*, MouseButton, ShiftState, int, int) { OpenGame(tag); };

    auto* label = new Label(this);
    label->SetName("l" + name);
    label->Tag = tag;
    label->SetBounds(place.Label.x(), place.Label.y(), 0, 0);
    // A place with a box fixes the label's size and wraps the caption in it; otherwise the 0 by 0
    // bounds leave the size to the caption.
    if (!place.LabelBox.isEmpty()) {
        label->AutoSize = false;
        label->WordWrap = true;
        label->SetBounds(place.Label.x(), place.Label.y(), place.LabelBox.width(), place.LabelBox.height());
    }
    label->SetParent(this);
    label->SetCaption(QString::fromUtf8(row.Label));

    // The design shows only the first game; start-up offers them all.
    const bool shown = tag == 0;
    bevel->SetVisible(shown);
    icon->SetVisible(shown);
    label->SetVisible(shown);
}

// ---------------------------------------------------------------- start-up and close

void TMainForm::FormCreate()
{
    // Must come before InitLauncher, whose ReadMain reads the "Main" key that this may just have
    // written.
    TIni2Reg migration(ProgramDirectory());
    InitLauncher();
}

void TMainForm::InitLauncher()
{
    DebugMode = false;
    Randomize();
    // Seeded after Randomize, so the grain follows this run's seed. Painting then draws from its
    // own generator, and a repaint takes no numbers from the shared one.
    grain_.SetSeed(RandSeed());
    AppDir = ProgramDirectory();
    subUnit_ = std::make_unique<TSubUnit>();
    SubUnit = subUnit_.get();
    MusicEnabled = true;
    SoundEnabled = true;
    // Needs SubUnit, which receives the cleared flags, and the two switches above, whose values
    // serve as fallbacks.
    ReadMain();
    for (const GameInfo& game : GameRows()) ShowGameIcon(game.Tag);
    ClickPlayer->FileName = AppDir + "Click.wav";
    ClickPlayer->Open(); // the media layer tells the player when the file cannot be opened
    HelpFile = AppDir + "Pikotto.hlp";
    KeepOnScreen();
}

void TMainForm::ReadMain()
{
    // Opened without creating it: on a first run there is no key, and the defaults and the design
    // position stand.
    const auto key = SettingsKey::Open(SettingsKey::kRoot + QStringLiteral("Main"), false);
    if (!key) return;
    MusicEnabled = key->ReadBool("MIDISwitch", MusicEnabled);
    SoundEnabled = key->ReadBool("wavSwitch", SoundEnabled);
    // Cribbage's flag is not read back: it records only a clear since the program last started.
    for (int n = 0; n <= 6; ++n)
        if (key->ReadBool("End" + QString::number(n), false)) SubUnit->ClearedGames[std::size_t(n)] = true;
    MoveTo(key->ReadInteger("Form_Left", Left()), key->ReadInteger("Form_Top", Top()));
}

void TMainForm::KeepOnScreen()
{
    // Widened, so that a place stored at the limits of an integer cannot overflow.
    qint64 left = Left(), top = Top();
    // With a screen 1280 wide, a window 400 wide stored at 1000 would end at 1400, so it moves to
    // 880.
    if (left + Width() > ScreenWidth()) left = qint64(ScreenWidth()) - Width();
    if (top + Height() > ScreenHeight()) top = qint64(ScreenHeight()) - Height();
    // The lower limit is applied last: a window larger than the screen got a negative place above
    // and now starts at 0, with its top left corner in view.
    MoveOnScreen(std::max<qint64>(left, 0), std::max<qint64>(top, 0));
}

void TMainForm::FormClose()
{
    // Close can come more than once, as RunLauncher calls it again after the main loop. A second
    // pass would read the flags through SubUnit, which is null by then.
    if (closed_) return;
    closed_ = true;
    {
        // Written before SubUnit goes, since the cleared flags are read from it.
        auto key = SettingsKey::Open(SettingsKey::kRoot + QStringLiteral("Main"), true);
        key->WriteBool("MIDISwitch", MusicEnabled);
        key->WriteBool("wavSwitch", SoundEnabled);
        key->WriteInteger("Form_Left", Left());
        key->WriteInteger("Form_Top", Top());
        for (const GameInfo& game : GameRows())
            key->WriteBool("End" + QString::number(game.Tag), SubUnit->ClearedGames[std::size_t(game.Tag)]);
    }
    CloseHelp();
    // The shared pointer goes first, so that it does not point to a destroyed object.
    SubUnit = nullptr;
    subUnit_.reset();
}

// ---------------------------------------------------------------- painting

void TMainForm::FormPaint()
{
    // A grey line across the window from each edge towards the middle, lines from both edges in turn,
    // so a later one covers an earlier one where they meet. One painted column stretched across holds
    // the same rows: a painter per line took a third of the launcher's first paint.
    const int width = Width(), height = Height();
    const int h = height / 2 + 1;
    QImage rows(1, height + 1, QImage::Format_RGB32);
    for (int y = 0; y <= h; ++y) {
        // White at the edges, black at the middle: a height of 312 gives h = 157, so y = 0 gives
        // 255, y = 78 gives 255 - 126 = 129 and y = 157 gives 0.
        int v = 255 - (y * 255) / h;
        const int s = grain_.Next(2);
        const int m = grain_.Next(80);
        // s chooses darker (0) or lighter (1) and m by how much: 129 with s = 0 and m = 50 becomes
        // 79. The clamp keeps a lightened 255 at 255.
        v = std::clamp(v + (2 * s - 1) * m, 0, 255);
        rows.setPixel(0, y, qRgb(v, v, v));
        rows.setPixel(0, height - y, qRgb(v, v, v));
    }
    FormCanvas().StretchDraw({0, 0, width, height + 1}, rows);
}

// ---------------------------------------------------------------- icons and games

void TMainForm::PressIcon(Bevel* bevel)
{
    if (SoundEnabled) ClickPlayer->Play();
    bevel->SetStyle(Bevel::Styles::Lowered);
    // Lets the lowered bevel be painted now; KeyAct goes straight on to OpenGame, and LaunchGame
    // raises the bevel again. Other waiting events are handled inside this call too.
    QCoreApplication::processEvents();
}

void TMainForm::OpenGame(GameTag tag)
{
    // The keyboard's place follows the mouse, so that after the game the keys go on from the icon
    // just used.
    keys_->Focus({TablePlace::Kind::Button, tag});
    if (TfBaseForm* game = CreateGameWindow(tag)) LaunchGame(game, tag);
}

std::vector<KeyPlace> TMainForm::KeyPlaces()
{
    std::vector<KeyPlace> places;
    // Hidden icons are left out, so the keys reach only games that the mouse can open as well. The
    // bevel's frame is preferred as the place's outline, with the icon's own bounds where no bevel
    // is found.
    for (const GameInfo& game : GameRows())
        if (auto* icon = Find<Image>("i" + QString(game.Name)); icon && icon->Visible()) {
            const auto* bevel = Find<Bevel>("b" + QString(game.Name));
            places.push_back(
                {{TablePlace::Kind::Button, game.Tag}, bevel ? bevel->BoundsRect() : icon->BoundsRect(), icon, {}, {}});
        }
    return places;
}

void TMainForm::KeyAct(const TablePlace& place)
{
    // The index is the game's tag, as KeyPlaces stored it. One key press does what mouse press and
    // release do in two steps.
    const auto tag = GameTag(place.index);
    if (auto* bevel = Find<Bevel>("b" + QString(GameRow(tag).Name))) PressIcon(bevel);
    OpenGame(tag);
}

void TMainForm::LaunchGame(TfBaseForm* game, GameTag tag)
{
    // Raised before the window hides, so the icon is no longer pressed when the launcher comes
    // back.
    if (auto* bevel = Find<Bevel>("b" + QString(GameRow(tag).Name))) bevel->SetStyle(Bevel::Styles::Raised);
    Hide();
    // Waits here until the game's window ends. A result of 2 closes the launcher as well, and any
    // other brings it back; the game is released only after that.
    const int result = game->ShowModal();
    if (result == 2)
        Close();
    else
        Show();
    game->Release();
}

void TMainForm::ShowGameIcon(GameTag tag)
{
    const QString name = GameRow(tag).Name;
    // A control that is not found is skipped, so a game without one of the three still shows the
    // others.
    for (const char* prefix : {"i", "b", "l"})
        if (auto* c = Find<GraphicControl>(prefix + name)) c->SetVisible(true);
}

void TMainForm::mSetteiClick()
{
    auto* dialog = Form::Create<TfSettei>(this);
    dialog->ShowModal();
    dialog->Release();
    activateWindow();
}

void TMainForm::mVerClick()
{
    auto* box = Form::Create<TAboutBox>(this);
    box->ShowModal();
    box->Release();
    activateWindow();
}

void TMainForm::mIndexClick() { ShowHelpContents(HelpFile); }

// Opens the topic numbered by HelpContext, set to 1 in the constructor, while the menu item opens
// the contents.
void TMainForm::FormHelp() { ShowHelpTopic(HelpFile, HelpContext); }
