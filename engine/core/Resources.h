// Assets by name and type, alive for the whole run. Content code adds the assets it makes; value assets
// (those with FromJson) load on first request from content/assets/<name>.json.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

namespace engine {

template <class T>
concept JsonAsset = std::is_base_of_v<Asset, T> && std::is_default_constructible_v<T> &&
    requires(T t, const JsonFields& f) {
    t.FromJson(f);
};

class Resources {
public:
    Resources();
    ~Resources();

    // Takes the asset under this name; a later Load of the name and a compatible type finds it.
    template <class T>
    static T* Add(const std::string& name, std::unique_ptr<T> asset) {
        T* raw = asset.get();
        raw->SetName(name);
        Instance().assets_[name].push_back(std::move(asset));
        return raw;
    }
    template <class T, class... A>
    static T* Create(const std::string& name, A&&... args) {
        return Add(name, std::make_unique<T>(std::forward<A>(args)...));
    }

    // Null when there is no such asset, or when its file is missing or malformed (one error naming the file
    // and the field, or the line and column). A file that failed is read again at the next request, so an
    // asset put back while the game runs is found.
    template <class T>
    static T* Load(const std::string& name) {
        Resources& self = Instance();
        if (auto it = self.assets_.find(name); it != self.assets_.end())
            for (auto& a : it->second)
                if (auto* t = dynamic_cast<T*>(a.get())) return t;
        if constexpr (JsonAsset<T>) {
            auto asset = std::make_unique<T>();
            if (!self.ReadJson(name, [&](const JsonFields& f) { asset->FromJson(f); })) return nullptr;
            return Add(name, std::move(asset));
        } else {
            return nullptr;
        }
    }

    // Reads a value asset from a given file (tests and tools); errors as for Load.
    template <class T>
    static std::unique_ptr<T> LoadFile(const std::filesystem::path& file) {
        auto asset = std::make_unique<T>();
        if (!Instance().ReadJsonFile(file, [&](const JsonFields& f) { asset->FromJson(f); })) return nullptr;
        return asset;
    }

    static void SetContentRoot(std::filesystem::path root);
    static std::filesystem::path ContentRoot();
    static std::filesystem::path AssetPath(const std::string& name);

private:
    static Resources& Instance();
    template <class F>
    bool ReadJson(const std::string& name, F&& read) {
        return ReadJsonFile(AssetPath(name), std::forward<F>(read));
    }
    bool ReadJsonFile(const std::filesystem::path& file, const std::function<void(const JsonFields&)>& read);

    std::map<std::string, std::vector<std::unique_ptr<Asset>>> assets_;
};

}  // namespace engine
