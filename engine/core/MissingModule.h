// The failure of a lookup that has to find a module: the asking operation ends with it and the engine's
// callback boundary logs its text, which names the module type asked for and the owner asked.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace engine {

// The readable name of a type ("Game::Scripts::Runtime::CharacterSystem::Worker"), for failure texts.
inline std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

class MissingModule : public std::runtime_error {
public:
    MissingModule(const std::type_info& moduleType, const std::string& owner)
        : std::runtime_error(owner + " has no module of type " + TypeName(moduleType)) {}
};

}  // namespace engine
