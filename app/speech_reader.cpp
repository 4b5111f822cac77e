// The phrase tables: reading codes.txt, the check of the phrase files, the pick.
#include "app/speech_reader.h"

#include <cstdio>
#include <cstdlib>

#include "app/speech_names.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/random.h"

namespace hlc {

namespace {

// Loads the phrase tables of voices 1, 2, 4 and 5 and picks random phrases from them. For each
// voice Create reads codes.txt, JoinLines makes its line ends uniform, ReadVoice cuts the text
// into phrases by code, and checkFiles looks for their wave files. RandomPhrase relies on the
// counts this leaves behind; entries are numbered from 1.
bool readVoice(int voice) { return voice == 1 || voice == 2 || voice == 4 || voice == 5; }

std::string voiceFolder(int voice) { return "data/sound/" + std::to_string(voice) + "/"; }

}  // namespace

// Every line followed by CR LF, so a line end begins the next token.
std::string TSCReader::JoinLines(const std::string& file) {
    std::string out;
    out.reserve(file.size() + 64);
    std::size_t i = 0;
    while (i < file.size()) {
        const std::size_t end = file.find_first_of("\r\n", i);
        if (end == std::string::npos) {
            out += file.substr(i);
            out += "\r\n";
            break;
        }
        out += file.substr(i, end - i);
        out += "\r\n";
        i = end + 1;
        // CR LF is taken as one line end, while a lone CR or LF also ends a line.
        if (file[end] == '\r' && i < file.size() && file[i] == '\n') ++i;
    }
    return out;
}

void TSCReader::Create(const std::string& workdir) {
    for (int v = 1; v <= kVoices; ++v) {
        if (!readVoice(v)) continue;
        const std::string path = ProgramPath(workdir, voiceFolder(v) + "codes.txt");
        const auto text = FileExists(path) ? ReadTextFile(path) : std::nullopt;
        if (!text) {
            PlainMessageBox("Error", "SCReader.Create: Datei " + toCp1252(path) + " dont exist!");
            // With a count of 0, RandomPhrase gives an empty phrase for the code.
            for (int c = kFirstCode; c <= kLastCode; ++c) counts[v][c] = 0;
            continue;
        }
        ReadVoice(v, JoinLines(*text));
        checkFiles(workdir, v);
    }
}

void TSCReader::ReadVoice(int voice, const std::string& text) {
    std::string buffer = text;
    for (int c = kFirstCode; c <= kLastCode; ++c) {
        // Blocks are matched to codes by order alone; the label is not looked at, so a missing
        // block would shift all later codes.
        NextToken(buffer);  // the label
        int read = 0;
        while (read < kEntries) {
            const std::string token = NextToken(buffer);
            // The empty token that closes a list is stored and counted too, hence the read - 1
            // below: three phrases and the closing token make read 4 and the count 3.
            phrases[voice][c][++read] = token;
            if (token.empty()) break;
        }
        counts[voice][c] = read - 1;
    }
}

bool TSCReader::HasOwnFile(std::string_view phrase) {
    // The size test comes first, so phrase[0] is not read on an empty phrase.
    return phrase.size() > 1 && phrase != "%?" && phrase[0] != 'X';
}

std::string TSCReader::PhraseFile(const std::string& workdir, int voice, std::string_view phrase) {
    return ProgramPath(workdir, voiceFolder(voice) + FileSafeName(phrase) + ".wav");
}

void TSCReader::checkFiles(const std::string& workdir, int voice) {
    for (int c = kFirstCode; c <= kLastCode; ++c) {
        for (int i = 1; i <= counts[voice][c]; ++i) {
            const std::string phrase = phrases[voice][c][i].str();
            if (!HasOwnFile(phrase)) continue;
            const std::string file = PhraseFile(workdir, voice, phrase);
            if (FileExists(file)) continue;
            const std::string question = "SCReader.Create(" + std::to_string(voice) + "." + std::to_string(c) + "." +
                                         std::to_string(i) + "): " + toCp1252(file) + " dont exist. Continue?";
            if (YesNoMessageBox("Error", question)) continue;
            // declined: the program ends here, before anything is saved
            std::fflush(nullptr);
            // Runs no destructors or exit handlers and need not flush streams, hence the fflush
            // before it.
            std::_Exit(1);
        }
    }
}

void TSCReader::RandomPhrase(int code, int voice, std::string& phrase) {
    // Leaves the caller's phrase as it was, whereas a voice or code out of range clears it.
    if (voice <= 0) return;
    if (voice > kVoices || code < kFirstCode || code > kLastCode) {
        phrase.clear();  // no table holds it
        return;
    }
    const int n = counts[voice][code];
    int r = RandomInt(n) + 1;
    // A repeat of the last pick moves to the next entry and wraps at the end: with n = 3, a
    // repeated 1 becomes 2 and a repeated 3 becomes 1. A single phrase may repeat.
    if (r == lastPick[voice][code] && n > 1) r = r % n + 1;
    phrase = n > 0 ? phrases[voice][code][r].str() : std::string();
    lastPick[voice][code] = static_cast<std::int8_t>(r);
}

}  // namespace hlc
