// The help viewer: the poker-term filter, the help dialog's chapter text with its search
// marks, the in-game help panel and the refresh after a language change.
#include "app/help_viewer.h"

#include <cctype>
#include <utility>

#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "app/help_container.h"
#include "engine/engine_host.h"
#include "engine/game_panel.h"
#include "engine/game_state.h"
#include "engine/highscores.h"
#include "engine/panel_access.h"
#include "engine/seat_queries.h"
#include "engine/services_shell.h"
#include "platform/cp1252.h"

namespace hlc {

namespace {

using Terms = std::vector<std::pair<std::string, std::string>>;

// Both columns go through W. The suit table skips it because its replacements are raw bytes, \x98
// to \x9B.
Terms terms(std::initializer_list<std::pair<const char*, const char*>> rows) {
    Terms t;
    for (const auto& [f, r] : rows) t.emplace_back(W(f), W(r));
    return t;
}

// Each name is searched together with the character behind it, which the replacement puts back, so
// "Herz " becomes a glyph and a blank while a longer word such as "Herzen" stays.
const Terms& suitTerms() {
    static const Terms t = {{"Kreuz ", "\x98 "}, {"Pik ", "\x99 "}, {"Herz ", "\x9A "}, {"Karo ", "\x9B "},
                            {"Kreuz,", "\x98,"}, {"Pik,", "\x99,"}, {"Herz,", "\x9A,"}, {"Karo.", "\x9B."}};
    return t;
}

// The rows run in this order, each over the result of the rows before. The "2" forms must come
// before the short ones, or "@call2" would end as "Mitgehen2", and "Two Pairs" before "Pair". The
// bracket rows at the end turn a translated name in brackets back: "Pair (Pair)" becomes "Paar
// (Paar)", then "Paar (Pair)".
const Terms& germanTerms() {
    static const Terms t = terms({{"@call2", "Call"},
                                  {"@fold2", "Fold"},
                                  {"@raise2", "Raise"},
                                  {"@bet2", "Bet"},
                                  {"@check2", "Check"},
                                  {"@allin2", "All-In"},
                                  {"@call", "Mitgehen"},
                                  {"@fold", "Passen"},
                                  {"@raise", "Erhöhen"},
                                  {"@bet", "Setzen"},
                                  {"@check", "Weiter"},
                                  {"@allin", "Alles setzen"},
                                  {"@straight2", "Straight"},
                                  {"@straight", "Straße"},
                                  {"Two Pairs", "Zwei Paare"},
                                  {"Pair", "Paar"},
                                  {"Four Of A Kind", "Poker"},
                                  {"Three Of A Kind", "Drilling"},
                                  {"High Card", "Höchste Karte"},
                                  {"(Zwei Paare)", "(Two Pairs)"},
                                  {"(Paar)", "(Pair)"},
                                  {"(Poker)", "(Four Of A Kind)"},
                                  {"(Drilling)", "(Three Of A Kind)"},
                                  {"(Höchste Karte)", "(High Card)"}});
    return t;
}

// The "2" forms give the other language's word here too and stand before their short forms. There
// are no rows for the plain hand names, so "Two Pairs" passes unchanged.
const Terms& englishTerms() {
    static const Terms t = terms({{"@straight2", "Straße"},
                                  {"@straight", "Straight"},
                                  {"@call2", "Mitgehen"},
                                  {"@fold2", "Passen"},
                                  {"@raise2", "Erhöhen"},
                                  {"@bet2", "Setzen"},
                                  {"@check2", "Weiter"},
                                  {"@allin2", "Alles setzen"},
                                  {"@call", "Call"},
                                  {"@fold", "Fold"},
                                  {"@raise", "Raise"},
                                  {"@bet", "Bet"},
                                  {"@check", "Check"},
                                  {"@allin", "All-In"}});
    return t;
}

// std::toupper is undefined for negative values, which umlauts and glyph bytes would be where char
// is signed; hence the cast.
char upperChar(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Every character of the text inside an occurrence of the word, ignoring case.
std::vector<bool> hitMask(const std::string& text, const std::string& word) {
    std::vector<bool> mask(text.size(), false);
    if (word.empty() || word.size() > text.size()) return mask;
    // The start moves on by one character even after a find, so overlapping finds are all marked:
    // "ana" in "banana" marks places 1 to 5.
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; same && k < word.size(); ++k) same = upperChar(text[i + k]) == upperChar(word[k]);
        if (!same) continue;
        for (std::size_t k = 0; k < word.size(); ++k) mask[i + k] = true;
    }
    return mask;
}

}  // namespace

