// The sound container's places in the shell: made and installed as the engine's sound
// service in FormCreate, the music stopped and the container freed at the shut-down.
#pragma once

namespace hlc {

struct TShellObjects;
class TSoundContainer;

void PlaceSoundContainer(TShellObjects& objects);
// The container while it exists (between its make and release places), else null.
TSoundContainer* soundContainer();
// The frame loop's share of the music: a finished track starts the next.
void SoundFrame();

}  // namespace hlc
