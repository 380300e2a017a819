#pragma once
// Fixed-width types of the platform. The suite was written for 32-bit Windows, where long is
// 32 bits: records and printed values that depend on a size use these, never long.
#include <cstdint>
#include <cstddef>

namespace Adesk {
using Int8 = std::int8_t;
using Int16 = std::int16_t;
using Int32 = std::int32_t;
using Int64 = std::int64_t;
using UInt8 = std::uint8_t;
using UInt16 = std::uint16_t;
using UInt32 = std::uint32_t;
using UInt64 = std::uint64_t;
using IntPtr = std::intptr_t;
using UIntPtr = std::uintptr_t;
using LongPtr = std::intptr_t;
using ULongPtr = std::uintptr_t;
using IntDbId = std::intptr_t;
using GsMarker = std::intptr_t;

// A distinct integer type, so that writeBoolean and writeBool stay two overloads.
using Boolean = int;
constexpr Boolean kFalse = 0;
constexpr Boolean kTrue = 1;
}  // namespace Adesk

using ACHAR = wchar_t;
