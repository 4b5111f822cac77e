// The registry values the game reads, on Linux: "Username" is the login name and
// "Computername" the host name, each overridable by a line "Name=value" of a small
// settings file (Windows-1252). Only ever read; nothing is written.
#pragma once

#include <string>

namespace hlc {

// The value of `name` (Windows-1252): the override file's line for it when the file
// has one (an empty value included), else the system's value; empty for any other name
// or when nothing answers.
std::string ReadRegistryValue(const std::string& name, const std::string& overrideFile);

}  // namespace hlc
