// THLCOptions: the framework's option record (appoptions), filled from the settings
// dialog and the graphics and sound dialog, read by the painter, text, textures and display.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/checked_array.h"

namespace hlc {

// RGBA, each component 0.0 .. 1.0; glColor4fv(c.data()) takes it as it is.
using THLCColour = std::array<float, 4>;

// One tween slot of the frame loop (blendinout / UpdateTweens).
struct THLCTween {
    std::int32_t state = 0;     // 0 idle, 1 fading in, 2 fading out
    std::int32_t start = 0;     // tick count when the tween began
    std::int32_t duration = 0;  // ms
    float value = 0.0f;         // 0 .. 1
};

// Bytes of the debug switches that have a meaning of their own; the others are read by
// the application by number.
enum THLCDebugSwitch : int {
    kDbgShowFps = 0,
    kDbgWireOverlay = 1,
    kDbgWireOnly = 2,
    kDbgNoTextures = 11,  // never toggled by a key
    kDbgNoLighting = 12,
    kDbgKeepDrawing = 16,
    kDbgLowCost = 17,
};

// A text that does not hold the number it must hold.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& what) : std::runtime_error(what) {}
};

// "RRGGBBAA", four two-digit decimals 00..99, each divided by 99; a shorter text is padded
// with "0", characters after the eighth are ignored. Throws EConvertError for a non-digit.
THLCColour ParseColour(const std::string& text);

// A whole decimal number (StrToInt); throws EConvertError otherwise.
long parseNumber(const std::string& text);

// Saved window geometry placed on the screen: negative left and top become 0, the window
// is moved back onto the screen and is never higher than the screen.
struct TWindowGeometry {
    int width, height, left, top;
    bool operator==(const TWindowGeometry&) const = default;
};
TWindowGeometry clampWindowToScreen(TWindowGeometry g, int screenwidth, int screenheight);

// Colour texts of the defaults, as they stand in the settings dialog's inputs.
inline constexpr const char* kColourWhite = "99999999";
inline constexpr const char* kColourOben = "00354570";
inline constexpr const char* kColourDef = "00003380";

struct THLCOptions {
    // ---- run-time flags (cleared at every start-up)
    // Bytes 0..17; 0 show FPS, 1 wireframe overlay, 2 wireframe only, 12 no lighting,
    // 16 keep drawing while inactive, 17 low-cost mode (see THLCDebugSwitch).
    TArray<std::uint8_t, 0, 17> debugswitches{};
    std::int32_t debugview = 0;  // the switches' cycle counter: debug view mode 0..3
    std::uint8_t hints = 0;      // hints shown on mouse-over

    bool sw(int n) const { return debugswitches[n] != 0; }
    void setSw(int n, bool on) { debugswitches[n] = on ? 1 : 0; }
    bool showFps() const { return sw(kDbgShowFps); }
    bool wireOverlay() const { return sw(kDbgWireOverlay); }
    bool wireOnly() const { return sw(kDbgWireOnly); }
    bool noTextures() const { return sw(kDbgNoTextures); }
    bool noLighting() const { return sw(kDbgNoLighting); }
    bool keepDrawing() const { return sw(kDbgKeepDrawing); }
    bool lowCost() const { return sw(kDbgLowCost); }

    // ---- tween slots 0..10 of the frame loop
    TArray<THLCTween, 0, 10> tweens{};

    // ---- aspect classes (set by the resize handler); exactly one flag is set
    std::uint8_t aspect43 = 1;
    std::uint8_t aspect54 = 0;
    std::uint8_t aspect169 = 0;
    std::uint8_t aspect1610 = 0;
    std::uint8_t aspectnetbook = 0;  // 1024 x 600
    float aspect = 4.0f / 3.0f;      // width / height of the class
    TArray1<std::int32_t, 3> wideoffsets{};

    std::string keybuffer;  // last three typed characters ("FPS")

    // ---- graphics and sound (graphics and sound dialog)
    std::uint8_t fullscreen = 0;
    std::int32_t winres = 0;  // SelIndex of the window-size list
    std::int32_t fsmode = 0;  // SelIndex of the full-screen mode list
    std::int32_t tdetail = 1;
    std::int32_t gdetail = 0;
    std::int32_t filterchoice = 3;
    std::int32_t speechvol = 0, speechvolapplied = 0;
    std::int32_t effectvol = 0, effectvolapplied = 0;
    std::int32_t musicvol = 0, musicvolapplied = 0;
    std::int32_t music = 0, musicapplied = 0;
    std::uint8_t soundoff = 0;  // while set no effect, speech or speech bubble is produced
    std::int32_t graphkeyapplied = 0, graphkey = 0;
    // The graphics key collides (tdetail 3 / winres 0 equals tdetail 1 / winres 1), so the
    // apply rule compares the fields themselves; these are their applied values.
    std::int32_t tdetailapplied = 0, winresapplied = 0, fsmodeapplied = 0;
    std::uint8_t fullscreenapplied = 0;
    std::int32_t modeswitchvalue = 0;  // kept by the display-mode switch
    std::int32_t detailkey = 0;        // tdetail, + 100 in full-screen mode
    std::uint8_t shadows = 0;
    std::uint8_t reflection = 0;
    std::uint8_t effectsnothigh = 0;
    std::uint8_t effectslow = 0;
    std::uint8_t effectsblocked = 0;  // effects off for a colour depth of 31 bits or less
    std::int32_t appvalue = 0;        // read by the application

