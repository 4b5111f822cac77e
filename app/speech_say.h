// Say: a seat speaks a text through the speech queue and shows it in its speech bubble
// ("?" + text in elSeatPlate of diIPanel); the phrase reader scode it picks phrases from.
#pragma once

#include <string>

namespace hlc {

class TSCReader;
class TSoundContainer;

// The phrase reader while the shell holds one (else null); tests put their own in place.
TSCReader* scode();
TSCReader* SetSpeechReader(TSCReader* reader);  // returns the one before

// <workdir>/data/sound/<voice of the seat>/<name>.wav; name is already file-safe.
// Seat 1..8.
std::string VoicePath(const std::string& name, int seat);

// The sound parts of Say for one seat; each queues with the bubble text q, which the
// first queued sound takes. The text's final form (as the bubble shows it) comes back.
// Mode 4: one file per blank-separated word.
void SayWords(TSoundContainer& snd, const std::string& text, int seat, std::string& q);
// Mode 101: the parts between "-", "Solo", "Wenz" and "Geier" with "_" in front, the
// first with "_" behind when more follow.
void SaySplitForms(TSoundContainer& snd, const std::string& text, int seat, std::string& q);
// Phrase mode: the phrase p with the text at its "%" placeholder; queues the phrase's
// and the text's files. busy: q carries the final bubble text (none for codes 10..21).
std::string SayPhrase(TSoundContainer& snd, const std::string& p, const std::string& text, int seat, int code,
                      bool busy, std::string& q);

}  // namespace hlc
