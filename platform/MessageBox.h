#pragma once
#include <QString>
#include <functional>

// Modal message boxes with the application title as caption.
void ShowMessage(const QString& text);
void ShowError(const QString& text); // the standard error message box

// Tests install a recorder instead of showing a box; it receives every text (nullptr restores boxes).
void SetMessageRecorder(std::function<void(const QString&)> recorder);
