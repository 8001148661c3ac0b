// crewbuild: the game executable. Parses the command line, opens the data folder, boots the "Init" scene
// and runs frames until the player quits, the frame budget ends or a signal arrives.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/GameAssets.h"
#include "engine/core/Application.h"
#include "engine/core/DataFolderLock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

#ifdef CREWBUILD_HAS_WINDOW
#include "engine/backend/sdl_gl/WindowBackend.h"
#endif

namespace {

// Set by the handler, read by the frame loop. The engine's threads block these signals, so the main thread
// takes them; the atomic keeps the flag sound whichever thread runs the handler.
std::atomic<bool> g_stop = false;
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

void OnSignal(int) { g_stop.store(true, std::memory_order_relaxed); }

void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);  // the terminal closed: save and go, as for SIGTERM
    // With the terminal gone, a log line to a dead pipe must not kill the run before it has saved.
    signal(SIGPIPE, SIG_IGN);
}

// A flag's value checked as text, before CLI11 converts it, so a refusal is one line naming the flag and
// what it takes, never a saturated or silently wrapped value.
CLI::Validator Takes(const std::string& what, std::function<bool(const std::string&)> ok) {
    return CLI::Validator(
        [what, ok](std::string& value) { return ok(value) ? std::string() : "takes " + what; }, "", "takes");
}

template <class T>
bool Whole(const std::string& text, T low, T high) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && at == end && value >= low && value <= high;
}

bool FrameTime(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && at == end && std::isfinite(value) && value >= 0.0001f && value <= 1.0f;
}

// Refused at start rather than after a long run that then cannot write it.
bool ScreenshotPath(const std::string& text) {
    const std::filesystem::path path(text);
    std::string extension = path.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".png" || path.stem().empty()) return false;
    std::error_code ec;
    const std::filesystem::path folder = path.parent_path();
    return folder.empty() || std::filesystem::is_directory(folder, ec);
}

