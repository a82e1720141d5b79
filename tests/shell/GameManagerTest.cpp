/*
 * Runs the main scene's session logic from launch to restart and checks what it leaves in the
 * progress record, the preferences and the scene. Tests build the scene, let frames or seconds
 * pass so that deferred steps take effect, then compare the manager with
 * PlayerProgress::Current(), the data file or stored preference text. Relaunch separates two
 * launches within one test. Commands and notices travel as static events, which tests count
 * through scoped subscriptions that end with their scope.
 */
#include <filesystem>
#include <fstream>

#include "ShellFixture.h"
#include "board/Helper.h"
#include "content/ShellGames.h"
#include "engine/Json.h"
#include "engine/Time.h"
#include "progress/GameState.h"
#include "progress/SaveFileDaveHandler.h"
#include "shell/ConfirmPopupUI.h"
#include "shell/EventManager.h"
#include "shell/PausePanelUI.h"

namespace {
using Session = ShellTest;

struct Launch {
    int saves = 0;
    int openings = 0;
    int diamonds = 0;
};

// Counts the progress-file writes of one launch of the main scene.
Launch RunLaunch() {
    Launch out;
    // Subscribed before the scene is built, because the saves to be counted happen during the
    // build. The connection is destroyed before the counter it refers to.
    ScopedConnection c = PlayerProgress::Current().DataUpdatedEvent.Subscribe([&] { ++out.saves; });
    BuildMainScene();
    out.openings = PlayerProgress::Current().GameOpenCount();
    out.diamonds = PlayerProgress::Current().Diamons();
    return out;
}

TEST_F(Session, FirstLaunchGrantsDiamondsAndWritesTwiceLaterLaunchesCountOnly) {
    Launch first = RunLaunch();
    EXPECT_EQ(first.openings, 1);
    EXPECT_EQ(first.diamonds, 5000);
    // One save more than a later launch makes, since that one counts the opening but grants
    // nothing.
    EXPECT_EQ(first.saves, 2);
    std::string error;
    // Writes may still be under way when the launch returns, so the file is read only after they
    // are done.
    SaveFileDaveHandler::WaitForWrites();
    auto onDisk = SaveFileDaveHandler::Decode(ReadFileText(dir.File("data.dat")), true, &error);
    ASSERT_TRUE(onDisk) << error;
    EXPECT_EQ(onDisk->Diamons(), 5000);

    // A balance other than the granted 5000 makes a repeated grant visible after the relaunch.
    PlayerProgress::Current().SetDiamons(4321);
    Relaunch();
    Launch second = RunLaunch();
    EXPECT_EQ(second.openings, 2);
    EXPECT_EQ(second.diamonds, 4321) << "the balance is untouched after the first opening";
    EXPECT_EQ(second.saves, 1);

    GameManager::Instance()->DeleteAllSavedData();
    Relaunch();
    Launch afterDelete = RunLaunch();
    EXPECT_EQ(afterDelete.openings, 1) << "deleted data makes the next opening the first";
    EXPECT_EQ(afterDelete.diamonds, 5000);
}

// Only a record that holds nothing is a first opening; a loaded one keeps its diamonds and its
// count stays inside its range.
TEST_F(Session, AnOpeningCountsWithinRangeAndGrantsOnlyOverAnEmptyRecord) {
    struct Case {
        const char* stored;  // progress JSON in data.dat, or none
        int openings, diamonds;
    };
    // The grant needs both numbers to be empty: 20000 diamonds without a count stay 20000, and a
    // count of 7 with no diamonds becomes 8 without a grant. Out-of-range values are brought back
    // first, so -3 openings count as 0 and become 1, -50 diamonds become 0, and a count at the
    // largest int stays there instead of overflowing.
    const Case cases[] = {
        {nullptr, 1, 5000},
        {R"({"diamons": 0, "gameOpenCount": 0})", 1, 5000},  // what deleting the data leaves
        {R"({"diamons": 20000})", 1, 20000},
        {R"({"diamons": 700, "gameOpenCount": -3})", 1, 700},
        {R"({"diamons": -50, "gameOpenCount": 4})", 5, 0},
        {R"({"diamons": 9, "gameOpenCount": 2147483647})", 2147483647, 9},
        {R"({"diamons": 0, "gameOpenCount": 7})", 8, 0},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir.File("data.dat"));
        // The backup goes too, or a launch could recover the previous case's record from it.
        std::filesystem::remove(dir.File("data.dat.bak"));
        if (c.stored)
            std::ofstream(dir.File("data.dat"), std::ios::binary)
                << SaveFileDaveHandler::EncryptDecrypt(c.stored);
        // The file is in place before the relaunch, so the launch that follows starts from this
        // case's record.
        Relaunch();
        Launch launch = RunLaunch();
        const std::string what = c.stored ? c.stored : "no file";
        EXPECT_EQ(launch.openings, c.openings) << what;
        EXPECT_EQ(launch.diamonds, c.diamonds) << what;
        // The record is checked a second time from disk, to show that the corrected values were
        // saved and not just held in memory.
        SaveFileDaveHandler::WaitForWrites();
        std::string error;
        auto onDisk = SaveFileDaveHandler::Decode(ReadFileText(dir.File("data.dat")), true, &error);
        ASSERT_TRUE(onDisk) << error;
        EXPECT_EQ(onDisk->GameOpenCount(), c.openings) << what;
        EXPECT_EQ(onDisk->Diamons(), c.diamonds) << what;
    }
}

