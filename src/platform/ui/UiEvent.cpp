// Handler list that stays valid while its own handlers change it.
#include "platform/ui/UiEvent.h"

namespace dw {

void UiEvent::Add(Handler handler) {
    if (!handler) return;
    (invoking_ ? pending_ : handlers_).push_back(std::move(handler));
}

void UiEvent::Clear() {
    if (invoking_) {
        clearAfter_ = true;
        pending_.clear();
        return;
    }
    handlers_.clear();
}

void UiEvent::Invoke() {
    if (invoking_) return;  // a handler re-raising its own event would recurse without end
    invoking_ = true;
    for (size_t i = 0; i < handlers_.size() && !clearAfter_; ++i) handlers_[i]();
    invoking_ = false;
    if (clearAfter_) {
        handlers_.clear();
        clearAfter_ = false;
    }
    for (Handler& h : pending_) handlers_.push_back(std::move(h));
    pending_.clear();
}

}  // namespace dw
