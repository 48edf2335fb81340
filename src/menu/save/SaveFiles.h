// The six save files: their names, size caps, and whole-record load and save. A load either fills
// the record completely or leaves it untouched; an unreadable file is logged and moved aside.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "menu/save/CoinBank.h"
#include "menu/save/CurWeapon.h"
#include "menu/save/HeroData.h"
#include "menu/save/MapData.h"
#include "menu/save/NrbfObject.h"
#include "menu/save/SaveExtraClass.h"
#include "menu/save/WeaponData.h"
#include "platform/core/DataFolder.h"

namespace dw {

class SaveFiles {
public:
    static constexpr std::string_view kBankFile = "/Bank.panda";
    static constexpr std::string_view kExtraFile = "/Extra.panda";
    static constexpr std::string_view kHeroFile = "/HeroData.sam";
    static constexpr std::string_view kMapFile = "/MapData.sam";
    static constexpr std::string_view kWeaponFile = "/WeaponData.sam";
    static constexpr std::string_view kCurWeaponFile = "/CurWPNData.sam";

    // A record of scalars is well under 200 bytes; an array record holds two bytes per entry.
    static constexpr size_t kScalarFileCap = 4 * 1024;
    static constexpr size_t kArrayFileCap = 16 * 1024;

    enum class LoadResult { Loaded, Missing, Unreadable };

    static LoadResult Load(const DataFolder& folder, CoinBank& out);
    static LoadResult Load(const DataFolder& folder, SaveExtraClass& out);
    static LoadResult Load(const DataFolder& folder, HeroData& out);
    static LoadResult Load(const DataFolder& folder, MapData& out);
    static LoadResult Load(const DataFolder& folder, WeaponData& out);
    static LoadResult Load(const DataFolder& folder, CurWeapon& out);

    // Writes the record as one message to a temporary file that then replaces the old one.
    static bool Save(const DataFolder& folder, const CoinBank& r);
    static bool Save(const DataFolder& folder, const SaveExtraClass& r);
    static bool Save(const DataFolder& folder, const HeroData& r);
    static bool Save(const DataFolder& folder, const MapData& r);
    static bool Save(const DataFolder& folder, const WeaponData& r);
    static bool Save(const DataFolder& folder, const CurWeapon& r);

    // Reads the save file at `path` (any folder) without changing anything: true with the root
    // object when it is one of the six records, false with the reason otherwise.
    static bool Inspect(const std::string& path, NrbfObject& out, std::string& why);
};

}  // namespace dw
