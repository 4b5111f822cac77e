// make_speech ASSETS GAME: speaks the phrase tables of the four voices with espeak-ng's
// German voice. For each voice v it reads ASSETS/<v>/codes.txt (UTF-8), writes every
// phrase file <FileSafeName>.wav (PCM WAV) into GAME/data/sound/<v>/, together with the
// file of the text a placeholder phrase inserts, and last the table as
// GAME/data/sound/<v>/codes.txt in Windows-1252, read back by the game's own reader.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/sound_wave.h"
#include "app/speech_names.h"
#include "app/speech_reader.h"
#include "platform/cp1252.h"
#include "platform/files.h"

extern char** environ;

using namespace hlc;

namespace {

// espeak-ng's German voice in two female and two male variants, each its own pace.
struct VoiceSetting {
    int voice;
    const char* variant;
    const char* speed;
    const char* pitch;
};
constexpr VoiceSetting kVoiceSettings[] = {
    {1, "de+f2", "160", "55"},
    {2, "de+f4", "150", "65"},
    {4, "de+m3", "155", "40"},
    {5, "de+m7", "165", "30"},
};

// The text Say inserts at a placeholder of a code's phrases, spoken as it is meant.
struct Insert {
    std::string text;    // as the game passes it (UTF-8 here)
    std::string spoken;
};
bool insertOf(int code, Insert& out) {
    static const char* kActions[6] = {"Erhöhe", "Setze", "Gehe mit", "Weiter", "Passe", "All-In"};
    if (code >= 10 && code <= 21) {
        out = {kActions[(code - 10) % 6], kActions[(code - 10) % 6]};
        return true;
    }
    if ((code >= 22 && code <= 25) || code == 39 || code == 40) {
        out = {"IchGewinn", "Ich gewinne"};
        return true;
    }
    if (code >= 27 && code <= 33) {
        out = {"Emotion", "Hm"};
        return true;
    }
    return false;
}

struct Job {
    std::string file;    // target path
    std::string text;    // UTF-8, to speak
    const VoiceSetting* setting;
};

pid_t startEspeak(const Job& j, const std::string& temp) {
    std::vector<std::string> args = {"espeak-ng", "-v", j.setting->variant, "-s", j.setting->speed,
                                     "-p",        j.setting->pitch, "-w", temp, "--", j.text};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

bool finish(const Job& j, const std::string& temp) {
    TWaveFileInfo info;
    const bool ok = WaveOpen(temp, info) && info.format.formatTag == 1 && info.dataSize > 0;
    WaveClose(info);
    if (!ok) {
        std::fprintf(stderr, "make_speech: %s is no PCM wave\n", temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), j.file.c_str()) != 0) {
        std::fprintf(stderr, "make_speech: cannot write %s\n", j.file.c_str());
        return false;
    }
    return true;
}

// Runs the jobs, at most `parallel` at a time; false when one failed.
bool runJobs(const std::vector<Job>& jobs, int parallel) {
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    bool ok = true;
    auto temp = [&](std::size_t i) { return jobs[i].file + ".part"; };
    while (next < jobs.size() || !running.empty()) {
        while (ok && next < jobs.size() && int(running.size()) < parallel) {
            const pid_t pid = startEspeak(jobs[next], temp(next));
            if (pid < 0) {
                std::fprintf(stderr, "make_speech: espeak-ng cannot be started\n");
                ok = false;
                break;
            }
            running[pid] = next++;
        }
        if (running.empty()) break;
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        if (done < 0) return false;
        auto it = running.find(done);
        if (it == running.end()) continue;
        const std::size_t i = it->second;
        running.erase(it);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "make_speech: espeak-ng failed on \"%s\"\n", jobs[i].text.c_str());
            ok = false;
        } else if (!finish(jobs[i], temp(i))) {
            ok = false;
        }
    }
    return ok;
}

