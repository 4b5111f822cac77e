// The phrase tables: reading codes.txt token by token, the pick, the file names, and the
// checks of a voice folder with its missing files.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/speech_names.h"
#include "app/speech_reader.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "tests/app/wave_bytes.h"
#include "tests/common/temp_folder.h"

using namespace hlc;

namespace {

// Every code after the first ones gets an empty list, so the file stays in step.
std::string tail(int fromCode) {
    std::string s;
    for (int c = fromCode; c <= 42; ++c) s += "c" + std::to_string(c) + "##\r\n";
    return s;
}

}  // namespace

TEST(SpeechNames, FileSafeNameAndTokens) {
    struct Case {
        const char* text;
        const char* name;
    } cases[] = {
        {"Gehe mit, Süßer?", "Gehe_mit_Sueßer_"},
        {"% gewinnt!", "_gewinnt!"},
        {"Ärger-Öl. Üben's, Café", "aerger_oel__ueben_s_Cafe"},  // capitals too become ae, oe, ue
        {"ä ö ü", "ae_oe_ue"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FileSafeName(W(c.text)), W(c.name)) << c.text;

    std::string buffer = "Label#eins##zwei";
    EXPECT_EQ(NextToken(buffer), "Label");
    EXPECT_EQ(NextToken(buffer), "eins");
    EXPECT_EQ(NextToken(buffer), "");
    EXPECT_EQ(NextToken(buffer), "zwei");
    EXPECT_EQ(buffer, "");
    EXPECT_EQ(NextToken(buffer), "");
}

TEST(SpeechReader, ListsEndAtTheEmptyTokenOrAfterTwelve) {
    TSCReader r;
    std::string text = "Erhoehen";
    for (int i = 1; i <= 12; ++i) text += "#p" + std::to_string(i);
    text += "##\r\nSetzen#" + std::string(40, 'a') + "#b##\r\n";
    // thirteen phrases: the thirteenth ends the list, the rest of the file is out of step
    text += "Mitgehen";
    for (int i = 1; i <= 13; ++i) text += "#m" + std::to_string(i);
    text += "##\r\n";
    r.ReadVoice(2, text);

    ASSERT_EQ(r.counts[2][10], 12);
    EXPECT_EQ(r.phrases[2][10][1], "p1");
    EXPECT_EQ(r.phrases[2][10][12], "p12");
    // the next code starts with its own label, its CR LF dropped with it
    ASSERT_EQ(r.counts[2][11], 2);
    EXPECT_EQ(r.phrases[2][11][1], std::string(36, 'a'));
    EXPECT_EQ(r.phrases[2][11][2], "b");
    EXPECT_EQ(r.counts[2][12], 12);
    EXPECT_EQ(r.phrases[2][12][12], "m12");
    for (int c = 13; c <= 42; ++c) EXPECT_LE(r.counts[2][c], 12) << c;
    // other voices stay empty
    EXPECT_EQ(r.counts[1][10], 0);
}

TEST(SpeechReader, PicksNeverRepeatWhileThereIsAnother) {
    TSCReader r;
    r.ReadVoice(4, "a#eins##\r\nb#x#y##\r\nc#1#2#3##\r\n" + tail(13));
    RandSeed(11);
    std::string p;
    for (int i = 0; i < 20; ++i) {
        r.RandomPhrase(10, 4, p);
        EXPECT_EQ(p, "eins");
    }
    std::string before;
    r.RandomPhrase(11, 4, before);
    for (int i = 0; i < 40; ++i) {
        r.RandomPhrase(11, 4, p);
        EXPECT_NE(p, before) << i;
        EXPECT_TRUE(p == "x" || p == "y");
        before = p;
    }
    for (int i = 0; i < 60; ++i) {
        r.RandomPhrase(12, 4, p);
        EXPECT_NE(p, before) << i;
        before = p;
    }
    r.RandomPhrase(13, 4, p);
    EXPECT_EQ(p, "");  // a code without phrases
    p = "kept";
    r.RandomPhrase(10, 0, p);
    EXPECT_EQ(p, "kept");
    r.RandomPhrase(10, 6, p);  // a voice that is never read
    EXPECT_EQ(p, "");
    r.RandomPhrase(102, 4, p);  // a code past the tables
    EXPECT_EQ(p, "");
}

namespace {

struct VoiceFolder : ::testing::Test {
    TempFolder dir;
    std::vector<std::string> messages, questions;
    bool answer = true;
    VoiceFolder() {
        SetMessageBoxSink([this](const std::string&, const std::string& text) { messages.push_back(text); });
        SetYesNoSink([this](const std::string& title, const std::string& text) {
            EXPECT_EQ(title, "Error");
            questions.push_back(text);
            return answer;
        });
    }
    ~VoiceFolder() override {
        SetMessageBoxSink({});
        SetYesNoSink({});
    }
    void codes(int voice, const std::string& utf8) {
        std::filesystem::create_directories(dir / ("data/sound/" + std::to_string(voice)));
        const std::string text = W(utf8);
        ASSERT_TRUE(WriteWholeFile(dir / ("data/sound/" + std::to_string(voice) + "/codes.txt"), std::string_view(text)));
    }
    void file(int voice, const std::string& utf8name) {
        ASSERT_TRUE(wavetest::writeFile(dir / ("data/sound/" + std::to_string(voice) + "/" + utf8name), Bytes{1}));
    }
};

}  // namespace

TEST_F(VoiceFolder, ReadsTheFourVoicesAndChecksEveryPhraseFile) {
    // lines are joined with CR LF, whatever their own ends were
    const std::string text = "Erhöhen#Gehe mit, Süßer?#%?#X stumm#a#% gewinnt!##\nSetzen#Setze##\r\n" + tail(12);
    for (int v : {1, 2, 4}) codes(v, text);
    for (int v : {1, 2, 4}) {
        file(v, "Gehe_mit_Sueßer_.wav");
        file(v, "_gewinnt!.wav");
        file(v, "Setze.wav");
    }
    TSCReader r;
    r.Create(dir.path);
    // voice 5 has no codes.txt: one message, and it goes on
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("SCReader.Create: Datei " + dir.path + "/data/sound/5/codes.txt dont exist!"),
              std::string::npos)
        << messages[0];
    EXPECT_TRUE(questions.empty());
    for (int v : {1, 2, 4}) {
        EXPECT_EQ(r.counts[v][10], 5) << v;
        EXPECT_EQ(r.counts[v][11], 1) << v;
        EXPECT_EQ(r.phrases[v][10][1], W("Gehe mit, Süßer?"));
    }
    EXPECT_EQ(r.counts[5][10], 0);
    EXPECT_EQ(r.counts[3][10], 0);
}

TEST_F(VoiceFolder, AMissingPhraseFileAsksAndNoEndsTheProgram) {
    codes(1, "Erhöhen#Setze#Gehe mit##\r\n" + tail(11));
    file(1, "Setze.wav");
    for (int v : {2, 4, 5}) codes(v, tail(10));
    {
        TSCReader r;
        r.Create(dir.path);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0], "SCReader.Create(1.10.2): " + dir.path + "/data/sound/1/Gehe_mit.wav dont exist. Continue?");
        EXPECT_EQ(r.counts[1][10], 2);  // Yes goes on with the table as read
    }
    answer = false;
    EXPECT_EXIT(
        {
            TSCReader r;
            r.Create(dir.path);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "");
}
