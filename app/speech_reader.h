// TSCReader (scode): the phrase tables of the voices, read from each voice folder's
// codes.txt, and the random pick of a phrase for a voice and speech code.
#pragma once

#include <cstdint>
#include <string>

#include "platform/checked_array.h"
#include "platform/fixed_string.h"

namespace hlc {

class TSCReader {
public:
    static constexpr int kVoices = 7;
    static constexpr int kFirstCode = 10, kLastCode = 42;
    static constexpr int kEntries = 13;     // 12 phrases and the token that ends the list
    static constexpr int kPhraseChars = 36;
    using TPhrase = TShortString<kPhraseChars>;

    // Zero-filled tables (no voice read).
    TSCReader() = default;

    // Reads voices 1, 2, 4 and 5 from <workdir>/data/sound/<v>/codes.txt and checks that
    // every phrase has its sound file; ends the program when the user declines to go on
    // after a missing one. A voice without its file gets one message and no phrases.
    void Create(const std::string& workdir);
    // One voice's table from the text of its codes.txt (Windows-1252). Tokens at "#": per
    // code 10..42 a label, then phrases up to the empty token (at most 12).
    void ReadVoice(int voice, const std::string& text);
    // The file's lines, each followed by CR LF, as the reader cuts them.
    static std::string JoinLines(const std::string& file);

    // A random phrase of the voice for the code, never the last one picked while there is
    // another; empty for a code without phrases. A voice of 0 or below leaves it as it was.
    void RandomPhrase(int code, int voice, std::string& phrase);

    // Whether a phrase has a sound file of its own: not "%?", not one character, not "X...".
    static bool HasOwnFile(std::string_view phrase);
    // The phrase file's path: <workdir>/data/sound/<voice>/<FileSafeName>.wav.
    static std::string PhraseFile(const std::string& workdir, int voice, std::string_view phrase);

    // phrases[voice][code][entry], counts[voice][code], lastPick[voice][code]
    TArray1<TArray<TArray1<TPhrase, kEntries>, kFirstCode, kLastCode>, kVoices> phrases;
    TArray1<TArray<std::int32_t, kFirstCode, kLastCode>, kVoices> counts{};
    TArray1<TArray<std::int8_t, kFirstCode, kLastCode>, 8> lastPick{};

private:
    void checkFiles(const std::string& workdir, int voice);
};

}  // namespace hlc
