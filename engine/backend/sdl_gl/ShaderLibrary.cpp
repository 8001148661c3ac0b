// Keyword discovery in GLSL sources, the define block of a variant and the variant cache.
#include "engine/backend/sdl_gl/ShaderLibrary.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Log.h"

namespace engine::sdl_gl {

namespace {

// The cast matters because std::isalpha and std::isalnum are undefined for negative values, which
// a plain char can hold for bytes above 127.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// The identifier at the start of s (after blanks), or empty.
std::string_view LeadingIdent(std::string_view s) {
    s = TrimLeft(s);
    if (s.empty() || !IsIdentStart(s.front())) return {};
    std::size_t n = 1;
    while (n < s.size() && IsIdent(s[n])) ++n;
    return s.substr(0, n);
}

// substr clamps its count to the length of s, so an s shorter than the prefix compares unequal
// instead of reading past its end.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

// Merges the keywords of both stages through a set, so one tested in both counts once and the list
// is sorted; Variant relies on that fixed order for its cache keys. A later source with the same
// name replaces an earlier one.
ShaderLibrary::ShaderLibrary(std::vector<Source> sources) {
    for (Source& source : sources) {
        std::set<std::string> keywords;
        for (auto& k : DeclaredKeywords(source.vertex)) keywords.insert(std::move(k));
        for (auto& k : DeclaredKeywords(source.fragment)) keywords.insert(std::move(k));
        // Copied out first, because the next statement moves the source, name included, into the
        // entry.
        std::string name = source.name;
        shaders_[name] = Entry{std::move(source), {keywords.begin(), keywords.end()}};
    }
}

ShaderLibrary::~ShaderLibrary() = default;

std::vector<std::string> ShaderLibrary::ShaderNames() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : shaders_) names.push_back(name);
    return names;
}

const std::vector<std::string>& ShaderLibrary::Keywords(const std::string& shader) const {
    // Static, so the reference returned for an unknown shader stays valid after the call.
    static const std::vector<std::string> none;
    const auto it = shaders_.find(shader);
    return it == shaders_.end() ? none : it->second.keywords;
}

GlProgram* ShaderLibrary::Variant(const std::string& shader, const std::vector<std::string>& keywords) {
    const auto found = shaders_.find(shader);
    if (found == shaders_.end()) return nullptr;
    const Entry& entry = found->second;

    // Walking the declared list rather than the caller's drops unknown names and makes order and
    // repeats irrelevant: with A and B declared, a request for {B, X, A, B} gives "shader|A B",
    // and one with no match gives "shader|".
    std::vector<std::string> used;
    for (const std::string& k : entry.keywords)
        if (std::find(keywords.begin(), keywords.end(), k) != keywords.end()) used.push_back(k);
    std::string key = shader + "|";
    for (std::size_t i = 0; i < used.size(); ++i) key += (i ? " " : "") + used[i];

    if (const auto it = variants_.find(key); it != variants_.end()) return it->second.get();
    std::string error;
    auto program = GlProgram::Build(WithDefines(entry.source.vertex, used),
                                    WithDefines(entry.source.fragment, used), error);
    if (!program)
        Log::Error("Shader {} [{}] does not compile: {}", shader, key.substr(shader.size() + 1), error);
    GlProgram* raw = program.get();
    // A failed build is stored as null too, so later requests end at the cache lookup above
    // without compiling or logging again. The library keeps ownership; callers get only the raw
    // pointer.
    variants_[key] = std::move(program);
    return raw;
}

std::vector<std::string> ShaderLibrary::DeclaredKeywords(std::string_view source) {
    std::set<std::string> found;
    auto add = [&](std::string_view name) {
        if (!name.empty() && !StartsWith(name, "GL_") && !StartsWith(name, "__")) found.emplace(name);
    };
    while (!source.empty()) {
        const std::size_t end = source.find('\n');
        std::string_view line = source.substr(0, end);
        source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);

        line = TrimLeft(line);
        if (line.empty() || line.front() != '#') continue;
        line = TrimLeft(line.substr(1));
        // Tested before the plain "if" below, since both words also begin with "if"; 5 and 6 are
        // their lengths.
        if (StartsWith(line, "ifdef") || StartsWith(line, "ifndef")) {
            add(LeadingIdent(line.substr(StartsWith(line, "ifdef") ? 5 : 6)));
            continue;
        }
        if (!StartsWith(line, "if") && !StartsWith(line, "elif")) continue;
        // Steps past each "defined" (7 characters) to find the next: "#if defined(A) && !defined
        // B" yields A and B.
        for (std::size_t at = line.find("defined"); at != std::string_view::npos;
             at = line.find("defined", at + 7)) {
            std::string_view rest = TrimLeft(line.substr(at + 7));
            if (!rest.empty() && rest.front() == '(') rest.remove_prefix(1);
            add(LeadingIdent(rest));
        }
    }
    return {found.begin(), found.end()};
}

std::string ShaderLibrary::WithDefines(std::string_view source, const std::vector<std::string>& keywords) {
    std::string defines;
    for (const std::string& k : keywords) defines += "#define " + k + "\n";
    std::size_t at = 0;
    const std::size_t version = source.find("#version");
    if (version != std::string_view::npos) {
        const std::size_t eol = source.find('\n', version);
        at = eol == std::string_view::npos ? source.size() : eol + 1;
    }
    std::string out(source.substr(0, at));
    // If the #version line ends the source without a newline, one is added so that the first
    // #define does not run into it.
    if (version != std::string_view::npos && (out.empty() || out.back() != '\n')) out += '\n';
    out += defines;
    out += source.substr(at);
    return out;
}

}  // namespace engine::sdl_gl
