#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

void ReportCallbackException(std::exception_ptr error, const char* where);

// Multicast event. Adding or removing builds a new list, so a raise goes over the list as it stood
// when it began: a handler may remove itself or others. A handler's exception is logged and the
// raise goes on.
template <class... Args>
class Event {
public:
    using Token = std::uint64_t;

    // Handler identified by an explicit token.
    Token Add(std::function<void(Args...)> fn) { return Insert(Key{}, std::move(fn)); }

    // Handler identified by (object, member function); removable with the same pair.
    template <class C, class R, class... P>
    Token Add(C* object, R (C::*method)(P...)) {
        return Insert(MakeKey(object, method), [object, method](Args... a) { (object->*method)(a...); });
    }

    // Free or static function; removable by the same function.
    template <class R, class... P>
    Token Add(R (*fn)(P...)) {
        return Insert(MakeKey(static_cast<void*>(nullptr), fn), [fn](Args... a) { fn(a...); });
    }

    void Remove(Token token) {
        RemoveWhere([token](const Entry& e) { return e.token == token; });
    }
    template <class C, class R, class... P>
    void Remove(C* object, R (C::*method)(P...)) {
        Key k = MakeKey(object, method);
        RemoveWhere([&k](const Entry& e) { return e.key.set && e.key == k; });
    }
    template <class R, class... P>
    void Remove(R (*fn)(P...)) {
        Key k = MakeKey(static_cast<void*>(nullptr), fn);
        RemoveWhere([&k](const Entry& e) { return e.key.set && e.key == k; });
    }
    void Clear() { list_ = std::make_shared<const std::vector<Entry>>(); }

    void Raise(Args... args) const {
        auto snapshot = list_;  // the list as it stood when the raise began
        for (const auto& e : *snapshot) {
            try {
                e.fn(args...);
            } catch (...) {
                ReportCallbackException(std::current_exception(), "event handler");
            }
        }
    }
    void operator()(Args... args) const { Raise(args...); }
    std::size_t Count() const { return list_->size(); }
    bool Empty() const { return list_->empty(); }

private:
    struct Key {
        bool set = false;
        const void* object = nullptr;
        std::array<unsigned char, 16> fn{};
        bool operator==(const Key& o) const { return object == o.object && fn == o.fn; }
    };
    struct Entry {
        Token token;
        Key key;
        std::function<void(Args...)> fn;
    };
    template <class O, class F>
    static Key MakeKey(O* object, F f) {
        static_assert(sizeof(F) <= 16, "callable identity too large");
        Key k;
        k.set = true;
        k.object = object;
        std::memcpy(k.fn.data(), &f, sizeof(F));
        return k;
    }
    Token Insert(Key key, std::function<void(Args...)> fn) {
        auto next = std::make_shared<std::vector<Entry>>(*list_);
        Token t = nextToken_++;
        next->push_back(Entry{t, key, std::move(fn)});
        list_ = std::move(next);
        return t;
    }
    template <class Pred>
    void RemoveWhere(Pred pred) {
        // Like a multicast delegate: the most recently added match goes.
        for (std::size_t i = list_->size(); i-- > 0;) {
            if (pred((*list_)[i])) {
                auto next = std::make_shared<std::vector<Entry>>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
        }
    }
    std::shared_ptr<const std::vector<Entry>> list_ = std::make_shared<const std::vector<Entry>>();
    Token nextToken_ = 1;
};

// Editor-bound list of callables (the scene builders fill it); invoked in order. Like an event, an
// invoke goes over the list as it stood when it began, which it shares instead of copying.
template <class... Args>
class FeedbackList {
public:
    void Add(std::function<void(Args...)> fn) {
        auto next = fns_ ? std::make_shared<std::vector<Fn>>(*fns_) : std::make_shared<std::vector<Fn>>();
        next->push_back(std::move(fn));
        fns_ = std::move(next);
    }
    void Clear() { fns_.reset(); }
    std::size_t Count() const { return fns_ ? fns_->size() : 0; }
    void Invoke(Args... args) const {
        if (!fns_) return;
        auto snapshot = fns_;
        for (const auto& f : *snapshot) {
            try {
                f(args...);
            } catch (...) {
                ReportCallbackException(std::current_exception(), "feedback callback");
            }
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    using Fn = std::function<void(Args...)>;
    std::shared_ptr<const std::vector<Fn>> fns_;  // null while empty
};

}  // namespace engine
