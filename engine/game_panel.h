// The game panel (the choice buttons), the info panel's seat elements and icons, and the
// geometry of the standings dialog per display class.
#pragma once

#include "engine/services_shell.h"
#include "platform/checked_array.h"

namespace hlc {

// Elements of the game panel used in poker.
constexpr int kElContinue = 1;
constexpr int kElAction1 = 7;  // fold; 8 check or call; 9 bet or raise; 10 all-in
constexpr int kElBetFirst = 30;  // 30..33 the bet-amount buttons
constexpr int kElMenuInfo = 34;

// Elements of the standings dialog: title 1, button 2, the standings list with its
// children Up, Down and UpDown, the second list and the text below.
constexpr int kElStandTitle = 1;
constexpr int kElStandButton = 2;
constexpr int kElStandList = 3;
constexpr int kElStandList2 = 7;
constexpr int kElStandText = 11;

// Elements of the info panel, by the ids the shell keeps (0, no element, before it builds
// the panel): the seat's status line is its plate element, hidden on a fold together with
// the fade element its folded cards are drawn with. The acting-seat marker is element
// 10 + seat, one of the other kinds' buttons 11..18 that poker keeps hidden. The icon sets
// with their textures.
inline int SeatElement(int seat) { return elSeatPlate[seat]; }
inline int SeatFoldElement(int seat) { return elSeatFade[seat]; }
inline int SeatMarkerElement(int seat) { return 10 + seat; }
// Shows or hides the seat's status line and its fold element.
void ShowSeatElements(int seat, bool flag);
struct TPanelIcons {
    TArray1<int, 12> first{};  // element ids; entries 1..5 and 10..12 are laid out
    TArray1<int, 2> second{};
    TArray1<int, 12> firstTexture{};
    TArray1<int, 2> secondTexture{};
};
extern TPanelIcons panelIcons;

// Size factors by display class (the last flag set wins: netbook, 16:9, 16:10).
float GamePanelFactor();
float StandingsFactor();
int StandingsArrowOffset();

void LayoutGamePanel(bool withHelp);
void ShowGamePanel(bool noshow = false);
void UpdatePanelButtons();
void LayoutPanelIcons();
void HidePlateMarkers();
void LayoutResultDialog();
void LayoutResultDialogCompact();

}  // namespace hlc