// A data folder that is a file, or lies under one, could keep nothing: refused before anything runs. A
// folder that does not exist yet is made after the other checks.
bool DataFolder(const std::string& text) {
    std::error_code ec;
    for (std::filesystem::path at(text); !at.empty(); at = at.parent_path()) {
        const auto status = std::filesystem::status(at, ec);
        if (std::filesystem::exists(status)) return std::filesystem::is_directory(status);
        if (at == at.parent_path()) break;
    }
    return true;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// A phone's notch and rounded corners on a desktop screen: the safe area is what the insets leave, its y
// counted from the bottom as the platform gives it. Insets wider than the screen leave nothing but a pixel.
void ApplySafeInsets(const std::vector<int>& insets) {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    const int top = insets[0], bottom = insets[1], left = insets[2], right = insets[3];
    engine::Screen::SetSafeArea(engine::Rect(float(left), float(bottom), float(std::max(1, w - left - right)),
                                             float(std::max(1, h - top - bottom))));
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: a hang-up while the store opens must still end in a save, not the default death.
    InstallSignalHandlers();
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
    int width = engine::Screen::kDefaultWidth;
    int height = engine::Screen::kDefaultHeight;
    std::string screenshot;
    bool autoplay = false;
    bool developer = false;
    std::vector<int> safeInsets;

    cli.add_flag("--headless", headless, "Run without a window (tests, benchmarks, servers)");
    cli.add_option("--frames", frames, "Stop after this many frames (0: run until quit)")
        ->check(Takes("a whole number of frames, 0 or more", [](const std::string& v) {
            return Whole<long long>(v, 0, std::numeric_limits<long long>::max());
        }));
    auto* seedOption = cli.add_option("--seed", seed, "Fix the random seed, for a reproducible run")
                           ->check(Takes("a whole number from 0 to 2^64-1", [](const std::string& v) {
                               return Whole<std::uint64_t>(v, 0, std::numeric_limits<std::uint64_t>::max());
                           }));
    // An empty folder name would fall back to the player's real saves.
    cli.add_option("--data-dir", dataDir, "Folder of the saves, the log and the analytics outbox")
        ->check(Takes("a folder name, not an empty one", [](const std::string& v) { return !v.empty(); }))
        ->check(Takes("a folder, not a file or a path under one", DataFolder));
    cli.add_option("--scene", scene, "The game scene to play")->check(CLI::IsMember({"Play", "Creo"}));
    [[maybe_unused]] auto* fixedDtOption =  // read by the window loop only
        cli.add_option("--fixed-dt", fixedDt, "Frame time in seconds (headless; in a window only when given)")
            ->check(Takes("a frame time in seconds from 0.0001 to 1", FrameTime));
    cli.add_option("--log-level", logLevel, "info, warning, error or off")
        ->check(CLI::IsMember({"info", "warning", "error", "off"}));
    cli.add_option("--script", scriptFile, "Replay pointer input: one \"FRAME down|move|up X Y\" a line");
    const auto pixels = Takes("a whole number of pixels from 64 to 8192",
                              [](const std::string& v) { return Whole<int>(v, 64, 8192); });
    cli.add_option("--width", width, "Screen width in pixels (the window's, or the headless screen's)")
        ->check(pixels);
    cli.add_option("--height", height, "Screen height in pixels")->check(pixels);
    cli.add_flag("--autoplay", autoplay,
                 "Let the play driver play: hire, place, merge and buy like a person");
    cli.add_option("--safe-insets", safeInsets,
                   "Pixels a phone's notch and corners take from the top, bottom, left and right: T,B,L,R")
        ->expected(4)
        ->delimiter(',')
        ->check(CLI::Range(0, 4096));
    cli.add_option("--screenshot", screenshot, "Save the last frame drawn as a PNG on exit (window only)")
        ->check(Takes("a FILE.png in a folder that exists", ScreenshotPath));
    cli.add_flag("--dev", developer,
                 "Developer mode: the cheat panel, the SDK's debug overlay and the gizmos");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return cli.exit(e);  // --help, --version
        // One line: what is wrong and with which flag.
        std::cerr << "crewbuild: " << engine::Log::Printable(e.what())
                  << " (crewbuild --help lists the flags)\n";
        return 2;
    }

    if (headless && !screenshot.empty()) {
        std::cerr << "crewbuild: --screenshot needs the window; drop --headless "
                     "(with no display: xvfb-run -a ./play ...)\n";
        return 2;
    }
    if (!headless) {
        if (!HasDisplay()) {
            std::cerr << "crewbuild: no display found; run it with --headless (for example: ./play "
                         "--headless --frames 600)\n";
            return 2;
        }
#ifndef CREWBUILD_HAS_WINDOW
        std::cerr << "crewbuild: this build has no window backend (SDL2, epoxy or imgui was missing); "
                     "run it with --headless\n";
        return 2;
#endif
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

#ifdef CREWBUILD_HAS_WINDOW
    // The window opens before anything is written, so a display that refuses it leaves no traces behind.
    std::unique_ptr<engine::sdl_gl::WindowBackend> window;
    if (!headless) {
        engine::sdl_gl::WindowBackend::Options windowOptions;
        windowOptions.window.width = width;
        windowOptions.window.height = height;
        windowOptions.window.title = "crewbuild";
        std::string error;
        window = engine::sdl_gl::WindowBackend::Open(windowOptions, error);
        if (!window) {
            std::cerr << "crewbuild: cannot open a window (" << error << "); run it with --headless\n";
            return 2;
        }
        window->window().SetFeedsPointer(!script && !autoplay);
    }
#endif
    if (headless) engine::Screen::SetResolution(width, height);
    if (!safeInsets.empty()) ApplySafeInsets(safeInsets);

    const engine::LogLevel level = logLevel == "off"       ? engine::LogLevel::Off
                                   : logLevel == "error"   ? engine::LogLevel::Error
                                   : logLevel == "warning" ? engine::LogLevel::Warning
                                                           : engine::LogLevel::Info;
    const std::filesystem::path data =
        dataDir.empty() ? engine::Application::DefaultDataPath() : std::filesystem::path(dataDir);
    std::error_code made, ec;
    std::filesystem::create_directories(data, made);
    if (!dataDir.empty() && !std::filesystem::is_directory(data, ec)) {
        std::cerr << "crewbuild: --data-dir: cannot make the folder " << engine::Log::Printable(dataDir)
                  << " (" << (made ? made.message() : "not a folder") << ")\n";
        return 2;
    }
    // Before the log, the store or the outbox open: a second game on the folder leaves it as it is.
    const engine::DataFolderLock folderLock = engine::DataFolderLock::Take(data);
    if (folderLock.state() == engine::DataFolderLock::State::InUse) {
        std::cerr << "crewbuild: " << engine::Log::Printable(data.string())
                  << " is already in use by another crewbuild\n";
        return 1;
    }
    engine::Log::Init(data / "crewbuild.log", level);
    if (folderLock.state() == engine::DataFolderLock::State::Unavailable)
        engine::Log::Warning("{} cannot be locked ({}): another crewbuild on it would not be stopped",
                             data.string(), folderLock.why());
    engine::Application::SetPersistentDataPath(data);

    auto store = engine::PrefsStore::OpenFile(data / "prefs.sqlite3");
    engine::PlayerPrefs::Use(store.get());

    engine::Runtime::Options options;
    options.fixedFrameTime = fixedDt;
    options.seeded = true;
    options.seed = seedOption->count() ? seed : std::random_device{}();
    engine::Log::Info("crewbuild {} starting: data {}, seed {}", engine::Application::version(),
                      data.string(), options.seed);
#ifdef CREWBUILD_HAS_WINDOW
    if (window) engine::Log::Info("Window {}", window->window().description());
#endif

    int status = 0;
    {
        engine::Runtime runtime(options);
        std::optional<engine::InputScriptPlayer> player;
        if (script) player.emplace(std::move(*script));
#ifdef CREWBUILD_HAS_WINDOW
        if (window) window->Attach(runtime);
#endif
        content::UseCreativeScene(scene == "Creo");
        content::UseAutoplay(autoplay);
        content::UseDeveloperMode(developer);
        content::RegisterScenes();
        // An asset the game cannot run on is logged in one line naming the file and the field.
        if (!content::LoadGameAssets()) status = 1;
        if (status == 0 && !engine::SceneManager::LoadScene("Init")) status = 1;
        long long frame = 0;
        while (status == 0 && !g_stop.load(std::memory_order_relaxed) && !runtime.quitRequested() &&
               (frames == 0 || frame < frames)) {
#ifdef CREWBUILD_HAS_WINDOW
            if (window) {
                // A window runs in real time unless a frame time was asked for; minimised, it waits.
                const std::optional<float> elapsed = window->BeginFrame();
                if (!elapsed) continue;
                if (runtime.quitRequested()) break;  // the window was closed
                runtime.Step(fixedDtOption->count() ? fixedDt : *elapsed);
                ++frame;
                continue;
            }
#endif
            runtime.Step();
            ++frame;
        }
        runtime.NotifyQuit();
        engine::Log::Info("crewbuild stopped after {} frames", frame);
#ifdef CREWBUILD_HAS_WINDOW
        if (window) {
            window->Detach();
            std::string error;
            if (!screenshot.empty() && !window->SaveScreenshot(screenshot, error)) {
                engine::Log::Error("Screenshot {} not written: {}", screenshot, error);
                status = 1;
            } else if (!screenshot.empty()) {
                engine::Log::Info("Screenshot of frame {} written to {}", frame, screenshot);
            }
        }
#endif
    }
#ifdef CREWBUILD_HAS_WINDOW
    window.reset();
#endif
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Use(nullptr);
    store.reset();
    engine::Log::Shutdown();
    return status;
}
