// File-safe phrase names and the phrase tables' tokens.
#include "app/speech_names.h"

namespace hlc {

// Turns phrases into file names one character at a time, and cuts "#"-separated text into tokens
// by consuming the caller's buffer from the front. Different phrases can share a name: "Ja." and
// "Ja?" both give "Ja_".
std::string FileSafeName(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (const char ch : text) {
        switch (static_cast<unsigned char>(ch)) {
            case ' ': case '\'': case '-': case '.': case '?': out += '_'; break;
            case '%': case ',': break;
            case 0xC4: case 0xE4: out += "ae"; break;  // Ä ä
            case 0xD6: case 0xF6: out += "oe"; break;  // Ö ö
            case 0xDC: case 0xFC: out += "ue"; break;  // Ü ü
            case 0xE9: out += 'e'; break;              // é
            default: out += ch; break;
        }
    }
    return out;
}

std::string NextToken(std::string& buffer) {
    const std::size_t at = buffer.find('#');
    if (at == std::string::npos) {
        std::string all = std::move(buffer);
        // A moved-from string has unspecified contents, so it is cleared explicitly.
        buffer.clear();
        return all;
    }
    std::string token = buffer.substr(0, at);
    buffer.erase(0, at + 1);
    return token;
}

}  // namespace hlc
