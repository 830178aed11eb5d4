#pragma once
#include "core/CardRec.h"
#include "platform/Geometry.h"

#include <array>
#include <span>
#include <QColor>

class Form;
class Image;
class GraphicControl;
class QEventLoop;
class QImage;
class Timer;

// The game tags, which index ClearedGames and are each game window's tag.
enum GameTag : int { kPyramid = 0, kGap, kCouple, kGinRami, kPuzzle, kFifteen, kCrondike, kCribage, kGameCount };

// The one program-wide utility object: the state every window shares and the small routines the games
// call everywhere. The launcher creates it at start-up and destroys it when it closes.
class TSubUnit {
public:
    TSubUnit() = default;

    std::array<bool, kGameCount> ClearedGames{};
    bool Waiting = false;

    // The program's one way of pausing: a nested event loop in which paints, timers and clicks go on
    // while the process uses no CPU. Waiting is true meanwhile; a pause begun inside another ends first
    // and clears Waiting, though the outer one still runs. Game windows pause through TfBaseForm's
    // Pause and PauseWhile, which add the window's busy rule.
    // Pauses for `seconds`, scaled by the time scale.
    void Wait(double seconds);
    // Pauses while `timer` runs: until its own tick or anyone else switches it off, or it is destroyed.
    // Returns at once when it is not running.
    void WaitWhile(Timer& timer);

    // Covers a form's client area, or an image's picture, with copies of `picture` from the top left.
    static void TileImage(Form* target, const QImage& picture);
    static void TileImage(Image* target, const QImage& picture);

    static Rect MakeRect(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    // Sum of values[first .. last], 0 when last < first.
    static int SumRange(std::span<const int> values, int first, int last);

    static void Swap(int& a, int& b) { std::swap(a, b); }
    // The red (0), green (1) or blue (2) part of a colour; 0 for any other part.
    static int GetColorPart(const QColor& color, int part);
    static void MoveControl(GraphicControl* control, int x, int y);

private:
    void RunPause(QEventLoop& loop);
};

// The utility object, for the launcher's lifetime.
extern TSubUnit* SubUnit;
