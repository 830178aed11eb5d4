#pragma once
#include <QSize>

// The size of the primary screen in pixels; tests may fix it.
int ScreenWidth();
int ScreenHeight();
void SetScreenSizeForTesting(QSize size); // an empty size restores the real one
