// crewbuild: the game executable. Parses the command line, opens the data folder, boots the "Init" scene
// and runs frames until the player quits, the frame budget ends or a signal arrives.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>

#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"crewbuild: hire a crew, merge them up and build the house, element by element."};
    cli.set_version_flag("--version", engine::Application::version());

    bool headless = false;
    long long frames = 0;
    std::uint64_t seed = 0;
    std::string dataDir;
    std::string scene = "Play";
    float fixedDt = 1.0f / 60.0f;
    std::string logLevel = "info";
    std::string scriptFile;

    cli.add_flag("--headless", headless, "Run without a window (tests, benchmarks, servers)");
    cli.add_option("--frames", frames, "Stop after this many frames (0: run until quit)")->check(CLI::NonNegativeNumber);
    auto* seedOption = cli.add_option("--seed", seed, "Fix the random seed, for a reproducible run");
    cli.add_option("--data-dir", dataDir, "Folder of the saves, the log and the analytics outbox");
    cli.add_option("--scene", scene, "The game scene to play")->check(CLI::IsMember({"Play", "Creo"}));
    cli.add_option("--fixed-dt", fixedDt, "Frame time in seconds of a headless run")->check(CLI::Range(0.0001f, 1.0f));
    cli.add_option("--log-level", logLevel, "info, warning, error or off")
        ->check(CLI::IsMember({"info", "warning", "error", "off"}));
    cli.add_option("--script", scriptFile, "Replay pointer input: one \"FRAME down|move|up X Y\" a line");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        if (code != 0) std::cerr << "usage: crewbuild [--headless] [--frames N] [--seed S] [--data-dir DIR] "
                                    "[--scene Play|Creo] [--fixed-dt S] [--log-level LEVEL] "
                                    "[--script FILE]\n";
        return code;
    }

    if (!headless) {
        if (!HasDisplay()) {
            std::cerr << "crewbuild: no display found; run it with --headless (for example: ./play --headless --frames 600)\n";
            return 2;
        }
        std::cerr << "crewbuild: this build has no window backend yet; run it with --headless\n";
        return 2;
    }

    // A broken script is refused before anything runs, naming the line.
    std::optional<engine::InputScript> script;
    if (!scriptFile.empty()) {
        try {
            script = engine::InputScript::Load(scriptFile);
        } catch (const engine::InputScriptError& e) {
            std::cerr << "crewbuild: " << e.what() << "\n";
            return 2;
        }
    }

    const engine::LogLevel level = logLevel == "off"       ? engine::LogLevel::Off
                                   : logLevel == "error"   ? engine::LogLevel::Error
                                   : logLevel == "warning" ? engine::LogLevel::Warning
                                                           : engine::LogLevel::Info;
    const std::filesystem::path data = dataDir.empty() ? engine::Application::DefaultDataPath() : std::filesystem::path(dataDir);
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    engine::Log::Init(data / "crewbuild.log", level);
    engine::Application::SetPersistentDataPath(data);

    auto store = engine::PrefsStore::OpenFile(data / "prefs.sqlite3");
    engine::PlayerPrefs::Use(store.get());

    engine::Runtime::Options options;
    options.fixedFrameTime = fixedDt;
    options.seeded = true;
    options.seed = seedOption->count() ? seed : std::random_device{}();
    engine::Log::Info("crewbuild {} starting: data {}, seed {}", engine::Application::version(), data.string(), options.seed);

    InstallSignalHandlers();
    int status = 0;
    {
        engine::Runtime runtime(options);
        std::optional<engine::InputScriptPlayer> player;
        if (script) player.emplace(std::move(*script));
        content::RegisterScenes();
        if (!engine::SceneManager::LoadScene("Init")) status = 1;
        long long frame = 0;
        while (status == 0 && !g_stop && !runtime.quitRequested() && (frames == 0 || frame < frames)) {
            runtime.Step();
            ++frame;
        }
        runtime.NotifyQuit();
        engine::Log::Info("crewbuild stopped after {} frames", frame);
    }
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Use(nullptr);
    store.reset();
    engine::Log::Shutdown();
    return status;
}
