#pragma once
#include "platform/SettingsStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fixture whose every test starts with an empty settings store of its own.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override { SettingsKey::SetStoreFile(dir_.filePath("Pikotto.conf")); }
    QString StorePath() const { return dir_.filePath("Pikotto.conf"); }

private:
    QTemporaryDir dir_;
};
