// The environment settings: the parameter file's reader and its failures, and loadenv on
// the real shell (speeds, pauses, mirroring, what reloads, network overrides, seats).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialog_globals.h"
#include "app/environment.h"
#include "engine/game_state.h"
#include "engine/panel_access.h"
#include "engine/services_ai.h"
#include "engine/services_net.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "table/scene_textures.h"
#include "tests/app/shell_fixture.h"

using namespace hlc;

namespace {

// The fourteen values as the picture tool writes them, with a comment and line breaks
// between the keys.
std::string paramText(const std::vector<std::string>& values) {
    // The text opens with a comment line and puts another after each value, so the reader has to
    // skip whatever stands between one value and the next key.
    std::string t = "; Holztisch\r\n";
    // The index into values is unchecked, so a caller must pass at least fourteen entries. The
    // value follows its key directly, which relies on the keys in kEnvParamKeys ending in "=".
    for (int k = 0; k < 14; ++k) t += std::string(kEnvParamKeys[k]) + values[std::size_t(k)] + "\r\n# next\r\n";
    return t;
}
// One two-digit string per key, in key order. The values differ from one another, so two swapped
// fields would show. The first is split by the reader: "37" gives rundTens 3 and tableModel 7.
const std::vector<std::string> kValues = {"37", "45", "10", "11", "12", "13", "14",
                                          "15", "16", "17", "18", "30", "00", "25"};

// The read fields, to see that a refused file changes none of them.
std::vector<int> paramFields(const TEnvParam& e) {
    // tableReflection has no key in the file. It is listed here because the reader sets it from
    // the environment number. tableScale is a float and is therefore compared separately by the
    // tests.
    return {e.rundTens, e.tableModel, e.reflection, e.tbreite, e.thoehe, e.kbreite, e.bbreite, e.bhoehe, e.blight,
            e.wbreite,  e.whoehe,     e.wlight,     e.gray,    e.transparenz, e.ref_weg, e.tableReflection};
}

TEST(EnvParams, ReadsTheFourteenKeysInTheirOrder) {
    CreateGameState();
    TempFolder f;
    ASSERT_TRUE(WriteWholeFile(f / "param.txt", paramText(kValues)));
    for (int env : {1, 5, 8, 9}) {
        // Starting from a fresh record each round keeps the values read for one environment from
        // passing as those of the next. The environment must be set before the read, as it decides
        // tableReflection.
        envparam = TEnvParam();
        envparam.environment = env;
        EXPECT_EQ(ReadEnvParamsFile(f / "param.txt", false), "");
        // Fourteen values give fifteen fields because "37" fills two, and "00" reads as 0. The
        // sixteenth is 1 for environments 1 and 9 and 0 for 5 and 8.
        EXPECT_EQ(paramFields(envparam),
                  (std::vector<int>{3, 7, 45, 10, 11, 12, 13, 14, 15, 16, 17, 18, 30, 0, 25, env != 5 && env != 8}))
            << "environment " << env;
        EXPECT_FLOAT_EQ(envparam.tableScale, 1.0f);
    }
}

TEST(EnvParams, ABrokenFileIsNamedWithItsKeyAndChangesNothing) {
    CreateGameState();
    TempFolder f;
    // The keys are searched in a fixed order, each behind the one before. Here tbreite= is found
    // at the very end, nothing follows it, and so the error names thoehe= although that key is in
    // the text.
    std::vector<std::string> reordered = {"rund=37", "reflection=45", "thoehe=11", "tbreite=10"};
    std::string outOfOrder;
    for (const auto& s : reordered) outOfOrder += s + "\n";
    std::string missing = paramText(kValues);
    // Seven characters are exactly "bhoehe=", so the value 14 stays behind without its key.
    missing.erase(missing.find("bhoehe="), 7);
    std::string early = paramText(kValues);
    // "ref_weg=" has eight characters, so nine keep one digit: the text ends in "ref_weg=2", and a
    // value of one digit counts as a file that ends early.
    early.resize(early.find("ref_weg=") + 9);
    std::vector<std::string> letters = kValues;
    // Index 11 is the twelfth value, the one behind gray=.
    letters[11] = "ab";
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file
        const char* key;
    };
    // The cases below hold bare pointers into these strings, so the array has to be complete
    // before them and live as long as they do.
    const std::string texts[] = {missing, outOfOrder, early, paramText(letters)};
    const Case cases[] = {{"missing key", texts[0].c_str(), "bhoehe="},
                          {"keys out of order", texts[1].c_str(), "thoehe="},
                          {"ends early", texts[2].c_str(), "ref_weg="},
                          {"no number", texts[3].c_str(), "gray="},
                          {"no file", nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = f / (std::string(c.what) + ".txt");
        if (c.text) {
            ASSERT_TRUE(WriteWholeFile(path, std::string(c.text)));
        }
        envparam = TEnvParam();
        envparam.environment = 5;
        // A file that was accepted would give 3, 7 and 30 here and a scale of 1.0. With 77 and 0.5
        // set beforehand, even a read that stops halfway after storing some values is noticed.
        envparam.rundTens = envparam.tableModel = envparam.gray = 77;
        envparam.tableScale = 0.5f;
        const std::vector<int> before = paramFields(envparam);
        const std::string error = ReadEnvParamsFile(path, false);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        if (c.key) {
            EXPECT_NE(error.find(std::string("\"") + c.key + "\""), std::string::npos) << error;
        }
        EXPECT_EQ(paramFields(envparam), before);
        EXPECT_FLOAT_EQ(envparam.tableScale, 0.5f);
    }
}

// The shell started in a folder with the build's pictures: dialogs built, loadenv run.
struct Started : ShellFixture {
    Started() {
        // The sink is set before the start command, so that boxes raised while the dialogs are
        // built are collected too.
        SetMessageBoxSink([this](const std::string&, const std::string& text) { boxes.push_back(text); });
        command(-1, -1);
    }
    // The sink's lambda holds this object's address, so it has to go before the boxes vector is
    // destroyed.
    ~Started() { SetMessageBoxSink(nullptr); }
    // This sets the entry in the display dialog; the tests then call loadenv, or anzactualize for
    // a click, to bring it into envparam.
    void choose(int element, int entry) { panel::setChoice(diAnzeige, element, entry); }
    std::vector<std::string> boxes;
};

TEST(Loadenv, SpeedsAndPausesByChoiceWithAndWithoutDebugMode) {
    Started s;
    ASSERT_TRUE(s.boxes.empty()) << s.boxes.front();
    // Debug mode changes the speed of choices 1, 5 and 6, and the pauses of choice 6 alone, which
    // drop to 0. The long pause of choice 4 is 620 times 1.45, which is 899.
    struct Case {
        int choice;
        int move, moveDebug;
        int pauseShort, pauseLong, shortDebug, longDebug;
    };
    // poker's "Kurz" (4) is 1.45 times as long, halves to even: 362.5 gives 362
    const Case cases[] = {{1, 5, 2, 900, 2800, 900, 2800},   {2, 10, 10, 600, 1700, 600, 1700},
                          {3, 16, 16, 450, 1000, 450, 1000}, {4, 22, 22, 362, 899, 362, 899},
                          {5, 28, 50, 140, 400, 140, 400},   {6, 44, 100000, 20, 50, 0, 0}};
    for (bool debug : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.choice) + (debug ? " debug" : ""));
            s.app->beta = debug;
            s.choose(elAnzAnimation, c.choice);
            s.choose(elAnzAnzeigedauer, c.choice);
            s.app->loadenv(false, true);
            EXPECT_EQ(envparam.animSpeed, c.choice);
            EXPECT_EQ(envparam.moveSpeed, debug ? c.moveDebug : c.move);
            EXPECT_EQ(envparam.pauseShort, debug ? c.shortDebug : c.pauseShort);
            EXPECT_EQ(envparam.pauseLong, debug ? c.longDebug : c.pauseLong);
            EXPECT_EQ(envparam.stepDelay, envparam.pauseShort);
        }
}

