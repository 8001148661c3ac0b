// Typed reading of content JSON that names the field at fault: a wrong type or a missing field throws
// AssetError("field 'rows[2].Damage': expected a number").
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonFields {
public:
    JsonFields(const nlohmann::json& value, std::string path = {}) : value_(value), path_(std::move(path)) {}

    const nlohmann::json& json() const { return value_; }
    const std::string& path() const { return path_; }
    bool Has(const char* key) const { return value_.is_object() && value_.contains(key); }

    float Float(const char* key) const;
    float Float(const char* key, float fallback) const;
    int Int(const char* key) const;
    int Int(const char* key, int fallback) const;
    bool Bool(const char* key) const;
    bool Bool(const char* key, bool fallback) const;
    std::string String(const char* key) const;
    std::string String(const char* key, const std::string& fallback) const;
    JsonFields Object(const char* key) const;
    // The elements of an array field; an absent field with allowMissing gives none.
    std::vector<JsonFields> Array(const char* key, bool allowMissing = false) const;
    JsonFields Field(const char* key) const;

    [[noreturn]] void Fail(const std::string& what) const;

private:
    std::string Child(const char* key) const;
    const nlohmann::json& Need(const char* key) const;
    const nlohmann::json& value_;
    std::string path_;
};

}  // namespace engine
