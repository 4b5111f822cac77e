// The music player on the mixer.
#include "app/sound_music.h"

#include <algorithm>

#include "platform/audio_mp3.h"

namespace hlc {

// Decodes a whole track into memory and plays it as one mixer voice, whose number is 0 while no
// track is open. Open must come before Play. The volume is kept apart from the voice, so it
// outlives Close and is applied again by the next Open.
void TMediaPlayer::Open() {
    Close();
    auto pcm = DecodeMp3File(FileName);
    if (!pcm) throw EMediaError("cannot open the track " + FileName);
    // Taken before the data is moved into the voice below, which empties pcm->data.
    const auto size = static_cast<std::uint32_t>(std::min<std::size_t>(pcm->data.size(), 0xFFFFFFF0u));
    const PcmFormat format = pcm->format;
    voice_ = mixer_->addVoice(format, std::make_shared<const Bytes>(std::move(pcm->data)));
    if (voice_ == 0) throw EMediaError("no voice for the track " + FileName);
    length_ = size;
    mixer_->setGain(voice_, volume_ / 1000.0f);
}

void TMediaPlayer::Play() {
    if (!isOpen()) throw EMediaError("no track open");
    mixer_->play(voice_, false);
}

void TMediaPlayer::Close() {
    if (voice_ != 0) mixer_->removeVoice(voice_);
    voice_ = 0;
    length_ = 0;
}

std::uint32_t TMediaPlayer::Position() const { return isOpen() ? mixer_->position(voice_) : 0; }

void TMediaPlayer::SetVolume(int volume) {
    volume_ = std::clamp(volume, 0, 1000);
    if (isOpen()) mixer_->setGain(voice_, volume_ / 1000.0f);
}

}  // namespace hlc
