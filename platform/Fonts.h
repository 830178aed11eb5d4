#pragma once
#include <QFont>
#include <QString>

// Makes the four classic Japanese face names resolve to the IPA fonts, or where those are missing to
// another installed font that covers Japanese. False when there is none: every text would be boxes.
bool InstallFontSubstitutes();

// A font by face name and character height in pixels, as window designs give them.
QFont PixelFont(const QString& face, int pixelHeight, bool bold = false);
// A font by face name and size in points.
QFont PointFont(const QString& face, int pointSize, bool bold = false);
