// Reads the subset of the message format the save records use. Every length is checked against the
// bytes left before it is used; ids must be unique and every reference must be resolved.
#include "menu/save/NrbfReader.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "menu/save/NrbfFormat.h"

namespace dw {

namespace {

// Turns the bytes of one message into an NrbfObject in a single forward pass. Read resets the
// result and gives the bytes to a Parser, whose Run takes the header and then record after record
// up to the end record. Class fills the root object and calls MemberValue for each member; a
// member that only names an array id waits in pending_ until Run meets that array. A failure at
// any depth goes through Fail, and false travels up the whole chain, so each caller must stop at
// once. IsUtf8 vets every string before it is kept.
bool IsUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            extra = 1, cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2, cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3, cp = c & 0x07;
        } else {
            return false;
        }
        // The lead byte counts too: with extra = 2 and 2 bytes left, the last continuation byte is
        // absent and s[i + 2] would lie past the end.
        if (s.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3f);
        }
        // Smallest code point for each count of continuation bytes; a lower result is an overlong
        // form. The bytes c1 bf decode to 0x7f, below 0x80, and are refused, as are surrogates and
        // values above 0x10ffff.
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += extra + 1;
    }
    return true;
}

// A member value whose array is defined by a later record.
struct PendingRef {
    // Index into the root's member list; id is the array id that must turn up later.
    size_t member;
    int32_t id = 0;
};

// Cursor over one message. p_ only moves forward from start_ to end_, and each read checks Left()
// first. The bytes are borrowed, so they must outlive the parser, and an instance serves a single
// Run because ids, libraries and pending references pile up in it.
class Parser {
public:
    explicit Parser(std::span<const uint8_t> bytes)
        : start_(bytes.data()), p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    bool Run(NrbfObject& out);
    const std::string& why() const { return why_; }

private:
    size_t Left() const { return static_cast<size_t>(end_ - p_); }
    size_t Offset() const { return static_cast<size_t>(p_ - start_); }

