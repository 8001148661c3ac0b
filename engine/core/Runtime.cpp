// The frame and the object lifecycle. Every loop that calls out to game code walks a snapshot or an index
// range fixed when it began, so callbacks may create, enable, disable and destroy anything.
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Starts that start further behaviours settle within the same phase, up to this depth.
constexpr int kStartPasses = 64;

// Lists a tree parent first, with siblings in their own order: A with children B and D, and C
// under B, gives A, B, C, D. It appends to out without clearing it, so a caller that reuses its
// vector has to empty it first.
void PreOrder(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->transform()->children()) PreOrder(child->gameObject(), out);
}
}  // namespace

Runtime::Runtime() : Runtime(Options{}) {}

// The throw comes before current_ is assigned, and a constructor that throws runs no destructor,
// so the runtime that already exists stays registered.
Runtime::Runtime(Options options) : options_(options) {
    if (current_) throw std::logic_error("only one engine runtime may exist at a time");
    current_ = this;
    GameObject::TouchStructure();
    Time::Reset();
    resources_ = std::make_unique<Resources>();
    if (options_.seeded) Random::InitState(options_.seed);
}

// Takes the world down with callbacks still running, so OnDisable and OnDestroy can call
// Current(): current_ is cleared as the very last step.
Runtime::~Runtime() {
    tearingDown_ = true;
    // A loaded scene takes two turns here: the first unloads it, which clears loaded_, and the
    // second pops it. Reading back() anew each turn also picks up scenes that callbacks add
    // meanwhile.
    while (!scenes_.empty()) {
        Scene* scene = scenes_.back().get();
        if (scene->loaded_)
            UnloadSceneNow(scene);
        else
            scenes_.pop_back();
    }
    if (dontDestroyScene_) UnloadSceneNow(dontDestroyScene_.get());
    for (auto& state : routines_) state->stopped = true;
    routines_.clear();
    invocations_.clear();
    FreeDeadObjects();
    objects_.clear();
    // The assets go after the objects, so a component's destructor can still read an asset it
    // points to.
    resources_.reset();
    GameObject::TouchStructure();
    current_ = nullptr;
}

// The name that log lines show. A component answers with its object's name rather than its own,
// and null gives "?", so a caller needs no check first.
std::string Runtime::NameOf(const Object* object) {
    if (!object) return "?";
    if (const auto* c = dynamic_cast<const Component*>(object); c && c->gameObject())
        return c->gameObject()->name();
    return object->name();
}

Runtime& Runtime::Current() {
    if (!current_) throw std::logic_error("no engine runtime exists");
    return *current_;
}

// ---------------------------------------------------------------------------------------------- the frame

void Runtime::Step() { Step(options_.fixedFrameTime); }

// Runs one frame. The cap is applied before the time scale: with a cap of 0.1 and a scale of 2, a
// frame of 0.5 adds 0.5 to unscaledTime_ but 0.2 to time_. A negative delta counts as 0, so
// neither clock runs backwards on account of it.
void Runtime::Step(float unscaledDeltaTime) {
    const float real = std::max(0.0f, unscaledDeltaTime);
    const float clamped = std::min(real, Time::maximumDeltaTime_);
    Time::frameCount_ += 1;
    Time::unscaledDeltaTime_ = real;
    Time::unscaledTime_ += real;
    Time::deltaTime_ = clamped * Time::timeScale_;
    Time::time_ += Time::deltaTime_;

    RunHooks(FramePhase::Input);
    RunSceneLoads();
    // After the scene loads and before the loops, so a behaviour that wakes with a scene loaded
    // this frame gets its Start first and its first Update still in this frame.
    RunStarts();
    RunFixedUpdates(Time::deltaTime_);
    RunLoop<Behaviour::kUpdateLoop>();
    RunInvocations();
    RunRoutines(false);
    RunHooks(FramePhase::Tweens);
    RunLoop<Behaviour::kLateLoop>();
    RunHooks(FramePhase::Render);
    RunRoutines(true);

    // Moved out because the callbacks under DestroyNow may call QueueDestroy, which would grow the
    // vector being walked. An object that died earlier in this loop keeps its memory until
    // FreeDeadObjects, so DestroyNow can still ask whether it is alive.
    auto due = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (Object* object : due) DestroyNow(object);
    FreeDeadObjects();
    // Here no loop of this frame is walking the lists any more, so slots may change their index.
    CompactUpdateList();
    RunHooks(FramePhase::FrameEnd);
    PlayerPrefs::EndFrame(Time::unscaledTime_);
}

void Runtime::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

bool Runtime::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    // The condition is tested before each frame and once after the last: with maxFrames at 3 it is
    // asked up to four times around three frames, and with 0 it is asked once and no frame runs.
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step();
    }
    return predicate();
}

