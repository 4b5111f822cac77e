// Framework options: colour texts, the copy from the two option dialogs into appoptions,
// the option files and the window geometry at start-up.
#include <charconv>
#include <cstdio>

#include "framework/hlc_application.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/message_box.h"

namespace hlc {

// Turns the texts and selections of the two option dialogs into typed fields of appoptions, and
// moves the dialogs' contents to and from their files. At start-up loadcompletely drives the
// order: load the files, restore the geometry labels, place the window, then run
// HLCOptionFromDialog. That method parses the captions and compares the graphics and sound choices
// with their applied copies to decide whether bJetztAendern is enabled. Number and colour texts
// that cannot be parsed raise EConvertError, which the callers handle differently.
THLCColour ParseColour(const std::string& text) {
    std::string t = text;
    if (t.size() < 8) t.append(8 - t.size(), '0');
    THLCColour c{};
    for (int i = 0; i < 4; ++i) {
        char hi = t[static_cast<std::size_t>(2 * i)], lo = t[static_cast<std::size_t>(2 * i + 1)];
        if (hi < '0' || hi > '9' || lo < '0' || lo > '9')
            throw EConvertError("'" + text + "' ist keine Farbe");
        // Dividing by 99 makes "99" exactly 1.0. A short text such as "0035" was padded to
        // "00350000", so green is 35 / 99 and alpha is 0.
        c[static_cast<std::size_t>(i)] = static_cast<float>(((hi - '0') * 10 + (lo - '0')) / 99.0);
    }
    return c;
}

long parseNumber(const std::string& text) {
    const char* b = text.data();
    const char* e = b + text.size();
    // std::from_chars accepts a leading minus but no plus, so the plus is skipped here.
    if (b != e && *b == '+') ++b;
    long v = 0;
    auto [end, ec] = std::from_chars(b, e, v);
    // The whole text must be used up: "12 " fails because end stops before the space, and a value
    // too large for long fails through ec.
    if (b == e || ec != std::errc() || end != e)
        throw EConvertError("'" + text + "' ist keine gültige Ganzzahl");
    return v;
}

TWindowGeometry clampWindowToScreen(TWindowGeometry g, int sw, int sh) {
    // never larger than the screen, so moving it back keeps its corner on the screen
    if (g.width > sw) g.width = sw;
    if (g.height >= sh) g.height = sh;
    if (g.left < 0) g.left = 0;
    if (g.top < 0) g.top = 0;
    // Relies on the size being limited first, so the result cannot be negative: width 800 at left
    // 1000 on a screen 1024 wide moves to 224.
    if (sw < g.width + g.left) g.left = sw - g.width;
    if (sh < g.height + g.top) g.top = sh - g.height;
    return g;
}

// The presence of hlcopt.dco in data/halcyn selects the directory for whichever name is asked for,
// so both option files are looked up in the same place.
std::string THLCApplication::optionFile(const std::string& name) const {
    if (FileExists(ProgramPath(workdir, "data/halcyn/hlcopt.dco")))
        return ProgramPath(workdir, "data/halcyn/" + name);
    return ProgramPath(workdir, name);
}

void THLCApplication::SaveFrameworkOptions() {
    if (!diags.exists(appoptions.diSettings) || !diags.exists(appoptions.di_hlcgrafik)) return;
    // Both paths are fixed before the first write, so saving one file cannot change where the
    // other goes.
    const std::string opt = optionFile("hlcopt.dco"), graph = optionFile("hlcgraph.dco");
    std::string failed;
    for (auto [dialog, file] : {std::pair{appoptions.diSettings, opt}, {appoptions.di_hlcgrafik, graph}}) {
        // The try is inside the loop so that a failure with the first file still lets the second
        // be saved; the messages are collected for one box.
        try {
            SaveToFile(dialog, file);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", fromCp1252(e.what()).c_str());
            AppendToFile(ProgramPath(workdir, "errors.txt"), std::string("\r\n") + e.what());
            failed += std::string("\r") + e.what();
        }
    }
    // the user of a running program learns it now, not at the next start with the old
    // settings (an application whose start-up never ran has nobody to tell)
    if (!failed.empty() && state != 0)
        PlainMessageBox(exename, "Die Einstellungen konnten nicht gespeichert werden." + failed);
}

void THLCApplication::LoadFrameworkOptions() {
    if (!diags.exists(appoptions.diSettings) || !diags.exists(appoptions.di_hlcgrafik)) return;
    LoadFromFile(appoptions.diSettings, optionFile("hlcopt.dco"), 0);
    LoadFromFile(appoptions.di_hlcgrafik, optionFile("hlcgraph.dco"), 0);
}

// The order matters: the labels must hold their saved numbers before they are parsed, and winwidth
// must be set before HLCOptionFromDialog compares the window list with it. A label that is not a
// whole number lets EConvertError leave this method.
void THLCApplication::loadcompletely() {
    LoadFrameworkOptions();
    restoreWindowLabels();
    THLCOptions& o = appoptions;
    const int s = o.diSettings;
    TWindowGeometry g{static_cast<int>(parseNumber(elem(s, o.lWinWidth).caption.str())),
                      static_cast<int>(parseNumber(elem(s, o.lWinHeight).caption.str())),
                      static_cast<int>(parseNumber(elem(s, o.lWinLeft).caption.str())),
                      static_cast<int>(parseNumber(elem(s, o.lWinTop).caption.str()))};
    o.winwidth = g.width;
    o.winheight = g.height;
    o.winleft = g.left < 0 ? 0 : g.left;
    o.wintop = g.top < 0 ? 0 : g.top;
    // Gets the geometry as parsed, not the winleft and wintop values already raised to 0;
    // placeForm does its own limiting.
    placeForm(g);
    HLCOptionFromDialog(1);
}

void THLCApplication::HLCOptionFromDialog(std::uint8_t apply) {
    THLCOptions& o = appoptions;
    const int s = o.diSettings, g = o.di_hlcgrafik;
    const auto field = [&](int e) { return elem(s, e).caption.str(); };

    // The texts are parsed into locals first and copied to appoptions only afterwards, so a bad
    // number or colour does not leave a mixture of new and old values.
    try {
        TArray1<std::int32_t, 3> turn{};
        for (int i = 1; i <= 3; ++i) turn[i] = static_cast<std::int32_t>(parseNumber(field(o.eTurn[i])));
        std::string font = ReadCaption(s, o.eFont);
        THLCColour c[8];
        const int inputs[8] = {o.eFontColour, o.eFontFocusColour, o.eFontDisabledColour, o.eBorderOben,
                               o.eBorderDef,  o.eBorderUnten,     o.eBorderWeg,          o.eElemBackground};
        for (int i = 0; i < 8; ++i) c[i] = ParseColour(field(inputs[i]));
        std::string spacing = field(o.eSpacing);
        // "120" gives 1.2. A text of fewer than three characters is not parsed at all and counts
        // as 1.0.
        float glyphspacing = spacing.size() >= 3 ? static_cast<float>(parseNumber(spacing) / 100.0) : 1.0f;
        o.turnvalues = turn;
        o.font = font;
        o.fontcolour = c[0];
        o.fontfocuscolour = c[1];
        o.fontdisabledcolour = c[2];
        o.borderoben = c[3];
        o.borderdef = c[4];
        o.borderunten = c[5];
        o.borderweg = c[6];
        o.elembackground = c[7];
        o.windowstyle = ReadTopIndex(s, o.chWindowStyle);
        o.highlightstyle = ReadTopIndex(s, o.chHighlight);
        o.glyphspacing = glyphspacing;
        const int v = ReadTopIndex(g, o.chEffects);
        // Entry 2 gives reflection only, 3 shadows only, 4 and 5 both; other entries give neither.
        o.shadows = v == 3 || v == 4 || v == 5;
        o.reflection = v == 2 || v == 4 || v == 5;
    } catch (const EConvertError&) {
        // One unreadable text replaces this whole group with fallback values. Fields not assigned
        // here, such as borderunten and windowstyle, keep what they held before the call.
        o.turnvalues = TArray1<std::int32_t, 3>{{550, 250, 50}};
        o.font = "Arial";
        o.fontcolour = o.fontfocuscolour = o.fontdisabledcolour = {1.0f, 1.0f, 1.0f, 1.0f};
        const float half = static_cast<float>(50 / 99.0);
        o.borderoben = o.borderdef = {half, half, half, half};
        o.folder = "data\\halcyn";
        o.glyphspacing = 1.0f;
        o.shadows = o.reflection = 0;
    }
    if (ReadTopIndex(s, o.chGL16Bit) == 1) depthfx(o.colourbits);

    o.fullscreen = isChecked(g, o.cbVollbild);
    o.winres = ReadSelIndex(g, o.lbWindow);
    o.fsmode = ReadSelIndex(g, o.i_g_lbfull);
    o.tdetail = ReadTopIndex(g, o.chTDetail);
    if (o.tdetail == 0) o.tdetail = 1;
    o.gdetail = ReadTopIndex(g, o.chGDetail);
    o.filterchoice = 3;
    // The lists run from loud to quiet: entry 1 gives 6 and entry 7 gives 0.
    o.speechvol = 7 - ReadTopIndex(g, o.chSpeechVol);
    o.effectvol = 7 - ReadTopIndex(g, o.chEffectVol);
    o.musicvol = 7 - ReadTopIndex(g, o.chMusicVol);
    o.music = ReadTopIndex(g, o.chMusic);

    // With tdetail 2, winres 3 and fsmode 1 the key is 2 + 6 + 10 = 18; full screen doubles it to
    // 36 and makes detailkey 102.
    o.graphkey = o.tdetail + 2 * o.winres + 10 * o.fsmode;
    o.detailkey = o.tdetail;
    if (o.fullscreen) {
        o.detailkey += 100;
        o.graphkey *= 2;
    }
    const bool changed = graphicsChanged() || o.music != o.musicapplied || o.musicvol != o.musicvolapplied ||
                         o.speechvol != o.speechvolapplied || o.effectvol != o.effectvolapplied;
    SetEnabled(g, o.bJetztAendern, changed);
    if (apply) {
        // From here on the current choices are the baseline that the next call compares against.
        markGraphicsApplied();
        o.musicapplied = o.music;
        o.speechvolapplied = o.speechvol;
        o.effectvolapplied = o.effectvol;
        o.musicvolapplied = o.musicvol;
    }
    if (!o.fullscreen) {
        // the entry reads "<width> x <height>"
        const std::string entry = GetLine(g, o.lbWindow, o.winres);
        long w = 0;
        auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), w);
        // Parsing stops at the first non-digit, so "1024 x 768" gives 1024. This can only enable
        // the button: an entry without a leading number, or with the current width, leaves the
        // earlier decision alone.
        if (ec == std::errc() && end != entry.data() && w != o.winwidth) SetEnabled(g, o.bJetztAendern, true);
    }
    const int w = ReadTopIndex(g, o.chEffDetail);
    // Entries up to 1 set both flags, entry 2 sets only effectsnothigh, and higher entries set
    // neither.
    o.effectslow = w <= 1;
    o.effectsnothigh = w <= 2;
}

