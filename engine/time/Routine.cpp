// Coroutine plumbing: nesting hands the routine's record down to the awaited routine and back.
#include "engine/time/Routine.h"

#include "engine/time/Time.h"

namespace engine {

// Moves control between nested routines by returning the next handle, which keeps the stack from
// growing: awaiting stores the parent as the child's continuation and enters the child, and
// finishing returns to that parent. One RoutineState is shared down the chain, its leaf following
// the coroutine now active, and the waits write their condition into it.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    auto& promise = self.promise();
    if (promise.continuation) {
        if (promise.state) promise.state->leaf = promise.continuation;
        return promise.continuation;
    }
    // A root routine has no parent, so control goes back to whoever resumed it.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->leaf = handle_;
    return handle_;
}

void Routine::await_resume() const {
    // The child's exception was stored when it ended; rethrowing here raises it inside the parent,
    // at its co_await.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void RoutineState::Suspend(std::coroutine_handle<> at, RoutineWait kind) {
    leaf = at;
    wait = kind;
    frame = Time::frameCount();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* state = h.promise().state;
    state->Suspend(h, RoutineWait::Seconds);
    state->until = Time::timeAsDouble() + static_cast<double>(seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* state = h.promise().state;
    state->Suspend(h, RoutineWait::Until);
    state->predicate = predicate;
}

}  // namespace engine
