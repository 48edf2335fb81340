// Storage of the master volume and the listener pause.
#include "platform/audio/AudioListener.h"

namespace dw {

float AudioListener::volume = 1.0f;
bool AudioListener::pause = false;

}  // namespace dw
