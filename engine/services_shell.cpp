// Globals of the shell that the engine reads, and the rank-name tables.
#include "engine/services_shell.h"

#include "platform/cp1252.h"

namespace hlc {

// These definitions hold the shell state at its offline values, nearly all zero, empty or false,
// until the shell writes them. The rank names are the exception: one builder fills them during
// static initialisation, and FillRankNames can run it again later.
TEnvParam envparam;

std::int32_t anzspieler = 0;
std::int32_t spielstatus = 0;
std::int32_t GamePanelFlag = 0;
std::int32_t HighscorePosition = 0;
// Starts at 1 because the shown class runs 1..3, so 0 would be out of range.
std::int32_t HighscoreShownClass = 1;
TGameResult LastGameResult;
bool ResultBoxShown = false;

std::int32_t diIngame = 0;
std::int32_t diIPanel = 0;
std::int32_t diSpielliste = 0;
std::int32_t diSpielergebnis = 0;
std::int32_t diHelpPanel = 0;
std::int32_t diTutorialPanel = 0;
std::int32_t diChatPanel = 0;
std::int32_t diButtonPanel = 0;
std::uint8_t aStatus = asNone;
std::int32_t netlabelmode = 0;
bool nexthandwait = false;
TArray<std::int32_t, 0, 26> elSeatFade{};
TArray<std::int32_t, 0, 10> elSeatPlate{};
TArray<std::int32_t, 0, 10> elSeatAvatar{};
TArray<std::int32_t, 0, 10> elSeatBubble{};
std::int32_t elIPanelStapel = 0;

namespace {

TArray1<TRankNameTable, 4> makeRankNames() {
    // card values 1..14: seven, eight, nine, jack, queen, king, ten, ace, two..six, joker
    static const char* const german[14] = {"7", "8", "9", "Bube", "Dame", "König", "10",
                                           "As", "2", "3", "4", "5", "6", "Joker"};
    static const char* const plural[14] = {"7er", "8er", "9er", "Buben", "Damen", "Könige", "10er",
                                           "Asse", "2er", "3er", "4er", "5er", "6er", "Joker"};
    static const char* const english[14] = {"7", "8", "9", "Jack", "Queen", "King", "10",
                                            "Ace", "2", "3", "4", "5", "6", "Joker"};
    TArray1<TRankNameTable, 4> t;
    // Card values count from 1 and the arrays from 0, so value 4 reads german[3], "Bube". Entries
    // 0 and 15..20 stay empty strings.
    for (long v = 1; v <= 14; ++v) {
        t[1][v] = W(german[v - 1]);
        t[2][v] = W(german[v - 1]);
        t[3][v] = W(plural[v - 1]);
        // The English names are plain ASCII and need no W conversion.
        t[4][v] = english[v - 1];
    }
    // Must follow the loop, which would otherwise overwrite both names with "Bube" and "Dame".
    t[2][4] = "Unter";
    t[2][5] = "Ober";
    return t;
}

}  // namespace

TArray1<TRankNameTable, 4> RankNames = makeRankNames();

// Replaces all four tables, so any changed entry returns to its built-in name.
void FillRankNames() { RankNames = makeRankNames(); }

}  // namespace hlc
