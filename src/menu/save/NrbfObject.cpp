// JSON form of a message's root object, for --dump-save and the run report.
#include "menu/save/NrbfObject.h"

#include <cstdio>

namespace dw {

namespace {
// Builds the JSON front to back in one string. ToJson emits class, library and members in their
// stored order, and every string goes through AppendQuoted, which adds the quotes and escapes.
void AppendQuoted(std::string& out, std::string_view s) {
    out += '"';
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            // Bytes from 0x80 up pass unchanged, so multi-byte UTF-8 sequences survive whole.
            out += ch;
        }
    }
    out += '"';
}
}  // namespace

std::string NrbfObject::ToJson() const {
    std::string out = "{\"class\": ";
    AppendQuoted(out, className);
    out += ", \"library\": ";
    AppendQuoted(out, libraryName);
    out += ", \"members\": {";
    for (size_t i = 0; i < members.size(); ++i) {
        const NrbfMember& m = members[i];
        // The separator goes before each member but the first, so an empty list gives {}.
        if (i) out += ", ";
        AppendQuoted(out, m.name);
        out += ": ";
        switch (m.kind) {
            case NrbfMember::Kind::Int32:
                out += std::to_string(m.intValue);
                break;
            case NrbfMember::Kind::Boolean:
                out += m.boolValue ? "true" : "false";
                break;
            case NrbfMember::Kind::BooleanArray:
                out += '[';
                for (size_t j = 0; j < m.boolArray.size(); ++j) {
                    if (j) out += ", ";
                    out += m.boolArray[j] ? "true" : "false";
                }
                out += ']';
                break;
        }
    }
    return out + "}}";
}

}  // namespace dw