// The phrase as spoken: without its placeholder and the blanks around it.
std::string spokenPhrase(const std::string& p) {
    std::string s;
    for (char c : p)
        if (c != '%') s += c;
    const auto a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The table must keep the reader in step: one line per code 10..42, a label, at most 12
// phrases that fit, and "##" at the end. Answers what is wrong ("" when nothing).
std::string checkTable(const std::string& table) {
    std::string all = TSCReader::JoinLines(table);
    int code = TSCReader::kFirstCode;
    std::size_t at = 0;
    while (at < all.size()) {
        const std::size_t end = all.find("\r\n", at);
        const std::string line = all.substr(at, end - at);
        at = end + 2;
        if (line.empty()) continue;
        if (code > TSCReader::kLastCode) return "more lines than codes";
        const std::string where = "the line of code " + std::to_string(code);
        if (line.size() < 2 || line.compare(line.size() - 2, 2, "##") != 0) return where + " does not end in ##";
        std::string rest = line.substr(0, line.size() - 1);
        NextToken(rest);  // the label
        int n = 0;
        for (std::string p = NextToken(rest); !p.empty(); p = NextToken(rest)) {
            if (++n > TSCReader::kEntries - 1) return where + " has more than 12 phrases";
            if (p.size() > std::size_t(TSCReader::kPhraseChars)) return where + " has a phrase longer than 36";
        }
        if (!rest.empty()) return where + " has an empty phrase";
        ++code;
    }
    return code == TSCReader::kLastCode + 1 ? std::string() : "fewer lines than codes";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_speech ASSETS_SPEECH_FOLDER PROGRAM_FOLDER\n");
        return 2;
    }
    const std::string assets = argv[1], game = argv[2];
    std::vector<Job> jobs;
    std::map<int, std::string> tables;  // voice -> codes.txt in Windows-1252
    for (const VoiceSetting& vs : kVoiceSettings) {
        const int v = vs.voice;
        const auto text = ReadTextFile(assets + "/" + std::to_string(v) + "/codes.txt");
        if (!text) {
            std::fprintf(stderr, "make_speech: no codes.txt for voice %d in %s\n", v, assets.c_str());
            return 1;
        }
        const std::string table = toCp1252(*text, 0);
        if (fromCp1252(table) != *text) {
            std::fprintf(stderr, "make_speech: voice %d has characters outside Windows-1252\n", v);
            return 1;
        }
        if (const std::string fault = checkTable(table); !fault.empty()) {
            std::fprintf(stderr, "make_speech: voice %d: %s\n", v, fault.c_str());
            return 1;
        }
        TSCReader r;
        r.ReadVoice(v, TSCReader::JoinLines(table));
        std::set<std::string> files;
        auto add = [&](const std::string& name, const std::string& spoken) {
            const std::string file = ProgramPath(game, "data/sound/" + std::to_string(v) + "/" + name + ".wav");
            if (files.insert(file).second) jobs.push_back({file, fromCp1252(spoken), &vs});
        };
        for (int c = TSCReader::kFirstCode; c <= TSCReader::kLastCode; ++c) {
            for (int i = 1; i <= r.counts[v][c]; ++i) {
                const std::string p = r.phrases[v][c][i].str();
                if (TSCReader::HasOwnFile(p)) add(FileSafeName(p), spokenPhrase(p));
                if (p.find('%') == std::string::npos) continue;
                Insert ins;
                if (!insertOf(c, ins)) {
                    std::fprintf(stderr, "make_speech: voice %d code %d inserts no known text\n", v, c);
                    return 1;
                }
                const std::string own = FileSafeName(toCp1252(ins.text));
                // "%?" asks with the text: its own questioning file
                if (p == "%?") add(own + "_", toCp1252(ins.spoken) + "?");
                else add(own, toCp1252(ins.spoken));
            }
        }
        if (!MakeDirs(ProgramPath(game, "data/sound/" + std::to_string(v)))) {
            std::fprintf(stderr, "make_speech: cannot make the folder of voice %d\n", v);
            return 1;
        }
        tables[v] = table;
    }
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    if (!runJobs(jobs, int(std::clamp(cores, 1L, 6L)))) return 1;
    // the tables last, so a finished table always has its files
    for (const auto& [v, table] : tables) {
        if (!WriteWholeFile(ProgramPath(game, "data/sound/" + std::to_string(v) + "/codes.txt"), table)) {
            std::fprintf(stderr, "make_speech: cannot write the table of voice %d\n", v);
            return 1;
        }
    }
    std::printf("make_speech: %zu phrase files for %zu voices\n", jobs.size(), tables.size());
    return 0;
}
