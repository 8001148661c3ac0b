// Where the game keeps its data when no folder is given on the command line, and which links it opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before the variable changes, because setenv or
        // unsetenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value removes the variable, which is a different case from setting it to an empty
        // string.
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
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set before, so the destructor removes it instead of leaving
    // it set to "".
    std::optional<std::string> old_;
};

TEST(Application, DefaultDataPathFollowsOnlyAnAbsoluteXdgDataHome) {
    const ScopedEnv home("HOME", "/home/player");
    struct Case {
        const char* xdg;
        const char* expected;
    };
    // Relative, empty and unset values all fall back to .local/share under the HOME set above.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/crewbuild"},
        {"relative/xdg", "/home/player/.local/share/crewbuild"},
        {"", "/home/player/.local/share/crewbuild"},
        {nullptr, "/home/player/.local/share/crewbuild"},
    };
    for (const Case& c : cases) {
        // Destroyed at the end of each pass, so every case starts from the variable's original
        // state.
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(engine::Application::DefaultDataPath().string(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

// The policy link comes from a settings file: only a web page may reach the browser.
TEST(Application, OpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.invalid/policy?a=1&b=2", true},
        {"http://example.invalid", true},
        {"HTTPS://Example.invalid/Policy", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.invalid", false},
        {"ftp://example.invalid/policy", false},
        {"example.invalid/policy", false},
        {"--help", false},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://example.invalid/a b", true},
        {"https:// example.invalid", false},
        {"https://example.invalid/\n--flag", false},
        {"https://example.invalid/\x7f", false},
        {"https://example.invalid/\t", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> opened;
        engine::Application::SetUrlOpener([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        engine::LogCapture log;
        EXPECT_EQ(engine::Application::OpenURL(c.url), c.opens) << c.url;
        // A refused address must never reach the opener and leaves exactly one log line; an opened
        // one logs nothing.
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
        EXPECT_EQ(log.Lines().size(), c.opens ? 0u : 1u) << c.url;
    }
    // The last opener holds a reference to a vector that died with its loop pass, so it must not
    // stay installed.
    engine::Application::SetUrlOpener({});
}

TEST(Application, WithoutADisplayALinkIsOnlyLogged) {
    engine::Application::SetUrlOpener({});
    engine::LogCapture log;
    EXPECT_FALSE(engine::Application::OpenURL("https://example.invalid/policy"));
    // Stops the test here if nothing was logged, since the next line indexes the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("https://example.invalid/policy"), std::string::npos);
}

}  // namespace