    // Keeps the first reason only, and returns false so that callers can write return Fail(...).
    // The offset is that of the record's type byte, not of the byte that failed, so recordAt_ must
    // be set before each record is read.
    bool Fail(const char* what) {
        if (why_.empty()) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "%s (in the record at byte %zu)", what, recordAt_);
            why_ = buf;
        }
        return false;
    }
    bool U8(uint8_t& v) {
        if (Left() < 1) return Fail("truncated");
        v = *p_++;
        return true;
    }
    bool I32(int32_t& v) {
        if (Left() < 4) return Fail("truncated");
        // Low byte first, whatever the host's byte order. Widening to uint32_t before the shift
        // keeps a top byte of 0x80 or more out of signed overflow.
        const uint32_t u =
            uint32_t{p_[0]} | uint32_t{p_[1]} << 8 | uint32_t{p_[2]} << 16 | uint32_t{p_[3]} << 24;
        p_ += 4;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool Bool(bool& v) {
        uint8_t b = 0;
        if (!U8(b)) return false;
        if (b > 1) return Fail("a Boolean value other than 0 or 1");
        v = b == 1;
        return true;
    }
    // Reads a length in groups of 7 bits, low group first, then that many bytes. The bytes ac 02
    // give 0x2c + (2 << 7) = 44 + 256 = 300.
    bool String(std::string& s) {
        uint32_t n = 0;
        for (int i = 0;; ++i) {
            uint8_t b = 0;
            if (!U8(b)) return false;
            // The fifth byte supplies bits 28 to 30, so 0x07 is its largest value; anything higher
            // would reach bit 31 or announce a sixth byte.
            if (i == 4 && b > 0x07) return Fail("a string length beyond 31 bits");
            n |= uint32_t{b & 0x7fu} << (7 * i);
            if (!(b & 0x80)) break;
            if (i == 4) return Fail("a string length beyond 31 bits");
        }
        // Both limits come before assign, so a false length can neither read past the end nor
        // cause a large allocation.
        if (n > Left()) return Fail("a string longer than the bytes left");
        if (n > NrbfReader::kMaxStringBytes) return Fail("a string longer than a save file needs");
        s.assign(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        if (!IsUtf8(s)) return Fail("a string that is not UTF-8");
        return true;
    }
    // Class and array ids share this one list; library ids are kept apart in libraries_. The
    // linear scan stays short, because the read ends at the first array record that no member
    // refers to.
    bool ObjectId(int32_t& id) {
        if (!I32(id)) return false;
        if (id == 0) return Fail("an object id of 0");
        for (const int32_t seen : objectIds_) {
            if (seen == id) return Fail("an object id used twice");
        }
        objectIds_.push_back(id);
        return true;
    }
    bool Header();
    bool Library();
    bool Class(uint8_t recordType, NrbfObject& out);
    bool MemberValue(uint8_t binaryType, uint8_t primitive, NrbfMember& m, size_t index);
    bool BooleanArray(uint8_t recordType, std::vector<bool>& values, int32_t& id);
    bool Primitive(uint8_t primitive, NrbfMember& m);

    const uint8_t* start_;
    const uint8_t* p_;
    const uint8_t* end_;
    size_t recordAt_ = 0;  // where the record being read starts
    std::string why_;
    int32_t rootId_ = 0;
    std::vector<int32_t> objectIds_;
    std::vector<std::pair<int32_t, std::string>> libraries_;
    std::vector<PendingRef> pending_;
};

// Keeps the root id for Class to compare with. The header id is read only to move past it.
bool Parser::Header() {
    uint8_t type = 0;
    if (!U8(type)) return false;
    if (type != nrbf::kSerializedStreamHeader) return Fail("no message header");
    int32_t headerId = 0, major = 0, minor = 0;
    if (!I32(rootId_) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
    if (rootId_ == 0) return Fail("a root id of 0");
    if (major != nrbf::kMajorVersion || minor != nrbf::kMinorVersion)
        return Fail("an unknown format version");
    return true;
}

// Called from Run and from MemberValue, as a library record may stand between records or ahead of
// a member's value.
bool Parser::Library() {
    int32_t id = 0;
    std::string name;
    if (!I32(id) || !String(name)) return false;
    if (libraries_.size() >= NrbfReader::kMaxLibraries) return Fail("more libraries than a save file needs");
    for (const auto& lib : libraries_) {
        if (lib.first == id) return Fail("a library id used twice");
    }
    libraries_.emplace_back(id, std::move(name));
    return true;
}

bool Parser::Primitive(uint8_t primitive, NrbfMember& m) {
    if (primitive == nrbf::kInt32) {
        m.kind = NrbfMember::Kind::Int32;
        return I32(m.intValue);
    }
    if (primitive == nrbf::kBoolean) {
        m.kind = NrbfMember::Kind::Boolean;
        return Bool(m.boolValue);
    }
    return Fail("a primitive member that is neither Int32 nor Boolean");
}

// Reads either array form after its type byte. A single primitive array holds id, length and
// primitive type; a binary array holds id, kind, rank, length, a lower bound for the offset kind
// only, element type and primitive type. Both branches leave the cursor on the first element.
bool Parser::BooleanArray(uint8_t recordType, std::vector<bool>& values, int32_t& id) {
    int32_t length = 0;
    if (recordType == nrbf::kArraySinglePrimitive) {
        uint8_t primitive = 0;
        if (!ObjectId(id) || !I32(length) || !U8(primitive)) return false;
        if (primitive != nrbf::kBoolean)
            return Fail("an array of another primitive where a Boolean array belongs");
    } else {
        uint8_t kind = 0, elementType = 0, primitive = 0;
        int32_t rank = 0;
        if (!ObjectId(id) || !U8(kind) || !I32(rank)) return false;
        if (kind != nrbf::kArraySingle && kind != nrbf::kArraySingleOffset)
            return Fail("a jagged or rectangular array where a Boolean array belongs");
        if (rank != 1) return Fail("an array of rank other than 1");
        if (!I32(length)) return false;
        if (kind == nrbf::kArraySingleOffset) {
            int32_t lowerBound = 0;
            if (!I32(lowerBound)) return false;
            if (lowerBound != 0) return Fail("an array with a lower bound other than 0");
        }
        if (!U8(elementType)) return false;
        if (elementType != nrbf::kTypePrimitive)
            return Fail("an array of objects where a Boolean array belongs");
        if (!U8(primitive)) return false;
        if (primitive != nrbf::kBoolean)
            return Fail("an array of another primitive where a Boolean array belongs");
    }
    if (length < 0) return Fail("a negative array length");
    // Each Boolean takes one byte, so a length of 30 with 12 bytes left is refused before assign
    // allocates anything.
    if (static_cast<size_t>(length) > Left()) return Fail("an array longer than the bytes left");
    values.assign(static_cast<size_t>(length), false);
    for (int32_t i = 0; i < length; ++i) {
        bool v = false;
        if (!Bool(v)) return false;
        values[static_cast<size_t>(i)] = v;
    }
    return true;
}

// A member value given as a record: a typed primitive, a reference to an array, or the array itself.
bool Parser::MemberValue(uint8_t binaryType, uint8_t primitive, NrbfMember& m, size_t index) {
    // A member declared primitive has its bare value in place, with no record type byte ahead of
    // it. Reading one here would swallow the first byte of the value.
    if (binaryType == nrbf::kTypePrimitive) return Primitive(primitive, m);
    uint8_t type = 0;
    for (;;) {
        recordAt_ = Offset();
        if (!U8(type)) return false;
        if (type != nrbf::kBinaryLibrary) break;
        if (!Library()) return false;
    }
    // False for a member of type object, which may therefore hold a typed primitive, a reference
    // or an array; a declared Boolean array may not hold a primitive.
    const bool wantsArray = binaryType == nrbf::kTypePrimitiveArray;
    switch (type) {
        case nrbf::kMemberPrimitiveTyped: {
            if (wantsArray) return Fail("a primitive value where a Boolean array belongs");
            uint8_t actual = 0;
            if (!U8(actual)) return false;
            return Primitive(actual, m);
        }
        case nrbf::kMemberReference: {
            int32_t id = 0;
            if (!I32(id)) return false;
            m.kind = NrbfMember::Kind::BooleanArray;
            // The array's contents are not known yet, so only the index and id are noted; Run
            // fills boolArray later.
            pending_.push_back({index, id});
            return true;
        }
        case nrbf::kArraySinglePrimitive:
        case nrbf::kBinaryArray: {
            int32_t id = 0;
            m.kind = NrbfMember::Kind::BooleanArray;
            // The id is not used further here, but ObjectId has still recorded it, so a later
            // object cannot take it again.
            return BooleanArray(type, m.boolArray, id);
        }
        case nrbf::kObjectNull:
        case nrbf::kObjectNullMultiple:
        case nrbf::kObjectNullMultiple256:
            return Fail("a null member");
        default:
            return Fail("a member value of an unsupported kind");
    }
}

// Reads in message order: id, class name, member count, all names, the types if the record carries
// them, library id, then the values. No step can be moved, since each starts where the last one
// left the cursor.
bool Parser::Class(uint8_t recordType, NrbfObject& out) {
    int32_t id = 0, count = 0;
    if (!ObjectId(id) || !String(out.className) || !I32(count)) return false;
    if (id != rootId_) return Fail("a class object that is not the root");
    if (count < 0) return Fail("a negative member count");
    if (static_cast<size_t>(count) > Left()) return Fail("more members than the bytes left");
    if (static_cast<size_t>(count) > NrbfReader::kMaxMembers)
        return Fail("more members than a save record has");
    // The list is sized once and not resized while values are read, so the indexes kept in
    // pending_ stay valid.
    out.members.resize(static_cast<size_t>(count));
    for (NrbfMember& m : out.members) {
        if (!String(m.name)) return false;
        for (const NrbfMember& other : out.members) {
            // Compares with earlier members only; the later ones still have empty names.
            if (&other == &m) break;
            if (other.name == m.name) return Fail("a member name used twice");
        }
    }
    // A class record without types leaves every member as object, so MemberValue expects a full
    // record for each value.
    std::vector<uint8_t> binaryTypes(out.members.size(), nrbf::kTypeObject);
    std::vector<uint8_t> primitives(out.members.size(), 0);
    if (recordType == nrbf::kClassWithMembersAndTypes) {
        for (uint8_t& t : binaryTypes) {
            if (!U8(t)) return false;
        }
        // A second pass, because all type bytes come before the first primitive code. An Int32
        // followed by a Boolean array is stored as 0 7 8 1, not 0 8 7 1. An object member adds no
        // byte here.
        for (size_t i = 0; i < binaryTypes.size(); ++i) {
            switch (binaryTypes[i]) {
                case nrbf::kTypePrimitive:
                case nrbf::kTypePrimitiveArray:
                    if (!U8(primitives[i])) return false;
                    if (primitives[i] != nrbf::kInt32 && primitives[i] != nrbf::kBoolean)
                        return Fail("a member type that is neither Int32 nor Boolean");
                    if (binaryTypes[i] == nrbf::kTypePrimitiveArray && primitives[i] != nrbf::kBoolean)
                        return Fail("an array of another primitive where a Boolean array belongs");
                    break;
                case nrbf::kTypeObject:
                    break;
                default:
                    return Fail("a member of a type a save record does not have");
            }
        }
    }
    int32_t libraryId = 0;
    if (!I32(libraryId)) return false;
    bool found = false;
    for (const auto& lib : libraries_) {
        if (lib.first != libraryId) continue;
        out.libraryName = lib.second;
        found = true;
    }
    // The library record must come before the class, as only libraries read so far are searched.
    if (!found) return Fail("a class of an unknown library");
    for (size_t i = 0; i < out.members.size(); ++i) {
        if (!MemberValue(binaryTypes[i], primitives[i], out.members[i], i)) return false;
    }
    return true;
}

// Each round consumes at least the type byte, so the loop ends at the end record, at a refused
// record or when the bytes run out.
bool Parser::Run(NrbfObject& out) {
    if (!Header()) return false;
    bool haveRoot = false;
    for (;;) {
        uint8_t type = 0;
        recordAt_ = Offset();
        if (!U8(type)) return false;
        switch (type) {
            case nrbf::kBinaryLibrary:
                if (!Library()) return false;
                break;
            case nrbf::kClassWithMembersAndTypes:
            case nrbf::kClassWithMembers:
                if (haveRoot) return Fail("a second class object");
                if (!Class(type, out)) return false;
                haveRoot = true;
                break;
            case nrbf::kArraySinglePrimitive:
            case nrbf::kBinaryArray: {
                // References arise only while the root is read, so an earlier array could match
                // none.
                if (!haveRoot) return Fail("an array before the root object");
                std::vector<bool> values;
                int32_t id = 0;
                if (!BooleanArray(type, values, id)) return false;
                bool used = false;
                for (auto it = pending_.begin(); it != pending_.end();) {
                    if (it->id == id) {
                        // Copied, not moved: if two members both refer to id 3, the loop goes on
                        // and needs the values again for the second.
                        out.members[it->member].boolArray = values;
                        it = pending_.erase(it);
                        used = true;
                    } else {
                        ++it;
                    }
                }
                if (!used) return Fail("an array no member refers to");
                break;
            }
            case nrbf::kMessageEnd:
                if (!haveRoot) return Fail("a message without a root object");
                // The end record alone is not enough; a reference still waiting would leave its
                // member with an empty array that looks like real data.
                if (!pending_.empty()) return Fail("a member that refers to no array");
                return true;
            case nrbf::kSystemClassWithMembers:
            case nrbf::kSystemClassWithMembersAndTypes:
                return Fail("a system class where a save record belongs");
            default:
                return Fail("a record type a save file does not hold");
        }
    }
}

}  // namespace

bool NrbfReader::Read(std::span<const uint8_t> bytes, NrbfObject& out, std::string& why) {
    out = NrbfObject{};
    Parser parser(bytes);
    if (parser.Run(out)) {
        why.clear();
        return true;
    }
    why = parser.why();
    // Class fills the result in place, so a failure halfway leaves some members set; they are
    // dropped here.
    out = NrbfObject{};
    return false;
}

}  // namespace dw
