// The scripted tutorial: its script of numbered sections, the gate the game tick asks
// before every hand-flow step, the tutorial panel's buttons and the chapter starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/checked_array.h"

namespace hlc {

class Tglapp;
struct TSpieler;

constexpr int kTutMaxSection = 240;  // sections 0..240
constexpr std::int8_t kTutNoParam = -1;  // 255 read as a signed byte

// Section kinds.
constexpr std::int8_t kTutNothing = 0;
constexpr std::int8_t kTutWait = 1;
constexpr std::int8_t kTutText = 2;
constexpr std::int8_t kTutTable = 3;
constexpr std::int8_t kTutMessage = 4;
constexpr std::int8_t kTutDecision = 5;
constexpr std::int8_t kTutPause = 6;
constexpr std::int8_t kTutSetUp = 7;
constexpr std::int8_t kTutNote = 8;
constexpr std::int8_t kTutSituation = 9;

struct TTutAbschnitt {
    std::int8_t kind = 0;
    std::int8_t p1 = kTutNoParam;
    std::int8_t p2 = kTutNoParam;
    std::string text;
};

struct TTutorialState {
    TArray<TTutAbschnitt, 0, kTutMaxSection> sections;
    int count = 0;     // sections read
    int current = 0;   // 0..240
    int skip = 0;      // text sections still to leave the panel's visibility alone
};
extern TTutorialState tutorial;

// ---- the script (tutorial_script.cpp)
// Reads the script's bytes into the section table; "" or what is wrong with it (the
// table is then empty). A header needs a digit; at most 241 sections.
std::string ParseTutorial(std::string_view bytes, TTutorialState& t);
// The file: "" or the reason it cannot be used.
std::string LoadTutorial(const std::string& path, TTutorialState& t);
// The bytes from pos up to the next "#" or the end; pos moves past the "#".
std::string ReadTutorialToken(std::string_view bytes, std::size_t& pos);
// The placeholders of a text for the seat s (parameter 1 of its section): %1..%8 the seat's
// name, %a the name of seat s, %b "sie"/"er", %c "Sie"/"Er", %d "ihr"/"sein" by the female
// flag of seat s. Without a seat s 1..8 those four stay; so does every other "%".
std::string ExpandTutorialText(const std::string& text, int s);
// Groups of three digits (suit, two-digit value): from the top position downwards, the count
// kept; the deck is then passed through its text form as a received deck would be.
void FillStackTopFromText(int stack, const std::string& text);
// The same groups to positions 1, 2, 3, ..., the count following each card.
void SetStackFromText(int stack, const std::string& text);
// The number the wait sections compare with: the hand-flow state and its step counter.
std::int32_t GameStateCode();

// ---- running it (tutorial.cpp)
void StartTutorial(Tglapp& app);
// A chapter button 1..4 of the tutorial menu.
void StartTutorialChapter(Tglapp& app, int chapter);
void TutorialPanelClick(Tglapp& app, int element);
// 0 holds the hand flow in this tick, 1 lets it step.
int tutcheckstep(Tglapp& app);
void tutfixsettings(Tglapp& app);
void TutorialNext(Tglapp& app, bool save);
void TutorialBack(Tglapp& app);
void RunTutorialSection(Tglapp& app);
void SetTutorialVoices();
// Where the run's snapshot of section n is written: save/tutorial/tut<n> of the program
// folder, out of the load list's way; "Zurück" reads it there first, then the shipped one in
// data/help/.
std::string TutorialSnapshotPath(const std::string& workdir, int n);
std::string TutorialShippedPath(const std::string& workdir, int n);

}  // namespace hlc
