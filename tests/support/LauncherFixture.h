#pragma once
#include "StoreFixture.h"
#include "platform/Screen.h"
#include "shell/TMainForm.h"

// A launcher shown on a 1024 x 768 screen with an empty store, closed and freed after the test.
class LauncherFixture : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        SetScreenSizeForTesting({1024, 768});
        launcher = Form::Create<TMainForm>();
        launcher->Show();
    }
    void TearDown() override
    {
        launcher->Close();
        delete launcher;
        SetScreenSizeForTesting({});
    }
    TMainForm* launcher = nullptr;
};
