// The root of everything the engine owns by name: scene objects, their components and assets.
// Ref<T> is the weak reference that game code keeps to another object; it reads as null once that
// object has been destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Component;

// Shared between an object and the Refs to it, so a Ref can tell that its object is gone.
struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::int64_t GetInstanceID() const { return id_; }

    // False from the moment the object is destroyed (immediately, or at the end of the frame for Destroy).
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

    // Destroys at the end of the current frame (a scene object with its children, or one component).
    static void Destroy(Object* object);
    // Runs the disable and destroy callbacks now; the memory goes at the end of the frame.
    static void DestroyImmediate(Object* object);
    // Moves a root object into the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);

protected:
    explicit Object(std::string name = {});
    void MarkDead() { life_->alive = false; }

private:
    friend class Runtime;
    std::string name_;
    std::int64_t id_;
    std::shared_ptr<ObjectLife> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(object ? object->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