std::uint64_t Runtime::AddHook(FramePhase phase, Hook hook) {
    // Each entry has its own allocation, so the one that is running stays where it is when its
    // hook adds another and hooks_ grows.
    hooks_.push_back(std::make_unique<HookEntry>(HookEntry{++lastHookId_, phase, std::move(hook)}));
    return lastHookId_;
}

// An unknown id, or one already removed, changes nothing. The removed flag takes effect at once,
// even for a hook later in the pass that is running now.
void Runtime::RemoveHook(std::uint64_t id) {
    for (auto& h : hooks_)
        if (h->id == id) h->removed = true;
    // While hooks run the entry must stay put (it may be the one running); otherwise it goes at once, and
    // what it holds with it.
    if (runningHooks_)
        hooksRemoved_ = true;
    else
        std::erase_if(hooks_, [](const std::unique_ptr<HookEntry>& h) { return h->removed; });
}

void Runtime::RunHooks(FramePhase phase) {
    runningHooks_ = true;
    // A hook added by a running hook lies beyond n, so it first runs the next time its phase comes
    // round.
    const std::size_t n = hooks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        HookEntry* entry = hooks_[i].get();
        if (entry->phase != phase || entry->removed || !entry->hook) continue;
        Guard(nullptr, "engine hook", entry->hook);
    }
    runningHooks_ = false;
    if (!hooksRemoved_) return;
    hooksRemoved_ = false;
    std::erase_if(hooks_, [](const std::unique_ptr<HookEntry>& h) { return h->removed; });
}

// Calls the waiting Starts in passes. Behaviours enabled by a Start land in the fresh startQueue_
// and get theirs in the next pass; what is left after the last allowed pass waits for the next
// frame.
void Runtime::RunStarts() {
    for (int pass = 0; pass < kStartPasses && !startQueue_.empty(); ++pass) {
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (Behaviour* b : queue) {
            if (!b) continue;
            // Cleared before the checks below, so a behaviour skipped because it is disabled can
            // be queued again by EnableBehaviour.
            b->startQueued_ = false;
            if (!b->IsAlive() || b->started_ || !b->live_) continue;
            // Set before the call: if Start turns its behaviour off and on again, EnableBehaviour
            // sees it as started and joins the loops directly instead of queueing a second Start.
            b->started_ = true;
            Guard(b, "Start", [b] { b->Start(); });
            // Start may have disabled its behaviour. It then joins the loops when it is next
            // enabled.
            if (b->live_) JoinLoops(b);
        }
    }
}

// Runs the fixed steps that time_ has moved past. With a step of 0.02 and 0.05 owed, two steps run
// and 0.01 carries over to the next frame. The step cap is the maximum frame time divided by the
// step, 0.1 / 0.02 = 5, where the small addend keeps a quotient that rounds to just under 5 from
// becoming 4. At least one step is allowed, even when a step is longer than the cap.
void Runtime::RunFixedUpdates(float scaledDelta) {
    (void)scaledDelta;
    const double step = Time::fixedDeltaTime_;
    // Whole steps only: a frame never runs more than the maximum frame time of fixed steps.
    const int maxSteps = std::max(1, static_cast<int>(std::floor(Time::maximumDeltaTime_ / step + 1e-6)));
    int steps = 0;
    // The tolerance lets a step that rounding leaves a hair short of time_ run now rather than a
    // frame late.
    while (Time::fixedTime_ + step <= Time::time_ + 1e-7 && steps < maxSteps) {
        Time::fixedTime_ += step;
        Time::inFixedStep_ = true;
        RunLoop<Behaviour::kFixedLoop>();
        Time::inFixedStep_ = false;
        ++steps;
    }
    // A frame that owes more than the cap drops the rest rather than spiralling.
    if (Time::fixedTime_ + step <= Time::time_) Time::fixedTime_ = Time::time_;
}

// One copy per loop, so each call is a plain virtual call the branch predictor can follow.
template <int Loop>
void Runtime::RunLoop() {
    static_assert(std::extent_v<decltype(loops_)> == Behaviour::kFrameLoops);
    // Indexed by Loop, so the order has to match the values of Behaviour's loop constants. Only
    // the log texts use it.
    static constexpr const char* kNames[] = {"FixedUpdate", "Update", "LateUpdate"};
    std::vector<Behaviour*>& list = loops_[Loop];
    // The same bit that JoinLoops tests: loop 0 has 1, loop 1 has 2, loop 2 has 4.
    constexpr auto bit = static_cast<std::uint8_t>(1u << Loop);
    const std::size_t n = list.size();  // joined during the loop: from the next one on
    // By index, because a callback may join a behaviour and so move the list's storage. Leaving
    // only writes null into a slot, so no entry shifts during the pass and none is skipped or
    // called twice.
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        // An exception ends the one call it came from; the behaviour keeps its slot and the pass
        // goes on with the next one.
        try {
            if constexpr (Loop == Behaviour::kFixedLoop)
                b->FixedUpdate();
            else if constexpr (Loop == Behaviour::kUpdateLoop)
                b->Update();
            else
                b->LateUpdate();
        } catch (const std::exception& e) {
            Log::Error("Exception in {}.{}: {}", NameOf(b), kNames[Loop], e.what());
        } catch (...) {
            Log::Error("Exception in {}.{}: unknown exception", NameOf(b), kNames[Loop]);
        }
        // The call may have disabled or destroyed it; list[i] is then already cleared.
        if ((b->noFrameWork_ & bit) && list[i] == b) {
            // With the bit set the behaviour gives up its slot in this loop alone, and JoinLoops
            // passes over that loop while the bit stays set. Its other slots are untouched.
            list[i] = nullptr;
            b->loopSlot_[Loop] = -1;
            loopHoles_ = true;
        }
    }
}

