// Application services on Linux.
#include "engine/core/Application.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

std::string Application::version() { return "1.0.0"; }

std::filesystem::path Application::DefaultDataPath() {
    // A relative XDG_DATA_HOME is invalid and must be ignored, or the saves would follow the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "crewbuild";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "crewbuild";
    return std::filesystem::current_path() / "crewbuild-data";
}

bool Application::IsWebAddress(const std::string& url) {
    std::size_t rest = 0;
    for (const char* scheme : {"https://", "http://"}) {
        const std::size_t n = std::char_traits<char>::length(scheme);
        if (url.size() > n && std::equal(scheme, scheme + n, url.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            })) {
            rest = n;
            break;
        }
    }
    if (rest == 0) return false;
    // A host must follow, and no control character that a launcher could read as the end of the link.
    const char first = url[rest];
    if (first == ' ' || first == '/' || first == '?' || first == '#' || first == '@' || first == ':')
        return false;
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) < ' ' || c == 0x7f; });
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Not opening '{}': not a web address", url);
        return false;
    }
    if (!opener_) {
        Log::Info("No display to open {} in a browser", url);
        return false;
    }
    return opener_(url);
}

void Application::Quit() {
    if (Runtime::Exists()) Runtime::Current().RequestQuit();
}

}  // namespace engine