TEST(Loadenv, WithoutSavedStatesFrenchFacesAtTheWoodenTable) {
    Started s;
    EXPECT_EQ(envparam.faceStyle, 1);
    EXPECT_EQ(envparam.environment, 1);
    EXPECT_EQ(envparam.envFolder, "/" + std::to_string(s.app->appoptions.tdetail) + "/env1");
    EXPECT_EQ(envparam.viewMode, 3);
    EXPECT_EQ(envparam.cardSizeStep, 3);
    EXPECT_FLOAT_EQ(cg->gs.CardScale, 0.95f);
    EXPECT_NE(envparam.moveSpeed, 0) << "card flights would never arrive";
    EXPECT_FALSE(FileExists(s.folder / "kb11.jpg")) << "the card pictures go to GL, not into the program folder";
}

// Poker table n is environment n + 4, so tables 1 and 4 are the environments 5 and 8 excluded
// below.
TEST(Loadenv, EveryEnvironmentButPokerTables1And4IsMirrored) {
    Started s;
    for (int env = 1; env <= 9; ++env) {
        s.choose(elAnzTisch, env);
        s.app->loadenv(false, true);
        EXPECT_EQ(envparam.envFolder, "/" + std::to_string(s.app->appoptions.tdetail) + "/env" + std::to_string(env));
        EXPECT_EQ(envparam.tableReflection != 0, env != 5 && env != 8) << env;
    }
    EXPECT_TRUE(s.boxes.empty());
}

