// The ear of the game: the master volume every source is mixed at (the settings' sound switch).
#pragma once

namespace dw {

class AudioListener {
public:
    // 0 silences everything, 1 is full volume; values outside are clamped when applied.
    static float volume;
};

}  // namespace dw
