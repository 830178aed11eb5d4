/*
 * Gathers the whole picture set in one list, under the names the files are kept by: first at ratio
 * 1, then again at 2 and 3 with the ratio in the name. Sheets and the block take the ratio
 * themselves, while icons take a size in pixels.
 */
#include "Pictures.h"
#include "CardArt.h"
#include "shell/GameCatalog.h"

namespace artgen {

std::vector<Picture> AllPictures()
{
    std::vector<Picture> all;
    all.push_back({"BigPict", BigCardSheet()});
    all.push_back({"MiniPict", MiniCardSheet()});
    all.push_back({"CharaParent", CharacterSheet()});
    for (const GameInfo& game : GameRows()) all.push_back({QString("i") + game.Name, GameIcon(game.Tag)});
    all.push_back({"iReturn", ReturnIcon()});
    all.push_back({"iBlock", SandstoneBlock()});
    // The icons are drawn at any size: at ratio r the 32 x 32 drawing is made 32r pixels square.
    auto atRatio = [](QImage icon, int ratio) {
        // Icons come back marked as ratio 1, so the mark is set here; the pixels stay as they are.
        icon.setDevicePixelRatio(ratio);
        return icon;
    };
    for (int ratio = 2; ratio <= 3; ++ratio) {
        const QString at = QString("@%1x").arg(ratio);
        all.push_back({"BigPict" + at, BigCardSheet(ratio)});
        all.push_back({"MiniPict" + at, MiniCardSheet(ratio)});
        all.push_back({"CharaParent" + at, CharacterSheet(ratio)});
        for (const GameInfo& game : GameRows())
            all.push_back({QString("i") + game.Name + at, atRatio(GameIcon(game.Tag, 32 * ratio), ratio)});
        all.push_back({"iReturn" + at, atRatio(ReturnIcon(32 * ratio), ratio)});
        all.push_back({"iBlock" + at, SandstoneBlock(ratio)});
    }
    return all;
}

} // namespace artgen
