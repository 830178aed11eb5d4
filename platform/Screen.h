#pragma once
#include <QRect>
#include <QSize>

// The size of the primary screen in pixels; tests may fix it.
int ScreenWidth();
int ScreenHeight();
// The part of the primary screen that windows may take (without panels and docks); with a size fixed
// for testing, the whole of it.
QRect ScreenAvailableArea();
void SetScreenSizeForTesting(QSize size); // an empty size restores the real one
