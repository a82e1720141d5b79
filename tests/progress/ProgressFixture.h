// A data folder and preferences of its own for each test, and no progress loaded yet.
#pragma once
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SaveStatus.h"
#include "progress/PlayerProgress.h"

class ProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        SaveStatus::Reset();
        std::string error;
        ASSERT_TRUE(DataFolder::Init(dir.path, &error)) << error;
        Prefs::Load(dir.path);
        PlayerProgress::ResetCurrent();
        PlayerProgress::debug = false;
    }
    void TearDown() override {
        PlayerProgress::ResetCurrent();
        PlayerProgress::debug = false;
        Prefs::Load("");
        Log::SetQuiet(false);
    }
    std::string MainFile() const { return dir.File("data.dat"); }
    std::string BackupFile() const { return dir.File("data.dat.bak"); }
    // A record saved the way the game saves it, leaving data.dat and its backup.
    void SaveRecord(int diamons, int openings) {
        PlayerProgress& p = PlayerProgress::Current();
        p.SetGameOpenCount(openings);
        p.SetDiamons(diamons);
        SaveFileDaveHandler::WaitForWrites();
    }
    // What an app restart would see.
    static PlayerProgress& Reload() {
        PlayerProgress::ResetCurrent();
        return PlayerProgress::Current();
    }

    TempDir dir;
};
