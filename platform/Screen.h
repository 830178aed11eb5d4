#pragma once
#include <QRect>
#include <QSize>

// The size of the primary screen in pixels; tests may fix it.
int ScreenWidth();
int ScreenHeight();
// The part of the primary screen that windows may use (without panels and docks); a fixed size is all free.
QRect AvailableScreenArea();
void SetScreenSizeForTesting(QSize size); // an empty size restores the real one