bool ReplaceTerm(std::string_view find, std::string_view replace, std::string& text) {
    // An empty term has no front() to look at and would be found at every place.
    if (find.empty()) return false;
    // only the "@" markers eat a following n; a plain word ("Kreuz nicht") keeps it
    const bool marker = find.front() == '@';
    // a replacement holding the term again is searched past, so the loop ends
    const bool again = replace.find(find) != std::string_view::npos;
    bool any = false;
    std::size_t from = 0;
    for (std::size_t at = text.find(find, from); at != std::string::npos; at = text.find(find, from)) {
        std::size_t len = find.size();
        // The "n" goes with the marker because the replacement brings its own ending: "@raisen"
        // becomes "Erhöhen", not "Erhöhenn".
        if (marker && at + len < text.size() && text[at + len] == 'n') ++len;
        text.replace(at, len, replace);
        any = true;
        // Starting over at 0 also finds a term that a replacement has just put together: removing
        // "ab" from "aabb" leaves "ab", which the next pass removes.
        from = again ? at + replace.size() : 0;
    }
    return any;
}

std::string FilterText(const std::string& text, bool german) {
    std::string t = text;
    for (const auto& [f, r] : suitTerms()) ReplaceTerm(f, r, t);
    for (const auto& [f, r] : german ? germanTerms() : englishTerms()) ReplaceTerm(f, r, t);
    return t;
}

// Wraps in one pass over the body. Text gathers in line, and its width is tested only at a blank,
// at a CR and at the end; if it is too wide, the last word moves to the next line. The marks are
// then built line by line beside the finished lines, so both lists keep the same length.
THelpLayout LayoutHelpText(const std::string& section, const std::string& title, const std::string& text,
                           const std::string& word, int listWidth, const TextWidth& width) {
    THelpLayout out;
    out.lines.push_back("^  " + section + (title.empty() ? "" : ": " + title));
    const double room = listWidth - 20;
    // With listWidth 400 the room is 380, so a line fits up to about 33 width units.
    const auto fits = [&](const std::string& l) { return width(l) * 11.5 <= room; };
    std::string body = text;
    if (!body.empty() && body[0] == '\r') body.erase(0, 1);
    std::vector<std::string> lines;
    // current is the word at the end of line, so cutting current.size() characters off line leaves
    // everything up to and including the last blank.
    std::string line, current;
    // a CR that came with an overflow is handled again on the new line
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        // The CR alone ends a paragraph; skipping the LF makes CR LF count as one break.
        if (c == '\n') continue;
        if (c != ' ' && c != '\r') {
            line += c;
            current += c;
            continue;
        }
        // The second test keeps a single word that is wider than the list: it has nothing before
        // it to break off, and without the test an empty line would be pushed. With room for ten
        // characters, "Karten geben" is cut into "Karten " and "geben".
        if (!fits(line) && line.size() > current.size()) {
            lines.push_back(line.substr(0, line.size() - current.size()));
            line = current;
            if (c == '\r') {
                // current is not cleared here, so on the second visit line and current are equally
                // long. The overflow branch is then skipped and the CR ends the line.
                --i;
                continue;
            }
        }
        if (c == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += ' ';
        }
        current.clear();
    }
    // The last word has no blank or CR behind it, so the width test is repeated here. A body
    // ending in CR leaves line empty and adds nothing.
    if (!line.empty()) {
        if (!fits(line) && line.size() > current.size()) {
            lines.push_back(line.substr(0, line.size() - current.size()));
            line = current;
        }
        lines.push_back(line);
    }
    for (const std::string& l : lines) out.lines.push_back(" " + l);
    out.lines.push_back(" ");

    out.marks.assign(out.lines.size(), std::string());
    if (word.empty()) return out;
    // the body lines run on into each other, each without its leading blank, so a hit
    // across a line end marks both parts
    const auto markLines = [&](std::size_t first, std::size_t last) {
        std::string joined;
        std::vector<std::size_t> starts;
        for (std::size_t l = first; l < last; ++l) {
            // Character k of line l is character starts + k - 1 of joined. For the lines " ab "
            // and " cd" the starts are 0 and 3, so the "c" at k = 1 is looked up at 3.
            starts.push_back(joined.size());
            joined += out.lines[l].substr(1);
        }
        const std::vector<bool> mask = hitMask(joined, word);
        for (std::size_t l = first; l < last; ++l) {
            const std::size_t s = starts[l - first];
            std::string m = out.lines[l];
            bool hit = false;
            for (std::size_t k = 1; k < m.size(); ++k)
                if (mask[s + k - 1]) {
                    m[k] = '#';
                    hit = true;
                }
            // the mark goes without the line's first character: the font underlines
            // the characters after each run's start
            out.marks[l] = m.substr(1);
            if (hit && out.firstHit == 0) out.firstHit = static_cast<int>(l) + 1;
        }
    };
    // The header is searched on its own, so no hit runs from the title into the body. It comes
    // first, so a hit in it makes firstHit 1.
    markLines(0, 1);
    markLines(1, out.lines.size());
    return out;
}

