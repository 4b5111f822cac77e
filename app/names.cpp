// The registry name rule and the female-name guess.
#include "app/names.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/files.h"
#include "platform/registry.h"

namespace hlc {

namespace {

// Cleans a user name read from the registry and guesses whether a name is female. A registry value
// is cut, shortened and then either accepted or emptied as a whole. For the guess, GuessFemale
// calls IsFemaleName, which splits the upper-cased name at its dashes and asks IsFemaleNamePart
// about each part until one matches. The suffixes are tried first, and the name file is read only
// when none fits.
bool allowedNameChar(unsigned char c) {
    if (c == '-' || c == '_') return true;
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    // Ä Ö Ü ß ä ö ü in Windows-1252
    return c == 0xC4 || c == 0xD6 || c == 0xDC || c == 0xDF || c == 0xE4 || c == 0xF6 || c == 0xFC;
}

// Umlaut bytes stay as they are, in the name as well as in the file's entries, so both sides are
// folded alike.
std::string upperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool endsWith(const std::string& s, const char* suffix) {
    const std::string t(suffix);
    // The length test comes first because the unsigned subtraction would wrap for a string shorter
    // than the suffix.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::string CleanRegistryName(std::string text) {
    // Cutting comes before checking, so characters behind the blank do no harm: "Max (1)" gives
    // "Max". A leading blank leaves an empty name.
    if (const auto blank = text.find(' '); blank != std::string::npos) text.erase(blank);
    if (text.size() > 22) text.resize(22);
    for (const char c : text)
        if (!allowedNameChar(static_cast<unsigned char>(c))) return {};
    return text;
}

std::string RegistryUserName(const std::string& valueName, const std::string& folder) {
    return CleanRegistryName(ReadRegistryValue(valueName, ProgramPath(folder, "data/settings/registry.txt")));
}

bool IsFemaleNamePart(const std::string& part, const std::string& folder) {
    for (const char* suffix : {"A", "Y", "IE", "INE", "IKE", "ICE", "ETTE", "INDE", "ELLE"})
        if (endsWith(part, suffix)) return true;
    const std::string path = ProgramPath(folder, "data/help/namecheck.txt");
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) throw std::runtime_error("Datei nicht lesbar: " + path);
    // every character up to a "#" belongs to the name, line breaks included
    std::string name;
    // c is an int so that the byte 0xFF stays distinct from EOF.
    for (int c = std::fgetc(f.get()); c != EOF; c = std::fgetc(f.get())) {
        if (c != '#') {
            name += static_cast<char>(c);
            continue;
        }
        if (upperAscii(name) == part) return true;
        name.clear();
    }
    // fgetc returns EOF for a failed read too; without this test an error would pass for "not in
    // the list".
    if (std::ferror(f.get())) throw std::runtime_error("Lesefehler: " + path);
    return false;
}

bool IsFemaleName(const std::string& name, const std::string& folder) {
    const std::string upper = upperAscii(name);
    std::size_t start = 0;
    for (;;) {
        const std::size_t dash = upper.find('-', start);
        const std::string part = upper.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
        if (IsFemaleNamePart(part, folder)) return true;
        if (dash == std::string::npos) return false;
        // For a name ending in "-" start equals the length, which substr accepts; the last part is
        // then empty.
        start = dash + 1;
    }
}

bool GuessFemale(const std::string& name, const std::string& folder) noexcept {
    try {
        return IsFemaleName(name, folder);
    } catch (...) {
        return false;
    }
}

}  // namespace hlc
