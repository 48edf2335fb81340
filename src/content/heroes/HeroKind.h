// The look of one hero: colours, proportions and the one prop that makes it recognisable.
#pragma once

#include "platform/core/Color.h"

namespace dw {

enum class HeroProp {
    Fringe,       // hair over one eye
    Antennae,     // two stalks with balls
    Visor,        // a red eye bar across the face
    Quiff,        // swept-up hair
    Headphones,   // band over the head, cups on the ears
    FaceMask,     // a surgical mask under the eyes
    LongTie,      // a long tie on a blank-faced suit
    Helmet,       // a round army helmet
    Ponytail,     // hair with a tail behind
    Bun,          // hair with a bun on top
    Skull,        // skull face: eye holes and teeth
    Headband,     // a sweatband
    PointedHat,   // a tall wizard's cone with a brim
    Hood,         // a full mask with white eye patches
    CowboyHat,    // wide brim and crown
    BikerHelmet,  // a full helmet with a dark visor
    Beanie,       // a knitted cap with a fold
    BackCap,      // a cap worn backwards
    Pumpkin,      // a pumpkin head with a stem
    HighCollar,   // a tall cape collar
    Afro,         // a big round head of hair
    SantaHat,     // red cap with a white brim and bobble
    ElfHat,       // a green cone leaning back, pointed ears
};

struct HeroKind {
    const char* name;  // the template's name, as the roster names it
    Color skin, shirt, pants, shoes;
    float height;     // overall scale of the rig (0.42: the zombies' scale)
    float shoulders;  // chest and shoulder width factor
    float limbs;      // limb thickness factor
    float head;       // head size factor
    HeroProp prop;
    Color propColor;   // main colour of the prop
    Color propAccent;  // second colour (eyes, brims, bobbles)
};

}  // namespace dw
