/*
 * Registers application-wide substitutes for four Japanese faces and builds fonts by face and
 * size. Qt turns to a substitute only when the named face is missing, so a system that has the
 * face keeps it.
 */
#include "Fonts.h"

void InstallFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho"));
}

QFont PixelFont(const QString& face, int pixelHeight, bool bold)
{
    QFont font(face);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont PointFont(const QString& face, int pointSize, bool bold)
{
    QFont font(face, pointSize);
    font.setBold(bold);
    return font;
}
