#pragma once
class QWidget;

// Reports, on standard output, the wall-clock time in nanoseconds at which `painted` first finished
// painting, then, once the process has settled for a second, its resident memory in kB; then quits.
void ReportWhenPainted(QWidget* painted);
