#pragma once
#include "cards/SubUnit.h"
#include "core/Random.h"
#include "framework/KeyFocus.h"
#include "platform/Form.h"

#include <array>
#include <memory>

class Bevel;
class Image;
class Label;
class MediaPlayer;
class QAction;
class QMenu;
class TfBaseForm;

// The launcher: two rows of four game icons over a grained background. Pressing an icon lowers its
// bevel; releasing opens the game's window modally while the launcher hides. It also holds, hidden,
// the picture sheets every card and character is drawn from, and the click sound. The keyboard goes
// over the icons as over a table's places: Return or Space opens the focused game as a click does.
class TMainForm : public Form, public KeyTable {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    Image* BigPict;
    Image* MiniPict;
    Image* CharaParent;
    Image* iReturn;
    MediaPlayer* ClickPlayer;
    QMenu* K1;
    QAction* mQuit;
    QMenu* K2;
    QAction* mSettei;
    QMenu* K3;
    QAction* mIndex;
    QAction* mVer;

    void FormCreate() override;
    void FormClose() override;
    void FormPaint() override;

    // Decodes the picture sheets, once: no Part needs them before the first game window, and start-up
    // is quicker without.
    void DecodeSheets();
    void InitLauncher();
    void PressIcon(Bevel* bevel);
    void LaunchGame(TfBaseForm* game, GameTag tag);
    void ShowGameIcon(GameTag tag);
    void mSetteiClick();
    void mVerClick();
    void mIndexClick();
    void FormHelp() override;

    // --- the keyboard: the eight icons, each a place {Button, tag}
    std::vector<KeyPlace> KeyPlaces() override;
    void KeyAct(const TablePlace& place) override;
    KeyFocus& Keys() const { return *keys_; }
    QObject* AccessibleFocus() const override { return keys_->FocusedObject(); }

private:
    // The mouse-up on an icon: the game's window, shown modally; the focus stays on its icon.
    void OpenGame(GameTag tag);
    void CreateIcon(GameTag tag);
    void ReadMain();
    void KeepOnScreen();
    KeyFocus* keys_;
    bool closed_ = false;
    bool sheetsDecoded_ = false;
    // The background's grain, started at the program's seed: fresh at every paint, while no paint moves
    // the program's sequence, which Clover's deal takes where it stands.
    RandomGenerator grain_{0};
    std::unique_ptr<TSubUnit> subUnit_; // SubUnit points at it from start-up until the close, or the end
};

// The launcher, from its creation to its destruction.
extern TMainForm* MainForm;
