// The warning of a call that finds no live integration.
#include "sdk/IntegrationInstance.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace Game::Scripts::Runtime::Integrations {

void IntegrationInstance<void>::WarnNoInstance(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer that the caller owns, so the pointer's deleter is
    // std::free, not delete.
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // If demangling fails, the warning falls back to the mangled type name, so the call still logs
    // something.
    const std::string name = status == 0 && readable ? readable.get() : type.name();
    engine::Log::Warning("No live {} to send through; the call is skipped", name);
}

}  // namespace Game::Scripts::Runtime::Integrations
