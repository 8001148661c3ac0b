// A plain multicast callback list, the engine's stand-in for delegate fields.
// Handlers run in the order added, over a snapshot taken when the call starts: a handler removed during
// a call still runs in that call, a handler added during it runs from the next call on. A member handler
// of an engine object is bound to that object: once it is destroyed the handler never runs again, whether
// or not the object ever woke and whether or not it removed itself.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Callback {
public:
    using Token = std::uint64_t;
    using Handler = std::function<void(Args...)>;

    Token Add(Handler handler) { return Push(std::move(handler), nullptr, {}, nullptr); }

    // A member-function handler, which Remove(object, member) can find again.
    template <class C>
    Token Add(C* object, void (C::*member)(Args...)) {
        std::shared_ptr<ObjectLife> life;
        if constexpr (std::is_base_of_v<Object, C>) life = object->Life();
        return Push([object, member](Args... args) { (object->*member)(args...); }, object, KeyOf(member),
                    std::move(life));
    }

    // Removes the handler added under this token; false when it is not there.
    bool Remove(Token token) {
        return EraseLast([&](const Entry& e) { return e.token == token; });
    }

    // Removes the most recently added registration of this (object, member) pair, like a delegate's -=.
    template <class C>
    bool Remove(C* object, void (C::*member)(Args...)) {
        const std::string key = KeyOf(member);
        return EraseLast([&](const Entry& e) { return e.object == object && e.member == key; });
    }

    void Clear() { entries_.clear(); }
    // Registrations of destroyed owners no longer count.
    bool Empty() const { return Count() == 0; }
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->Live(); }));
    }

    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        if (entries_.size() == 1) {
            auto only = entries_.front();
            if (only->Live()) only->handler(args...);
            return;
        }
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        // An owner destroyed by an earlier handler of this call is not called either.
        for (const auto& entry : snapshot)
            if (entry->Live()) entry->handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        Token token;
        Handler handler;
        const void* object;
        std::string member;
        std::shared_ptr<ObjectLife> life;  // set when the handler is bound to an engine object
        bool Live() const { return !life || life->alive; }
    };

    template <class M>
    static std::string KeyOf(M member) {
        std::string key(typeid(M).name());
        key.append(reinterpret_cast<const char*>(&member), sizeof(member));
        return key;
    }

    Token Push(Handler handler, const void* object, std::string member, std::shared_ptr<ObjectLife> life) {
        // Dead owners' registrations go here, so a long-lived list does not grow with every owner it
        // outlived.
        std::erase_if(entries_, [](const auto& e) { return !e->Live(); });
        const Token token = ++lastToken_;
        entries_.push_back(std::make_shared<Entry>(
            Entry{token, std::move(handler), object, std::move(member), std::move(life)}));
        return token;
    }

    template <class Pred>
    bool EraseLast(Pred pred) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (pred(**it)) {
                entries_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    Token lastToken_ = 0;
};

}  // namespace engine
