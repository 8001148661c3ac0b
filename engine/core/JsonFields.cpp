// Field readers for content assets; integers must be whole, numbers must be finite.
#include "engine/core/JsonFields.h"

#include <cmath>
#include <limits>

namespace engine {

// Reads typed values out of a JSON object and throws AssetError with the field's full path when
// one does not fit. Need finds the field, the typed readers check its kind before converting, and
// Object, Array and Field return readers whose path is extended by Child. A reader only refers to
// its JSON value, so the document must outlive it.
std::string JsonFields::Child(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

void JsonFields::Fail(const std::string& what) const {
    throw AssetError("field '" + (path_.empty() ? std::string("(root)") : path_) + "': " + what);
}

const nlohmann::json& JsonFields::Need(const char* key) const {
    // This error names the reader's own path, since the value itself is wrong; a missing key is
    // reported under the child's path.
    if (!value_.is_object()) Fail("expected an object");
    auto it = value_.find(key);
    if (it == value_.end()) throw AssetError("field '" + Child(key) + "': missing");
    return *it;
}

JsonFields JsonFields::Field(const char* key) const { return JsonFields(Need(key), Child(key)); }

float JsonFields::Float(const char* key) const {
    const auto& v = Need(key);
    if (!v.is_number()) throw AssetError("field '" + Child(key) + "': expected a number");
    const double d = v.get<double>();
    // Checked as a double before narrowing: 1e39 is finite here but has no float value.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        throw AssetError("field '" + Child(key) + "': number out of range");
    return static_cast<float>(d);
}

// The fallback stands in only for an absent field; one that is present with the wrong type, null
// included, still throws.
float JsonFields::Float(const char* key, float fallback) const { return Has(key) ? Float(key) : fallback; }

int JsonFields::Int(const char* key) const {
    const auto& v = Need(key);
    if (v.is_number_integer()) {
        const auto i = v.get<long long>();
        // 3000000000 is whole but too big for int, so it falls through to the same error as 2.5.
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return static_cast<int>(i);
    }
    throw AssetError("field '" + Child(key) + "': expected a whole number");
}

int JsonFields::Int(const char* key, int fallback) const { return Has(key) ? Int(key) : fallback; }

bool JsonFields::Bool(const char* key) const {
    const auto& v = Need(key);
    if (!v.is_boolean()) throw AssetError("field '" + Child(key) + "': expected true or false");
    return v.get<bool>();
}

bool JsonFields::Bool(const char* key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }

std::string JsonFields::String(const char* key) const {
    const auto& v = Need(key);
    if (!v.is_string()) throw AssetError("field '" + Child(key) + "': expected a string");
    return v.get<std::string>();
}

std::string JsonFields::String(const char* key, const std::string& fallback) const {
    return Has(key) ? String(key) : fallback;
}

JsonFields JsonFields::Object(const char* key) const {
    const auto& v = Need(key);
    if (!v.is_object()) throw AssetError("field '" + Child(key) + "': expected an object");
    return JsonFields(v, Child(key));
}

std::vector<JsonFields> JsonFields::Array(const char* key, bool allowMissing) const {
    // Only absence is forgiven; a field that is present must still be an array.
    if (allowMissing && !Has(key)) return {};
    const auto& v = Need(key);
    if (!v.is_array()) throw AssetError("field '" + Child(key) + "': expected an array");
    std::vector<JsonFields> out;
    out.reserve(v.size());
    // The index goes into the path, so a bad Count in the first element of waves is reported as
    // waves[0].Count.
    for (std::size_t i = 0; i < v.size(); ++i) out.emplace_back(v[i], Child(key) + "[" + std::to_string(i) + "]");
    return out;
}

}  // namespace engine
