// JPEG decoding and encoding through libjpeg, with an error manager that returns the
// error instead of ending the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hlc {

// Decodes a JPEG image to 8-bit RGB, rows top first. False with a message in error
// for a corrupt or unsupported file, and for one whose header gives a side longer than
// maxSide: that is refused before anything is allocated for its pixels.
bool JpegDecode(const std::uint8_t* data, std::size_t size, int maxSide, int& width, int& height,
                std::vector<std::uint8_t>& rgbTopFirst, std::string& error);

// Encodes 8-bit RGB rows (top first) as a baseline JPEG.
bool JpegEncode(const std::uint8_t* rgbTopFirst, int width, int height, int quality,
                std::vector<std::uint8_t>& out, std::string& error);

}  // namespace hlc
