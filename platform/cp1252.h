// Windows-1252 text: every text inside the program uses this code page.
#pragma once

#include <string>
#include <string_view>

namespace hlc {

// Converts UTF-8 (the source files' encoding) to Windows-1252; characters the code page
// lacks become `missing` ('?'), or are left out when it is 0.
std::string toCp1252(std::string_view utf8, char missing = '?');

// Converts Windows-1252 to UTF-8 (for the platform: window titles, message boxes, fonts).
std::string fromCp1252(std::string_view cp1252);

// The Unicode code point of one Windows-1252 byte (undefined bytes map to themselves).
char32_t cp1252ToUnicode(unsigned char c);

// The Windows-1252 byte of a code point, or 0 when the code page lacks it.
unsigned char unicodeToCp1252(char32_t u);

// Shorthand for literals with umlauts: W("Grüße") is the 1252 text.
inline std::string W(std::string_view utf8) { return toCp1252(utf8); }

}  // namespace hlc
