// Seat plates, portraits, chat bubbles and the places' 3D labels of the overlay, drawn in
// the frame of their seat or place with the framework's panels and bitmap font.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace hlc {

// Loads the modelview matrix of the seat's plate and portrait.
void setplateframe(int seat);
// The seat's portrait, shifted by offset (1/639 units).
void drawavatar(int seat, int offset);
// The seat's name plate.
void drawseatplate(int seat);
// A chat bubble with the text over the seat, at opacity fade, in the current frame.
void drawchatbubble(const std::string& text, int seat, float fade);
// A money or name label of place 1..10 in the current frame.
void drawlabel3d(const std::string& text, int place, bool fit, float fade);

// ---- the layout decisions behind the drawing

// The plate's lines: not drawn for an empty text or "?"; a leading "?" (a remark) is
// dropped; a long text breaks at a blank not followed by the euro sign.
struct TPlateLines {
    bool draw = false;
    bool outSign = false;  // the out mark alone: the eye picture
    std::string line1, line2;
    int lines = 0;
    float scale = 0;
    int limit = 0;
};
TPlateLines PlateLines(const std::string& caption, int seat, int seatCount);

// The portrait's opacity during a seat slide at progress f: out to 0 at half and back.
float PortraitOpacity(float alpha, bool sliding, float progress);

// The bubble text wrapped in place (carriage returns) to at most seven lines; widths in
// charwidth units of single characters.
struct TChatWrap {
    float lines = 1;
    float widest = 1;
};
TChatWrap WrapChatText(std::string& text, const std::function<float(unsigned char)>& width);

// One frame of a bubble's pop-in: state 0 (new text) starts it and asks for the move value
// to be reset; state 2 follows the move value's positive half wave, then settles at 3.
float BubblePopIn(std::int32_t& state, float move, bool& resetMove);

// The pot label's shift (GL units) by the columns its 10- and 25-chip stacks reach.
struct TLabelShift {
    double x = 0, y = 0;
};
TLabelShift PotLabelShift(bool pokerTable);

// A label's text without its leading "!", the shift that centres a "!" label and the
// width of its panel.
struct TLabelLayout {
    std::string text;
    double centre = 0;
    double panelWidth = 0;
};
TLabelLayout LabelLayout(const std::string& text, int place, bool fit, bool pokerGame, int seatCount,
                         const std::function<float(const std::string&)>& width);

}  // namespace hlc
