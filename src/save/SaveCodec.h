#pragma once

// The two ways of reading and writing the save record. EncodeSaveData and DecodeSaveData
// (SaveData.h) take the direct way: the record straight to and from bytes, its fixed class
// layout written once and its arrays copied whole. The generic way builds the MS-NRBF object
// graph; it is what the direct decoder hands a file to when the file is laid out in a way it
// does not cover, and what the two are checked against.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "save/SaveData.h"

namespace orv {

// Through the object graph (nrbf::Write and nrbf::Read).
std::vector<std::uint8_t> EncodeSaveDataGeneric(const SaveData& d, const std::string& library);
Result<SaveData> DecodeSaveDataGeneric(std::span<const std::uint8_t> bytes);

// The direct decoder alone: the record, or nullopt when the file is refused or is laid out in
// a way it does not cover (DecodeSaveData then reads it the generic way, which accepts it or
// names the problem). What it covers: a record whose members are typed as the game writes
// them, with its arrays, lists, enumeration values and strings in any order after or before
// it, metadata reused, references before their objects and shared values, in a file of at
// most kDirectMaxBytes holding at most kDirectMaxElements array elements.
std::optional<SaveData> DecodeSaveDataDirect(std::span<const std::uint8_t> bytes);
inline constexpr std::size_t kDirectMaxBytes = 1u << 20;
inline constexpr std::size_t kDirectMaxElements = 1u << 20;

}  // namespace orv