TEST_F(Session, VersionPreferenceIsReplacedByThePackagedRecordOnEveryLaunch) {
    const GameVersion packaged = GameVersion::Packaged();
    ASSERT_FALSE(packaged.versionString.empty());
    // The rows cover no record, a higher version, a lower one and text that is no record; none of
    // them may survive a launch.
    const char* stored[] = {nullptr, R"({"versionCode": 999, "versionString": "9.9.9"})",
                            R"({"versionCode": 0, "versionString": "0.1"})", "not a record"};
    for (const char* text : stored) {
        Relaunch();
        // Stored between the relaunch and the build, so that it is what the starting manager
        // finds.
        if (text) Prefs::SetString("GameVersion", text);
        GameManager* gm = BuildMain();
        Frames(1);
        EXPECT_EQ(Prefs::GetString("GameVersion"), packaged.ToJsonText()) << (text ? text : "absent");
        EXPECT_EQ(gm->gameVersion.versionString, packaged.versionString);
    }
    Frames(1);
    EXPECT_EQ(Find("SettingPopup/Content/Frame/Version", false)->GetComponent<Text>()->text,
              "version " + packaged.versionString);
}

TEST_F(Session, ChoosingAGameRemovesTheOldBoardAtOnceAndNamesTheNewOne) {
    ScreenBlocker* fader = BuildFader();
    GameManager* gm = BuildMain();
    gm->x2BlocksTemplate = gm->make10Template = kBoard;
    Seconds(0.5f);
    gm->InitializeGame(GameName::X2Blocks);
    EXPECT_TRUE(ScreenBlocker::IsBlocked());
    // With a fader in the scene the board is not built within the call; it is there a quarter of a
    // second later, while the screen is still the fader's concern.
    EXPECT_FALSE(gm->currentGame) << "the board appears under the cover";
    Seconds(0.25f);
    ASSERT_TRUE(gm->currentGame);
    EXPECT_EQ(gm->currentGame->name, "X2Blocks");
    EXPECT_FALSE(gm->IsMainMenuShown());
    // A Ref tests false once its object is destroyed, so this handle tells when the old board is
    // gone, even after currentGame has moved on.
    Ref<GameObject> old = gm->currentGame;

    gm->InitializeGame(GameName::Make10);
    EXPECT_FALSE(old) << "gone before the screen is covered";
    Seconds(1);
    ASSERT_TRUE(gm->currentGame);
    EXPECT_EQ(gm->currentGame->name, "Make10");
    EXPECT_EQ(PlayerProgress::Current().CurrentGameId(), "Make10");
    EXPECT_FALSE(ScreenBlocker::IsBlocked()) << "the cover is lifted again";

    gm->ShowMainMenu();
    Frames(1);
    EXPECT_FALSE(gm->currentGame);
    EXPECT_TRUE(gm->IsMainMenuShown());
    (void)fader;
}

TEST_F(Session, AGameWithoutABoardLeavesTheMenuAsItIs) {
    GameManager* gm = BuildMain();
    Frames(1);
    // No template is assigned for this game here, so the request must end without hiding the menu
    // or leaving a current game.
    gm->InitializeGame(GameName::HexaMerge);
    Seconds(1);
    EXPECT_FALSE(gm->currentGame);
    EXPECT_TRUE(gm->IsMainMenuShown());
}