TEST(Loadenv, OnlyANewFaceStyleOrEnvironmentLoadsTextures) {
    Started s;
    // A made-up texture number shows that the current back is taken from this array and not loaded
    // anew.
    cardBackTex[2] = 4242;
    // Returns how many textures were loaded by the change and the loadenv after it. The count is
    // taken before the change, so loads made by the change itself are included.
    const auto loads = [&](auto change) {
        const int before = s.app->texcount;
        change();
        s.app->loadenv(false, true);
        return s.app->texcount - before;
    };
    EXPECT_EQ(loads([&] { s.choose(elAnzRueckseite, 2); }), 0) << "a new back only switches the current one";
    EXPECT_EQ(cardBackCur, 4242);
    EXPECT_EQ(loads([] {}), 0);
    // 53 faces, the plain face, three backs and three mirror backs
    EXPECT_EQ(loads([&] { s.choose(elAnzKartenbild, 2); }), 53 + 1 + 3 + 3);
    // The face style is the same as in the call before, so its 60 textures are not loaded again
    // and only the environment's count.
    EXPECT_EQ(loads([&] { s.choose(elAnzTisch, 6); }), 11) << "the poker table's eleven pictures";
    // a click in the display dialog switches the back alike
    const int before = s.app->texcount;
    s.choose(elAnzRueckseite, 1);
    s.app->anzactualize(elAnzRueckseite);
    EXPECT_EQ(s.app->texcount, before);
    EXPECT_EQ(envparam.backStyle, 1);
}

// A network game: seat 3 is held by a remote player, the others by the computer.
struct FakeNet : NetService {
    FakeNet() { isHost = true; }
    int slot_state(int slot) override { return slot == 3 ? 1 : slot == 1 ? 2 : 0; }
};

// Names drawn by index, the female ones for odd indexes; the indexes are recorded.
struct FakeSimulator : PokerSimulatorService {
    std::vector<int> indexes;
    TNameRecord RandomPlayerName(int index) override {
        // The name counts the draws and ignores the index, so "Name1" is whichever seat was drawn
        // first. The gender alone depends on the index.
        indexes.push_back(index);
        TNameRecord r;
        r.name = "Name" + std::to_string(indexes.size());
        r.female = index % 2 == 1 ? 1 : 0;
        return r;
    }
};

