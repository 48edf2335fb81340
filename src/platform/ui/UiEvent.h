// A UI event (press, release, click...) with the operations the scene builder bound to it.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace dw {

class UiEvent {
public:
    using Handler = std::function<void()>;

    void Add(Handler handler);
    // Calls target->method() while the target's object lives; a destroyed target is skipped.
    template <class T>
    void Bind(T* target, void (T::*method)()) {
        Ref<T> ref(target);
        Add([ref, method] {
            if (T* t = ref.Get()) (t->*method)();
        });
    }
    // The same with a fixed argument, e.g. a map button's index.
    template <class T, class P, class A>
    void Bind(T* target, void (T::*method)(P), A argument) {
        Ref<T> ref(target);
        Add([ref, method, argument] {
            if (T* t = ref.Get()) (t->*method)(argument);
        });
    }
    void Clear();
    size_t Count() const { return handlers_.size(); }

    // Handlers added or cleared by a handler take effect after this call.
    void Invoke();

private:
    std::vector<Handler> handlers_;
    std::vector<Handler> pending_;
    bool invoking_ = false;
    bool clearAfter_ = false;
};

}  // namespace dw