    // ---- settings dialog
    TArray1<std::int32_t, 3> turnvalues{{550, 200, 50}};  // degrees per second, angles 1..3
    std::int32_t winwidth = 640, winheight = 480, winleft = 0, wintop = 0;
    std::int32_t colourbits = 32;  // of the GL pixel format, stored at texture loading
    std::string font = "Arial";
    std::string folder;            // workdir + "\data\halcyn"
    float glyphspacing = 1.0f;     // factor on glyph advances
    TArray<std::int16_t, 0, 250> glyphwidths{};  // hundredths of a glyph unit; entry 0 stays 0

    THLCColour fontcolour{1.0f, 1.0f, 1.0f, 1.0f};          // normal text
    THLCColour fontfocuscolour{1.0f, 1.0f, 1.0f, 1.0f};     // text with the focus
    THLCColour fontdisabledcolour{1.0f, 1.0f, 1.0f, 1.0f};  // disabled text
    THLCColour borderoben{0.0f, 35 / 99.0f, 45 / 99.0f, 70 / 99.0f};  // also every new dialog's colour
    THLCColour borderdef{0.0f, 0.0f, 33 / 99.0f, 80 / 99.0f};         // the active dialog's colour
    THLCColour borderunten{0.0f, 35 / 99.0f, 45 / 99.0f, 70 / 99.0f};
    THLCColour borderweg{0.0f, 0.0f, 33 / 99.0f, 80 / 99.0f};
    THLCColour elembackground{0.0f, 0.0f, 33 / 99.0f, 80 / 99.0f};
    std::int32_t windowstyle = 1;     // 1 Default, 2 Rounded, 3 Gebogen
    std::int32_t highlightstyle = 1;  // 1 Shining, 2 Shining+Turning, 3 Spiegel, 4 Schatten

    // ---- ids of the framework's own dialogs and of their controls (0 = not made yet)
    std::int32_t diSettings = 0;   // "HalcynSuite - Einstellungen"
    std::int32_t di_hlcgrafik = 0; // "Grafik/Sound"
    std::int32_t diOverlay = 0;    // the frame-rate panel with the window buttons
    std::int32_t diHelpPanel = 0;
    std::int32_t diFirstPanel = 0;  // "#firstpanel"
    std::int32_t eFpsLabel = 0;     // overlay: "FPS:0"
    std::int32_t eOverlayMsg = 0;   // overlay: the message label
    std::int32_t eFpsValue = 0;     // settings dialog, info frame: the FPS value label
    std::int32_t eFont = 0;
    std::int32_t eFontColour = 0, eFontFocusColour = 0, eFontDisabledColour = 0;
    std::int32_t eBorderOben = 0, eBorderDef = 0;
    std::int32_t eFolder = 0;   // after "Halcyn-Ordner:"; also the first-start marker
    std::int32_t eSpacing = 0;  // "Schriftabstand %:"
    std::int32_t bAktualisieren = 0, bGrafikoptionen = 0, bZurueck = 0, bGLInfo = 0;
    std::int32_t lWinHeight = 0, lWinWidth = 0;
    std::int32_t lWinLeft = 0, lWinTop = 0;
    std::int32_t i_g_lbfull = 0;  // full-screen mode list
    std::int32_t cbVollbild = 0;
    std::int32_t gBildschirmmodus = 0;
    std::int32_t cbFenster = 0;
    std::int32_t lbWindow = 0;  // window-size list
    std::int32_t bJetztAendern = 0;
    std::int32_t chTDetail = 0;
    std::int32_t chEffects = 0;
    std::int32_t unusedId = 0;
    std::int32_t chGDetail = 0;
    std::int32_t chEffDetail = 0;
    std::int32_t chSpeechVol = 0, chEffectVol = 0, chMusicVol = 0;
    std::int32_t chMusic = 0;
    // the OpenGL test choosers
    std::int32_t chGLCull = 0, chGLDepth = 0, chGLColMaterial = 0, chGLMaterial = 0, chGLBlend = 0,
                 chGLStencil = 0, chGL16Bit = 0;
    std::int32_t bPageSchrift = 0, bPageBorder = 0;
    std::int32_t eBorderOben2 = 0, eBorderDef2 = 0;
    std::int32_t eBorderUnten = 0, eBorderWeg = 0;
    std::int32_t eElemBackground = 0;
    std::int32_t pgSchriftBorder = 0;  // page control "Schrift/Border"
    std::int32_t chHighlight = 0;
    std::int32_t chWindowStyle = 0;
    TArray1<std::int32_t, 3> eTurn{};  // the three "Drehgeschw." inputs
    std::int32_t eHelpText = 0;        // the help panel's text label

    std::int32_t shinecell = 0;  // element-atlas cell of the hover shine (5 once textures load)
};

}  // namespace hlc
