// Storage of the master volume.
#include "platform/audio/AudioListener.h"

namespace dw {

float AudioListener::volume = 1.0f;

}  // namespace dw