// Each paragraph counts at least one line, while the rest is rounded down and may count none. At
// width 70, a paragraph of 150 characters gives 150 / 70 + 1 = 3 and a rest of 100 gives 100 / 67
// = 1, together 4 lines.
int EstimateLines(std::string_view text, int width) {
    int lines = 0;
    std::size_t start = 0;
    for (std::size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', start)) {
        lines += static_cast<int>(cr - start) / 70 + 1;
        start = cr + 1;
    }
    // At least 1, so a width of 3 or less does not divide by zero.
    const int per = width - 3 >= 1 ? width - 3 : 1;
    return lines + static_cast<int>(text.size() - start) / per;
}

// Ten lines or more share the height 410 and a negative count is taken as 0, so the index stays
// within 0 to 9.
int HelpPanelHeight(int lines) {
    static constexpr int heights[10] = {77, 100, 130, 160, 190, 220, 250, 290, 330, 370};
    if (lines >= 10) return 410;
    return heights[lines < 0 ? 0 : lines];
}

void HideHelpPanel(Tglapp& app, bool clearText) {
    if (!panel::dialog(diHelpPanel)) return;
    app.VsbDialog(diHelpPanel, 0);
    if (clearText && panel::element(diHelpPanel, elHelpPanelText)) app.SetCaption(diHelpPanel, elHelpPanelText, "");
}

namespace {

// The help service that was installed before ihcont took its place; it is not owned here and is
// put back when ihcont is released.
HelpService* helpBefore = nullptr;

// Takes the chapter for the game's MenuKey, or 0 without a game. The panel is sized from the
// estimated lines before it is shown. The help button stays hidden until listClick handles the
// panel's close element.
void ShowInnerHelp(Tglapp& app) {
    if (!ihcont || !panel::element(diHelpPanel, elHelpPanelText)) return;
    THelpChapter c;
    ihcont->GetChapter(cg ? gs().bl.MenuKey : 0, c);
    app.dlg(diHelpPanel).height = checked16(HelpPanelHeight(EstimateLines(c.text, 70)));
    app.SetCaption(diHelpPanel, elHelpPanelText, c.text);
    app.VsbDialog(diHelpPanel, 1);
    shell().ShowHelpButton(false);
}

}  // namespace

// Without a game the German terms are used and UseGerman is not asked.
std::string Tglapp::filtertext(const std::string& text) { return FilterText(text, cg == nullptr || UseGerman()); }

