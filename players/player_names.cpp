// The name tables of the simulated players.
#include "players/player_names.h"

namespace hlc {

// Holds the name tables from which RandomPlayerName puts together the simulated players' names.
// FillNameTables copies fixed literals into 1-based arrays and has to run before the first name is
// drawn; running it again writes the same entries.
std::int32_t vornamenCount = 0;
std::int32_t nachnamenCount = 0;
TArray1<TShortString<10>, 56> vornamen;
TArray1<TShortString<10>, 21> nachnamen;

void FillNameTables() {
    // The order carries meaning: RandomPlayerName takes the first 30 entries, Jessica to Lucy, as
    // female and the rest, from Alexander on, as male. A name added in the wrong half gets the
    // wrong voice.
    static const char* const first[56] = {
        "Jessica",   "Sarah",   "Nicole",  "Alice",   "Natalie", "Vanessa",   "Christina", "Jaqueline",
        "Lara",      "Julia",   "Lena",    "Antonia", "Celine",  "Lisa",      "Teresa",    "Sandra",
        "Nora",      "Anastasia", "Anna",  "Emma",    "Tanja",   "Nadine",    "Nadja",     "Laura",
        "Claudia",   "Jade",    "Aline",   "Carmen",  "Kate",    "Lucy",      "Alexander", "David",
        "Nils",      "Kevin",   "Roman",   "Friedrich", "Konrad", "Richard",  "Frank",     "Daniel",
        "John",      "James",   "William", "Michael", "Christian", "Peter",   "Jack",      "Leo",
        "Adrian",    "Florian", "Felix",   "Gabriel", "Lukas",   "Justus",    "Marco",     "Thomas"};
    static const char* const last[21] = {"Anders",  "Borowski", "Cliff",    "Dunkel", "Ernst",   "Freeman",
                                         "Goldmann", "Herrlich", "Kohl",    "Lust",   "Meier",   "Notdurft",
                                         "Ostermann", "Pless",  "Riemann",  "Steinke", "Tengel", "Unger",
                                         "Voss",    "Werner",   "Zabel"};
    vornamenCount = 56;
    nachnamenCount = 21;
    for (long i = 1; i <= 56; ++i) vornamen[i] = first[i - 1];
    for (long i = 1; i <= 21; ++i) nachnamen[i] = last[i - 1];
}

}  // namespace hlc