TEST(Loadenv, ANetworkGameForcesItsTempoAndKeepsTheRemoteSeats) {
    Started s;
    // The three choices differ from what the network game forces, so 1, 6 and 2 must turn into 4,
    // 4 and 1 below.
    s.choose(elAnzAnimation, 1);
    s.choose(elAnzAnzeigedauer, 6);
    s.choose(elAnzAusteilen, 2);
    TGameStateData& g = cg->gs;
    g.PlayerNames[3] = "Fern";
    g.Voices[3] = 2;
    g.ModeFlags[4] = 1;  // a computer seat's own gender decides its voice
    g.ModeFlags[5] = 0;
    // Voice 6 is neither of the expected results, so both seats must be written: flag 1 leads to
    // voice 1 and flag 0 to voice 4. Seat 3's voice 2 is likewise one that a computer seat would
    // not get here.
    g.Voices[4] = g.Voices[5] = 6;
    panel::setChoice(diNetzwerkspiel, elNetzSpielerzahl, 4);  // "5 Spieler"
    FakeNet net;
    ScopedService<NetService> n(net);
    FakeSimulator sim;
    ScopedService<PokerSimulatorService> p(sim);
    s.app->loadenv(false, false);
    EXPECT_EQ(anzspieler, 5);
    EXPECT_EQ(cg->SeatCount, 5);
    EXPECT_EQ(envparam.animSpeed, 4);
    EXPECT_EQ(envparam.displayTime, 4);
    EXPECT_EQ(envparam.dealMode, 1);
    // 362 is the short pause of display time 4, not the 20 of the chosen entry 6, so the pauses
    // follow the forced value.
    EXPECT_EQ(envparam.pauseShort, 362);
    EXPECT_EQ(g.PlayerNames[3].str(), "Fern");
    EXPECT_EQ(g.Voices[3], 2);
    EXPECT_EQ(g.Voices[4], 1);
    EXPECT_EQ(g.Voices[5], 4);
    EXPECT_TRUE(sim.indexes.empty()) << "the network glue names the computer seats";
}

TEST(Loadenv, NewSeatsGetDrawnNamesAndTheirVoices) {
    Started s;
    panel::setChoice(diNeuesEinzelspiel, elSetupGeschlecht, 1);
    s.app->SetCaption(diNeuesEinzelspiel, elSetupName, "Ich");
    FakeSimulator sim;
    ScopedService<PokerSimulatorService> p(sim);
    s.app->loadenv(false, false);
    TGameStateData& g = cg->gs;
    // Seven draws for seats 2 to 8, all with index 0 outside the tutorial. Index 0 is even, so the
    // fake returns a man and the seats get voice 4.
    EXPECT_EQ(sim.indexes, std::vector<int>(7, 0));
    EXPECT_EQ(g.PlayerNames[1].str(), "Ich");
    EXPECT_EQ(g.Voices[1], 1);
    EXPECT_EQ(g.PlayerNames[2].str(), "Name1");
    EXPECT_EQ(g.Voices[2], 4);

    // the tutorial takes its own names: 2i + 1 + Random(3) for odd seats, 2i + 30 + Random(3) for even ones
    sim.indexes.clear();
    g.ModeFlags[10] = 1;
    RandomScript r;
    // The script is filled in the order of the seats. i % 3 gives 2, 0, 1, 2, 0, 1, 2 for seats 2
    // to 8, which are the second summands in the list expected below.
    for (int i = 2; i <= 8; ++i) r.push(RandomScript::pick(i % 3, 3));
    s.app->loadenv(false, false);
    EXPECT_EQ(sim.indexes, (std::vector<int>{34 + 2, 7 + 0, 38 + 1, 11 + 2, 42 + 0, 15 + 1, 46 + 2}));
    EXPECT_EQ(g.Voices[3], 1) << "index 7 is a woman's";
    EXPECT_EQ(envparam.animSpeed, 2) << "the tutorial's tempo";
    EXPECT_EQ(cg->gs.rules.Tempo, 1);
    g.ModeFlags[10] = 0;
}

}  // namespace
