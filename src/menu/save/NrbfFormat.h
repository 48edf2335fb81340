// Byte values of the binary remoting message format that the save files use.
#pragma once

#include <cstdint>

namespace dw::nrbf {

// Record types (first byte of every record).
inline constexpr uint8_t kSerializedStreamHeader = 0;
inline constexpr uint8_t kClassWithId = 1;
inline constexpr uint8_t kSystemClassWithMembers = 2;
inline constexpr uint8_t kClassWithMembers = 3;
inline constexpr uint8_t kSystemClassWithMembersAndTypes = 4;
inline constexpr uint8_t kClassWithMembersAndTypes = 5;
inline constexpr uint8_t kBinaryObjectString = 6;
inline constexpr uint8_t kBinaryArray = 7;
inline constexpr uint8_t kMemberPrimitiveTyped = 8;
inline constexpr uint8_t kMemberReference = 9;
inline constexpr uint8_t kObjectNull = 10;
inline constexpr uint8_t kMessageEnd = 11;
inline constexpr uint8_t kBinaryLibrary = 12;
inline constexpr uint8_t kObjectNullMultiple256 = 13;
inline constexpr uint8_t kObjectNullMultiple = 14;
inline constexpr uint8_t kArraySinglePrimitive = 15;
inline constexpr uint8_t kArraySingleObject = 16;
inline constexpr uint8_t kArraySingleString = 17;

// Binary types of class members and array elements.
inline constexpr uint8_t kTypePrimitive = 0;
inline constexpr uint8_t kTypeString = 1;
inline constexpr uint8_t kTypeObject = 2;
inline constexpr uint8_t kTypeSystemClass = 3;
inline constexpr uint8_t kTypeClass = 4;
inline constexpr uint8_t kTypeObjectArray = 5;
inline constexpr uint8_t kTypeStringArray = 6;
inline constexpr uint8_t kTypePrimitiveArray = 7;

// Primitive types.
inline constexpr uint8_t kBoolean = 1;
inline constexpr uint8_t kInt32 = 8;

// Binary array kinds.
inline constexpr uint8_t kArraySingle = 0;
inline constexpr uint8_t kArraySingleOffset = 3;

inline constexpr int32_t kMajorVersion = 1;
inline constexpr int32_t kMinorVersion = 0;

}  // namespace dw::nrbf
