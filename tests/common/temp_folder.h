// A fresh program folder under /tmp for tests that write files, removed afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace hlc {

struct TempFolder {
    std::string path;
    TempFolder() {
        char tmpl[] = "/tmp/hlcfilesXXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string operator/(const std::string& rel) const { return path + "/" + rel; }
};

}  // namespace hlc
