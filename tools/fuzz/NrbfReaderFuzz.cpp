// libFuzzer target for the save file reader: any bytes are read or refused, never crash; whatever
// is read as one of the six records is written back and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "menu/save/NrbfReader.h"
#include "menu/save/NrbfWriter.h"
#include "menu/save/SaveRecordCodec.h"

namespace {
template <class Record>
void CheckRecord(const dw::NrbfObject& o) {
    Record r;
    std::string why;
    if (!dw::SaveRecordCodec::FromObject(o, r, why)) return;
    const dw::NrbfObject again = dw::SaveRecordCodec::ToObject(r);
    dw::NrbfObject reread;
    if (!dw::NrbfReader::Read(dw::NrbfWriter::Write(again), reread, why)) std::abort();
    Record back;
    if (!dw::SaveRecordCodec::FromObject(reread, back, why)) std::abort();
    if (dw::SaveRecordCodec::ToObject(back).ToJson() != again.ToJson()) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dw::NrbfObject o;
    std::string why;
    if (!dw::NrbfReader::Read(std::span<const uint8_t>(data, size), o, why)) {
        if (why.empty()) std::abort();
        return 0;
    }
    (void)o.ToJson();
    CheckRecord<dw::CoinBank>(o);
    CheckRecord<dw::SaveExtraClass>(o);
    CheckRecord<dw::HeroData>(o);
    CheckRecord<dw::MapData>(o);
    CheckRecord<dw::WeaponData>(o);
    CheckRecord<dw::CurWeapon>(o);
    return 0;
}
