// The registry values from the login and host names, with the settings file's overrides.
#include "platform/registry.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <sstream>

#include "platform/cp1252.h"
#include "platform/files.h"

namespace hlc {

namespace {

std::string loginName() {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return pw->pw_name;
    return {};
}

std::string hostName() {
    char buf[HOST_NAME_MAX + 1] = {};
    if (gethostname(buf, sizeof buf - 1) != 0) return {};
    return buf;
}

}  // namespace

std::string ReadRegistryValue(const std::string& name, const std::string& overrideFile) {
    if (const auto text = ReadTextFile(overrideFile)) {
        std::istringstream in(*text);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const auto eq = line.find('=');
            if (eq != std::string::npos && line.compare(0, eq, name) == 0) return line.substr(eq + 1);
        }
    }
    // the system's names are UTF-8
    if (name == "Username") return toCp1252(loginName());
    if (name == "Computername") return toCp1252(hostName());
    return {};
}

}  // namespace hlc
