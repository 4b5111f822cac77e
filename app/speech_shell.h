// The phrase reader's place in the shell: made and read in FormCreate, before the sound
// container, and freed at the shut-down.
#pragma once

namespace hlc {

struct TShellObjects;

void PlaceSpeechReader(TShellObjects& objects);

}  // namespace hlc
