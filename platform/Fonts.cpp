#include "Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {
struct Face {
    const char* design; // the face name the window designs give
    const char* ipa;
};
constexpr Face kFaces[] = {{"ＭＳ ゴシック", "IPAGothic"},
                           {"ＭＳ 明朝", "IPAMincho"},
                           {"ＭＳ Ｐゴシック", "IPAPGothic"},
                           {"ＭＳ Ｐ明朝", "IPAPMincho"}};

// Fonts for Japanese that desktops often bring, in the order they are taken when the IPA ones are
// missing; failing these, any other that fontconfig says covers Japanese.
constexpr const char* kOtherJapanese[] = {"Noto Sans CJK JP", "Noto Serif CJK JP", "VL Gothic",  "VL PGothic",
                                          "TakaoGothic",      "TakaoPGothic",      "TakaoMincho"};

QString OtherJapaneseFont(const QStringList& japanese)
{
    for (const char* family : kOtherJapanese)
        if (japanese.contains(QString::fromUtf8(family), Qt::CaseInsensitive)) return QString::fromUtf8(family);
    return japanese.value(0);
}
} // namespace

bool InstallFontSubstitutes()
{
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    const QString other = OtherJapaneseFont(japanese);
    for (const Face& face : kFaces) {
        QStringList substitutes{QString::fromUtf8(face.ipa)};
        if (!other.isEmpty()) substitutes << other;
        QFont::insertSubstitutions(QString::fromUtf8(face.design), substitutes);
    }
    return !japanese.isEmpty();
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
