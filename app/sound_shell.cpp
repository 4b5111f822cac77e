// snd: the one sound container of the running program.
#include "app/sound_shell.h"

#include <memory>

#include "app/glapp.h"
#include "app/sound_container.h"

namespace hlc {

namespace {

// Holds the program's single sound container and ties its life to the shell. The make step builds
// it and installs it as the engine's sound service; release puts the former service back before
// destroying it, so the engine is not left with a dangling pointer. Between the two, SoundFrame
// passes each call on to the container.
struct SoundPlace {
    std::unique_ptr<TSoundContainer> snd;
    SoundService* before = nullptr;
};

SoundPlace& place() {
    static SoundPlace p;
    return p;
}

void release() {
    SoundPlace& p = place();
    if (!p.snd) return;
    Service<SoundService>::install(p.before);
    p.snd.reset();
}

}  // namespace

void PlaceSoundContainer(TShellObjects& objects) {
    objects.snd.make = [] {
        // A repeated make first undoes the earlier one, so p.before is not taken from a container
        // about to be freed.
        release();
        SoundPlace& p = place();
        p.snd = std::make_unique<TSoundContainer>();
        p.before = Service<SoundService>::install(p.snd.get());
    };
    objects.snd.release = release;
    objects.stopMusic = [] {
        if (TSoundContainer* s = soundContainer(); s && s->player()) {
            s->player()->Notify = false;
            s->player()->Close();
        }
    };
}

TSoundContainer* soundContainer() { return place().snd.get(); }

void SoundFrame() {
    if (TSoundContainer* s = soundContainer()) s->MusicNotify();
}

}  // namespace hlc
