#include <filesystem>

#include "ShellFixture.h"
#include "engine/SaveStatus.h"
#include "progress/SaveFileDaveHandler.h"
#include "shell/SettingPopupUI.h"
#include "shell/StatusUI.h"

namespace {
using SaveNotice = ShellTest;
namespace fs = std::filesystem;

// Lets the writer thread finish and its results reach the main thread.
void Settle() {
    Engine::Instance().Tick(1.f / 60);
    SaveFileDaveHandler::WaitForWrites();
    Engine::Instance().Tick(1.f / 60);
}

std::string NoticeText() {
    StatusUI* status = StatusUI::Instance();
    return status && status->IsSaveNoticeShown() ? status->saveNoticeText->text : "";
}

// Saves that start failing in the middle of play (here: a folder where each write puts its
// temporary file): the player is told once, plainly, play goes on under the notice, the values
// stay in memory, and the next changes are saved once the disk takes them again.
TEST_F(SaveNotice, AFailingSaveIsToldOnceWithoutBlockingPlayAndItsRecoveryToo) {
    BuildMain();
    Seconds(1);
    ASSERT_TRUE(Prefs::Flush());
    SaveFileDaveHandler::WaitForWrites();
    const std::string dataBefore = ReadFileText(dir.File("data.dat"));
    const std::string prefsBefore = ReadFileText(dir.File("prefs.json"));
    ASSERT_FALSE(dataBefore.empty());
    ASSERT_EQ(NoticeText(), "");

    for (const char* blocked : {"data.dat.tmp", "prefs.json.tmp"}) fs::create_directory(dir.File(blocked));
    PlayerProgress::Current().SetDiamons(777);
    Prefs::SetInt("Sfx_Brixora", 0);
    Settle();
    EXPECT_EQ(NoticeText(), "Progress cannot be saved: the data folder cannot be written");
    // The notice takes no touch: the settings button under the strip's row still works.
    Click("SettingButton");
    EXPECT_TRUE(Find("SettingPopup/Content")) << "play goes on under the notice";
    Click("SettingsCloseButton");

    Seconds(7);
    EXPECT_EQ(NoticeText(), "") << "it goes after a while";
    PlayerProgress::Current().SetDiamons(778);
    Settle();
    Seconds(2);
    EXPECT_EQ(NoticeText(), "") << "told once, not at every failed save";
    EXPECT_TRUE(SaveStatus::IsFailing());
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 778) << "kept in memory";
    EXPECT_EQ(ReadFileText(dir.File("data.dat")), dataBefore) << "nothing on disk is harmed";
    EXPECT_EQ(ReadFileText(dir.File("prefs.json")), prefsBefore);

    for (const char* blocked : {"data.dat.tmp", "prefs.json.tmp"}) fs::remove(dir.File(blocked));
    PlayerProgress::Current().SetDiamons(779);
    Prefs::SetInt("Vibration_Brixora", 0);
    Settle();
    EXPECT_EQ(NoticeText(), SaveStatus::kSavingAgain);
    EXPECT_FALSE(SaveStatus::IsFailing());
    SaveFileDaveHandler::WaitForWrites();
    ASSERT_TRUE(Prefs::Flush());
    Relaunch();
    EXPECT_EQ(PlayerProgress::Current().Diamons(), 779);
    EXPECT_EQ(Prefs::GetInt("Sfx_Brixora", 1), 0);
    EXPECT_EQ(Prefs::GetInt("Vibration_Brixora", 1), 0);
}
}  // namespace
