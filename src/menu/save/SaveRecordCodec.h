// Turns each saved record into the root object of a message and back. Decoding is strict: the
// class name must match and the object must hold exactly the record's members with their types.
#pragma once

#include <string>

#include "menu/save/CoinBank.h"
#include "menu/save/CurWeapon.h"
#include "menu/save/HeroData.h"
#include "menu/save/MapData.h"
#include "menu/save/NrbfObject.h"
#include "menu/save/SaveExtraClass.h"
#include "menu/save/WeaponData.h"

namespace dw {

class SaveRecordCodec {
public:
    static NrbfObject ToObject(const CoinBank& r);
    static NrbfObject ToObject(const SaveExtraClass& r);
    static NrbfObject ToObject(const HeroData& r);
    static NrbfObject ToObject(const MapData& r);
    static NrbfObject ToObject(const WeaponData& r);
    static NrbfObject ToObject(const CurWeapon& r);

    // False with a reason when `o` is not that record; `out` is then left as it was.
    static bool FromObject(const NrbfObject& o, CoinBank& out, std::string& why);
    static bool FromObject(const NrbfObject& o, SaveExtraClass& out, std::string& why);
    static bool FromObject(const NrbfObject& o, HeroData& out, std::string& why);
    static bool FromObject(const NrbfObject& o, MapData& out, std::string& why);
    static bool FromObject(const NrbfObject& o, WeaponData& out, std::string& why);
    static bool FromObject(const NrbfObject& o, CurWeapon& out, std::string& why);
};

}  // namespace dw
