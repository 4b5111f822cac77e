// Dialog-state files: the ".dco" text of element states with the index file, saving and
// restoring all game dialogs, and the raw dialog record of saved games.
#include <charconv>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

#include "framework/hlc_application.h"
#include "platform/cp1252.h"
#include "platform/files.h"

namespace hlc {

namespace {

const char* flag(std::uint8_t b) { return b ? "1" : "0"; }

// Texts in a ".dco" file carry their separators behind an escape byte. 0x81 is no
// character in Windows-1252, so files written before escaping existed never hold it and
// read as they always did.
constexpr char kEscape = '\x81';

std::string escaped(const std::string& text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        if (c == '|' || c == '<' || c == kEscape) s += kEscape;
        s += c;
    }
    return s;
}

// Tokens of a ".dco" text: each runs up to its delimiter, which is consumed; at the end
// of the text the token ends there. An escaped character is part of the token.
class DcoReader {
public:
    explicit DcoReader(const std::string& s) : s_(s) {}
    bool atEnd() const { return pos_ >= s_.size(); }
    bool skipPast(char c) {
        auto p = s_.find(c, pos_);
        pos_ = p == std::string::npos ? s_.size() : p + 1;
        return p != std::string::npos;
    }
    std::string token(char delim) {
        std::string t;
        while (pos_ < s_.size()) {
            char c = s_[pos_++];
            if (c == delim) break;
            if (c == kEscape && pos_ < s_.size()) c = s_[pos_++];
            t += c;
        }
        return t;
    }
    // A whole decimal number token; nothing for anything else.
    std::optional<long> number(char delim) {
        std::string t = token(delim);
        long v = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
        return v;
    }

private:
    const std::string& s_;
    std::size_t pos_ = 0;
};

std::optional<std::int16_t> fits16(std::optional<long> v) {
    if (!v || *v < std::numeric_limits<std::int16_t>::min() ||
        *v > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(*v);
}

}  // namespace

std::string THLCApplication::DialogStateText(int dialog) const {
    const THLCDialog& d = diags[dialog];
    std::string s = "*|" + std::to_string(dialog) + "|";
    for (int id = 1; id <= d.count; ++id) {
        const THLCElement& e = d.el(id);
        // a text input keeps what was typed even when it is longer than the record holds
        std::string caption = e.kind == ekEdit && e.caption == kScon ? ReadCaption(dialog, id)
                                                                     : e.caption.str();
        s += ">|" + std::to_string(id) + "|" + flag(e.enabled) + "|" + flag(e.visible) + "|" +
             escaped(caption) + "|" + flag(e.checked) + "|" + flag(e.active) + "|" +
             std::to_string(e.SelIndex) + "|" + std::to_string(e.TopIndex) + "|" +
             std::to_string(e.Stringscount) + "|";
        for (int i = 1; i <= e.Stringscount; ++i) s += escaped(ReadElementLine(dialog, id, i)) + "<";
        s += "|";
    }
    return s;
}

void THLCApplication::SaveToFile(int dialog, const std::string& filename) {
    if (!WriteWholeFile(filename, DialogStateText(dialog)))
        throw EDialogFileError("Datei kann nicht geschrieben werden: " + filename);
    // the index only records what was saved (nothing reads it): a missing settings
    // folder must not turn a written option file into an error
    AppendToFile(ProgramPath(workdir, "data/settings/indexes.txt"),
                 filename + " <= " + diags[dialog].name.str() + "\r\n");
}

void THLCApplication::LoadFromFile(int dialog, const std::string& filename, int group) {
    auto text = ReadTextFile(filename);
    if (!text) return;
    LoadFromText(dialog, *text, group);
    MatchPagesToContent(dialog);
}

void THLCApplication::LoadFromText(int dialog, const std::string& text, int group) {
    THLCDialog& d = diags[dialog];
    DcoReader r(text);
    // A damaged token ends the load: the elements before it keep what was read.
    for (int k = 1; k <= d.count; ++k) {
        if (!r.skipPast('>')) return;
        r.token('|');
        r.token('|');  // the element id: elements are matched by position
        THLCElement& e = d.el(k);
        const bool sel = group == 0 || e.page == group;
        std::string enabled = r.token('|');
        std::string visible = r.token('|');
        std::string caption = r.token('|');
        std::string checked = r.token('|');
        r.token('|');  // active is never restored
        auto selindex = fits16(r.number('|'));
        auto topindex = fits16(r.number('|'));
        auto count = r.number('|');
        if (!selindex || !topindex || !count) return;
        if (sel) {
            e.enabled = enabled == "1";
            e.visible = visible == "1";
            if (e.kind == ekEdit) {
                if (caption.size() > 24) SetCaption(dialog, k, caption);
                else e.caption = caption;
            }
            e.checked = checked == "1";
            e.SelIndex = *selindex;
            e.TopIndex = *topindex;
        }
        // lines beyond the element's range are read past, not stored
        const long last = e.hlset ? e.linecap / 2 : e.linecap;
        for (long i = 1; i <= *count && !r.atEnd(); ++i) {
            std::string line = r.token('<');
            if (sel && e.kind != ekTextBox && i <= last)
                WriteElementLine(line, dialog, k, static_cast<int>(i));
        }
        r.token('|');
        if (r.atEnd()) return;
    }
}

std::vector<std::string> THLCApplication::DialogStateCaptions(const std::string& text) {
    std::vector<std::string> captions;
    DcoReader r(text);
    while (r.skipPast('>')) {
        r.token('|');
        r.token('|');  // the element id
        r.token('|');  // enabled
        r.token('|');  // visible
        std::string caption = r.token('|');
        for (int i = 0; i < 4; ++i) r.token('|');  // checked, active, SelIndex, TopIndex
        auto count = r.number('|');
        if (!count || r.atEnd()) break;
        captions.push_back(std::move(caption));
        for (long i = 1; i <= *count && !r.atEnd(); ++i) r.token('<');
        r.token('|');
    }
    return captions;
}

int THLCApplication::saveall() {
    const std::string index = ProgramPath(workdir, "data/settings/indexes.txt");
    int failures = 0;
    auto report = [&](const std::string& what) {
        ++failures;
        std::fprintf(stderr, "%s\n", fromCp1252(what).c_str());
        AppendToFile(ProgramPath(workdir, "errors.txt"), "\r\n" + what);
    };
    DeleteFileAt(index);
    if (!WriteWholeFile(index, std::string()))
        report("Datei kann nicht geschrieben werden: " + index);
    for (int n = firstGameDialog(); n <= diags.count; ++n) {
        try {
            SaveToFile(n, ProgramPath(workdir, "data/settings/di_" + std::to_string(n) + ".dco"));
        } catch (const std::exception& e) {
            report(e.what());
        }
    }
    return failures;
}

void THLCApplication::loadall() {
    std::string file;
    for (int n = firstGameDialog(); n <= diags.count; ++n) {
        // dialog 44 takes the state of dialog 43, the other of the two network dialogs
        if (n != 44 || file.empty())
            file = ProgramPath(workdir, "data/settings/di_" + std::to_string(n) + ".dco");
        const THLCDialog& d = diags[n];
        if (d.name.length() > 0 && d.name.chars[0] == '#') continue;
        LoadFromFile(n, file, 0);
    }
}

void THLCApplication::SaveExactlyToFile(int dialog, const std::string& filename) {
    if (!WriteWholeFile(filename, dialogImage(diags[dialog])))
        throw EDialogFileError("Datei kann nicht geschrieben werden: " + filename);
}

void THLCApplication::LoadExactlyFromFile(int dialog, const std::string& filename) {
    THLCDialog& live = diags[dialog];
    auto bytes = ReadWholeFile(filename);
    if (!bytes) throw EDialogFileError("Datei kann nicht gelesen werden: " + filename);
    auto scratch = std::make_unique<THLCDialog>();
    std::string why = readDialogImage(*bytes, {diags.count, scon.slotcount()}, *scratch);
    if (!why.empty()) throw EDialogFileError("Fehlerhafte Dialogdatei " + filename + ": " + why);
    live = *scratch;
}

}  // namespace hlc