// The graphics key collides (tdetail 3 / winres 0 and tdetail 1 / winres 1 give 3), so the
// fields themselves are compared.
bool THLCApplication::graphicsChanged() const {
    const THLCOptions& o = appoptions;
    return o.tdetail != o.tdetailapplied || o.winres != o.winresapplied || o.fsmode != o.fsmodeapplied ||
           o.fullscreen != o.fullscreenapplied;
}

// Must copy each field that graphicsChanged compares; one left out would go on being reported as
// changed after it was applied.
void THLCApplication::markGraphicsApplied() {
    THLCOptions& o = appoptions;
    o.graphkeyapplied = o.graphkey;
    o.tdetailapplied = o.tdetail;
    o.winresapplied = o.winres;
    o.fsmodeapplied = o.fsmode;
    o.fullscreenapplied = o.fullscreen;
}

// The labels are not restored with the other controls of the dialog (only inputs take
// their captions from the file), yet they hold the geometry the program saved: taken
// from the file when they are numbers, else the program's own values stay.
void THLCApplication::restoreWindowLabels() {
    const THLCOptions& o = appoptions;
    auto text = ReadTextFile(optionFile("hlcopt.dco"));
    if (!text) return;
    const std::vector<std::string> captions = DialogStateCaptions(*text);
    for (int label : {o.lWinWidth, o.lWinHeight, o.lWinLeft, o.lWinTop}) {
        // Element ids start at 1 and captions at index 0, hence label - 1 below; a file with too
        // few captions leaves the label as it is.
        if (label < 1 || label > static_cast<int>(captions.size()) || !diags[o.diSettings].hasElement(label)) continue;
        const std::string& c = captions[static_cast<std::size_t>(label - 1)];
        try {
            const long v = parseNumber(c);
            // The limit keeps the later casts to int in loadcompletely, and sums such as width +
            // left, within range.
            if (v >= -100000 && v <= 100000) SetCaption(o.diSettings, label, c);
        } catch (const EConvertError&) {
        }
    }
}

void THLCApplication::placeForm(const TWindowGeometry& saved) {
    const Size screen = window().desktopSize();
    // a screen of unknown size (no display yet) keeps the place as saved
    formplace = screen.w > 0 && screen.h > 0 ? clampWindowToScreen(saved, screen.w, screen.h) : saved;
    // formplace is already stored, so the place is known even when no window is open. The
    // fullscreen tested here is not appoptions.fullscreen, which loadcompletely has not yet
    // refreshed at this point.
    if (!window().isOpen() || fullscreen) return;
    window().setSize(formplace.width, formplace.height);
    window().setPosition(formplace.left, formplace.top);
}

}  // namespace hlc
