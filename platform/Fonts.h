#pragma once
#include <QFont>
#include <QString>

// Makes the four classic Japanese face names resolve to the IPA fonts.
void InstallFontSubstitutes();

// A font by face name and character height in pixels, as window designs give them.
QFont PixelFont(const QString& face, int pixelHeight, bool bold = false);
// A font by face name and size in points.
QFont PointFont(const QString& face, int pointSize, bool bold = false);