// The pointer is borrowed from the progress record, so callers look the state up again after a
// replay or restart instead of keeping it.
GameState* StateOf(const std::string& id) {
    return PlayerProgress::Current().GetGameState<GameState>(id).get();
}

TEST_F(Session, ReplayKeepsTheSavedGameRestartDiscardsIt) {
    GameManager* gm = BuildMain();
    gm->x2BlocksTemplate = kBoard;
    gm->InitializeGame(GameName::X2Blocks);
    Frames(2);
    GameState* state = StateOf("X2Blocks");
    ASSERT_NE(state, nullptr);
    // A score and one saved field give the replay something to keep and the restart something to
    // discard. The state is saved before the board is rebuilt.
    state->SetScore(120);
    state->AddGameStateToSaveList();
    PlayerProgress::Current().SaveGameState("X2Blocks");

    gm->ReplayCurrentGame();
    Frames(2);
    auto* board = gm->currentGame->GetComponent<StandInBoard>();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->startedFresh);
    EXPECT_EQ(StateOf("X2Blocks")->Score(), 120);
    EXPECT_EQ(StateOf("X2Blocks")->FieldSaves().size(), 1u);

    int restarts = 0;
    ScopedConnection c = GameManager::OnRestartGameEvent.Subscribe([&] { ++restarts; });
    // Paused first, so that the time scale of 1 checked below proves that a restart also resumes.
    gm->PauseGame();
    gm->RestartCurrentGame();
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(restarts, 1);
    // Read before another frame passes: the restart itself must store the game as over and without
    // saved fields. The board rebuilt in the next frames then starts fresh with a score of 0.
    auto stored = ParseJson(Prefs::GetString("X2Blocks"));
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["isGameOver"], true);
    EXPECT_TRUE((*stored)["fieldSaves"].empty());
    Frames(2);
    board = gm->currentGame->GetComponent<StandInBoard>();
    EXPECT_TRUE(board->startedFresh) << "the rebuilt board begins a new game";
    EXPECT_EQ(StateOf("X2Blocks")->Score(), 0);
}

TEST_F(Session, PausingFreezesGameTimeWhilePanelsStillAnimate) {
    GameManager* gm = BuildMain();
    Frames(1);
    int pauses = 0, resumes = 0;
    ScopedConnection p = GameManager::OnPauseGameEvent.Subscribe([&] { ++pauses; });
    ScopedConnection r = GameManager::OnResumeGameEvent.Subscribe([&] { ++resumes; });
    bool delayed = false;
    // This call runs on game time and is the probe for the freeze: 2.2 s pass while paused without
    // firing it, and 0.6 s after resuming cover its 0.5 s.
    Helper::DelayedCall(gm, 0.5f, [&] { delayed = true; });
    gm->PauseGame();
    EXPECT_EQ(pauses, 1);
    PausePanelUI* panel = gm->pausePanelUI.Get();
    ASSERT_TRUE(panel->IsShown());
    bool hidden = false;
    // Hiding the panel directly does not resume the game, so its animation has to finish while the
    // time scale is 0.
    panel->Hide([&] { hidden = true; }, true);
    Seconds(0.2f);
    EXPECT_TRUE(hidden) << "the zoom runs on real time";
    EXPECT_FALSE(panel->content->activeSelf());
    Seconds(2);
    EXPECT_FALSE(delayed);
    gm->ResumeGame();
    EXPECT_EQ(resumes, 1);
    Seconds(0.6f);
    EXPECT_TRUE(delayed);
}

TEST_F(Session, PausePanelButtonsResumeThenCommand) {
    GameManager* gm = BuildMain();
    Frames(1);
    int menus = 0;
    ScopedConnection m = EventManager::ShowGameMenu.Subscribe([&] { ++menus; });
    // Each button must resume and hide the panel, but the three clicks together raise the menu
    // command just once.
    for (const char* button : {"ResumeButton", "PauseCloseButton", "HomeButton"}) {
        gm->PauseGame();
        Click(button);
        EXPECT_EQ(Time::timeScale, 1) << button;
        EXPECT_FALSE(gm->pausePanelUI->IsShown()) << button;
    }
    EXPECT_EQ(menus, 1);
}