void Tglapp::writehelptext(const std::string& section, const std::string& title, const std::string& text,
                           const std::string& word) {
    if (!panel::element(diHilfe, elHilfeText)) return;
    DelStrings(diHilfe, elHilfeText, true);
    const THelpLayout l = LayoutHelpText(section, title, text, word, elem(diHilfe, elHilfeText).width,
                                         [this](const std::string& s) { return charwidth(s, false); });
    // AddString is given no dialog, so the lines go to the one selected here.
    SetCreateIn(diHilfe);
    for (const std::string& line : l.lines) AddString(elHilfeText, line, 0);
    if (!word.empty()) {
        // The marks go in after all lines, each with the 1-based number of its line; the lines
        // themselves were added with 0.
        for (std::size_t i = 0; i < l.marks.size(); ++i) AddString(elHilfeText, l.marks[i], static_cast<int>(i) + 1);
        SetHighlight(diHilfe, elHilfeText, word);
        SetTopIndex(diHilfe, elHilfeText, l.firstHit > 3 ? l.firstHit - 3 : 0);
    } else {
        // Clears the highlight a search may have left behind.
        SetHighlight(diHilfe, elHilfeText, "");
        SetTopIndex(diHilfe, elHilfeText, 0);
    }
}

void Tglapp::buildhelp() {
    if (!hc) return;
    const std::string why = hc->LoadFrom(workdir, "poker");
    if (!why.empty()) engineHost().msgbox(why, "Hilfe", kBoxOk);
    if (!panel::dialog(diHilfe)) return;
    // This also runs after a failed load. The help is empty then, so the dialog does not keep the
    // contents of an earlier load.
    hc->Contents(*this);
    SetPageIndex(diHilfe, elHilfeSeiten, 1);
}

void Tglapp::bildrebuild() {
    if (ihcont) {
        // The terms were replaced while the topic was read, so a new language needs the file read
        // again.
        if (!ihcont->topic.empty()) ihcont->Load(ihcont->topic);  // a fault told once
        if (panel::dialog(diHelpPanel) && dlg(diHelpPanel).visible && panel::element(diHelpPanel, elHelpPanelText)) {
            THelpChapter c;
            ihcont->GetChapter(cg ? gs().bl.MenuKey : 0, c);
            SetCaption(diHelpPanel, elHelpPanelText, c.text);
        }
    }
    if (!panel::dialog(diIPanel)) return;
    // BuildInfoPanelElements makes seat elements up to 10, so the loop stops there whatever
    // anzspieler says.
    for (int s = 1; s <= anzspieler && s <= 10; ++s) {
        const int e = SeatElement(s);
        if (panel::element(diIPanel, e)) SetCaption(diIPanel, e, filtertext(ReadCaption(diIPanel, e)));
    }
}

// Only stores the steps; the containers are made when the start-up calls make. The steps hold app
// by reference, so app must outlive them.
void PlaceHelpContainers(Tglapp& app, TShellObjects& objects) {
    const auto filter = [&app](const std::string& s) { return app.filtertext(s); };
    objects.hc.make = [filter] { hc = std::make_unique<THelpContainer>(filter); };
    objects.hc.release = [] { hc.reset(); };
    objects.ihc.make = [&app, filter] {
        ihcont = std::make_unique<THelpContainer>(filter);
        // Set before the container becomes the engine's service, because Load is given only a
        // topic name and no folder.
        ihcont->workdir = app.workdir;
        helpBefore = Service<HelpService>::install(ihcont.get());
    };
    objects.ihc.release = [] {
        // Without a container nothing was installed, and the service must not be overwritten with
        // helpBefore. Otherwise the old service goes back first, so the engine never holds a
        // pointer to a deleted container.
        if (!ihcont) return;
        Service<HelpService>::install(helpBefore);
        ihcont.reset();
    };
    objects.innerhelp = [&app] { ShowInnerHelp(app); };
}

}  // namespace hlc
