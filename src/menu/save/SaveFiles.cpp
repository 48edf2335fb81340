// Load and save of the six records through one file store.
#include "menu/save/SaveFiles.h"

#include <vector>

#include "menu/save/NrbfReader.h"
#include "menu/save/NrbfWriter.h"
#include "menu/save/SaveFileStore.h"
#include "menu/save/SaveRecordCodec.h"
#include "menu/save/SaveReport.h"
#include "platform/core/Log.h"

namespace dw {

namespace {
// Moves each save record between memory and its file: a load reads the bytes, parses them into an
// NrbfObject and decodes that into a typed record, and a save runs the same chain backwards. Two
// templates hold the shared work, while the public overloads bind a record type to its file name
// and size cap. A successful load or save also hands the record to SaveReport. Inspect is a
// separate path that picks the decoder from the class name found in the file.
std::string_view Bare(std::string_view name) {
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return name;
}

// Reads and decodes into a fresh record; `out` changes only when the whole file was good.
template <class Record>
SaveFiles::LoadResult LoadRecord(const DataFolder& folder, std::string_view name, size_t cap, Record& out) {
    const SaveFileStore store(folder);
    std::vector<uint8_t> bytes;
    std::string why;
    switch (store.Read(name, cap, bytes, &why)) {
        case SaveFileStore::ReadStatus::Missing:
            return SaveFiles::LoadResult::Missing;
        // The file may still hold good data, so it is not moved aside. The store then refuses to
        // write it for the rest of the run, which keeps a later save from replacing it.
        case SaveFileStore::ReadStatus::Failed:
            Log::Warn("save: could not read %.*s; keeping the current values", static_cast<int>(name.size()),
                      name.data());
            return SaveFiles::LoadResult::Unreadable;
        case SaveFileStore::ReadStatus::Damaged:
            break;
        case SaveFileStore::ReadStatus::Ok: {
            NrbfObject object;
            Record record;
            // The && stops at the first failing step, so `why` holds that step's reason when
            // control falls through to the move-aside code below, which a Damaged read also
            // reaches.
            if (NrbfReader::Read(bytes, object, why) && SaveRecordCodec::FromObject(object, record, why)) {
                out = std::move(record);
                // The record does not carry a library name, so the one found in the file is passed
                // along separately.
                SaveReport::Note(Bare(name), SaveRecordCodec::ToObject(out), object.libraryName);
                return SaveFiles::LoadResult::Loaded;
            }
            break;
        }
    }
    const std::string kept = store.MoveDamagedAside(name);
    // A string_view need not end in a null character, hence %.*s with length and pointer. The last
    // two %s join into "moved aside as " plus the new name, or the failure text plus nothing.
    Log::Warn("save: %.*s is unreadable (%s); %s%s; keeping the current values",
              static_cast<int>(name.size()), name.data(), why.c_str(),
              kept.empty() ? "could not move it aside" : "moved aside as ", kept.c_str());
    return SaveFiles::LoadResult::Unreadable;
}

// The object is written first and then moved into the report, so the two steps cannot be swapped.
// After a failed write nothing is noted and the report keeps the earlier record.
template <class Record>
bool SaveRecord(const DataFolder& folder, std::string_view name, const Record& r) {
    NrbfObject object = SaveRecordCodec::ToObject(r);
    const bool ok = SaveFileStore(folder).Write(name, NrbfWriter::Write(object));
    if (ok) SaveReport::Note(Bare(name), std::move(object), NrbfWriter::kLibraryName);
    return ok;
}

// Runs the full decode just for its verdict; the decoded record is thrown away.
template <class Record>
bool Decodes(const NrbfObject& o, std::string& why) {
    Record r;
    return SaveRecordCodec::FromObject(o, r, why);
}
}  // namespace

SaveFiles::LoadResult SaveFiles::Load(const DataFolder& f, CoinBank& out) {
    return LoadRecord(f, kBankFile, kScalarFileCap, out);
}
SaveFiles::LoadResult SaveFiles::Load(const DataFolder& f, SaveExtraClass& out) {
    return LoadRecord(f, kExtraFile, kScalarFileCap, out);
}
SaveFiles::LoadResult SaveFiles::Load(const DataFolder& f, HeroData& out) {
    return LoadRecord(f, kHeroFile, kArrayFileCap, out);
}
SaveFiles::LoadResult SaveFiles::Load(const DataFolder& f, MapData& out) {
    return LoadRecord(f, kMapFile, kArrayFileCap, out);
}
SaveFiles::LoadResult SaveFiles::Load(const DataFolder& f, WeaponData& out) {
    return LoadRecord(f, kWeaponFile, kArrayFileCap, out);
}
SaveFiles::LoadResult SaveFiles::Load(const DataFolder& f, CurWeapon& out) {
    return LoadRecord(f, kCurWeaponFile, kScalarFileCap, out);
}

bool SaveFiles::Save(const DataFolder& f, const CoinBank& r) {
    return SaveRecord(f, kBankFile, r);
}
bool SaveFiles::Save(const DataFolder& f, const SaveExtraClass& r) {
    return SaveRecord(f, kExtraFile, r);
}
bool SaveFiles::Save(const DataFolder& f, const HeroData& r) {
    return SaveRecord(f, kHeroFile, r);
}
bool SaveFiles::Save(const DataFolder& f, const MapData& r) {
    return SaveRecord(f, kMapFile, r);
}
bool SaveFiles::Save(const DataFolder& f, const WeaponData& r) {
    return SaveRecord(f, kWeaponFile, r);
}
bool SaveFiles::Save(const DataFolder& f, const CurWeapon& r) {
    return SaveRecord(f, kCurWeaponFile, r);
}

// `out` is cleared first, so a failed call leaves an empty object and not an old result. Unlike
// LoadRecord, this neither moves the file aside nor notes it in the report.
bool SaveFiles::Inspect(const std::string& path, NrbfObject& out, std::string& why) {
    out = NrbfObject{};
    const size_t slash = path.find_last_of('/');
    // "a/b/Bank.panda" splits into "a/b" and "Bank.panda", and a bare name gets ".". "/Bank.panda"
    // needs its own case, because substr(0, 0) would give an empty folder.
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!DataFolder::IsValidName(name)) {
        why = "not a file name";
        return false;
    }
    std::vector<uint8_t> bytes;
    std::string reason;
    // The record type is unknown until the bytes are parsed, so the larger of the two caps
    // applies.
    switch (SaveFileStore(DataFolder(dir)).Read(name, kArrayFileCap, bytes, &reason)) {
        case SaveFileStore::ReadStatus::Missing:
            why = "no such file";
            return false;
        case SaveFileStore::ReadStatus::Failed:
        case SaveFileStore::ReadStatus::Damaged:
            why = "cannot be read: " + reason;
            return false;
        case SaveFileStore::ReadStatus::Ok:
            break;
    }
    NrbfObject object;
    if (!NrbfReader::Read(bytes, object, why)) return false;
    bool ok;
    // The class name only picks the decoder to try. A file with a known class name but wrong
    // members still fails, with `why` set by the codec.
    if (object.className == CoinBank::kClassName) {
        ok = Decodes<CoinBank>(object, why);
    } else if (object.className == SaveExtraClass::kClassName) {
        ok = Decodes<SaveExtraClass>(object, why);
    } else if (object.className == HeroData::kClassName) {
        ok = Decodes<HeroData>(object, why);
    } else if (object.className == MapData::kClassName) {
        ok = Decodes<MapData>(object, why);
    } else if (object.className == WeaponData::kClassName) {
        ok = Decodes<WeaponData>(object, why);
    } else if (object.className == CurWeapon::kClassName) {
        ok = Decodes<CurWeapon>(object, why);
    } else {
        why = "holds a " + object.className + ", which is not one of the save records";
        ok = false;
    }
    if (ok) out = std::move(object);
    return ok;
}

}  // namespace dw
