// Fan-out of SDL events to the backend parts that want them (input, window handling). The window backend
// pumps the queue once per frame, before World::Step, and hands each event to every listener in the order
// they were added. Listeners live in backend/sdl only; game code never sees SDL.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

namespace dw {

class SdlEventHub {
public:
    using Listener = std::function<void(const SDL_Event&)>;
    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static void Dispatch(const SDL_Event& event);

private:
    struct Entry {
        int id;
        Listener listener;
    };
    static std::vector<Entry>& Entries();
};

}  // namespace dw
