// The module side of composing an owner object (a character, a house) from small one-job components:
// the owner hands itself to each of its modules, then late-initialises them all.
#pragma once

namespace Game::Scripts::Runtime::Modules {

template <class T>
class IModule {
public:
    virtual ~IModule() = default;

    virtual T* Owner() const = 0;
    // Once per owner lifetime; sibling modules after this one are not registered yet.
    virtual void Init(T* owner) = 0;
    // Once, after every module of the owner has had Init: the place to look siblings up.
    virtual void LateInit() = 0;
};

}  // namespace Game::Scripts::Runtime::Modules
