// The shell's creation and shut-down order, the start-up commands and the re-layout.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/names.h"
#include "app/shell_ids.h"
#include "engine/chips.h"
#include "engine/highscores.h"
#include "engine/services_shell.h"
#include "platform/files.h"
#include "tests/app/shell_fixture.h"

using namespace hlc;

namespace {

// Every place records its make and release; the lobby hooks only when asked for.
void recordPlaces(ShellFixture& s, bool lobby) {
    TShellObjects& o = s.app->objects;
    // The hooks run long after this helper has returned, so each holds its own copy of the name
    // and a reference to the fixture, whose log has to outlive the shell.
    auto rec = [&s](TObjectPlace& p, const std::string& name) {
        p.make = [&s, name] { s.log.push_back("make " + name); };
        p.release = [&s, name] { s.log.push_back("free " + name); };
    };
    rec(o.hc, "hc");
    rec(o.ihc, "ihc");
    rec(o.k12, "k12");
    rec(o.scode, "scode");
    rec(o.snd, "snd");
    rec(o.pokc, "pokc");
    rec(o.pfp, "pfp");
    rec(o.poksim, "poksim");
    rec(o.netz1, "netz1");
    rec(o.netz2, "netz2");
    rec(o.httpserver, "httpserver");
    // The clusterer is hooked by hand because its release line also reports state: " with cg" if
    // the shell still owns the game state, " after hs.dat" if the high-score file is on disk by
    // then.
    o.clusterer.make = [&s] { s.log.push_back("make clusterer"); };
    // the case base is written last: the game state and the high-score file are done
    Tglapp* app = s.app.get();  // the pointer is already cleared while the object goes
    o.clusterer.release = [&s, app] {
        s.log.push_back(std::string("free clusterer") + (app->ownsGameState() ? " with cg" : "") +
                        (FileExists(HighscorePath(s.folder.path)) ? " after hs.dat" : ""));
    };
    // The throw checks that a failing music stop does not break off the shut-down: the expected
    // log goes on with all its other steps after "stop music".
    o.stopMusic = [&s] {
        s.log.push_back("stop music");
        throw std::runtime_error("no device");  // ignored
    };
    // The answer decides two entries of the expected log: with true the shut-down calls lobbyleave
    // right after the music stop and frees httpserver before netz2, with false neither line
    // appears.
    o.httpserverExists = [lobby] { return lobby; };
    o.lobbyleave = [&s] { s.log.push_back("lobbyleave"); };
    s.app->onProgress = [&s](const std::string& t) {
        // The prefix is 18 characters long, so "unit1.onclose(-5).SAVEALL" is logged as "SAVEALL".
        // That puts the shell's own progress steps and the hooks' release lines into one log,
        // where their order can be compared.
        if (t.rfind("unit1.onclose(-5).", 0) == 0) s.log.push_back(t.substr(18));
    };
}

}  // namespace

// Runs a whole life of the shell twice, without and with a lobby. FormCreate must make the places
// in a fixed order; httpserver is not among them in either case, yet it is freed when the lobby
// hook says it exists.
TEST(ShellLifecycle, CreationAndShutDownOrder) {
    struct Case {
        bool lobby;
        std::vector<std::string> shutdown;
    };
    const std::vector<std::string> common = {"SAVEALL", "SAVESETTZ", "K12_FREE", "free k12", "HC_FREE,IHC_FREE",
                                             "free hc", "free ihc", "CG_FREE", "SNDFREE", "free snd",
                                             "SCODEFREE", "free scode", "POKC_FREE", "free pokc", "free poksim",
                                             "free netz1"};
    for (const Case& c : {Case{false, {"free netz2"}}, Case{true, {"free httpserver", "free netz2"}}}) {
        ShellFixture s(false);
        recordPlaces(s, c.lobby);
        s.app->FormCreate();
        EXPECT_EQ(s.log, (std::vector<std::string>{"make hc", "make ihc", "make k12", "make scode", "make snd",
                                                   "make pokc", "make pfp", "make poksim", "make netz1",
                                                   "make netz2", "make clusterer"}));
        EXPECT_TRUE(s.app->ownsGameState());
        EXPECT_EQ(cg->GameKind, kGamePoker);
        EXPECT_TRUE(s.app->kbcboth);
        ASSERT_TRUE(s.app->onCanClose);
        // Drops the creation lines, so that what follows holds the shut-down alone.
        s.log.clear();
        // The close event is queued before run, so the loop finds it waiting and comes to an end
        // by itself.
        s.fake->push(WindowEventKind::Close);
        s.app->run();
        // The shell is destroyed before the comparison, because releases made by its destructor
        // belong to the expected order too.
        s.app.reset();

        // The list is put together in the order of the steps: the music, the lobby if there is
        // one, the steps common to both cases, the network places, and last the clusterer. Its
        // line has no " with cg", so the game state must have been given up before.
        std::vector<std::string> want = {"stop music"};
        if (c.lobby) want.push_back("lobbyleave");
        want.insert(want.end(), common.begin(), common.end());
        want.insert(want.end(), c.shutdown.begin(), c.shutdown.end());
        want.push_back("free clusterer after hs.dat");
        EXPECT_EQ(s.log, want) << "lobby " << c.lobby;
        EXPECT_TRUE(FileExists(s.folder / "data/settings/indexes.txt"));
    }
}

