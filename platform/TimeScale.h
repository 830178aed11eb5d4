#pragma once

// Factor applied to every timed pause and timer interval: PIKOTTO_TIME_SCALE (for example 0.01) lets
// tests and end-to-end checks run pauses and finales fast. 1 when unset or not a positive number.
double TimeScale();

// Overrides the factor for the rest of the process (tests).
void SetTimeScale(double scale);

// Milliseconds after scaling, at least 1 for a positive interval.
int ScaledMs(double ms);
