/*
 * Prepares a data folder, spoils it, launches the built game on it and then checks the exit code,
 * the output and what is on disk. The first tests deal with progress and preferences, which
 * PlantGoodFiles writes with a copy of each; the later ones with a game's journal, taken from a
 * game that PlayedFolder really plays. What the player would see is read from a dump of the
 * screen. The launched game is another process, so the test and the game meet only in the files.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/AtomicFile.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/PrefsDocument.h"
#include "progress/GameState.h"
#include "progress/SaveFileDaveHandler.h"
#include "support/Process.h"

// The real program launched on a data folder someone has tampered with: it never crashes or
// hangs, says what is wrong, and keeps every value that was on disk.
namespace {
namespace fs = std::filesystem;

// A start that loads this record counts itself, so the number left in the file tells what
// happened: 4 after a load and a save, 3 when nothing was written, 1 when a fresh record was
// begun.
const std::string kProgress = "{\n    \"diamons\": 700,\n    \"gameOpenCount\": 3\n}";
const std::string kPrefs = "{\n  \"Sfx_Brixora\": 0,\n  \"TOS_Privacy_Brixora\": 1\n}\n";

// A saved game: progress and preferences, each with its copy.
void PlantGoodFiles(const TempDir& dir) {
    // Progress is stored scrambled and preferences as plain JSON, so only the first goes through
    // the handler. File and copy are the same, so either can stand in for the other.
    const std::string scrambled = SaveFileDaveHandler::EncryptDecrypt(kProgress);
    for (const char* name : {"data.dat", "data.dat.bak"}) dir.Write(name, scrambled);
    for (const char* name : {"prefs.json", "prefs.json.bak"}) dir.Write(name, kPrefs);
}

void Sparse(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // The file grows without a byte being written. The cast comes before the shift because 100 <<
    // 30 does not fit in a 32-bit int.
    ASSERT_EQ(::ftruncate(fd, off_t(100) << 30), 0);  // says 100 GB, holds nothing
    ::close(fd);
}

void Replace(const TempDir& dir, const char* name, const std::function<void(const std::string&)>& by) {
    // The old file has to go first: making a pipe, a link or a folder fails when the name is
    // taken.
    fs::remove(dir.File(name));
    by(dir.File(name));
}

// What a file of the folder holds now.
Json Progress(const std::string& file) {
    RunResult r = RunBrixora("--decode-save '" + file + "'");
    return ParseJson(r.out).value_or(Json());
}

// Shares its name with the engine's Prefs. A plain call means this helper, while Prefs::Load still
// means the engine's, because a name before :: is looked up among types and namespaces only.
Json Prefs(const std::string& file) {
    return ParseJson(ReadWholeFile(file).value_or("")).value_or(Json());
}

// The balance the main menu showed, from a dump of the screen.
std::string ShownDiamonds(const std::string& tree) {
    auto list = ParseJson(ReadWholeFile(tree).value_or("[]")).value_or(Json::array());
    for (const Json& o : list)
        if (o.value("path", "") == "MainMenu/Content/Frame/DiamondBar/Diamonds") return o.value("text", "");
    return "";
}

bool IsRegular(const std::string& path) {
    // symlink_status looks at the link itself, so a link to a regular file does not count as one.
    // With the error code a missing path gives false rather than an exception.
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path, ec));
}

std::string Script(const TempDir& dir) {
    // The dump goes beside the data folder, not into it, so that it can be written and read even
    // when that folder is the damaged one.
    return dir.Write("play.txt", "wait 3\ndump " + dir.File("tree.json") + "\nquit\n");
}

// Whether a launch can run in a mount namespace of its own, where the mounts it makes go with it:
// only for root, and only where the machine allows it.
bool CanUseMountNamespace() {
    return ::geteuid() == 0 && std::system("unshare -m true >/dev/null 2>&1") == 0;
}

std::string Launch(const TempDir& dir, const std::string& data) {
    // For launches that are part of a longer shell command. Paths stand in single quotes only, so
    // that callers can put this text inside double quotes; timeout ends a hung run after 300
    // seconds, with a code of its own.
    return std::string("SDL_AUDIODRIVER=dummy timeout -k 5 300 '") + BRIXORA_BIN +
           "' --headless --data-dir '" + data + "' --script '" + Script(dir) + "' 2>&1";
}

// One way to spoil the folder. plant works on a folder that already holds the good files; an empty
// message matches any output, for a case with nothing to report.
struct Hostile {
    const char* what;
    std::function<void(const TempDir&)> plant;
    int exitCode;
    std::string message;
    std::function<void(const TempDir&)> check;
};

TEST(HostileDataFolder, NeverCrashesHangsOrLosesWhatIsOnDisk) {
    // For a start that loaded a good record: the file in place is small and regular, still holds
    // the 700, and its count has gone from 3 to 4.
    auto rolledBack = [](const TempDir& d) {
        EXPECT_TRUE(IsRegular(d.File("data/data.dat")));
        EXPECT_LT(fs::file_size(d.File("data/data.dat")), 1024u);
        Json p = Progress(d.File("data/data.dat"));
        EXPECT_EQ(p["diamons"], 700);
        EXPECT_EQ(p["gameOpenCount"], 4);
        EXPECT_EQ(ShownDiamonds(d.File("tree.json")), "700");
    };
    auto prefsKept = [](const TempDir& d) {
        EXPECT_TRUE(IsRegular(d.File("data/prefs.json")));
        Json p = Prefs(d.File("data/prefs.json"));
        EXPECT_EQ(p["Sfx_Brixora"], 0);
        EXPECT_EQ(p["TOS_Privacy_Brixora"], 1);
    };
    const Hostile cases[] = {
        {"a data.dat that says it holds 100 GB",
         [](const TempDir& d) { Replace(d, "data/data.dat", Sparse); }, 0, "too large", rolledBack},
        {"a prefs.json that says it holds 100 GB",
         [](const TempDir& d) { Replace(d, "data/prefs.json", Sparse); }, 0, "its last good copy is used",
         prefsKept},
        {"a pipe in place of data.dat",
         [](const TempDir& d) {
             // Opening a pipe that has no writer blocks, so the kind of the file has to be noticed
             // before it is read.
             Replace(d, "data/data.dat",
                     [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); });
         },
         0, "not a regular file", rolledBack},
        {"a pipe in place of prefs.json",
         [](const TempDir& d) {
             Replace(d, "data/prefs.json",
                     [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); });
         },
         0, "not a regular file", prefsKept},
        {"a link loop in place of data.dat",
         [](const TempDir& d) {
             Replace(d, "data/data.dat", [](const std::string& p) { fs::create_symlink("data.dat", p); });
         },
         0, "Had to roll back to backup file", rolledBack},
        {"a folder in place of data.dat",
         [](const TempDir& d) {
             // A file cannot be renamed over a folder, so here the save fails as well as the load.
             Replace(d, "data/data.dat", [](const std::string& p) { fs::create_directory(p); });
         },
         0, "Progress cannot be saved",
         [](const TempDir& d) {
             EXPECT_TRUE(fs::is_directory(d.File("data/data.dat"))) << "nothing of the player's is removed";
             Json p = Progress(d.File("data/data.dat.bak"));
             EXPECT_EQ(p["diamons"], 700) << "the copy is not overwritten";
             // Still 3: this start could save nothing, so not even its own opening was counted on
             // disk.
             EXPECT_EQ(p["gameOpenCount"], 3);
             EXPECT_EQ(ShownDiamonds(d.File("tree.json")), "700") << "the values are still the player's";
         }},
        {"data.dat nested 100 000 deep",
         [](const TempDir& d) {
             // The brackets are scrambled like a real record, so they pass the decoding and reach
             // the JSON parser.
             d.Write("data/data.dat", SaveFileDaveHandler::EncryptDecrypt(std::string(100000, '[') +
                                                                          std::string(100000, ']')));
         },
         0, "nested deeper than", rolledBack},
        {"prefs.json nested 100 000 deep",
         [](const TempDir& d) {
             d.Write("data/prefs.json", std::string(100000, '{') + std::string(100000, '}'));
         },
         0, "its last good copy is used", prefsKept},
        {"a balance below 0 in data.dat, a sound one in its copy",
         [](const TempDir& d) {
             // This record decodes and parses; only its range gives it away. The 700 must come
             // from the copy, not a balance corrected to 0.
             d.Write("data/data.dat", SaveFileDaveHandler::EncryptDecrypt(
                                          "{\n    \"diamons\": -5,\n    \"gameOpenCount\": 3\n}"));
         },
         0, "out of its range; its backup is used", rolledBack},
        {"data.dat and its copy both unreadable",
         [](const TempDir& d) {
             // With no good copy left there is nothing to roll back to. Both files must survive
             // under other names, byte for byte, while a new record takes their place.
             d.Write("data/data.dat", "\x01 not a progress file");
             d.Write("data/data.dat.bak", "\x02 nor this");
         },
         0, "kept as data.dat.unreadable",
         [](const TempDir& d) {
             EXPECT_EQ(ReadWholeFile(d.File("data/data.dat.unreadable")).value_or(""),
                       "\x01 not a progress file");
             EXPECT_EQ(ReadWholeFile(d.File("data/data.dat.bak.unreadable")).value_or(""), "\x02 nor this");
             Json p = Progress(d.File("data/data.dat"));
             EXPECT_EQ(p["gameOpenCount"], 1) << "a fresh record, which the next start reads";
         }},
        {"a settings.json with values out of range",
         [](const TempDir& d) {
             d.Write("data/settings.json", "{\"clock.offset\": \"abc\", \"net.probe\": \"nowhere\"}");
         },
         0, "ignored, the default is used: net.probe", rolledBack},
        {"temporary files planted as links",
         [](const TempDir& d) {
             // Both links lead out of the data folder. A save that opened its temporary name and
             // followed the link would write over this file.
             d.Write("victim", "precious");
             for (const char* tmp : {"data/data.dat.tmp", "data/prefs.json.tmp"})
                 fs::create_symlink(d.File("victim"), d.File(tmp));
         },
         0, "",
         [&](const TempDir& d) {
             EXPECT_EQ(ReadWholeFile(d.File("victim")).value_or(""), "precious");
             rolledBack(d);
             prefsKept(d);
         }},
    };
    for (const Hostile& c : cases) {
        TempDir dir;
        fs::create_directory(dir.File("data"));
        // PlantGoodFiles writes to the top of a folder, so the files are made in a folder of their
        // own and copied into data. Spoiling them has to come after that.
        TempDir seeded;
        PlantGoodFiles(seeded);
        fs::copy(seeded.path, dir.File("data"), fs::copy_options::recursive);
        c.plant(dir);
        RunResult r =
            RunBrixora("--headless --data-dir '" + dir.File("data") + "' --script '" + Script(dir) + "'");
        EXPECT_EQ(r.code, c.exitCode) << c.what << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.what << "\n" << r.out;
        c.check(dir);
        for (const char* tmp : {"data/data.dat.tmp", "data/prefs.json.tmp"}) {
            std::error_code ec;
            // A planted link that is still there passes, as it is not a regular file itself; a
            // temporary file the game left behind does not.
            EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(dir.File(tmp), ec))) << c.what << ": " << tmp;
        }
    }
}

// A folder that cannot be written: refused at launch with a message, everything left as it was.
TEST(HostileDataFolder, AReadOnlyFolderIsRefusedAndLeftAsItWas) {
    TempDir dir;
    const std::string data = dir.File("data");
    fs::create_directory(data);
    TempDir seeded;
    PlantGoodFiles(seeded);
    fs::copy(seeded.path, data, fs::copy_options::recursive);
    std::string cmd;
    if (CanUseMountNamespace()) {
        // Root writes through any mode bits: a read-only mount is the folder root cannot write.
        cmd = "unshare -m sh -c \"mount --bind '" + data + "' '" + data + "' && mount -o remount,ro,bind '" +
              data + "' '" + data + "' && " + Launch(dir, data) + "\" 2>&1";
    } else if (::geteuid() != 0) {
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
        cmd = Launch(dir, data);
    } else {
        GTEST_SKIP() << "root without mount namespaces: no way to make a folder read-only here";
    }
    RunResult r = RunCommand(cmd);
    // Gives the write permission back, without which the files in the folder could not be deleted.
    fs::permissions(data, fs::perms::owner_all);
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find("cannot use the data folder"), std::string::npos) << r.out;
    for (const char* name : {"data.dat", "data.dat.bak", "prefs.json", "prefs.json.bak"})
        EXPECT_EQ(ReadWholeFile(data + "/" + name), ReadWholeFile(seeded.File(name))) << name;
}

// A disk that fills up: the game still starts and plays on what it loaded, tells the player that
// progress cannot be saved, and every file on the disk still loads with the player's values (a
// small write may still find room: rotating a copy frees the space the old copy held).
TEST(HostileDataFolder, AFullDiskIsToldAndHarmsNothingOnIt) {
    if (!CanUseMountNamespace()) GTEST_SKIP() << "needs root and mount namespaces to mount a small tmpfs";
    TempDir dir;
    const std::string disk = dir.File("disk"), out = dir.File("out");
    fs::create_directory(disk);
    fs::create_directory(out);
    TempDir seeded;
    PlantGoodFiles(seeded);
    // The tmpfs exists only inside the namespace: its files are copied out before it goes.
    const std::string cmd = "unshare -m sh -c \"mount -t tmpfs -o size=256k tmpfs '" + disk + "' && cp -a '" +
                            seeded.path.string() + "/.' '" + disk + "/' && (dd if=/dev/zero of='" + disk +
                            "/filler' bs=4k >/dev/null 2>&1; true) && " + Launch(dir, disk) +
                            "; rc=\\$?; rm -f '" + disk + "/filler'; cp -a '" + disk + "/.' '" + out +
                            "/'; exit \\$rc\" 2>&1";
    // In the shell, dd writes the filler until the disk has no room, and true hides that it then
    // fails. The game's exit code is kept in rc so that the clean-up does not replace it, and the
    // escaped dollar signs leave rc to the inner shell. The filler is deleted before the copy so
    // that only the game's files come out.
    RunResult r = RunCommand(cmd);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("Progress cannot be saved: the disk is full"), std::string::npos) << r.out;
    EXPECT_EQ(ShownDiamonds(dir.File("tree.json")), "700") << "plays on what it loaded";
    for (const char* name : {"data.dat", "data.dat.bak"}) {
        Json p = Progress(out + "/" + name);
        EXPECT_EQ(p["diamons"], 700) << name;
        EXPECT_TRUE(p["gameOpenCount"] == 3 || p["gameOpenCount"] == 4) << name << ": " << p;
    }
    for (const char* name : {"prefs.json", "prefs.json.bak"}) {
        Json p = Prefs(out + "/" + name);
        EXPECT_EQ(p["Sfx_Brixora"], 0) << name;
        EXPECT_EQ(p["TOS_Privacy_Brixora"], 1) << name;
    }
    for (const auto& entry : fs::directory_iterator(out))
        EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file was left: " << entry.path();
}
}  // namespace

namespace {
// A folder where X2Blocks has been played: its journal and the journal's copy, as a start leaves
// them, and the best score the menu shows.
struct PlayedFolder {
    TempDir dir;
    std::string data = dir.File("data");
    int64_t score = 0;
    PlayedFolder() {
        fs::create_directory(data);
        dir.Write("data/prefs.json", kPrefs);
        std::string script =
            "wait 2\nclick X2BlocksButton\nwait 1.5\n"
            "click PlayButton\nwait 0.5\n";
        // The x values run 102, 186, 270, 354 and then start again, since 4 * 84 = 336 leaves
        // remainder 0; 24 taps make six rounds of the four.
        for (int i = 0; i < 24; ++i)
            script += "tap " + std::to_string(102 + (i * 84) % 336) + " 640\nwait 0.7\n";
        RunResult played = RunBrixora("--headless --skip-tutorials --seed 3 --data-dir '" + data +
                                      "' --script '" + dir.Write("play.txt", script + "quit\n") + "'");
        // A constructor cannot use the ASSERT macros, because they return from the function, so
        // the checks here are EXPECTs.
        EXPECT_EQ(played.code, 0) << played.out;
        // This start plays nothing. It is needed for the copy of the journal, which the later
        // cases fall back on.
        RunResult again = RunBrixora("--headless --skip-tutorials --data-dir '" + data + "' --script '" +
                                     dir.Write("look.txt", "wait 1\nquit\n") + "'");
        EXPECT_EQ(again.code, 0) << again.out;
        score = StoredScore(data);
        EXPECT_GT(score, 100) << "a game with a score to lose";
    }
    // Reads the folder with the engine's Prefs inside the test process. That state is shared, so a
    // Load of an empty name follows once the values are read. A game that is absent or does not
    // parse gives -1, below any score the tests compare with.
    static int64_t StoredScore(const std::string& folder) {
        Prefs::Load(folder);
        GameState state;
        const bool ok =
            Prefs::HasKey("X2Blocks") && state.FromJsonText(Prefs::GetString("X2Blocks"), nullptr);
        Prefs::Load("");
        return ok ? state.Score() : -1;
    }
};

std::string ShownBest(const std::string& tree, const std::string& game) {
    auto list = ParseJson(ReadWholeFile(tree).value_or("[]")).value_or(Json::array());
    for (const Json& o : list)
        if (o.value("path", "") == "MainMenu/Content/Frame/Games/" + game + "Button/BestScore")
            return o.value("text", "");
    return "";
}

// As the menu writes a number: thousands joined by commas.
std::string NumberText(int64_t n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits from there to the end are a multiple of 3:
        // in 12345 that is at the 3, with three left, giving 12,345. Testing i keeps 123 from
        // becoming ,123.
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// A journal whose records are whole and whose head is `head`.
std::string JournalOf(const std::string& head) {
    // Building it with PrefsDocument gives well-formed records, so the refusal has to come from
    // what the head says.
    PrefsDocument doc;
    doc.Reset(head, {});
    return doc.Compacted();
}

// plant gets the path of the journal itself, not the folder. keepsGame also decides whether the
// case is run a second time without the journal's copy.
struct HostileJournal {
    const char* what;
    std::function<void(const std::string& journal)> plant;
    std::string message;
    bool keepsGame;  // the game comes back; else it starts over and only the best score stays
};

// Whatever is done to a game's journal, the program starts, says what it found, brings back the
// newest whole state it can, and never lowers the best score.
TEST(HostileDataFolder, ADamagedJournalNeverCostsTheGameOrItsBestScore) {
    PlayedFolder played;
    const std::string best = "Best " + NumberText(played.score);
    auto flipMiddle = [](const std::string& p) {
        std::string bytes = ReadWholeFile(p).value_or("");
        size_t at = bytes.size() / 2;
        while (at < bytes.size() && !std::isdigit((unsigned char)bytes[at])) ++at;
        // Flipping the lowest bit turns a digit into its neighbour, 4 into 5 or 9 into 8, so no
        // odd character gives the damage away.
        bytes[at] ^= 1;
        WriteFileAtomic(p, bytes);
    };
    auto replace = [](std::function<void(const std::string&)> by) {
        return [by](const std::string& p) {
            fs::remove(p);
            by(p);
        };
    };
    const HostileJournal cases[] = {
        {"a record length of 2^64 - 1", replace([](const std::string& p) {
             // A reader that adds this length to a position in 64 bits wraps round: 10 plus it
             // gives 9, which looks like a place inside the file.
             std::ofstream(p) << "H fieldSaves 18446744073709551615 00000000\n{}\n";
         }),
         "its last good copy is used", true},
        {"a byte flipped in the middle", flipMiddle, "is damaged after byte", true},
        {"emptied", replace([](const std::string& p) { std::ofstream(p) << ""; }),
         "its last good copy is used", true},
        {"cut inside its first save", [](const std::string& p) { fs::resize_file(p, 60); },
         "its last good copy is used", true},
        {"garbled", replace([](const std::string& p) { std::ofstream(p) << "\x01\x02 not a journal\n"; }),
         "its last good copy is used", true},
        {"a pipe", replace([](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }),
         "its last good copy is used", true},
        {"a folder", replace([](const std::string& p) { fs::create_directory(p); }),
         "its last good copy is used", true},
        {"a link to a device", replace([](const std::string& p) { fs::create_symlink("/dev/zero", p); }),
         "its last good copy is used", true},
        {"a dangling link", replace([](const std::string& p) { fs::create_symlink("gone", p); }),
         "its last good copy is used", true},
        {"a 200 MB sparse file", [](const std::string& p) { fs::resize_file(p, 200u << 20); }, "too large",
         true},
        {"a head nested 100 000 deep",
         replace([](const std::string& p) { std::ofstream(p) << JournalOf(Nested(100000)); }),
         "cannot be read and is replaced by a new game", false},
        {"another game's state", replace([](const std::string& p) {
             // A Blocks1010 game: a board of 10 x 10 colours and a tray.
             std::string field = "[1";
             for (int i = 1; i < 100; ++i) field += ",0";
             std::ofstream(p) << JournalOf(
                 "{\"score\":5,\"topScore\":9,\"field\":" + field +
                 "],\"nextBricks\":[],\"fieldSaves\":[],\"isGameOver\":false,"
                 "\"themeId\":\"\",\"playCount\":0,\"saves\":[],\"figures\":[1,2,3],"
                 "\"figureRotations\":[0,0,0],\"figureIndexes\":[0,1,2]}");
         }),
         "does not fit the game's rules", false},
    };
    for (const HostileJournal& c : cases) {
        for (bool withCopy : {true, false}) {
            // Cases that must bring the game back run only with the copy they may need. The two
            // that lose the game run both ways, since the best score must hold even with no copy
            // at all.
            if (!withCopy && c.keepsGame) continue;
            TempDir dir;
            const std::string data = dir.File("data");
            fs::copy(played.data, data, fs::copy_options::recursive);
            if (!withCopy) fs::remove(data + "/X2Blocks.journal.bak");
            c.plant(data + "/X2Blocks.journal");
            // The dump is taken before the game is opened, so the best score it shows is the one
            // known right after the start. The tap then plays a move in whatever game came back.
            const std::string script =
                dir.Write("s.txt", "wait 2\ndump " + dir.File("menu.json") +
                                       "\nclick X2BlocksButton\nwait 1.5\n"
                                       "click PlayButton\nwait 0.5\ntap 270 640\nwait 1\nquit\n");
            RunResult r =
                RunBrixora("--headless --skip-tutorials --data-dir '" + data + "' --script '" + script + "'");
            EXPECT_EQ(r.code, 0) << c.what << "\n" << r.out;
            EXPECT_NE(r.out.find(c.message), std::string::npos) << c.what << "\n" << r.out;
            EXPECT_EQ(ShownBest(dir.File("menu.json"), "X2Blocks"), best) << c.what;
            if (c.keepsGame) {
                // The tap in the script can add points, so the score may have grown.
                EXPECT_GE(PlayedFolder::StoredScore(data), played.score) << c.what;
            }
            Prefs::Load(data);
            // The best score has a key of its own and is stored as text. A missing key reads as 0
            // and fails, as the played score is over 100.
            EXPECT_GE(std::stoll(Prefs::GetString("TopScore_X2Blocks", "0")), played.score)
                << c.what << ": the best score is never lowered";
            Prefs::Load("");
        }
    }
}
}  // namespace

namespace {
// A game first opened on a fresh folder, with its lesson and then without, has nothing stored to
// refuse: no warning that its saved game does not fit.
TEST(HostileDataFolder, AGameOpenedFreshIsNeverTakenForADamagedSave) {
    for (const char* game : {"X2Blocks", "ColorRings", "Blocks1010", "Get11Blocks", "Make10", "HexaMerge"}) {
        TempDir dir;
        const std::string data = dir.File("data");
        fs::create_directory(data);
        dir.Write("data/prefs.json", kPrefs);
        const std::string play =
            std::string("click ") + game + "Button\nwait 1.5\nclick PlayButton\nwait 1\nquit\n";
        // The second opening finds the daily reward in front of the menu.
        const std::pair<const char*, std::string> runs[] = {
            {"", "wait 2.5\n" + play}, {"--skip-tutorials ", "wait 2.5\nkey escape\nwait 0.5\n" + play}};
        // Both runs use the same folder, so the second opens the game on what the first one left.
        for (const auto& [flags, text] : runs) {
            const std::string script = dir.Write("s.txt", text);
            RunResult r = RunBrixora(std::string("--headless ") + flags + "--seed 1 --data-dir '" + data +
                                     "' --script '" + script + "'");
            EXPECT_EQ(r.code, 0) << game << "\n" << r.out;
            EXPECT_EQ(r.out.find("does not fit the game's rules"), std::string::npos) << game << "\n"
                                                                                      << r.out;
        }
    }
}

// A saved game of X2Blocks put under another game's name is refused by that game, with a word,
// and the game keeps its own best, not the other game's.
TEST(HostileDataFolder, EveryGameRefusesAnotherGamesState) {
    PlayedFolder played;
    // Lower than the score of the played game, which is over 100: if a game took the foreign score
    // for its best, the stored value would change.
    constexpr int64_t kOwnBest = 7;
    for (const char* game : {"ColorRings", "Blocks1010", "Get11Blocks", "Make10", "HexaMerge"}) {
        TempDir dir;
        const std::string data = dir.File("data");
        fs::copy(played.data, data, fs::copy_options::recursive);
        for (const char* ext : {".journal", ".journal.bak"})
            fs::copy_file(data + "/X2Blocks" + ext, data + "/" + game + ext);
        const std::string bestKey = std::string("TopScore_") + game;
        Prefs::Load(data);
        Prefs::SetString(bestKey, std::to_string(kOwnBest));
        // The launched game is another process and sees only what has been written to disk.
        Prefs::Flush();
        Prefs::Load("");
        const std::string script =
            dir.Write("s.txt", std::string("wait 2\nclick ") + game +
                                   "Button\nwait 1.5\nclick PlayButton\nwait 1\nquit\n");
        RunResult r =
            RunBrixora("--headless --skip-tutorials --data-dir '" + data + "' --script '" + script + "'");
        EXPECT_EQ(r.code, 0) << game << "\n" << r.out;
        EXPECT_NE(r.out.find("The saved game \"" + std::string(game) + "\" does not fit the game's rules"),
                  std::string::npos)
            << game << "\n"
            << r.out;
        Prefs::Load(data);
        EXPECT_EQ(Prefs::GetString(bestKey), std::to_string(kOwnBest)) << game;
        Prefs::Load("");
    }
}
}  // namespace