// Keeps the rule that loopSlot_ is the behaviour's index in that loop's list, or negative when it
// is not in it. A second call adds nothing, since a loop with a slot is skipped. A visual-only
// behaviour stays out until frames are shown.
void Runtime::JoinLoops(Behaviour* b) {
    if (!b->frameCallbacks_ || (b->visualOnly_ && !framesShown_)) return;
    for (int loop = 0; loop < Behaviour::kFrameLoops; ++loop) {
        if (b->loopSlot_[loop] >= 0 || (b->noFrameWork_ & (1u << loop))) continue;
        b->loopSlot_[loop] = static_cast<std::int32_t>(loops_[loop].size());
        loops_[loop].push_back(b);
    }
}

void Runtime::SetFramesShown(bool shown) {
    if (framesShown_ == shown) return;
    // Set before the walk, because JoinLoops reads it to decide whether visual-only behaviours may
    // enter.
    framesShown_ = shown;
    for (const auto& object : objects_) {
        for (const auto& component : object->components()) {
            Behaviour* b = component->behaviour_;
            // Behaviours that are disabled or not yet started hold no slots. They meet the new
            // setting later, when EnableBehaviour or RunStarts calls JoinLoops.
            if (!b || !b->visualOnly_ || !b->live_ || !b->started_) continue;
            if (shown)
                JoinLoops(b);
            else
                LeaveLoops(b);
        }
    }
}

// Leaves holes instead of erasing, since a RunLoop further up the stack may be walking the same
// list and the other behaviours' slots are indexes into it.
void Runtime::LeaveLoops(Behaviour* b) {
    for (int loop = 0; loop < Behaviour::kFrameLoops; ++loop) {
        if (b->loopSlot_[loop] < 0) continue;
        loops_[loop][static_cast<std::size_t>(b->loopSlot_[loop])] = nullptr;
        b->loopSlot_[loop] = -1;
        loopHoles_ = true;
    }
}

// Closes the holes in place and keeps the order: [A, null, C] becomes [A, C] and C's slot goes
// from 2 to 1. It must not run while a loop is being walked, because entries move to lower
// indexes.
void Runtime::CompactUpdateList() {
    if (!loopHoles_) return;
    loopHoles_ = false;
    for (int loop = 0; loop < Behaviour::kFrameLoops; ++loop) {
        std::vector<Behaviour*>& list = loops_[loop];
        std::size_t out = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Behaviour* b = list[i];
            if (!b) continue;
            b->loopSlot_[loop] = static_cast<std::int32_t>(out);
            list[out++] = b;
        }
        list.resize(out);
    }
}

// Due calls run in list order, not by due time: of two calls due at 1.2 and 1.1, both reached in a
// frame at 1.3, the one added first goes first.
void Runtime::RunInvocations() {
    // Most frames nothing is due and nothing was cancelled: the earliest due time lets them skip the list.
    if (!invocationsCancelled_ && Time::time_ < nextInvocationDue_) return;
    // Calls added by a call lie beyond n, so even one with no delay waits for the next frame.
    const std::size_t n = invocations_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (invocations_[i].cancelled || Time::time_ < invocations_[i].due) continue;
        // Taken out of the list: the call may add delayed calls, which moves it. A call that runs once is
        // cancelled before it runs, so nothing looks at its entry again and it can be moved rather than copied.
        Invocation& inv = invocations_[i];
        Behaviour* owner = inv.owner;
        // A negative rate marks a call that runs once; a rate of 0 still repeats.
        const bool once = inv.rate < 0;
        std::function<void()> call = once ? std::move(inv.call) : inv.call;
        const std::string name = once ? std::move(inv.name) : inv.name;
        // Settled before the call, so a cancel from inside it holds. A repeating call advances
        // from its due time, not from now: due at 1.0 with rate 0.5 and run at 1.02, it is due
        // next at 1.5. It runs once a frame at most, so missed rounds are caught up over the
        // following frames. The lower bound keeps due moving when the rate is 0.
        if (once)
            inv.cancelled = true;
        else
            inv.due += std::max(inv.rate, 1e-4f);
        Guard(owner, name.c_str(), call);
    }
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
    invocationsCancelled_ = false;
    // With nothing left in the list this stays infinite, and later frames return at the top until
    // AddInvocation lowers it.
    nextInvocationDue_ = std::numeric_limits<double>::infinity();
    for (const Invocation& inv : invocations_) nextInvocationDue_ = std::min(nextInvocationDue_, inv.due);
}

