// Speaking a text: the Say modes, the phrase placeholders and the speech bubbles.
#include "app/speech_say.h"

#include <algorithm>
#include <vector>

#include "app/sound_container.h"
#include "app/speech_names.h"
#include "app/speech_reader.h"
#include "engine/game_state.h"
#include "engine/seat_queries.h"
#include "framework/hlc_application.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/rounding.h"
#include "platform/ticks.h"

namespace hlc {

namespace {

// Turns a spoken text into sound files for the speech queue and into a timed bubble for the seat.
// Say chooses the files by mode, partly through SayWords, SaySplitForms and SayPhrase, which build
// their paths from the seat's voice and hand the bubble text q on with the sound. When speech is
// already running, Say stops before drawing, because q then carries the bubble; otherwise it fills
// the bubble itself. Phrase modes draw on the reader kept in readerSlot and stay silent while none
// is set.
TSCReader*& readerSlot() {
    static TSCReader* r = nullptr;
    return r;
}

std::string workdir() { return glapp ? glapp->workdir : CurrentDir(); }

// Without a game or a seat 1..8 the voice is 0, for which RandomPhrase leaves its phrase
// untouched, so a phrase mode ends without sound or bubble.
int voiceOf(int seat) { return cg && seat >= 1 && seat <= 8 ? cg->gs.Voices[seat] : 0; }

bool phraseMode(int mode) { return mode >= 10 && mode != 100 && mode != 101; }

void queue(TSoundContainer& snd, const std::string& file, std::string& q, int seat, int kind) {
    snd.QueueSpeech(file, q, seat, kind);
}

}  // namespace

TSCReader* scode() { return readerSlot(); }

// Swaps the pointer without taking ownership: the caller keeps the reader alive while it is set
// and puts the returned one back before freeing it.
TSCReader* SetSpeechReader(TSCReader* reader) {
    TSCReader* before = readerSlot();
    readerSlot() = reader;
    return before;
}

std::string VoicePath(const std::string& name, int seat) {
    return ProgramPath(workdir(), "data/sound/" + std::to_string(voiceOf(seat)) + "/" + name + ".wav");
}

void SayWords(TSoundContainer& snd, const std::string& text, int seat, std::string& q) {
    std::size_t i = 0;
    while (i < text.size()) {
        // After the last blank find gives npos, which min turns into the text's length. In "a  b"
        // the second blank gives end == i, so no empty word is queued.
        const std::size_t end = std::min(text.find(' ', i), text.size());
        if (end > i) queue(snd, VoicePath(FileSafeName(text.substr(i, end - i)), seat), q, seat, 0);
        i = end + 1;
    }
}

void SaySplitForms(TSoundContainer& snd, const std::string& text, int seat, std::string& q) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    for (;;) {
        const std::size_t end = text.find('-', i);
        parts.push_back(text.substr(i, end == std::string::npos ? std::string::npos : end - i));
        if (end == std::string::npos) break;
        i = end + 1;
    }
    for (std::size_t k = 0; k < parts.size(); ++k) {
        std::string part = parts[k];
        // Compared before the "_" is appended below, which would spoil the match. "Solo-Herz"
        // gives "_Solo_" and "Herz"; "Herz-Solo" gives "Herz_" and "_Solo".
        if (part == "Solo" || part == "Wenz" || part == "Geier") part = "_" + part;
        if (k == 0 && parts.size() > 1) part += "_";
        queue(snd, VoicePath(FileSafeName(part), seat), q, seat, 0);
    }
}

