// The application: version text, target frame rate, the data folder, opening links and quitting.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class Application {
public:
    static std::string version();
    static std::string productName() { return "crewbuild"; }
    static std::string platform() { return "Linux"; }
    // Our own engine under the game, as version read-outs name it.
    static std::string engineName() { return "crewbuild engine"; }
    static std::string engineVersion() { return version(); }

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static const std::filesystem::path& persistentDataPath() { return dataPath_; }
    static void SetPersistentDataPath(std::filesystem::path path) { dataPath_ = std::move(path); }
    // $XDG_DATA_HOME/crewbuild, else ~/.local/share/crewbuild.
    static std::filesystem::path DefaultDataPath();

    // Hands a web address (http or https, with a host) to the opener the window installed; anything else,
    // or a run without a display, is only logged, in one line.
    static bool OpenURL(const std::string& url);
    static bool IsWebAddress(const std::string& url);
    // The window sets the player's browser here; tests set their own to see what would have been opened.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }

    // Ends the run after the current frame; quit notifications run first.
    static void Quit();

private:
    static inline int targetFrameRate_ = -1;
    static inline std::filesystem::path dataPath_;
    static inline std::function<bool(const std::string&)> opener_;
};

}  // namespace engine
