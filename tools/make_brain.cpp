// make_brain: the seed case base data/brain.txt.
//
//   make_brain OUT_FILE   write the seed file unless a case file is there already
//
// The seed holds one case, in slot 0, whose action sends every decision after the flop
// to the rules; learning adds to it. The game rewrites the file at every shut-down, so
// an existing file is the game's own and is left alone.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "players/case_base.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: make_brain OUT_FILE\n");
        return 2;
    }
    const std::string out = argv[1];
    if (hlc::FileExists(out)) return 0;
    std::string buf(hlc::kCaseFileSize, '\0');
    hlc::TSituationCase seed{};
    seed.action = hlc::kCaseRules;
    std::memcpy(buf.data(), &seed, sizeof seed);
    const std::int32_t count = 1;
    std::memcpy(buf.data() + hlc::kCaseSlots * sizeof(hlc::TSituationCase), &count, 4);
    if (!hlc::WriteWholeFile(out, buf)) {
        std::fprintf(stderr, "make_brain: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
