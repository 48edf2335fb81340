// The message layout a standard binary formatter produces for a class of primitive members and
// Boolean arrays: root id 1, library id 2, array ids from 3 in member order.
#include "menu/save/NrbfWriter.h"

#include "menu/save/NrbfFormat.h"

namespace dw {

namespace {
// Builds the message in one vector that Write owns and returns, while Bytes only refers to it and
// appends numbers low byte first. Write goes over the members several times, because names, types,
// primitive codes, values and array bodies each lie together. Every pass must keep the same order,
// since the parts are matched by position.
class Bytes {
public:
    explicit Bytes(std::vector<uint8_t>& out) : out_(out) {}
    void U8(uint8_t v) { out_.push_back(v); }
    void I32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    // Length prefix: 7 bits per byte, low bits first, high bit set while more follow.
    void String(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        // The loop body runs at least once, so an empty string still gets its length byte 0. A
        // size of 300 gives ac, then 02.
        do {
            uint8_t b = n & 0x7f;
            n >>= 7;
            if (n) b |= 0x80;
            out_.push_back(b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }

private:
    std::vector<uint8_t>& out_;
};
}  // namespace

std::vector<uint8_t> NrbfWriter::Write(const NrbfObject& object, std::string_view library) {
    constexpr int32_t kRootId = 1, kLibraryId = 2;
    std::vector<uint8_t> out;
    Bytes b(out);
    b.U8(nrbf::kSerializedStreamHeader);
    b.I32(kRootId);
    b.I32(-1);
    b.I32(nrbf::kMajorVersion);
    b.I32(nrbf::kMinorVersion);

    b.U8(nrbf::kBinaryLibrary);
    b.I32(kLibraryId);
    b.String(library);

    b.U8(nrbf::kClassWithMembersAndTypes);
    b.I32(kRootId);
    b.String(object.className);
    b.I32(static_cast<int32_t>(object.members.size()));
    for (const NrbfMember& m : object.members) b.String(m.name);
    for (const NrbfMember& m : object.members)
        b.U8(m.kind == NrbfMember::Kind::BooleanArray ? nrbf::kTypePrimitiveArray : nrbf::kTypePrimitive);
    // A Boolean array gets the Boolean code too, which here names its element type.
    for (const NrbfMember& m : object.members)
        b.U8(m.kind == NrbfMember::Kind::Int32 ? nrbf::kInt32 : nrbf::kBoolean);
    b.I32(kLibraryId);

    int32_t nextId = kLibraryId + 1;
    for (const NrbfMember& m : object.members) {
        switch (m.kind) {
            case NrbfMember::Kind::Int32:
                b.I32(m.intValue);
                break;
            case NrbfMember::Kind::Boolean:
                b.U8(m.boolValue ? 1 : 0);
                break;
            case NrbfMember::Kind::BooleanArray:
                b.U8(nrbf::kMemberReference);
                b.I32(nextId++);
                break;
        }
    }
    // Restarts at 3 so the bodies get the ids the references above received: with members Int32,
    // array, array, both passes hand out 3 and 4. Skipping other kinds must not advance the
    // counter.
    nextId = kLibraryId + 1;
    for (const NrbfMember& m : object.members) {
        if (m.kind != NrbfMember::Kind::BooleanArray) continue;
        b.U8(nrbf::kArraySinglePrimitive);
        b.I32(nextId++);
        b.I32(static_cast<int32_t>(m.boolArray.size()));
        b.U8(nrbf::kBoolean);
        for (const bool v : m.boolArray) b.U8(v ? 1 : 0);
    }
    b.U8(nrbf::kMessageEnd);
    return out;
}

}  // namespace dw
