// The owner side of module composition: an owner (a character, a house) finds its modules once, gives each
// of them the owner, late-initialises them all, and then answers lookups by module type.
#pragma once

#include <cstddef>
#include <ranges>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/IModule.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingModule.h"

namespace Game::Scripts::Runtime::Modules {

template <class T>
class ModulesInitializer : public engine::Behaviour {
protected:
    // Composes once: later calls return at once, also after a failed composition.
    virtual void Init(T* parent);
    void InitModules(T* parent);
    void LateInitModules();

public:
    // Exact concrete type only: a module deriving from N is not found under N.
    template <class N>
    N* GetModule() const;
    template <class N>
    bool HasModule() const;
    template <class N>
    bool TryGetModule(N*& module) const;

    // Any module that is an N, first in registration order.
    template <class N>
    N* GetModuleWithLinq() const;
    // Every module that is an N, in registration order. Lazy: the modules are read when iteration begins, and
    // a view once iterated keeps its start (ask again to see the modules anew).
    template <class N>
    auto GetModules() const;

protected:
    bool _isInited() const { return isInited_; }

private:
    // Registration order for the scans, a hash index for the exact-type lookups.
    struct ModuleMap {
        struct Entry {
            const std::type_info* type;
            IModule<T>* module;
            void* object;  // the module as its most derived object, for exact-type lookups
        };

        ModuleMap() = default;
        explicit ModuleMap(std::size_t capacity) {
            entries.reserve(capacity);
            index.reserve(capacity);
        }

        // False, with nothing registered, when a module of the same concrete type is there already.
        bool Add(IModule<T>* module) {
            const std::type_info& type = typeid(*module);
            if (!index.emplace(std::type_index(type), entries.size()).second) return false;
            entries.push_back({&type, module, dynamic_cast<void*>(module)});
            return true;
        }

        const Entry* Find(const std::type_info& type) const {
            // An owner has a dozen modules or so: comparing addresses beats hashing the type's name. The same
            // type may still sit at another address, which the index settles.
            for (const Entry& entry : entries)
                if (entry.type == &type) return &entry;
            const auto it = index.find(std::type_index(type));
            return it == index.end() ? nullptr : &entries[it->second];
        }

        std::vector<Entry> entries;
        std::unordered_map<std::type_index, std::size_t> index;
    };

    void SetIsInited(bool value) { isInited_ = value; }

    // Empty until the first composition, so that earlier lookups find nothing; each composition replaces it.
    ModuleMap _modules;
    bool isInited_ = false;
};

template <class T>
void ModulesInitializer<T>::Init(T* parent) {
    if (_isInited()) return;
    SetIsInited(true);
    InitModules(parent);
    LateInitModules();
}

template <class T>
void ModulesInitializer<T>::InitModules(T* parent) {
    const std::vector<IModule<T>*> modules = parent->template GetComponentsInChildren<IModule<T>>(false);
    _modules = ModuleMap(modules.size());
    for (IModule<T>* module : modules) {
        module->Init(parent);
        if (!_modules.Add(module)) {
            // Content gives an owner one module per concrete type; the rest of the pass is abandoned.
            throw std::invalid_argument(parent->name() + " has two modules of type " +
                                        engine::TypeName(typeid(*module)));
        }
    }
}

template <class T>
void ModulesInitializer<T>::LateInitModules() {
    for (std::size_t i = 0; i < _modules.entries.size(); ++i) _modules.entries[i].module->LateInit();
}

template <class T>
template <class N>
N* ModulesInitializer<T>::GetModule() const {
    const typename ModuleMap::Entry* entry = _modules.Find(typeid(N));
    if (!entry) throw engine::MissingModule(typeid(N), name());
    return static_cast<N*>(entry->object);
}

template <class T>
template <class N>
bool ModulesInitializer<T>::HasModule() const {
    return _modules.Find(typeid(N)) != nullptr;
}

template <class T>
template <class N>
bool ModulesInitializer<T>::TryGetModule(N*& module) const {
    module = HasModule<N>() ? GetModule<N>() : nullptr;
    return module != nullptr;
}

template <class T>
template <class N>
N* ModulesInitializer<T>::GetModuleWithLinq() const {
    for (const auto& entry : _modules.entries)
        if (N* module = dynamic_cast<N*>(entry.module)) return module;
    throw engine::MissingModule(typeid(N), name());
}

template <class T>
template <class N>
auto ModulesInitializer<T>::GetModules() const {
    using Entry = typename ModuleMap::Entry;
    return std::views::all(_modules.entries) |
           std::views::filter([](const Entry& entry) { return dynamic_cast<N*>(entry.module) != nullptr; }) |
           std::views::transform([](const Entry& entry) { return dynamic_cast<N*>(entry.module); });
}

}  // namespace Game::Scripts::Runtime::Modules
