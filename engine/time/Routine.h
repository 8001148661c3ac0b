// Timed routines as C++20 coroutines: a Behaviour starts a function returning Routine and the runtime resumes
// it once a frame. Waits are in scaled game time; a wait never ends in the frame that began it.
//
//   Routine Blink() { co_await WaitForSeconds{0.5f}; co_await NextFrame{}; co_await OtherRoutine(); }
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle handle() const { return handle_; }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine runs it as a nested step of the awaiting one; its failure passes up.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame, Until };

// The runtime's record of one started routine.
struct RoutineState {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    std::int64_t frame = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool stopped = false;

    void Suspend(std::coroutine_handle<> at, RoutineWait kind);
};

namespace detail {
template <RoutineWait Kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().state->Suspend(h, Kind); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits until this many seconds of scaled time have passed (at least one frame).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame : detail::SimpleWait<RoutineWait::NextFrame> {};
struct WaitForEndOfFrame : detail::SimpleWait<RoutineWait::EndOfFrame> {};

// Polled once a frame, from the frame after the wait began.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
