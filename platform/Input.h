#pragma once

enum class MouseButton { Left, Right, Middle };

// The keys and buttons held during a mouse event; Double marks the press of a double-click.
struct ShiftState {
    bool Shift = false, Alt = false, Ctrl = false;
    bool Left = false, Right = false, Middle = false;
    bool Double = false;
};

enum class DragState { Enter, Leave, Move };
