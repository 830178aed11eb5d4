#pragma once
#include "StoreFixture.h"
#include "cards/CardDraw.h"
#include "framework/Sound.h"
#include "cards/Pictures.h"
#include "cards/ProgramValues.h"
#include "cards/SubUnit.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Screen.h"
#include "platform/TimeScale.h"

#include <QCoreApplication>
#include <QDir>
#include <memory>

// What a game window needs from the launcher, without the launcher: the utility object, the sheets
// (the embedded pictures when the test links them, blank ones otherwise), a 1024 x 768 screen, a fast
// time scale, and an empty store.
class GameFixture : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        unit_ = std::make_unique<TSubUnit>();
        SubUnit = unit_.get();
        sheetHolder_ = std::make_unique<Form>();
        Sheets.BigPict = Sheet("BigPict", 242, 326);
        Sheets.MiniPict = Sheet("MiniPict", 178, 247);
        Sheets.CharaParent = Sheet("CharaParent", 151, 82);
        Sheets.iReturn = Sheet("iReturn", 32, 32);
        AppDir = QStringLiteral(PIKOTTO_APPDIR);
        MusicEnabled = SoundEnabled = true;
        DebugMode = false;
        SetScreenSizeForTesting({1024, 768});
        SetTimeScale(0.01);
    }

    void TearDown() override
    {
        Sheets = {};
        sheetHolder_.reset();
        SubUnit = nullptr;
        unit_.reset();
        SetScreenSizeForTesting({});
        SetTimeScale(1);
    }

private:
    Image* Sheet(const char* name, int width, int height)
    {
        auto* image = new Image(sheetHolder_.get());
        image->SetName(name);
        image->SetBounds(0, 0, width, height);
        SetProgramPicture(image, name, {width, height});
        return image;
    }

    std::unique_ptr<TSubUnit> unit_;
    std::unique_ptr<Form> sheetHolder_;
};
