// THelpContainer: one help topic read from data/help/<topic>.txt, its chapters in three
// levels, the contents list and the search of the help dialog. hc serves the help dialog,
// ihc (the engine's HelpService) the in-game help panel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services_shell.h"
#include "platform/checked_array.h"

namespace hlc {

class Tglapp;
struct TShellObjects;

inline constexpr int kHelpChapters = 100;

struct THelpChapter {
    std::int32_t number = 0;
    std::string title;
    std::string text;
    std::int32_t level = 0;    // 2 part, 1 section, 0 topic page
    std::string section;       // own title above level 0, else the running section's
};

struct THelpIndex {
    std::string display;       // title, or title + " (" + hits + ")" for a hit
    std::string word;
    std::int32_t unused = 0;
    std::int32_t chapter = 0;  // place 1..100 in the file
    std::int32_t hits = 0;
};

struct THelpIndexList {
    TArray1<THelpIndex, kHelpChapters + 1> items;
    std::int32_t count = 0;
};

// How often word occurs in text, ignoring case; one character after each find is skipped.
int CountOccurrences(std::string_view word, std::string_view text);

class THelpContainer final : public HelpService {
public:
    // The filter every token passes through (the poker-term filter of the shell).
    using Filter = std::function<std::string(const std::string&)>;
    THelpContainer();
    explicit THelpContainer(Filter filter);

    // Reads workdir/data/help/<topic>.txt. A missing or malformed file leaves the help
    // empty and answers the reason (the caller shows it); "" when loaded.
    std::string LoadFrom(const std::string& workdir, const std::string& topic);
    // The same from the file's text (lines joined by CR LF), for the topic name.
    std::string Parse(std::string_view content, const std::string& topic);
    // Loads the kept topic again when one was loaded.
    std::string Reload(const std::string& workdir);
    // The first chapter with the number, else chapter 0 (0, "0", "0").
    void GetChapter(int number, THelpChapter& chapter) const;
    // The chapters found for the word on level-0 pages, most hits first, ties in file order.
    void FindHits(const std::string& word);

    // Fills the help dialog's contents page and shows the first topic page.
    void Contents(Tglapp& app);
    // Fills the search page's hit list and shows the best hit ("Keine Themen gefunden").
    void Search(Tglapp& app, const std::string& word);

    // HelpService: the engine loads "pokeri" and asks for chapters by number.
    void Load(const std::string& name) override;
    bool HasChapter(int number) override;

    const THelpChapter& chapter(int place) const { return chapters[place]; }
    int count() const { return chaptercount; }
    // The chapter place of a contents line (1-based), 0 when there is none.
    int placeOfLine(int line) const;
    // The line of a chapter place in the contents list, 0 when it has none.
    int lineOfPlace(int place) const;

    std::string title;      // the topic's title
    std::string topic;      // the topic last loaded
    TArray<THelpChapter, 0, kHelpChapters> chapters;
    std::int32_t chaptercount = 0;
    TArray1<THelpIndex, kHelpChapters + 1> contents;
    std::int32_t contentcount = 0;
    THelpIndexList results;
    std::string workdir;    // the program folder the topic was read from
    std::string reported;   // the load fault last told (the engine loads with every game)

private:
    void clear();
    Filter filter_;
};

// The two containers, made at their places in the start-up.
extern std::unique_ptr<THelpContainer> hc, ihcont;

// Fills the hc and ihc places (made in FormCreate, released at the shut-down) and the
// shell's in-game help entry.
void PlaceHelpContainers(Tglapp& app, TShellObjects& objects);

}  // namespace hlc
