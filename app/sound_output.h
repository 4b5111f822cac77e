// The sound output layer over the program's mixer: the device, sound buffers with volume,
// pan, play status and cursor, the sample loaded from a wave file, and the layer's errors.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/audio_device.h"
#include "platform/audio_mixer.h"

namespace hlc {

using TGUID = std::array<std::uint8_t, 16>;
bool SameGUID(const TGUID& a, const TGUID& b);

// Result codes of the layer (0 passes).
enum : std::uint32_t {
    DS_OK = 0,
    DSERR_UNSUPPORTED = 0x80004001,
    DSERR_NOINTERFACE = 0x80004002,
    DSERR_GENERIC = 0x80004005,
    DSERR_NOAGGREGATION = 0x80040110,
    DSERR_OUTOFMEMORY = 0x8007000E,
    DSERR_INVALIDPARAM = 0x80070057,
    DSERR_ALLOCATED = 0x8878000A,
    DSERR_CONTROLUNAVAIL = 0x8878001E,
    DSERR_INVALIDCALL = 0x88780032,
    DSERR_PRIOLEVELNEEDED = 0x88780046,
    DSERR_BADFORMAT = 0x88780064,
    DSERR_NODRIVER = 0x88780078,
    DSERR_ALREADYINITIALIZED = 0x88780082,
    DSERR_BUFFERLOST = 0x88780096,
    DSERR_OTHERAPPHASPRIO = 0x887800A0,
    DSERR_UNINITIALIZED = 0x887800AA,
};
// The text of a result code ("Unrecognized Error" for unknown ones).
const char* DSErrorText(std::uint32_t result);

class EQSVError : public std::runtime_error {
public:
    // The message is message + ":" + CR + text.
    EQSVError(const std::string& message, std::int32_t code, const std::string& text);
    std::int32_t code;
};

class EQSVSoundError : public EQSVError {
public:
    EQSVSoundError(const std::string& message, std::int32_t code);
};

class TQSVObject {
public:
    virtual ~TQSVObject() = default;
    virtual const char* ClassName() const { return "TQSVObject"; }
};

class TQSVSoundObject : public TQSVObject {
public:
    const char* ClassName() const override { return "TQSVSoundObject"; }
};

// Raises EQSVSoundError "<class>.<operation>:" CR "<text>" for any result but 0.
void CheckDSResult(const TQSVObject& object, const std::string& operation, std::uint32_t result);

// The sound device: the mixer, driven by the sound card when one opened.
class TQSVSound : public TQSVSoundObject {
public:
    // Any GUID asks for the default device (there is one); holds no device when none opens.
    explicit TQSVSound(const TGUID& guid);
    // A device whose output nothing pulls: tests render it themselves.
    static std::unique_ptr<TQSVSound> Offline();
    // A device object that holds no device.
    static std::unique_ptr<TQSVSound> Missing();
    ~TQSVSound() override;
    const char* ClassName() const override { return "TQSVSound"; }

    // The device interface: null when there is none.
    AudioMixer* device() const { return mixer_.get(); }
    // Stores the level index (0 exclusive, 1 normal, 2 priority, 3 write primary); the
    // mixer shares the output with every program, so it changes nothing else.
    void SetCooperativeLevel(int windowHandle, std::uint8_t level);
    std::uint8_t cooperativeLevel() const { return level_; }
    std::string driver() const { return output_ ? output_->driver() : std::string(); }

private:
    TQSVSound() = default;
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioDevice> output_;  // closed before the mixer goes
    std::uint8_t level_ = 0;
};

// PCM format of a buffer.
struct TQSVFormat {
    std::int32_t samplesPerSec = 0;
    std::int32_t channels = 0;
    std::int32_t bitsPerSample = 0;
};

// Control flags of a new buffer.
enum : std::uint8_t {
    kCtrlGlobalFocus = 0x01,
    kCtrlFrequency = 0x02,
    kCtrlPan = 0x04,
    kCtrlVolume = 0x08,
    kCtrl3D = 0x10,
};

// A buffer of PCM data on one mixer voice. Only descendants are made. A buffer whose
// voice could not be made (a sample without a buffer) plays nothing and ignores volume,
// pan and play.
class TQSVSoundBuffer : public TQSVSoundObject {
public:
    ~TQSVSoundBuffer() override;
    TQSVSoundBuffer(const TQSVSoundBuffer&) = delete;
    TQSVSoundBuffer& operator=(const TQSVSoundBuffer&) = delete;
    const char* ClassName() const override { return "TQSVSoundBuffer"; }

    bool hasBuffer() const { return voice_ != 0; }
    // Locks a region (wrapping at the end into a second one); the lock flags change nothing.
    void Lock(std::uint32_t offset, std::uint32_t count, std::uint8_t lockFlags);
    void Unlock();
    bool locked() const { return locked_; }
    std::uint8_t* region1() const { return region1_; }
    std::uint32_t region1Size() const { return size1_; }
    std::uint8_t* region2() const { return region2_; }
    std::uint32_t region2Size() const { return size2_; }
    // The write cursor: the byte position the mixer has reached in the data.
    std::int32_t GetCursorPos();
    bool GetPlayStatus();
    std::int32_t GetVol();
    void SetVol(std::int32_t volume);  // clamped to -10000..0
    void SetPan(std::int32_t pan);     // clamped to -10000..10000
    std::int32_t GetPan() const { return pan_; }
    void Play(bool looping);
    std::uint32_t BufferSize() const { return size_; }
    const TQSVFormat& format() const { return format_; }

protected:
    explicit TQSVSoundBuffer(TQSVSound& sound);
    TQSVSoundBuffer(TQSVSound& sound, bool isStatic, std::uint8_t controlFlags, std::uint32_t size,
                    const TQSVFormat& format);
    // Makes the voice (the base constructor's buffer creation).
    void createBuffer(bool isStatic, std::uint8_t controlFlags, std::uint32_t size, const TQSVFormat& format);
    void releaseBuffer();

    TQSVSound* sound_;
    TQSVFormat format_;
    std::uint32_t capabilities_ = 0;
    std::uint32_t size_ = 0;
    std::shared_ptr<Bytes> data_;
    int voice_ = 0;
    std::uint8_t* region1_ = nullptr;
    std::uint8_t* region2_ = nullptr;
    std::uint32_t size1_ = 0, size2_ = 0;
    bool locked_ = false;
    std::int32_t writeCursor_ = 0, playCursor_ = 0;
    std::int32_t volume_ = 0, pan_ = 0;
};

class TQSVSoundSample : public TQSVSoundBuffer {
public:
    const char* ClassName() const override { return "TQSVSoundSample"; }

protected:
    using TQSVSoundBuffer::TQSVSoundBuffer;
};

// A PCM wave file in a static buffer. A file that is missing, not a RIFF wave, not PCM, in
// a PCM layout the mixer cannot play, or shorter than its header says gives a sample
// without a buffer; the short file also shows "EOF in file: <name>".
class TQSVSoundFileSample : public TQSVSoundSample {
public:
    TQSVSoundFileSample(TQSVSound& sound, const std::string& fileName, int spare, std::uint8_t controlFlags);
    const char* ClassName() const override { return "TQSVSoundFileSample"; }
};

}  // namespace hlc
