// The user's name from the registry and the guess of its gender.
#pragma once

#include <string>

namespace hlc {

// The cutting and checking rule of a registry name: cut before the first blank, keep at
// most 22 characters, and empty the whole name when a character is outside "-", "0".."9",
// "A".."Z", "_", "a".."z", Ä Ö Ü ß ä ö ü (Windows-1252).
std::string CleanRegistryName(std::string text);
// The registry value (see platform/registry.h) under the program folder, cleaned.
std::string RegistryUserName(const std::string& valueName, const std::string& folder);

// Any "-"-separated part of the name is female (ASCII letters folded to upper case).
// Throws std::runtime_error when namecheck.txt is needed and cannot be read.
bool IsFemaleName(const std::string& name, const std::string& folder);
// By the suffixes A, Y, IE, INE, IKE, ICE, ETTE, INDE, ELLE, else by the names of
// data/help/namecheck.txt, each ended by "#"; the part is upper case.
bool IsFemaleNamePart(const std::string& part, const std::string& folder);
// IsFemaleName with a read error taken as false (the first start's guess).
bool GuessFemale(const std::string& name, const std::string& folder) noexcept;

}  // namespace hlc
