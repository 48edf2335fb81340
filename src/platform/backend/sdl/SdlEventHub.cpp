/*
 * Keeps one process-wide list of listeners, created on first use, and passes each dispatched event
 * to them synchronously on the caller's thread.
 */
#include "platform/backend/sdl/SdlEventHub.h"

#include <algorithm>

namespace dw {

std::vector<SdlEventHub::Entry>& SdlEventHub::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

int SdlEventHub::AddListener(Listener listener) {
    // Ids count up from 1 and are not reused.
    static int next = 0;
    Entries().push_back({++next, std::move(listener)});
    return next;
}

void SdlEventHub::RemoveListener(int id) {
    auto& e = Entries();
    e.erase(std::remove_if(e.begin(), e.end(), [id](const Entry& x) { return x.id == id; }), e.end());
}

void SdlEventHub::Dispatch(const SDL_Event& event) {
    auto& e = Entries();
    for (size_t i = 0; i < e.size(); ++i) e[i].listener(event);
}

}  // namespace dw
