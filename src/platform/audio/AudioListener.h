// The ear of the game: the master volume every source is mixed at (the settings' sound switch), and
// the pause that holds every sound of the game at once.
#pragma once

namespace dw {

class AudioListener {
public:
    // 0 silences everything, 1 is full volume; values outside are clamped when applied.
    static float volume;
    // While set, every source's own clip and one-shots hold where they are, those started meanwhile
    // too, unless the source ignores the pause (ignoreListenerPause); clearing it resumes them all.
    // A source's own Pause is apart from it: a source paused by itself stays paused.
    static bool pause;
};

}  // namespace dw
