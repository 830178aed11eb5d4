#pragma once
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

class Image;

// The program's own icon, the launcher's and the About box's: the first game's, as on the desktop.
inline constexpr const char* kProgramPicture = "iPyramid";
inline constexpr QSize kProgramPictureSize(32, 32);

// The embedded picture ":/pictures/<name>.png" in the canvas format; a white one of `size` when the
// program was built without it, so every window still opens. At a device pixel `ratio` above 1 the
// finer drawing "<name>@<ratio>x.png" where the program carries one, else the 1x picture.
QImage ProgramPicture(const QString& name, QSize size, int ratio = 1);

// A window icon of the embedded picture together with every finer drawing of it the program carries
// (2x, 3x), whatever screens are present: the window system picks the size its title bar or task bar
// wants, and at a finer ratio gets the finer drawing rather than the 1x one enlarged.
QIcon ProgramIcon(const QString& name, QSize size);

// Gives `image` the embedded picture and the finer drawings of it that the program carries,
// ":/pictures/<name>@2x.png" and "@3x.png", each at its device pixel ratio, as far as the screens
// present need them.
void SetProgramPicture(Image* image, const QString& name, QSize size);
