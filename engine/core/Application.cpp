// Application services on Linux.
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

extern char** environ;

namespace engine {

std::string Application::version() { return "1.0.0"; }

std::filesystem::path Application::DefaultDataPath() {
    // A relative XDG_DATA_HOME is invalid and must be ignored, or the saves would follow the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "crewbuild";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "crewbuild";
    return std::filesystem::current_path() / "crewbuild-data";
}

bool Application::OpenURL(const std::string& url) {
    if (opener_) return opener_(url);
    if (url.empty() || url.front() == '-') {
        Log::Warning("Not opening link '{}'", url);
        return false;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("Cannot open link {}: xdg-open is not available", url);
        return false;
    }
    // xdg-open returns quickly; reap it so it leaves no zombie behind.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Application::Quit() {
    if (Runtime::Exists()) Runtime::Current().RequestQuit();
}

}  // namespace engine
