// A plain multicast callback list, the engine's stand-in for delegate fields.
// Handlers run in the order added, over a snapshot taken when the call starts: a handler removed during
// a call still runs in that call, a handler added during it runs from the next call on.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

template <class... Args>
class Callback {
public:
    using Token = std::uint64_t;
    using Handler = std::function<void(Args...)>;

    Token Add(Handler handler) { return Push(std::move(handler), nullptr, {}); }

    // A member-function handler, which Remove(object, member) can find again.
    template <class C>
    Token Add(C* object, void (C::*member)(Args...)) {
        return Push([object, member](Args... args) { (object->*member)(args...); }, object, KeyOf(member));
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
    bool Empty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }

    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        if (entries_.size() == 1) {
            auto only = entries_.front();
            only->handler(args...);
            return;
        }
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot) entry->handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        Token token;
        Handler handler;
        const void* object;
        std::string member;
    };

    template <class M>
    static std::string KeyOf(M member) {
        std::string key(typeid(M).name());
        key.append(reinterpret_cast<const char*>(&member), sizeof(member));
        return key;
    }

    Token Push(Handler handler, const void* object, std::string member) {
        const Token token = ++lastToken_;
        entries_.push_back(std::make_shared<Entry>(Entry{token, std::move(handler), object, std::move(member)}));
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
