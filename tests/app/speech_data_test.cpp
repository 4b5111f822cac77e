// The built speech data: the game's own reader takes all four voices without a message
// or a question, and every phrase file and inserted text decodes as a PCM wave.
#include <gtest/gtest.h>

#include "app/speech_names.h"
#include "app/speech_reader.h"
#include "app/sound_wave.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/message_box.h"

using namespace hlc;

TEST(SpeechData, TheFourVoicesReadWholeAndEveryPhraseDecodes) {
    const std::string game = std::string(HOLDEM_BUILD_DIR) + "/game";
    std::vector<std::string> boxes;
    SetMessageBoxSink([&](const std::string&, const std::string& m) { boxes.push_back(m); });
    SetYesNoSink([&](const std::string&, const std::string& m) {
        boxes.push_back(m);
        return true;
    });
    TSCReader r;
    r.Create(game);
    SetMessageBoxSink({});
    SetYesNoSink({});
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    int files = 0;
    for (int v : {1, 2, 4, 5}) {
        // the actions, the winner remarks and the moods have phrases; the rest is empty
        for (int c = 10; c <= 42; ++c) {
            const bool used = c <= 25 || (c >= 27 && c <= 33) || c == 39 || c == 40;
            EXPECT_EQ(r.counts[v][c] > 0, used) << "voice " << v << " code " << c;
        }
        for (int c = 10; c <= 42; ++c) {
            for (int i = 1; i <= r.counts[v][c]; ++i) {
                const std::string p = r.phrases[v][c][i].str();
                std::vector<std::string> paths;
                if (TSCReader::HasOwnFile(p)) paths.push_back(TSCReader::PhraseFile(game, v, p));
                // a placeholder of an action inserts the action word the engine passes
                if (p == "%?" || p.find('%') != std::string::npos) {
                    ASSERT_LE(c, 21) << p;
                    static const char* kWords[6] = {"Erhöhe", "Setze", "Gehe mit", "Weiter", "Passe", "All-In"};
                    const std::string own = FileSafeName(W(kWords[(c - 10) % 6]));
                    paths.push_back(TSCReader::PhraseFile(game, v, p == "%?" ? own + "_" : own));
                }
                for (const std::string& f : paths) {
                    TWaveFileInfo info;
                    ASSERT_TRUE(WaveOpen(f, info)) << f << " status " << int(info.status);
                    EXPECT_EQ(info.format.formatTag, 1) << f;
                    EXPECT_GT(info.dataSize, 4000u) << f;  // something is said
                    WaveClose(info);
                    ++files;
                }
            }
        }
    }
    EXPECT_GT(files, 100);
}