// Tells every awoken behaviour on an active object, including those that are disabled themselves.
// The preferences are saved last, so values written by these callbacks are in the save.
void Runtime::NotifyPause(bool paused) {
    for (GameObject* object : AllObjects()) {
        if (!object->activeInHierarchy()) continue;
        for (Behaviour* b : object->GetComponents<Behaviour>())
            if (b->awoken_ && b->IsAlive())
                Guard(b, "OnApplicationPause", [&] { b->OnApplicationPause(paused); });
    }
    PlayerPrefs::Save();
}

void Runtime::NotifyQuit() {
    for (GameObject* object : AllObjects()) {
        if (!object->activeInHierarchy()) continue;
        for (Behaviour* b : object->GetComponents<Behaviour>())
            if (b->awoken_ && b->IsAlive()) Guard(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    }
    PlayerPrefs::Save();
}

// A snapshot of the living objects, inactive ones included. The callers walk it while callbacks
// create and destroy objects; entries may die meanwhile, which is why they check before each call.
std::vector<GameObject*> Runtime::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (o->IsAlive()) out.push_back(o.get());
    return out;
}

// --------------------------------------------------------------------------------------------- objects

GameObject* Runtime::NewObject(std::string name, Transform* parent, bool active) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    object->activeSelf_ = active;
    // The transform is put in by hand as the first component. The tree walks here follow
    // transform_ without a null check, so it has to be there before the object is linked to a
    // parent or a scene.
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = object;
    transform->SetName(object->name());
    object->transform_ = transform.get();
    object->components_.push_back(std::move(transform));
    objects_.push_back(std::move(owned));

    if (parent) {
        object->scene_ = parent->gameObject()->scene_;
        object->transform_->parent_ = parent;
        parent->children_.push_back(object->transform_);
    } else {
        // A root made by a scene's builder belongs to the scene being built, not to the active
        // one, and sleeps until BuildScene sets that scene's activated_.
        Scene* scene = buildingScene_ ? buildingScene_ : activeScene_;
        if (!scene) {
            scene = CreateScene("Untitled");
            // Both flags matter: without activated_ the object would stay asleep, and
            // FreeDeadObjects drops scenes that are not loaded.
            scene->loaded_ = true;
            scene->activated_ = true;
            activeScene_ = scene;
        }
        object->scene_ = scene;
        scene->roots_.push_back(object);
    }
    // Only the transform is attached so far, so this sets the active state without calling any
    // behaviour. Behaviours added later wake in AttachComponent.
    RefreshActivation(object);
    return object;
}

void Runtime::AttachComponent(GameObject* owner, std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = owner;
    if (raw->name().empty()) raw->SetName(owner->name());
    owner->components_.push_back(std::move(component));
    owner->ForgetLookups();
    GameObject::TouchStructure(owner);
    auto* b = dynamic_cast<Behaviour*>(raw);
    // Kept on the component so that Activate, Deactivate and SetFramesShown find behaviours
    // without a cast.
    raw->behaviour_ = b;
    if (!b || !owner->activeInHierarchy_) return;
    // On an active owner Awake and OnEnable run before this method returns, while Start waits for
    // RunStarts. On an inactive owner all of them wait for Activate.
    AwakeBehaviour(b);
    // Asked again because Awake may have disabled the behaviour, put its owner to sleep or
    // destroyed it.
    if (b->enabled_ && owner->activeInHierarchy_ && b->IsAlive()) EnableBehaviour(b);
}

// Awake runs at most once. The flag is set first, so a call that comes back here from Awake does
// nothing; DestroyBehaviour later reads it to decide on OnDestroy.
void Runtime::AwakeBehaviour(Behaviour* b) {
    if (b->awoken_ || b->destroyed_) return;
    b->awoken_ = true;
    Guard(b, "Awake", [b] { b->Awake(); });
}

void Runtime::EnableBehaviour(Behaviour* b) {
    if (b->live_ || !b->IsAlive() || b->destroyed_) return;
    b->live_ = true;
    Guard(b, "OnEnable", [b] { b->OnEnable(); });
    if (!b->live_) return;  // OnEnable turned it off again
    // A behaviour switched off and on before its Start is still in the queue, and startQueued_
    // keeps it from being entered twice.
    if (!b->started_) {
        if (!b->startQueued_) {
            b->startQueued_ = true;
            startQueue_.push_back(b);
        }
    } else {
        JoinLoops(b);
    }
}

