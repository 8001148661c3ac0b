// Curve reading for content JSON. Strict: a typo in a tuned curve should stop the load with the key at fault,
// not quietly flatten the curve. Messages name keys and types, never the values read.
#include "engine/math/CurveJson.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {

// Turns a JSON curve into an AnimationCurve in stages: parse each key, sort by time, refuse
// repeated times, then fill in missing tangents. ParsedKey carries what a Keyframe cannot, namely
// whether a tangent was written at all and where the key stood in the input. The slopes must come
// last, since they need sorted neighbours at distinct times. Any rejection throws before a curve
// is built, so the caller never gets a partial one.
struct ParsedKey {
    Keyframe key;
    std::optional<float> inTangent;
    std::optional<float> outTangent;
    size_t index = 0;  // position in the input, for messages
};

// Callers write no return after this and rely on the throw to stop the lines below from running.
[[noreturn]] void Fail(size_t index, const std::string& what) {
    throw std::invalid_argument(fmt::format("curve key {}: {}", index, what));
}

float Number(const nlohmann::json& j, size_t index, const char* field) {
    if (!j.is_number()) Fail(index, fmt::format("'{}' must be a number, got {}", field, j.type_name()));
    const double d = j.get<double>();
    // Tested as a double, before narrowing: 1e39 is finite here but beyond the largest float,
    // about 3.4e38. Keeping NaN out also gives the later sort times it can order.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        Fail(index, fmt::format("'{}' is out of range", field));
    }
    return static_cast<float>(d);
}

// JSON has no infinity, so step tangents are written as strings.
float Tangent(const nlohmann::json& j, size_t index, const char* field) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "inf" || s == "+inf" || s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-inf" || s == "-Infinity") return -std::numeric_limits<float>::infinity();
        // Throws, so a string never reaches Number below.
        Fail(index, fmt::format("'{}' must be a number, \"inf\" or \"-inf\", got another string", field));
    }
    return Number(j, index, field);
}

ParsedKey ParseKey(const nlohmann::json& j, size_t index) {
    ParsedKey parsed;
    parsed.index = index;
    if (j.is_array()) {
        // This check makes the indexing below valid. Three elements are refused because tangents
        // come only as a pair in this form.
        if (j.size() != 2 && j.size() != 4) {
            Fail(index, fmt::format("expected [time, value] or [time, value, inTangent, outTangent], got {} "
                                    "elements",
                                    j.size()));
        }
        parsed.key.time = Number(j[0], index, "time");
        parsed.key.value = Number(j[1], index, "value");
        if (j.size() == 4) {
            // Setting the optional, even to 0, marks the tangent as given; a written 0 stays flat
            // instead of being replaced by a slope.
            parsed.inTangent = Tangent(j[2], index, "inTangent");
            parsed.outTangent = Tangent(j[3], index, "outTangent");
        }
        return parsed;
    }
    if (!j.is_object()) Fail(index, fmt::format("expected an array or an object, got {}", j.type_name()));
    for (const auto& [name, field] : j.items()) {
        if (name == "time") {
            parsed.key.time = Number(field, index, "time");
        } else if (name == "value") {
            parsed.key.value = Number(field, index, "value");
        } else if (name == "inTangent") {
            parsed.inTangent = Tangent(field, index, "inTangent");
        } else if (name == "outTangent") {
            parsed.outTangent = Tangent(field, index, "outTangent");
        } else {
            Fail(index, fmt::format("unknown field '{}'", name));
        }
    }
    // Checked after the loop, so a misspelt name is reported as itself: {"tme": 1, "value": 2}
    // fails on the unknown field 'tme', not on a missing 'time'.
    if (!j.contains("time")) Fail(index, "missing 'time'");
    if (!j.contains("value")) Fail(index, "missing 'value'");
    return parsed;
}

}  // namespace

AnimationCurve CurveFromJson(const nlohmann::json& json) {
    // Points at the array inside the caller's JSON, either the root or its "keys", so nothing is
    // copied.
    const nlohmann::json* list = &json;
    if (json.is_object()) {
        for (const auto& [name, field] : json.items()) {
            if (name != "keys") throw std::invalid_argument(fmt::format("curve: unknown field '{}'", name));
        }
        if (!json.contains("keys")) throw std::invalid_argument("curve: missing 'keys'");
        list = &json.at("keys");
    }
    // An empty array passes and yields a curve with no keys, which evaluates to 0.
    if (!list->is_array()) {
        throw std::invalid_argument(fmt::format(
            "curve: expected an array of keys or an object with 'keys', got {}", list->type_name()));
    }

    std::vector<ParsedKey> parsed;
    parsed.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) parsed.push_back(ParseKey((*list)[i], i));
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const ParsedKey& a, const ParsedKey& b) { return a.key.time < b.key.time; });
    // Sorting put equal times side by side, so comparing neighbours finds every repeat. The times
    // are already floats: 16777216 and 16777217 round to the same one and count as a repeat.
    for (size_t i = 1; i < parsed.size(); ++i) {
        if (parsed[i].key.time == parsed[i - 1].key.time) {
            // Blames the key that comes later in the input: if keys 0 and 2 share a time, the
            // error is for key 2 and mentions key 0.
            const auto [first, second] = std::minmax(parsed[i - 1].index, parsed[i].index);
            Fail(second, fmt::format("time {} repeats the time of key {}", parsed[i].key.time, first));
        }
    }

    // Missing tangents follow the straight line to the neighbour on that side, or on the only side there is.
    std::vector<Keyframe> keys;
    keys.reserve(parsed.size());
    for (size_t i = 0; i < parsed.size(); ++i) {
        // The divisor cannot be zero, because repeated times were refused above.
        const auto slope = [&](size_t a, size_t b) {
            return (parsed[b].key.value - parsed[a].key.value) / (parsed[b].key.time - parsed[a].key.time);
        };
        float before = 0.0f;
        float after = 0.0f;
        if (parsed.size() > 1) {
            // Points (0, 0), (1, 2), (3, 2) have slopes 2 and 0: the first key gets 2 on both
            // sides, the middle one 2 in and 0 out, the last 0 on both.
            before = i > 0 ? slope(i - 1, i) : slope(0, 1);
            after = i + 1 < parsed.size() ? slope(i, i + 1) : slope(i - 1, i);
        }
        Keyframe key = parsed[i].key;
        // Each side is decided on its own, so an object key may give one tangent and have the
        // other computed.
        key.inTangent = parsed[i].inTangent.value_or(before);
        key.outTangent = parsed[i].outTangent.value_or(after);
        keys.push_back(key);
    }
    return AnimationCurve(std::move(keys));
}

}  // namespace engine
