// A street hydrant: a shot sets off its spray and its hiss.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace dw {

class FireHydrant : public Behaviour {
public:
    Ref<ParticleSystem> ps;  // found on the first frame: the first particle effect among the children
    Ref<AudioSource> aud;    // own sound

    void OnFirstFrame() override;
    void OnContactBegin(const Contact& c) override;
};

}  // namespace dw
