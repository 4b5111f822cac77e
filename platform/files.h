// Whole-file reads and safe whole-file writes, with the program's paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/byte_image.h"

namespace hlc {

// A program path: "\data\bilder\x.bmp" or "data/bilder/x.bmp" relative to the program
// folder becomes "<base>/data/bilder/x.bmp". The relative part is a Windows-1252 text and
// comes out in UTF-8, the file system's names; a path already under base stays as it is.
std::string ProgramPath(const std::string& base, std::string_view path);
// Turns "\" into "/".
std::string SlashPath(std::string_view path);

bool FileExists(const std::string& path);
bool DirExists(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool MakeDirs(const std::string& path);
bool DeleteFileAt(const std::string& path);

// The whole file, or nothing when it cannot be read.
std::optional<Bytes> ReadWholeFile(const std::string& path);
std::optional<std::string> ReadTextFile(const std::string& path);

// Writes a temporary file beside the target, flushes it and renames it over the
// target, so a failed write never loses the old file. The temporary is a new file of
// this call's own: a link or file under its name is removed, never written through.
// False on any failure.
bool WriteWholeFile(const std::string& path, const void* data, std::size_t size);
inline bool WriteWholeFile(const std::string& path, const Bytes& b) {
    return WriteWholeFile(path, b.data(), b.size());
}
inline bool WriteWholeFile(const std::string& path, std::string_view s) {
    return WriteWholeFile(path, s.data(), s.size());
}

// Appends bytes, creating the file when missing. False on failure, and then the file is
// as it was before (a file this call created is removed again).
bool AppendToFile(const std::string& path, std::string_view s);

}  // namespace hlc
