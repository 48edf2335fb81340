// The display and sound settings as stored: the resolution index and four switches, each on
// exactly when its stored value is 1.
#pragma once

namespace dw {

class StoredSettings {
public:
    int resolutionId = 1;
    bool antiAliasing = false;
    bool shadows = true;
    bool shake = false;
    bool music = true;

    // Reads the current world's stored preferences; absent keys give the defaults above.
    static StoredSettings Read();
    static bool IsOn(int stored) { return stored == 1; }
};

}  // namespace dw
