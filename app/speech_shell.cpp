// scode: the one phrase reader of the running program.
#include "app/speech_shell.h"

#include <memory>

#include "app/glapp.h"
#include "app/speech_reader.h"
#include "app/speech_say.h"

namespace hlc {

namespace {

// Owns the program's phrase reader together with the one it displaced; the shell's make installs
// it before reading the tables, and release puts the old one back.
struct ReaderPlace {
    std::unique_ptr<TSCReader> reader;
    TSCReader* before = nullptr;
};

ReaderPlace& place() {
    static ReaderPlace p;
    return p;
}

void release() {
    ReaderPlace& p = place();
    if (!p.reader) return;
    // Comes before the reset, so scode() never returns a freed reader.
    SetSpeechReader(p.before);
    p.reader.reset();
}

}  // namespace

void PlaceSpeechReader(TShellObjects& objects) {
    objects.scode.make = [] {
        // Clears an earlier reader first; otherwise before would point to the one just destroyed.
        release();
        ReaderPlace& p = place();
        p.reader = std::make_unique<TSCReader>();
        p.before = SetSpeechReader(p.reader.get());
        p.reader->Create(glapp ? glapp->workdir : std::string());
    };
    objects.scode.release = release;
}

}  // namespace hlc
