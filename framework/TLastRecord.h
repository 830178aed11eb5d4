#pragma once

// The streak of a finale: a head that runs straight across or down an area, 40 pixels per tick, on a
// random lane, and starts a new random run when its owner decides the old one has left the area.
// Drawing and the end-of-run test belong to the game.
class TLastRecord {
public:
    static constexpr int kStepPx = 40;

    int AreaWidth = 0;
    int AreaHeight = 0;
    int Axis = 0;  // 0: the streak runs across (along x); 1: it runs down (along y)
    int Limit = 0; // position along the axis beyond which a forward run is over
    int X = 0, Y = 0;
    int dX = 0, dY = 0; // along the axis +40 or -40, the other 0

    void SetArea(int width, int height);

    // A new random run. Draws, in this order: the axis Random(2); the lane (Random(9) + 1) * 40 +
    // Random(30) for a run across, (Random(15) + 1) * 40 + Random(30) for a run down; the direction
    // Random(2), 0 forward and 1 backward. A forward run starts at -80, a backward one just beyond the
    // far edge on the 40-pixel raster, so the head always lies on the tile phase of the background.
    void Restart();

    // One tick: the head moves by its step along the axis.
    void Advance();

    // The head's position and step along the axis.
    int Position() const { return Axis == 0 ? X : Y; }
    int Step() const { return Axis == 0 ? dX : dY; }
};