// live_ goes false and the slots are given up before OnDisable, so a nested disable returns at
// once and no loop calls the behaviour again. Its place in startQueue_ stays; RunStarts skips it
// if it is still off by then.
void Runtime::DisableBehaviour(Behaviour* b) {
    if (!b->live_) return;
    b->live_ = false;
    LeaveLoops(b);
    Guard(b, "OnDisable", [b] { b->OnDisable(); });
}

// Works out whether the object should be active: its own switch on, not dying, and its parent
// active or, for a root, its scene activated. Activate or Deactivate runs only on a change, so
// calling this more often than needed is harmless.
void Runtime::RefreshActivation(GameObject* object) {
    const Transform* parent = object->transform_->parent_;
    const bool should =
        object->activeSelf_ && object->IsAlive() && !object->destroying_ &&
        (parent ? parent->gameObject()->activeInHierarchy_ : object->scene_ && object->scene_->activated_);
    if (should == object->activeInHierarchy_) return;
    if (should)
        Activate(object);
    else
        Deactivate(object);
}

// Borrows spare vectors, or starts with empty ones when none are left. An Activate or Deactivate
// reached from a callback of another thus gets lists of its own.
Runtime::Lists::Lists(Runtime& runtime) : runtime_(runtime) {
    auto take = [](auto& spare, auto& list) {
        if (spare.empty()) return;
        list = std::move(spare.back());
        spare.pop_back();
    };
    take(runtime_.spareObjectLists_, objects);
    take(runtime_.spareObjectLists_, stack);
    take(runtime_.spareBehaviourLists_, behaviours);
}

// Hands the vectors back emptied but with their capacity, so later activations need fewer
// allocations.
Runtime::Lists::~Lists() {
    for (auto* list : {&objects, &stack}) {
        list->clear();
        runtime_.spareObjectLists_.push_back(std::move(*list));
    }
    behaviours.clear();
    runtime_.spareBehaviourLists_.push_back(std::move(behaviours));
}

void Runtime::Activate(GameObject* object) {
    GameObject::TouchStructure(object);
    // Mark the whole subtree first, so a callback sees its siblings and children as active.
    Lists lists(*this);
    std::vector<GameObject*>& woken = lists.objects;
    std::vector<GameObject*>& stack = lists.stack;
    stack.push_back(object);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // A child switched off by itself is passed over with everything below it, and so is one
        // that is already active.
        if (!o->activeSelf_ || o->activeInHierarchy_ || !o->IsAlive() || o->destroying_) continue;
        o->activeInHierarchy_ = true;
        woken.push_back(o);
        const auto& kids = o->transform_->children_;
        // Pushed in reverse because the stack gives back the last one first: children B and C go
        // in as C, B and come out as B, C, so siblings wake in order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    std::vector<Behaviour*>& behaviours = lists.behaviours;
    for (GameObject* o : woken) {
        // Copied for each object, since a callback may add components and move components_. One
        // added now is not in the copy, but AttachComponent wakes it.
        behaviours.clear();
        for (const auto& c : o->components_)
            if (c->behaviour_) behaviours.push_back(c->behaviour_);
        for (Behaviour* b : behaviours) {
            // An earlier callback may have put this object back to sleep or destroyed the
            // behaviour.
            if (!o->activeInHierarchy_ || !b->IsAlive()) continue;
            AwakeBehaviour(b);
            if (b->enabled_ && o->activeInHierarchy_ && b->IsAlive()) EnableBehaviour(b);
        }
    }
}

void Runtime::Deactivate(GameObject* object) {
    GameObject::TouchStructure(object);
    Lists lists(*this);
    std::vector<GameObject*>& slept = lists.objects;
    std::vector<GameObject*>& stack = lists.stack;
    stack.push_back(object);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = false;
        slept.push_back(o);
        const auto& kids = o->transform_->children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    std::vector<Behaviour*>& behaviours = lists.behaviours;
    for (GameObject* o : slept) {
        behaviours.clear();
        for (const auto& c : o->components_)
            if (c->behaviour_) behaviours.push_back(c->behaviour_);
        for (Behaviour* b : behaviours) {
            if (o->activeInHierarchy_) break;  // a callback woke it up again
            DisableBehaviour(b);
            // Routines end when their object goes inactive. A behaviour that is only disabled
            // keeps them, because DisableBehaviour does not touch routines.
            StopRoutinesOf(b);
        }
    }
}

// The target stays alive until the end of Step. A component may be queued twice; DestroyNow finds
// it dead the second time and returns.
void Runtime::QueueDestroy(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyQueued_) return;
        go->destroyQueued_ = true;
    }
    pendingDestroy_.push_back(object);
}

