// The real shell on a fake window in a temporary program folder, for the app tests.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/glapp.h"
#include "platform/fake_window.h"
#include "platform/files.h"
#include "tests/common/temp_folder.h"

namespace hlc {

struct ShellFixture {
    TempFolder folder;
    std::vector<std::string> log;  // what the recording places and hooks saw, in order
    FakeWindow* fake = nullptr;
    std::unique_ptr<Tglapp> app;  // goes first: its shut-down writes into the folder and the log

    // Builds the window object in the folder; create runs FormCreate.
    explicit ShellFixture(bool create = true) {
        auto w = std::make_unique<FakeWindow>();
        fake = w.get();
        app = std::make_unique<Tglapp>(std::move(w));
        app->workdir = folder.path;
        MakeDirs(folder / "data/settings");
        // the start-up loads the card and table pictures: the build's
        const std::string pictures = std::string(HOLDEM_BUILD_DIR) + "/game/data/bilder";
        std::error_code ec;
        if (FileExists(pictures + "/1/kb0.jpg"))
            std::filesystem::create_directory_symlink(pictures, folder / "data/bilder", ec);
        // the shipped help: the in-game help is read with every game
        MakeDirs(folder / "data/help");
        for (const char* name : {"poker.txt", "pokeri.txt"})
            if (const auto text = ReadTextFile(std::string(HOLDEM_SOURCE_DIR "/assets/help/") + name))
                WriteWholeFile(folder / "data/help/" + name, *text);
        if (create) app->FormCreate();
    }
    void command(int code, int param) { app->FormMouseWheelDown(kCommandShift, code, param); }
    void key(int vk) { command(-8, vk); }
    void keys(const std::string& s) {
        for (char c : s) key(static_cast<unsigned char>(c));
    }
    // Saves the game's dialog states; answers their files' texts by file name, none when
    // the save failed.
    std::map<std::string, std::string> saveDialogStates() {
        std::map<std::string, std::string> files;
        if (app->saveall() != 0) return files;
        for (int d = app->firstGameDialog(); d <= app->diags.count; ++d) {
            const std::string name = "di_" + std::to_string(d) + ".dco";
            if (const auto text = ReadTextFile(folder / ("data/settings/" + name))) files[name] = *text;
        }
        return files;
    }
    // Writes saved dialog state files into the folder and runs the start-up over them.
    void startWithDialogStates(const std::map<std::string, std::string>& files) {
        for (const auto& [name, text] : files) WriteWholeFile(folder / ("data/settings/" + name), text);
        command(-1, -1);
    }
    // A dialog made in the shell's dialog list; answers its id.
    int dialog(const std::string& name) {
        return app->CreateCustomDialog(0, 0, 300, 200, 0, name, 0, 0, "", 1.0);
    }
};

}  // namespace hlc
