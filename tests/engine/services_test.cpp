// The neighbour services: null implementations, installing fakes, the shell's tables.
#include <gtest/gtest.h>

#include "engine/services_ai.h"
#include "engine/services_net.h"
#include "engine/services_shell.h"
#include "platform/cp1252.h"

using namespace hlc;

// Nothing is installed here, so each accessor answers with its null object. That only holds while
// the other tests take their fakes away again, since the accessors share one installed instance
// per service.
TEST(Services, NullImplementationsAreOffline) {
    // no network game: identity mapping, flags clear, nothing queued
    for (int s = 1; s <= 8; ++s) {
        EXPECT_EQ(netz1().seattoslot(s), s);
        EXPECT_EQ(netz1().slottoseat(s), s);
        EXPECT_FALSE(netz1().seat_lost(s, false));
    }
    EXPECT_FALSE(netz1().isHost || netz1().isClient || netz1().connectionLost);
    EXPECT_FALSE(netz1().is_chef());
    EXPECT_FALSE(netz1().is_reconnecting());
    // All four fields start non-zero so that the check of sub below proves a write: get_input has
    // to clear it even when it returns false.
    TNetInput in{1, 2, 3, 4};
    EXPECT_FALSE(netz1().get_input(in));
    EXPECT_EQ(in.sub, 0);
    // no sound card: speech is never busy, so the game never waits for it
    EXPECT_EQ(snd().PumpSpeech(0), 0);
    EXPECT_TRUE(tutcheckstep());
    EXPECT_FALSE(ihc().HasChapter(98));
    EXPECT_FALSE(HandEndReactions());
    EXPECT_EQ(clusterer().learnMode, 0);
    // Pins the byte size of the simulator's state; a field added, removed or retyped there shows
    // up here.
    EXPECT_EQ(sizeof(pokersimulator().state), 48896u);
}

TEST(Services, InstalledFakeIsReachedAndRemovedAgain) {
    // Recorder overrides two methods and inherits the rest. Inner, further down, overrides none
    // and so answers with the base class defaults, for which PumpSpeech is 0.
    struct Recorder : SoundService {
        int effects = 0;
        void PlayEffect(int, int, int) override { ++effects; }
        std::uint8_t PumpSpeech(int) override { return 3; }
    } rec;
    {
        // The guard installs rec for the length of this block. rec is declared outside, so it
        // outlives the guard that refers to it.
        ScopedService<SoundService> guard(rec);
        snd().PlayEffect(20, 1, 1);
        EXPECT_EQ(rec.effects, 1);
        EXPECT_EQ(snd().PumpSpeech(0), 3);
        struct Inner : SoundService {} inner;
        {
            // Guards nest: the end of this block must bring back rec, the service installed
            // before, and not the null instance.
            ScopedService<SoundService> nested(inner);
            EXPECT_EQ(snd().PumpSpeech(0), 0);
        }
        EXPECT_EQ(&snd(), &rec);  // the outer fake is back
    }
    // Compares addresses, because an equal answer from PumpSpeech alone could also come from
    // another object with the same defaults.
    EXPECT_EQ(&snd(), &Service<SoundService>::nullInstance());
    EXPECT_EQ(snd().PumpSpeech(0), 0);
}

TEST(Services, ResetSyncsMarksEverySlot) {
    NetService n;
    n.reportedSync[3] = 1;
    n.resetsyncs();
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(n.reportedSync[s], -1);
}

TEST(Services, RankNamesByCardValue) {
    struct Case { int table; int value; const char* utf8; };
    const Case cases[] = {
        {1, 1, "7"}, {1, 4, "Bube"}, {1, 6, "König"}, {1, 7, "10"}, {1, 8, "As"}, {1, 9, "2"},
        {1, 14, "Joker"}, {2, 4, "Unter"}, {2, 5, "Ober"}, {2, 6, "König"}, {3, 6, "Könige"},
        {3, 8, "Asse"}, {3, 13, "6er"}, {4, 4, "Jack"}, {4, 8, "Ace"}, {4, 13, "6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RankNames[c.table][c.value], W(c.utf8)) << c.table << "/" << c.value;
    // Checked against the raw byte and not through W, so a mistake in the conversion cannot hide
    // on both sides of the comparison.
    EXPECT_EQ(RankNames[1][6], "K\xF6nig");  // Windows-1252, not UTF-8
    EXPECT_TRUE(RankNames[1][0].empty());
    EXPECT_TRUE(RankNames[4][20].empty());
    // RankNames is a writable global. The changed entry shows that FillRankNames rewrites filled
    // entries too, and the call leaves the table whole for other tests.
    RankNames[1][4] = std::string(1, 'x');
    FillRankNames();
    EXPECT_EQ(RankNames[1][4], "Bube");
}

TEST(Services, PokerDeckHoldsEachCardOnce) {
    THand h{};
    h.count = 5;  // whatever was there before is replaced
    FillPokerDeck(h);
    ASSERT_EQ(h.count, 52);
    for (int suit = 1; suit <= 4; ++suit)
        for (int value = 1; value <= 13; ++value) {
            int found = 0;
            for (int i = 1; i <= h.count; ++i)
                if (h.cards[i].value == value && h.cards[i].suit == suit) ++found;
            EXPECT_EQ(found, 1) << value << "/" << suit;
        }
    // suit by suit, the ranks upwards from the two to the ace
    for (int i = 1; i <= 52; ++i) {
        // Place 13 gives 12 / 13 + 1 = 1 and place 14 gives 13 / 13 + 1 = 2, so each suit takes 13
        // places.
        EXPECT_EQ(h.cards[i].suit, (i - 1) / 13 + 1) << i;
        // The first card of a suit is skipped: its predecessor is the ace of the suit before, or
        // for place 1 no card of the deck at all.
        if ((i - 1) % 13 > 0) {
            EXPECT_GT(CardRank(h.cards[i]), CardRank(h.cards[i - 1])) << i;
        }
    }
    EXPECT_EQ(h.cards[1].value, kTwo);
    EXPECT_EQ(h.cards[13].value, kAce);
}