void Runtime::DestroyNow(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectTree(go);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyComponent(component);
    } else {
        object->MarkDead();
    }
}

void Runtime::DestroyObjectTree(GameObject* object) {
    GameObject::TouchStructure(object);
    // A dying object cannot be woken, moved out of its tree or re-enabled by the callbacks below.
    std::vector<GameObject*> tree;
    PreOrder(object, tree);
    for (GameObject* o : tree) o->destroying_ = true;
    // Disable first, then destroy, as a scene unload does.
    if (object->activeInHierarchy_) Deactivate(object);
    for (GameObject* o : tree) {
        // By index: a callback may add components to its own object.
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) DestroyBehaviour(b);
    }
    // Objects those callbacks made under the tree go with it; they never woke.
    tree.clear();
    PreOrder(object, tree);
    // Only the top of the tree is unlinked: the links below it lead to objects that die together,
    // while a living parent or scene would be left with a pointer to freed memory.
    DetachFromScene(object);
    sweep_ = true;
    // Marked dead only after the OnDestroy calls, so objects of the tree can still reach each
    // other through their Refs during them.
    for (GameObject* o : tree) {
        for (auto& c : o->components_) c->MarkDead();
        o->ForgetLookups();
        o->MarkDead();
    }
}

// Runs the callbacks but leaves marking the component dead to the caller, so a Ref to it still
// works inside OnDestroy.
void Runtime::DestroyBehaviour(Behaviour* b) {
    if (!b->IsAlive() || b->destroyed_) return;
    DisableBehaviour(b);
    StopRoutinesOf(b);
    CancelInvocations(b, nullptr);
    // Set before OnDestroy: a nested destroy returns at once, AddInvocation refuses new calls and
    // EnableBehaviour cannot bring it back.
    b->destroyed_ = true;
    // A behaviour whose object was never active had no Awake and so gets no OnDestroy either.
    if (b->awoken_) Guard(b, "OnDestroy", [b] { b->OnDestroy(); });
    // A behaviour destroyed on its own still sits on an active object, so StartRoutine accepts a
    // routine from its OnDestroy. This second pass ends it.
    StopRoutinesOf(b);
    CancelInvocations(b, nullptr);
}

void Runtime::DestroyComponent(Component* component) {
    // The object's transform_ and the parent and child links all lead through the transform, so it
    // can only go with the whole object.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroying the transform of {} is not allowed; destroy the object", component->name());
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(component)) DestroyBehaviour(b);
    component->MarkDead();
    GameObject::TouchStructure(component->gameObject());
    if (GameObject* owner = component->gameObject()) owner->ForgetLookups();
    sweep_ = true;
}

void Runtime::DetachFromScene(GameObject* object) {
    GameObject::TouchStructure(object);
    Transform* t = object->transform_;
    if (t->parent_) {
        auto& siblings = t->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
        t->parent_ = nullptr;
        t->MarkPoseDirty();
    } else if (object->scene_) {
        auto& roots = object->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), object), roots.end());
    }
}

// Expects a root: it edits the root lists of both scenes and leaves parent links alone. Every
// object of the tree gets the new scene_, since DetachFromScene and NewObject read it.
void Runtime::MoveToScene(GameObject* root, Scene* scene) {
    Scene* from = root->scene_;
    if (from == scene) return;
    GameObject::TouchStructure(root);
    if (from) {
        auto& roots = from->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    }
    std::vector<GameObject*> tree;
    PreOrder(root, tree);
    for (GameObject* o : tree) o->scene_ = scene;
    scene->roots_.push_back(root);
    GameObject::TouchStructure(root);
    // Taken out of a scene that is still being built (kept across loads by its builder): it wakes with
    // that scene, not in the middle of its builder.
    if (from && !from->loaded_ && from != dontDestroyScene_.get()) {
        from->movedOut_.push_back(root);
        return;
    }
    RefreshActivation(root);
}

// Frees what died since the last sweep; sweep_ spares frames without a death the walk. The lists
// of bare pointers are purged first, because their checks read the objects that are about to go.
void Runtime::FreeDeadObjects() {
    if (!sweep_) return;
    sweep_ = false;
    std::erase_if(startQueue_, [](Behaviour* b) { return !b || !b->IsAlive(); });
    // Destroys asked for during this frame's destroys wait for the next frame; drop the ones whose target
    // died meanwhile, before its memory goes.
    std::erase_if(pendingDestroy_, [](Object* o) { return !o->IsAlive(); });
    for (auto& o : objects_) {
        if (!o->IsAlive()) continue;
        // For single components destroyed on a living object. A dead object takes its components
        // with it below.
        if (std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); }))
            o->ForgetLookups();
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
    // A scene in the making is not loaded yet either, so it is excepted by name of buildingScene_.
    std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& s) {
        return !s->loaded_ && s.get() != buildingScene_;
    });
}

