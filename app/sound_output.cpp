// The sound output layer: device, buffers on mixer voices, wave file samples, errors.
#include "app/sound_output.h"

#include <algorithm>
#include <cstring>

#include "app/sound_wave.h"
#include "platform/message_box.h"

namespace hlc {

// Puts PCM sound buffers on the voices of one mixer and reports failures as exceptions that carry
// a result code. A TQSVSound owns the mixer and the audio device opened on it. A file sample opens
// its wave file, has createBuffer make a silent voice, and reads the samples straight into the
// memory that Lock exposes; the voice was given that same memory, so Unlock submits nothing. While
// voice_ is 0 there is no buffer, and volume, pan and play requests do nothing. Buffers keep a
// plain pointer to their TQSVSound, which must outlive them.
bool SameGUID(const TGUID& a, const TGUID& b) { return std::memcmp(a.data(), b.data(), a.size()) == 0; }

const char* DSErrorText(std::uint32_t result) {
    switch (result) {
        case DS_OK: return "The request completed successfully.";
        case DSERR_UNSUPPORTED: return "The function called is not supported at this time.";
        case DSERR_NOINTERFACE: return "The requested COM interface is not available.";
        case DSERR_GENERIC: return "An undetermined error occurred inside the DirectSound subsystem.";
        case DSERR_NOAGGREGATION: return "The object does not support aggregation.";
        case DSERR_OUTOFMEMORY:
            return "The DirectSound subsystem could not allocate sufficient memory to complete the callers request.";
        case DSERR_INVALIDPARAM: return "An invalid parameter was passed to the returning function.";
        case DSERR_ALLOCATED:
            return "The request failed because resources, such as a priority level, were already in use by another "
                   "caller.";
        case DSERR_CONTROLUNAVAIL:
            return "The control (volume, pan, and so forth) requested by the caller is not available.";
        case DSERR_INVALIDCALL: return "This function is not valid for the current state of this object.";
        case DSERR_PRIOLEVELNEEDED:
            return "The caller does not have the priority level required for the function to succeed.";
        case DSERR_BADFORMAT: return "The specified wave format is not supported.";
        case DSERR_NODRIVER: return "No sound driver is available for use.";
        case DSERR_ALREADYINITIALIZED: return "The object is already initialized.";
        case DSERR_BUFFERLOST: return "The buffer memory has been lost and must be restored.";
        case DSERR_OTHERAPPHASPRIO:
            return "Another application has a higher priority level, preventing this call from succeeding.";
        case DSERR_UNINITIALIZED:
            return "The IDirectSound::Initialize method has not been called or has not been called successfully "
                   "before other methods were called.";
        default: return "Unrecognized Error";
    }
}

EQSVError::EQSVError(const std::string& message, std::int32_t c, const std::string& text)
    : std::runtime_error(message + ":\r" + text), code(c) {}

// EQSVError keeps the code signed, where a value such as 0x88780078 is negative; the cast restores
// the unsigned value that DSErrorText switches on.
EQSVSoundError::EQSVSoundError(const std::string& message, std::int32_t c)
    : EQSVError(message, c, DSErrorText(static_cast<std::uint32_t>(c))) {}

// Returns only for DS_OK, so createBuffer and Lock use it as a guard: the lines after a failed
// check are not reached.
void CheckDSResult(const TQSVObject& object, const std::string& operation, std::uint32_t result) {
    if (result == DS_OK) return;
    throw EQSVSoundError(std::string(object.ClassName()) + "." + operation, static_cast<std::int32_t>(result));
}

// ---- device

TQSVSound::TQSVSound(const TGUID& guid) {
    (void)guid;  // the all-zero GUID and any other one name the one default output
    auto mixer = std::make_unique<AudioMixer>();
    output_ = OpenAudioDevice(*mixer);
    // The mixer is kept only when the output opened, so a null device() means no output, and
    // createBuffer answers it with DSERR_NODRIVER.
    if (output_) mixer_ = std::move(mixer);
}

std::unique_ptr<TQSVSound> TQSVSound::Offline() {
    std::unique_ptr<TQSVSound> s(new TQSVSound());
    s->mixer_ = std::make_unique<AudioMixer>();
    return s;
}

std::unique_ptr<TQSVSound> TQSVSound::Missing() { return std::unique_ptr<TQSVSound>(new TQSVSound()); }

TQSVSound::~TQSVSound() { output_.reset(); }

void TQSVSound::SetCooperativeLevel(int windowHandle, std::uint8_t level) {
    (void)windowHandle;
    level_ = level;
}

// ---- buffer

TQSVSoundBuffer::TQSVSoundBuffer(TQSVSound& sound) : sound_(&sound) {}

TQSVSoundBuffer::TQSVSoundBuffer(TQSVSound& sound, bool isStatic, std::uint8_t controlFlags, std::uint32_t size,
                                 const TQSVFormat& format)
    : sound_(&sound) {
    // While this constructor runs, ClassName() resolves to the base version, so an error here
    // reads "TQSVSoundBuffer.Create" whatever class is being built.
    createBuffer(isStatic, controlFlags, size, format);
}

TQSVSoundBuffer::~TQSVSoundBuffer() { releaseBuffer(); }

void TQSVSoundBuffer::createBuffer(bool isStatic, std::uint8_t controlFlags, std::uint32_t size,
                                   const TQSVFormat& format) {
    // The old voice goes first and the members are set only after the last check, so an exception
    // leaves an object without a buffer, not a half-made one.
    releaseBuffer();
    // The bits are only recorded in capabilities_; the voice is made the same way whatever they
    // are. A static buffer with pan and volume control gets 0x2 + 0x40 + 0x80 = 0xC2.
    std::uint32_t caps = isStatic ? 0x2 : 0;
    if (controlFlags & kCtrlGlobalFocus) caps |= 0x8000;
    if (controlFlags & kCtrlFrequency) caps |= 0x20;
    if (controlFlags & kCtrlPan) caps |= 0x40;
    if (controlFlags & kCtrlVolume) caps |= 0x80;
    if (controlFlags & kCtrl3D) caps |= 0x10;
    AudioMixer* mixer = sound_->device();
    if (!mixer) CheckDSResult(*this, "Create", DSERR_NODRIVER);
    const PcmFormat pcm{format.samplesPerSec, format.channels, format.bitsPerSample};
    if (!pcm.playable()) CheckDSResult(*this, "Create", DSERR_BADFORMAT);
    // The size must be a whole number of frames: for 16-bit stereo, 4 bytes a frame, 1000 passes
    // and 1002 is refused.
    if (size == 0 || size % pcm.blockAlign() != 0) CheckDSResult(*this, "Create", DSERR_INVALIDPARAM);
    // Silence is the middle value 0x80 in unsigned 8-bit PCM and 0 in the signed wider formats.
    auto data = std::make_shared<Bytes>(size, pcm.bits == 8 ? 0x80 : 0);
    const int voice = mixer->addVoice(pcm, data);
    if (voice == 0) CheckDSResult(*this, "Create", DSERR_ALLOCATED);
    format_ = format;
    capabilities_ = caps;
    size_ = size;
    data_ = std::move(data);
    voice_ = voice;
}

void TQSVSoundBuffer::releaseBuffer() {
    if (voice_ != 0) sound_->device()->removeVoice(voice_);
    voice_ = 0;
    data_.reset();
    size_ = 0;
    locked_ = false;
    region1_ = region2_ = nullptr;
    size1_ = size2_ = 0;
}

void TQSVSoundBuffer::Lock(std::uint32_t offset, std::uint32_t count, std::uint8_t lockFlags) {
    (void)lockFlags;
    if (!hasBuffer() || offset >= size_ || count > size_) CheckDSResult(*this, "Lock", DSERR_INVALIDPARAM);
    // The part past the end wraps to the start of the data: with size_ 1000, offset 800 and count
    // 300, region 1 has 200 bytes from 800 on and region 2 has 100 bytes from 0 on.
    size1_ = std::min(count, size_ - offset);
    size2_ = count - size1_;
    region1_ = data_->data() + offset;
    region2_ = size2_ ? data_->data() : nullptr;
    locked_ = true;
}

void TQSVSoundBuffer::Unlock() {
    if (!locked_) return;
    locked_ = false;
    region1_ = region2_ = nullptr;
    size1_ = size2_ = 0;
}

std::int32_t TQSVSoundBuffer::GetCursorPos() {
    if (!hasBuffer()) return 0;
    writeCursor_ = playCursor_ = static_cast<std::int32_t>(sound_->device()->position(voice_));
    return writeCursor_;
}

bool TQSVSoundBuffer::GetPlayStatus() { return hasBuffer() && sound_->device()->playing(voice_); }

std::int32_t TQSVSoundBuffer::GetVol() { return volume_; }

void TQSVSoundBuffer::SetVol(std::int32_t volume) {
    // Without a buffer the value is dropped, not stored, so GetVol keeps returning the former one.
    if (!hasBuffer()) return;
    volume_ = std::clamp(volume, -10000, 0);
    sound_->device()->setVolume(voice_, volume_);
}

void TQSVSoundBuffer::SetPan(std::int32_t pan) {
    if (!hasBuffer()) return;
    pan_ = std::clamp(pan, -10000, 10000);
    sound_->device()->setPan(voice_, pan_);
}

void TQSVSoundBuffer::Play(bool looping) {
    if (hasBuffer()) sound_->device()->play(voice_, looping);
}

// ---- file sample

TQSVSoundFileSample::TQSVSoundFileSample(TQSVSound& sound, const std::string& fileName, int spare,
                                         std::uint8_t controlFlags)
    : TQSVSoundSample(sound) {
    (void)spare;
    TWaveFileInfo info;
    // An early return leaves the sample without a buffer; the destructor of info closes a stream
    // that is still open.
    if (!WaveOpen(fileName, info)) return;
    const TWaveFormat& w = info.format;
    const TQSVFormat format{static_cast<std::int32_t>(w.samplesPerSec), w.channels, w.bitsPerSample};
    const PcmFormat pcm{format.samplesPerSec, format.channels, format.bitsPerSample};
    // a layout the mixer cannot take stays silent like a file that is not PCM
    if (!pcm.playable() || info.dataSize < std::uint32_t(pcm.blockAlign())) return;
    // Cuts a partial frame at the end, because createBuffer refuses one: 1003 bytes at 4 a frame
    // become 1000. The check above leaves at least one whole frame.
    const std::uint32_t size = info.dataSize - info.dataSize % pcm.blockAlign();
    // a data chunk larger than the file is never allocated
    if (std::uint64_t(info.dataStart) + info.dataSize > info.fileSize) {
        PlainMessageBox("", "EOF in file: " + fileName);
        return;
    }
    // A missing device or a refused voice raises from here, unlike an unreadable file, which only
    // leaves the sample silent.
    createBuffer(true, controlFlags, size, format);
    // Offset 0 with the full size cannot wrap, so region 1 is the whole buffer and one read fills
    // it.
    Lock(0, size, 0);
    const int got = WaveRead(info, static_cast<int>(region1Size()), region1());
    // The sign is tested first, because WaveRead's -1 cast to unsigned would pass the size test.
    if (got >= 0 && std::uint32_t(got) >= region1Size()) {
        Unlock();
    } else {
        PlainMessageBox("", "EOF in file: " + fileName);
        Unlock();
        releaseBuffer();
    }
    WaveClose(info);
}

}  // namespace hlc
