// Writing and reading the index bytes.
#include "tools/common/index_file.h"

namespace gazette::tools {

// Turns index entries into bytes and back. EncodeIndex leaves out an empty name, while ReadIndex
// keeps an entry that is cut short and tells of it by a flag.
std::string EncodeIndex(const std::vector<IndexEntry>& entries) {
  std::string bytes;
  for (const IndexEntry& entry : entries) {
    const std::string_view name =
        std::string_view(entry.name).substr(0, format::kMaxIndexNameBytes);
    if (name.empty()) continue;  // a length of 0 would end the index here
    bytes += static_cast<char>(name.size());
    bytes += name;
    // Unsigned, so that the shifts write a negative position in two's complement: -2 becomes FE FF
    // FF FF.
    const auto value = static_cast<std::uint32_t>(entry.position);
    for (int shift = 0; shift < 32; shift += 8)
      bytes += static_cast<char>((value >> shift) & 0xFFu);
  }
  bytes += '\0';
  return bytes;
}

IndexReading ReadIndex(std::string_view bytes) {
  IndexReading reading;
  std::size_t at = 0;
  // past the end every byte reads as 0, as the file services give it
  const auto byteAt = [&](std::size_t i) -> std::uint8_t {
    return i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : 0;
  };
  while (at < bytes.size()) {
    const std::size_t length = byteAt(at);
    if (length == 0) {
      reading.ended = true;
      break;
    }
    IndexEntry entry;
    const std::size_t nameStart = at + 1;
    for (std::size_t i = 0; i < length; ++i) entry.name += static_cast<char>(byteAt(nameStart + i));
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      value |= static_cast<std::uint32_t>(byteAt(nameStart + length + i)) << (8 * i);
    }
    entry.position = static_cast<std::int32_t>(value);
    at = nameStart + length + 4;
    // An entry named "ab" takes 1 + 2 + 4 = 7 bytes. If only 5 are there, `at` becomes 7, the two
    // missing position bytes read as 0, and the loop ends with `ended` still false.
    if (at > bytes.size()) reading.cutShort = true;
    reading.entries.push_back(std::move(entry));
  }
  return reading;
}

}  // namespace gazette::tools
