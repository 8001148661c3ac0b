// Where the game keeps its data when no folder is given on the command line.
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Application, DefaultDataPathFollowsOnlyAnAbsoluteXdgDataHome) {
    const ScopedEnv home("HOME", "/home/player");
    struct Case {
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/crewbuild"},
        {"relative/xdg", "/home/player/.local/share/crewbuild"},
        {"", "/home/player/.local/share/crewbuild"},
        {nullptr, "/home/player/.local/share/crewbuild"},
    };
    for (const Case& c : cases) {
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(engine::Application::DefaultDataPath().string(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