// -------------------------------------------------------------------------------------------- routines

RoutineHandle Runtime::StartRoutine(Behaviour* owner, Routine routine) {
    if (!routine.handle()) return {};
    if (!owner->IsAlive() || !owner->gameObject()->activeInHierarchy()) {
        Log::Error("Routine of {} not started: its object is inactive", NameOf(owner));
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->id = ++lastRoutineId_;
    state->owner = owner;
    state->root = std::move(routine);
    state->root.handle().promise().state = state.get();
    state->leaf = state->root.handle();
    // The state has its own allocation, so this pointer holds when the routine starts others and
    // routines_ grows.
    RoutineState* raw = state.get();
    routines_.push_back(std::move(state));
    // The routine runs up to its first wait inside this call. It is already in the list, so a
    // StopRoutinesOf during that first part finds it.
    ResumeRoutine(*raw);
    return RoutineHandle{raw->id};
}

void Runtime::ResumeRoutine(RoutineState& state) {
    state.running = true;
    // Cleared before resuming, so the wait seen afterwards is one set by this run and not the one
    // just ended.
    state.wait = RoutineWait::None;
    state.leaf.resume();
    state.running = false;
    if (state.root.done()) {
        if (auto error = state.root.handle().promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error("Exception in {}.routine: {}", NameOf(state.owner), e.what());
            } catch (...) {
                Log::Error("Exception in {}.routine: unknown exception", NameOf(state.owner));
            }
        }
        state.stopped = true;
    }
    // Also frees a routine that was stopped during its own run. StopRoutine only marks it then,
    // because destroying a coroutine while it executes is undefined behaviour.
    if (state.stopped) state.root = Routine{};
}

// Frees the coroutine and its locals but leaves the entry in routines_, so indexes held by a
// running walk stay good. RunRoutines erases it later.
void Runtime::StopRoutine(RoutineState& state) {
    if (state.stopped) return;
    state.stopped = true;
    if (!state.running) state.root = Routine{};
}

void Runtime::StopRoutinesOf(const Behaviour* owner) {
    // By index: freeing a routine runs its locals' destructors, which may start another.
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i]->owner == owner) StopRoutine(*routines_[i]);
}

void Runtime::RunRoutines(bool endOfFrame) {
    const std::int64_t frame = Time::frameCount_;
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState& s = *routines_[i];
        if (s.stopped || s.running) continue;
        bool due = false;
        // Step calls this twice a frame: the late call resumes only the waits for the end of the
        // frame, the early one the other kinds, and those only if s.frame lies before the current
        // frame.
        if (endOfFrame) {
            due = s.wait == RoutineWait::EndOfFrame;
        } else if (s.frame < frame) {
            switch (s.wait) {
                case RoutineWait::Seconds:
                    // Measured in scaled time, so a wait that is not over yet does not end while
                    // the time scale is 0.
                    due = Time::time_ >= s.until;
                    break;
                case RoutineWait::NextFrame:
                    due = true;
                    break;
                case RoutineWait::Until: {
                    bool ok = false;
                    // The predicate is the routine's own code: its failure ends the routine.
                    if (!Guard(s.owner, "routine", [&] { ok = s.predicate(); })) {
                        StopRoutine(s);
                        continue;
                    }
                    due = ok;
                    break;
                }
                default:
                    break;
            }
        }
        if (due) ResumeRoutine(s);
    }
    // An entry that is stopped but still running is kept, because ResumeRoutine reads its state
    // after the coroutine gives control back.
    std::erase_if(routines_,
                  [](const std::unique_ptr<RoutineState>& s) { return s->stopped && !s->running; });
}

// ----------------------------------------------------------------------------------------- invocations

void Runtime::AddInvocation(Behaviour* owner, const std::string& name, float delay, float rate,
                            std::function<void()> call) {
    if (!owner->IsAlive() || owner->destroyed_) return;  // nothing would ever cancel it
    // A negative delay counts as 0: asked for at time 2.0 with a delay of -1, the call is due at
    // 2.0.
    const double due = Time::time_ + std::max(0.0f, delay);
    invocations_.push_back({++lastInvocationId_, owner, name, due, rate, std::move(call)});
    nextInvocationDue_ = std::min(nextInvocationDue_, due);
}

// Only marks the entries, since RunInvocations may be walking the list; the flag makes its next
// run sweep them out even when nothing is due. A null name cancels all of the owner's calls.
void Runtime::CancelInvocations(const Behaviour* owner, const std::string* name) {
    for (auto& inv : invocations_) {
        if (inv.cancelled || inv.owner != owner || (name && inv.name != *name)) continue;
        inv.cancelled = true;
        invocationsCancelled_ = true;
    }
}

