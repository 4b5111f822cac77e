// Writes RGB or RGBA pixels as an uncompressed PNG (screenshots of render tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hlc {

// rows top to bottom, channels 3 or 4; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, int channels, const std::vector<std::uint8_t>& pixels);

}  // namespace hlc
