// Member names and types of the six saved records.
#include "menu/save/SaveRecordCodec.h"

#include <initializer_list>
#include <utility>

namespace dw {

namespace {
using Kind = NrbfMember::Kind;

// Checks the class name and that the members are exactly `expected` (any order, each once).
bool Matches(const NrbfObject& o, std::string_view className,
             std::initializer_list<std::pair<std::string_view, Kind>> expected, std::string& why) {
    // The class is checked before the members, so a file holding another record is reported as
    // such and not as a list of missing members.
    if (o.className != className) {
        why = "holds a " + o.className + ", not a " + std::string(className);
        return false;
    }
    // Equal counts plus finding every expected name below rule out extra and repeated members: an
    // object with heroBuy twice has the right count but fails on heroSelected. Adding a member to
    // a record therefore makes files written before the change fail here, and LoadRecord moves
    // them aside.
    if (o.members.size() != expected.size()) {
        why = std::string(className) + " with " + std::to_string(o.members.size()) + " members, not " +
              std::to_string(expected.size());
        return false;
    }
    for (const auto& [name, kind] : expected) {
        const NrbfMember* m = o.Find(name);
        if (!m) {
            why = std::string(className) + " without its member " + std::string(name);
            return false;
        }
        // Checking the kind here is what lets the decoders read the matching value field directly.
        if (m->kind != kind) {
            why = std::string(className) + "." + std::string(name) + " of the wrong type";
            return false;
        }
    }
    return true;
}
}  // namespace

// The member names given in the ToObject overloads must equal those in the matching FromObject, or
// a file this code writes will not load again. The middle initialiser stays empty for all six
// records; the library name is given to SaveReport::Note separately.
NrbfObject SaveRecordCodec::ToObject(const CoinBank& r) {
    return {std::string(CoinBank::kClassName), {}, {NrbfMember::Int("totalCoins", r.totalCoins)}};
}
NrbfObject SaveRecordCodec::ToObject(const SaveExtraClass& r) {
    return {std::string(SaveExtraClass::kClassName), {}, {NrbfMember::Bool("showReview", r.showReview)}};
}
NrbfObject SaveRecordCodec::ToObject(const HeroData& r) {
    return {
        std::string(HeroData::kClassName),
        {},
        {NrbfMember::BoolArray("heroBuy", r.heroBuy), NrbfMember::BoolArray("heroSelected", r.heroSelected)}};
}
NrbfObject SaveRecordCodec::ToObject(const MapData& r) {
    return {std::string(MapData::kClassName), {}, {NrbfMember::BoolArray("mapBuy", r.mapBuy)}};
}
NrbfObject SaveRecordCodec::ToObject(const WeaponData& r) {
    return {std::string(WeaponData::kClassName),
            {},
            {NrbfMember::BoolArray("weaponBuy", r.weaponBuy),
             NrbfMember::BoolArray("weaponSelected", r.weaponSelected)}};
}
NrbfObject SaveRecordCodec::ToObject(const CurWeapon& r) {
    return {std::string(CurWeapon::kClassName), {}, {NrbfMember::Int("selectedWeapon", r.selectedWeapon)}};
}

// All six decoders follow this pattern: nothing is assigned to `out` until Matches has accepted
// the whole object, so a rejected one cannot leave it half filled.
bool SaveRecordCodec::FromObject(const NrbfObject& o, CoinBank& out, std::string& why) {
    if (!Matches(o, CoinBank::kClassName, {{"totalCoins", Kind::Int32}}, why)) return false;
    // Find cannot return null here, because Matches has just found the same name. The name must be
    // spelled the same in both places.
    out.totalCoins = o.Find("totalCoins")->intValue;
    return true;
}
bool SaveRecordCodec::FromObject(const NrbfObject& o, SaveExtraClass& out, std::string& why) {
    // Only a Boolean passes; an integer 0 or 1 is rejected as the wrong type.
    if (!Matches(o, SaveExtraClass::kClassName, {{"showReview", Kind::Boolean}}, why)) return false;
    out.showReview = o.Find("showReview")->boolValue;
    return true;
}
bool SaveRecordCodec::FromObject(const NrbfObject& o, HeroData& out, std::string& why) {
    if (!Matches(o, HeroData::kClassName,
                 {{"heroBuy", Kind::BooleanArray}, {"heroSelected", Kind::BooleanArray}}, why))
        return false;
    // The stored array replaces the one made by the constructor, length included, and no length is
    // checked. A file with three entries leaves heroBuy with three, so users of the record must go
    // by its size.
    out.heroBuy = o.Find("heroBuy")->boolArray;
    out.heroSelected = o.Find("heroSelected")->boolArray;
    return true;
}
bool SaveRecordCodec::FromObject(const NrbfObject& o, MapData& out, std::string& why) {
    if (!Matches(o, MapData::kClassName, {{"mapBuy", Kind::BooleanArray}}, why)) return false;
    out.mapBuy = o.Find("mapBuy")->boolArray;
    return true;
}
bool SaveRecordCodec::FromObject(const NrbfObject& o, WeaponData& out, std::string& why) {
    if (!Matches(o, WeaponData::kClassName,
                 {{"weaponBuy", Kind::BooleanArray}, {"weaponSelected", Kind::BooleanArray}}, why))
        return false;
    // The two arrays are taken as they are, even if their lengths differ;
    // SaveOperations::CopyWeapons stops at the shorter one.
    out.weaponBuy = o.Find("weaponBuy")->boolArray;
    out.weaponSelected = o.Find("weaponSelected")->boolArray;
    return true;
}
bool SaveRecordCodec::FromObject(const NrbfObject& o, CurWeapon& out, std::string& why) {
    if (!Matches(o, CurWeapon::kClassName, {{"selectedWeapon", Kind::Int32}}, why)) return false;
    out.selectedWeapon = o.Find("selectedWeapon")->intValue;
    return true;
}

}  // namespace dw