// Wraps the command handler to note the codes sent during start-up. The commands still reach the
// old handler through inner, as they have to do their work for the title and the first paint to
// appear.
TEST(ShellLifecycle, StartUpSendsOneStartAndThenTheRelayout) {
    ShellFixture s;
    std::vector<int> codes;
    auto inner = s.app->onCommand;
    s.app->onCommand = [&](int code, int param) {
        // These three codes are left out of the list, so the comparison says nothing about how
        // often or when they are sent.
        if (code != -2 && code != -13 && code != -14) codes.push_back(code);
        inner(code, param);
    };
    s.fake->push(WindowEventKind::Close);
    s.app->run();
    EXPECT_EQ(codes, (std::vector<int>{-7, -4, -1, -22}));
    EXPECT_TRUE(s.fake->called(std::string("title ") + kAppTitle));
    EXPECT_GE(s.app->paints, 1);
    // The wrapper refers to codes and inner, which are destroyed before the fixture at the end of
    // the test. The shell has to go first, or a command sent while it closes would reach dead
    // variables.
    s.app.reset();
}

TEST(ShellLifecycle, FirstStartReadsTheNameAndCountsDotsOnThePanel) {
    ShellFixture s;
    MakeDirs(s.folder / "data/settings");
    // an empty "Username" falls back to "Computername", cut at its first blank
    WriteWholeFile(s.folder / "data/settings/registry.txt", std::string("Username=\r\nComputername=Rechner 7\r\n"));
    // Each -17 adds one dot to the panel's text, so four of them give "Initialisieren....". The
    // window title follows the panel, and -18 hides it again.
    for (int i = 0; i < 4; ++i) s.command(-17, -17);
    EXPECT_EQ(s.app->panini, "Initialisieren....");
    EXPECT_TRUE(s.app->paniniShown);
    EXPECT_TRUE(s.fake->called("title Initialisieren...."));
    EXPECT_EQ(s.app->username, "Rechner");
    EXPECT_FALSE(s.app->userfemale);  // no namecheck.txt: false
    s.command(-18, -18);
    EXPECT_FALSE(s.app->paniniShown);
}

TEST(ShellLifecycle, StartUpPutsOnlyAFirstStartNameIntoTheDialogs) {
    struct Case {
        std::string username;
        bool female;
        std::string caption;
        int gender, voice, seatVoice;
    };
    // without a name the dialogs keep what they were built (or restored) with
    for (const Case& c : {Case{"", false, "Spieler 1", 1, 1, 3}, Case{"Lena", true, "Lena", 1, 1, 1},
                          Case{"Ole", false, "Ole", 2, 4, 4}}) {
        ShellFixture s;
        // A seat voice of 3 matches neither voice the named cases lead to, 1 for a female and 4
        // for a male name. It therefore shows whether the start-up wrote the seat: without a name
        // it must still be 3.
        cg->gs.Voices[1] = 3;
        s.app->username = c.username;
        s.app->userfemale = c.female;
        s.command(-1, -1);
        const TShellIds& ids = shellIds;
        // Checked first, since the dialog readings below all go through these ids.
        ASSERT_NE(ids.diNeuesEinzelspiel, 0);
        EXPECT_EQ(s.app->ReadCaption(ids.diNeuesEinzelspiel, ids.elSetupName), c.caption);
        EXPECT_EQ(s.app->ReadCaption(ids.diNeuesTurnier, ids.elTurnierName), c.caption);
        EXPECT_EQ(s.app->ReadTopIndex(ids.diNeuesEinzelspiel, ids.elSetupGeschlecht), c.gender);
        EXPECT_EQ(s.app->ReadTopIndex(ids.diNeuesTurnier, ids.elTurnierGeschlecht), c.gender);
        EXPECT_EQ(s.app->ReadTopIndex(ids.diSpieler, ids.elSpielerStimme[1]), c.voice);
        EXPECT_EQ(cg->gs.Voices[1], c.seatVoice);
    }
}

TEST(ShellLifecycle, RelayoutPlacesTheBankAndThePotFromTheirOwnStacks) {
    ShellFixture s;
    anzspieler = 2;
    spieler[kPlaceBank].basePose = TPose{{-300, 10, 20, 0, 0, 0}};
    spieler[kPlacePot].basePose = TPose{{40, 50, 60, 0, 0, 0}};
    spieler[2].basePose = TPose{{100, 0, -300, 0, 0, 0}};
    // The pot is blanked before the command, so the values found in it afterwards must come from
    // the re-layout. The three base poses differ from each other, which would show a mix-up
    // between places.
    ChipPlaces[kPlacePot] = TChipPlatz{};
    EXPECT_NO_THROW(s.command(-22, 0));
    for (int p : {kPlaceBank, kPlacePot, 2})
        EXPECT_TRUE(std::equal(std::begin(ChipPlaces[p].seatPose.v), std::end(ChipPlaces[p].seatPose.v),
                               std::begin(spieler[p].basePose.v)))
            << "place " << p;
    // the pot's pose and its stacks' poses were computed
    EXPECT_EQ(ChipPlaces[kPlacePot].placePose.v[1], 520.0f);
    // The stack was zero after the blanking, so a first value other than zero shows that the pot's
    // stacks were laid out as well.
    EXPECT_NE(ChipPlaces[kPlacePot].stacks[0].basePose.v[0], 0.0f);
    // The number of players is a global that outlives the fixture, so it is put back for the tests
    // that follow.
    anzspieler = 0;
}