// A call that runs once is already marked cancelled while it runs, so asking from inside it does
// not count it, whereas a repeating call still counts itself.
bool Runtime::HasInvocation(const Behaviour* owner, const std::string* name) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
        return !inv.cancelled && inv.owner == owner && (!name || inv.name == *name);
    });
}

// ---------------------------------------------------------------------------------------------- scenes

Scene* Runtime::CreateScene(const std::string& name) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = name;
    scene->handle_ = ++lastSceneHandle_;
    scenes_.push_back(std::move(scene));
    return scenes_.back().get();
}

Scene* Runtime::DontDestroyScene() {
    // Made on first use and kept outside scenes_, so neither the sweep of unloaded scenes nor the
    // search for a new active scene comes across it.
    if (!dontDestroyScene_) {
        dontDestroyScene_ = std::make_unique<Scene>();
        dontDestroyScene_->name_ = "DontDestroyOnLoad";
        dontDestroyScene_->handle_ = ++lastSceneHandle_;
        dontDestroyScene_->loaded_ = true;
        dontDestroyScene_->activated_ = true;
    }
    return dontDestroyScene_.get();
}

void Runtime::BuildScene(Scene* scene) {
    // Put back afterwards, so a scene built from inside another's builder returns new roots to the
    // outer one.
    Scene* outer = buildingScene_;
    buildingScene_ = scene;
    // A copy, so the function being run stays valid if the builder changes builders_.
    auto builder = builders_.at(scene->name_);
    try {
        builder(*scene);
    } catch (const std::exception& e) {
        Log::Error("Exception while building scene {}: {}", scene->name_, e.what());
    } catch (...) {
        Log::Error("Exception while building scene {}: unknown exception", scene->name_);
    }
    buildingScene_ = outer;
    // Reached after a failed builder too: the scene then counts as loaded, with whatever was made
    // before the exception.
    scene->loaded_ = true;
    scene->activated_ = true;
    if (!activeScene_ || !activeScene_->loaded_) activeScene_ = scene;
    // Copied because the callbacks of a waking root may add roots, move them away or destroy them.
    const auto roots = scene->roots_;
    for (GameObject* root : roots)
        if (root->IsAlive()) RefreshActivation(root);
    const auto movedOut = std::move(scene->movedOut_);
    scene->movedOut_.clear();
    for (GameObject* root : movedOut)
        if (root->IsAlive()) RefreshActivation(root);
    // Listeners hear of the scene after its Awake and OnEnable calls but before the Starts, which
    // RunStarts makes later.
    sceneLoaded_(scene, LoadSceneMode::Additive);
}

// A load takes two frames: the first only sets the progress to 0.5, the second builds the scene
// and reports it done.
void Runtime::RunSceneLoads() {
    if (pendingLoads_.empty()) return;
    // Walks a copy, since builders and completed handlers may ask for further loads. Those are not
    // in the copy and take their first stage in the next frame.
    auto loads = pendingLoads_;
    for (auto& load : loads) {
        AsyncOperation& op = *load.operation;
        op.stage_ += 1;
        if (op.stage_ == 1) {
            op.progress_ = 0.5f;
            continue;
        }
        Scene* scene = CreateScene(load.name);
        BuildScene(scene);
        op.progress_ = 1.0f;
        // Set before completed is called, so a handler that looks at the operation sees it
        // finished.
        op.done_ = true;
        op.completed(&op);
    }
    std::erase_if(pendingLoads_, [](const PendingLoad& l) { return l.operation->done_; });
}

void Runtime::UnloadSceneNow(Scene* scene) {
    if (!scene || !scene->loaded_) return;
    // Every object is disabled before any is destroyed.
    scene->activated_ = false;
    // Copied because DestroyObjectTree takes each root out of roots_. With activated_ now false,
    // RefreshActivation puts every root to sleep.
    const auto roots = scene->roots_;
    for (GameObject* root : roots)
        if (root->IsAlive()) RefreshActivation(root);
    for (GameObject* root : roots)
        if (root->IsAlive()) DestroyObjectTree(root);
    // Objects made into this scene by those callbacks stayed asleep; they go with it.
    while (!scene->roots_.empty()) {
        const auto late = scene->roots_;
        for (GameObject* root : late)
            if (root->IsAlive()) DestroyObjectTree(root);
        std::erase_if(scene->roots_, [](GameObject* o) { return !o->IsAlive(); });
    }
    scene->roots_.clear();
    // From here the next sweep may drop the scene; its memory stays for the listeners called at
    // the end.
    scene->loaded_ = false;
    sweep_ = true;
    if (activeScene_ == scene) {
        // The first scene still loaded, in order of creation, takes over. With none left this
        // stays null, and the next root object gets an "Untitled" scene from NewObject.
        activeScene_ = nullptr;
        for (auto& s : scenes_)
            if (s->loaded_) {
                activeScene_ = s.get();
                break;
            }
    }
    sceneUnloaded_(scene);
}

}  // namespace engine