// A restart throws the game away, so the pause panel asks first; backing out leaves the pause as
// it was.
TEST_F(Session, RestartFromThePausePanelIsConfirmedFirst) {
    GameManager* gm = BuildMain();
    Frames(1);
    int restarts = 0;
    ScopedConnection r = EventManager::RestartGame.Subscribe([&] {
        EXPECT_EQ(Time::timeScale, 1) << "resumed before the command";
        ++restarts;
    });
    ConfirmPopupUI* confirm = ConfirmPopupUI::Instance();
    ASSERT_TRUE(confirm);
    gm->PauseGame();
    // The two ways out take different paths: one clicks the popup's own button, while "escape"
    // names no button and calls OnBack, which must report that it handled the request.
    for (const char* backOut : {"ConfirmCancelButton", "escape"}) {
        Click("RestartButton");
        // The game is still paused here, so the popup has to open without game time.
        Seconds(0.2f);
        EXPECT_TRUE(confirm->IsShown()) << backOut;
        EXPECT_EQ(restarts, 0) << backOut;
        if (std::string(backOut) == "escape")
            EXPECT_TRUE(confirm->OnBack());
        else
            Click(backOut);
        Seconds(0.2f);
        EXPECT_FALSE(confirm->IsShown()) << backOut;
        EXPECT_TRUE(gm->pausePanelUI->IsShown()) << backOut;
        // Backing out closes the popup alone; the same pause then serves the next round and the
        // final, confirmed restart.
        EXPECT_EQ(Time::timeScale, 0) << backOut;
    }
    Click("RestartButton");
    Seconds(0.2f);
    Click("ConfirmButton");
    Seconds(0.2f);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(gm->pausePanelUI->IsShown());
    EXPECT_FALSE(confirm->IsShown());
}
}  // namespace

namespace {
// The player's games keep the ids their saves, preference keys and analytics are stored under,
// in the order and with the values the session manager maps to its six template fields.
TEST_F(Session, ThePlayersGamesAreTheSixRowsUnderTheirStoredIds) {
    const std::vector<std::pair<GameName, std::string>> expected = {
        {GameName::X2Blocks, "X2Blocks"},     {GameName::ColorRings, "ColorRings"},
        {GameName::Blocks1010, "Blocks1010"}, {GameName::Get11Blocks, "Get11Blocks"},
        {GameName::Make10, "Make10"},         {GameName::HexaMerge, "HexaMerge"}};
    std::vector<std::pair<GameName, std::string>> listed;
    // Compared as a list, so a changed order fails as well as a changed id.
    for (const GameRow& row : ShellGames::Table()) listed.push_back({row.name, row.id});
    EXPECT_EQ(listed, expected);
    GameManager* gm = BuildMain();
    for (const auto& [game, id] : expected) {
        EXPECT_EQ(GameNameText(game), id);
        ASSERT_TRUE(gm->TemplateField(game)) << id;
        // TemplateField returns a pointer to the manager's field, or null for a game that has
        // none; a built scene must have filled each field with the template its row names.
        EXPECT_EQ(*gm->TemplateField(game), ShellGames::Get(game).boardTemplate) << id;
    }
    EXPECT_STREQ(GameNameText(GameName(6)), "") << "no seventh game in the player's build";
    EXPECT_EQ(gm->TemplateField(GameName(6)), nullptr);
}

// A game beyond the six is started from the board template its registry row names.
TEST_F(Session, AGameBeyondTheSixStartsFromItsRow) {
    // A copy, because adding a row changes the table. The guard below refers to this copy and is
    // destroyed before it, so the original rows come back even when an ASSERT leaves the test
    // early.
    const std::vector<GameRow> players = ShellGames::Table();
    struct Restore {
        const std::vector<GameRow>& rows;
        ~Restore() { GameRegistry::Install(rows); }
    } restore{players};
    // Copying an existing row keeps its other fields filled; only the name, id and template are
    // changed. The row is added before the scene is built.
    GameRow row = ShellGames::Get(GameName::X2Blocks);
    row.name = GameName(7);
    row.id = "Extra";
    row.boardTemplate = kBoard;
    GameRegistry::Add(row);
    GameManager* gm = BuildMain();
    Frames(1);
    gm->InitializeGame(GameName(7));
    Frames(2);
    ASSERT_TRUE(gm->currentGame);
    // The board object and the current game id both take the row's id.
    EXPECT_EQ(gm->currentGame->name, "Extra");
    EXPECT_EQ(PlayerProgress::Current().CurrentGameId(), "Extra");
}
}  // namespace
