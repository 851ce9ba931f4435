// Sixteen bytes side by side, so that a pass over text tests sixteen places at once: the
// search's look for a word and for the lines that shape a record.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gazette::datafile {

using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

inline Bytes16 Load16(const void* at) {
  Bytes16 v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// The lanes of a comparison's result (each all ones or all zeros) as the bits of a number,
// lane 0 the lowest: one instruction where the processor has it, else the top bit of each byte
// gathered into one byte by a multiplication.
inline std::uint32_t LaneBits(Bytes16 v) {
#if defined(__SSE2__)
  return static_cast<std::uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(v)));
#else
  std::uint64_t halves[2];
  std::memcpy(halves, &v, sizeof halves);
  constexpr std::uint64_t kTopBits = 0x8080808080808080ULL;
  constexpr std::uint64_t kGather = 0x0002040810204081ULL;
  const auto gather = [](std::uint64_t half) {
    return static_cast<std::uint32_t>(((half & kTopBits) * kGather) >> 56);
  };
  return gather(halves[0]) | (gather(halves[1]) << 8);
#endif
}

}  // namespace gazette::datafile
