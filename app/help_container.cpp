// The help topics: reading the token file, chapters by number, the contents list and the
// search of the help dialog.
#include "app/help_container.h"

#include <cctype>

#include "app/dialog_globals.h"
#include "app/glapp.h"
#include "engine/engine_host.h"
#include "engine/highscores.h"
#include "platform/cp1252.h"
#include "platform/files.h"

namespace hlc {

// Reads a help topic into chapters and serves them to the help dialog. LoadFrom joins the file's
// lines and hands them to Parse, which cuts the text at each '#' and fills the chapters and the
// contents entries. Contents and Search write the dialog's lists, while placeOfLine and
// lineOfPlace convert between a line of the contents list and a chapter's place in the array.
// Chapters and results count from 1; slot 0 of the chapters is the answer for an unknown number.
// Loading returns an error message, empty on success, and a failed load leaves no chapters behind.
std::unique_ptr<THelpContainer> hc, ihcont;

namespace {

std::string upper(std::string_view s) {
    std::string u(s);
    // The cast matters: toupper is undefined for negative values, which umlauts would give where
    // char is signed.
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// Titles are written on the key's line; the line break behind them is no part of them.
std::string trimmedTitle(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
    return s;
}

bool decimal(std::string_view s) {
    // Nine digits at most keep the value below 2^31, so std::stoi in Parse cannot run out of
    // range.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

int CountOccurrences(std::string_view word, std::string_view text) {
    // find reports an empty word at every position, so it is counted as no hit.
    if (word.empty()) return 0;
    const std::string w = upper(word), t = upper(text);
    int n = 0;
    std::size_t at = t.find(w);
    while (at != std::string::npos) {
        ++n;
        at = t.find(w, at + w.size() + 1);
    }
    return n;
}

THelpContainer::THelpContainer() : THelpContainer(Filter{}) {}

THelpContainer::THelpContainer(Filter filter) : filter_(std::move(filter)) { clear(); }

// topic and workdir are deliberately untouched here, so Reload can try again after a failed load.
// Reload also passes topic itself by reference as the name, and emptying it here would lose that
// name in the middle of the load.
void THelpContainer::clear() {
    title.clear();
    for (int i = 0; i <= kHelpChapters; ++i) chapters[i] = THelpChapter{};
    chapters[0] = THelpChapter{0, "0", "0", 0, ""};
    chaptercount = 0;
    contentcount = 0;
    results.count = 0;
}

std::string THelpContainer::Parse(std::string_view content, const std::string& name) {
    clear();
    topic = name;
    std::vector<std::string> tokens;
    std::size_t start = 0;
    for (;;) {
        // A text without '#' still yields one token, so tokens[0] exists below. "T#!1#A#x" gives
        // T, !1, A and x.
        const std::size_t cut = content.find('#', start);
        std::string token(content.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        // The filter works on single tokens after the cut, so a '#' in its result cannot shift the
        // fields.
        tokens.push_back(filter_ ? filter_(token) : token);
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    title = trimmedTitle(tokens[0]);
    std::string section;
    std::string why;
    // Behind the topic's title come groups of three: key, chapter title, text. A '#' after the
    // last text opens another group with a blank key, which decimal refuses, and the load fails.
    for (std::size_t t = 1; t < tokens.size() && why.empty(); t += 3) {
        if (chaptercount == kHelpChapters) {
            why = W("mehr als 100 Kapitel");
            break;
        }
        std::string_view key = tokens[t];
        int level = 0;
        // The number of '!' is the level: "!!12" is a heading of level 2 with number 12, a plain
        // "12" an ordinary chapter of level 0.
        while (!key.empty() && key.front() == '!') {
            ++level;
            key.remove_prefix(1);
        }
        if (!decimal(key)) {
            why = W("der Kapitelschlüssel \"") + std::string(tokens[t]) + W("\" ist keine Zahl");
            break;
        }
        THelpChapter& c = chapters[++chaptercount];
        c.number = std::stoi(std::string(key));
        c.level = level;
        c.title = t + 1 < tokens.size() ? trimmedTitle(tokens[t + 1]) : std::string();
        c.text = t + 2 < tokens.size() ? tokens[t + 2] : std::string();
        // A heading is its own section, and the level 0 chapters behind it inherit its title until
        // the next heading.
        if (level > 0) section = c.title;
        c.section = section;
        THelpIndex& entry = contents[++contentcount];
        entry = THelpIndex{};
        entry.display = c.title;
        entry.chapter = c.number;
    }
    if (!why.empty()) {
        // A fault in a late chapter discards the earlier ones too, so a half-read topic is never
        // shown.
        clear();
        return why;
    }
    return {};
}

std::string THelpContainer::LoadFrom(const std::string& folder, const std::string& name) {
    workdir = folder;
    topic = name;
    const std::string path = ProgramPath(folder, "data/help/" + name + ".txt");
    const auto text = ReadTextFile(path);
    if (!text) {
        clear();
        return W("Die Hilfedatei fehlt oder kann nicht gelesen werden: ") + path;
    }
    // the lines joined, each followed by CR LF
    std::string joined;
    joined.reserve(text->size() + text->size() / 16);
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::size_t stop = end;
        // Dropping the CR gives the same text for files with either line ending. A last line
        // without a line feed gets its CR LF as well.
        if (stop > start && (*text)[stop - 1] == '\r') --stop;
        joined.append(*text, start, stop - start);
        joined += "\r\n";
        start = end + 1;
    }
    const std::string why = Parse(joined, name);
    return why.empty() ? why : W("Die Hilfedatei ") + path + W(" ist fehlerhaft: ") + why;
}

std::string THelpContainer::Reload(const std::string& folder) {
    if (topic.empty()) return {};
    return LoadFrom(folder, topic);
}

// If a number occurs twice, the first chapter in file order wins.
void THelpContainer::GetChapter(int number, THelpChapter& chapter) const {
    for (int i = 1; i <= chaptercount; ++i)
        if (chapters[i].number == number) {
            chapter = chapters[i];
            return;
        }
    chapter = chapters[0];
}

void THelpContainer::FindHits(const std::string& word) {
    results.count = 0;
    for (int i = 1; i <= chaptercount; ++i) {
        const THelpChapter& c = chapters[i];
        if (c.level != 0) continue;
        const int hits = CountOccurrences(word, c.title) + CountOccurrences(word, c.text);
        if (hits == 0) continue;
        // The entry records the place i in the array, not the number from the key, and the display
        // carries the count, as in "Flush (3)".
        results.items[++results.count] = THelpIndex{c.title + " (" + std::to_string(hits) + ")", word, 0, i, hits};
    }
    // a swap only for strictly more hits keeps equal chapters in file order
    for (int pass = 1; pass < results.count; ++pass)
        for (int j = 1; j < results.count; ++j)
            if (results.items[j + 1].hits > results.items[j].hits) std::swap(results.items[j], results.items[j + 1]);
}

int THelpContainer::placeOfLine(int line) const {
    int l = 0;
    for (int i = 1; i <= chaptercount; ++i)
        if (chapters[i].level >= 0 && chapters[i].level <= 2 && ++l == line) return i;
    return 0;
}

int THelpContainer::lineOfPlace(int place) const {
    int l = 0;
    for (int i = 1; i <= chaptercount; ++i) {
        if (chapters[i].level >= 0 && chapters[i].level <= 2) ++l;
        if (i == place) return chapters[i].level >= 0 && chapters[i].level <= 2 ? l : 0;
    }
    return 0;
}

void THelpContainer::Contents(Tglapp& app) {
    app.SetCaption(diHilfe, 1, title);
    app.DelStrings(diHilfe, elHilfeContent, true);
    app.DelStrings(diHilfe, elHilfeText, true);
    app.SetCreateIn(diHilfe);
    int first = 0;
    for (int i = 1; i <= chaptercount; ++i) {
        const THelpChapter& c = chapters[i];
        // Level 2 stands at the margin and level 0 deepest. Levels 0 to 2 must add exactly one
        // line each and others none, or the line numbers of placeOfLine and lineOfPlace no longer
        // match.
        if (c.level == 2)
            app.AddString(elHilfeContent, c.title, 0);
        else if (c.level == 1)
            app.AddString(elHilfeContent, "   " + c.title, 0);
        else if (c.level == 0)
            app.AddString(elHilfeContent, "      " + c.title, 0);
        if (c.level == 0 && first == 0) first = i;
    }
    // A topic made of headings alone leaves the text list empty.
    if (first != 0) {
        const THelpChapter& c = chapters[first];
        app.writehelptext(c.section, c.title, c.text, "");
    }
}

void THelpContainer::Search(Tglapp& app, const std::string& word) {
    FindHits(word);
    app.DelStrings(diHilfe, elHilfeTreffer, true);
    app.SetCreateIn(diHilfe);
    for (int i = 1; i <= results.count; ++i) app.AddString(elHilfeTreffer, results.items[i].display, 0);
    if (results.count > 0) {
        app.SetSelIndex(diHilfe, elHilfeTreffer, 1);
        // Opens the first line as a click would. FindHits has sorted the list, so this is the
        // chapter with the most hits.
        app.FormMouseWheelDown(kCommandShift, diHilfe, elHilfeTreffer);
    } else {
        app.writehelptext(W("Keine Themen gefunden"), "", "", "");
    }
}

void THelpContainer::Load(const std::string& name) {
    const std::string why = LoadFrom(workdir.empty() ? ProgramFolder() : workdir, name);
    // loaded with every game: the same fault is told once
    if (!why.empty() && why != reported) engineHost().msgbox(why, "Hilfe", kBoxOk);
    // A success empties this, so a fault that comes back later is told again.
    reported = why;
}

// Looks for the number from the key, not a place in the array; slot 0 is not searched.
bool THelpContainer::HasChapter(int number) {
    for (int i = 1; i <= chaptercount; ++i)
        if (chapters[i].number == number) return true;
    return false;
}

}  // namespace hlc