std::string SayPhrase(TSoundContainer& snd, const std::string& p, const std::string& text, int seat, int code,
                      bool busy, std::string& q) {
    const std::string own = VoicePath(FileSafeName(text), seat);
    const std::size_t at = p.find('%');
    std::string t;
    if (at == std::string::npos) t = p;
    else if (p == "%?") t = text + "?";
    else t = p.substr(0, at) + text + p.substr(at + 1);
    // a waiting phrase carries the bubble it will show; the betting actions show none
    if (busy) q = code >= 10 && code <= 21 ? std::string() : t;

    if (at == std::string::npos) {
        queue(snd, VoicePath(FileSafeName(p), seat), q, seat, code);
    } else if (p == "%?") {
        // the questioning form of the text, else its plain file
        queue(snd, own.substr(0, own.size() - 4) + "_.wav", q, seat, code);
    } else if (at == 0) {
        // The text's file leads only when the phrase opens with the placeholder. The code travels
        // with the text's file and the phrase's file gets 0. The phrase's file is named from p
        // with the placeholder still in it, not from the finished t.
        queue(snd, own, q, seat, code);
        queue(snd, VoicePath(FileSafeName(p), seat), q, seat, 0);
    } else {
        queue(snd, VoicePath(FileSafeName(p), seat), q, seat, 0);
        queue(snd, own, q, seat, code);
    }
    return t;
}

void TSoundContainer::Say(const std::string& text, int seat, int mode, int keep) {
    std::string t = text;
    std::string q;
    bool busy = false;
    // Mode 0 and seats outside 1..8 skip the sound, so seats 0, 9 and 10 can show a bubble but
    // never speak.
    if (mode >= 1 && seat >= 1 && seat <= 8) {
        if (PumpSpeech(0) != 0) {
            busy = true;
            q = t;
        }
        const std::string w = VoicePath(FileSafeName(t), seat);
        if (mode == 1) {
            QueueSpeech(w, q, seat, 0);
        } else if (mode == 4) {
            SayWords(*this, t, seat, q);
        } else if (mode == 100) {
            // A recording of the whole text wins. Failing that, "Herzsolo" is spoken as "Herz_"
            // and "_solo"; the length test keeps size() - 4 from wrapping on short texts.
            if (FileExists(w)) {
                QueueSpeech(w, q, seat, 0);
            } else if (t.size() >= 4 && t.compare(t.size() - 4, 4, "solo") == 0) {
                QueueSpeech(VoicePath(FileSafeName(t.substr(0, t.size() - 4) + "_"), seat), q, seat, 0);
                QueueSpeech(VoicePath(FileSafeName("_solo"), seat), q, seat, 0);
            }
        } else if (mode == 101) {
            SaySplitForms(*this, t, seat, q);
        } else if (phraseMode(mode)) {
            std::string p;
            if (TSCReader* r = scode()) r->RandomPhrase(mode, voiceOf(seat), p);
            // a voice without phrases for the code says nothing and shows nothing
            if (p.empty()) return;
            t = SayPhrase(*this, p, text, seat, mode, busy, q);
        }
    }

    t = "?" + t;
    if ((mode >= 10 && mode <= 21) || busy || soundOff() || !cg || seat < 0 || seat > 10) return;
    TGameStateData& g = cg->gs;
    const int el = elSeatPlate[seat];
    // the seat's previous bubble goes first, so a bubble on the same element stays up
    if (g.BubbleState[seat] != 0 && g.Bubbles[seat].dialog > 0 && g.Bubbles[seat].element > 0 &&
        !(g.Bubbles[seat].dialog == diIPanel && g.Bubbles[seat].element == el))
        dialogs().SetVisible(g.Bubbles[seat].dialog, g.Bubbles[seat].element, false);
    if (diIPanel > 0 && el > 0) {
        dialogs().SetCaption(diIPanel, el, t);
        dialogs().SetVisible(diIPanel, el, true);
    }
    ++g.SpeechCount;
    TBubble& b = g.Bubbles[seat];
    g.BubbleState[seat] = 3;
    b.start = GetTickCount();
    b.duration = envparam.pauseLong;
    // Fast forward shortens the bubble by its factor: a pauseLong of 3000 at factor 4 lasts 750.
    if (FastForwardActive()) b.duration = RoundInt(envparam.pauseLong / double(FastForwardFactor()));
    b.dialog = static_cast<std::int16_t>(diIPanel);
    // With keep set the stored element is 0, so the seat's next Say fails the element > 0 test
    // above and does not hide this bubble.
    b.element = static_cast<std::int16_t>(keep ? 0 : el);
}

}  // namespace hlc
