// Escape-sequence and UTF-8 decoding of keyboard input: CSI and SS3 keys in both cursor modes,
// the Linux console's function keys, keypad characters, and a lone Esc once the line is quiet.
// The keyboard has no Alt prefix: an Esc that starts no complete sequence is the Esc key, and
// what follows it is decoded as keys of their own.
#include "platform/key_decoder.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/cp437_spelling.h"
#include "platform/utf8.h"

namespace gazette::platform {
namespace {

constexpr std::size_t kLongestSequence = 32;  // longer ones are noise and are dropped

// The byte that ends a CSI or SS3 sequence.
constexpr bool IsFinalByte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// The key of a CSI sequence's final byte, or an empty text for one the browser has no use for.
KeyText CsiKey(std::string_view params, char final) {
  int first = 0;
  for (const char c : params) {
    if (c < '0' || c > '9') break;
    first = first * 10 + (c - '0');
    if (first > 1000) break;
  }
  switch (final) {
    case 'A': return ExtendedKey(scan::kUp);
    case 'B': return ExtendedKey(scan::kDown);
    case 'C': return ExtendedKey(scan::kRight);
    case 'D': return ExtendedKey(scan::kLeft);
    case 'H': return ExtendedKey(scan::kHome);
    case 'F': return ExtendedKey(scan::kEnd);
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return ExtendedKey(scan::kF1 + (final - 'P'));
    case '~': break;
    default: return {};
  }
  switch (first) {
    case 1:
    case 7: return ExtendedKey(scan::kHome);
    case 2: return ExtendedKey(scan::kIns);
    case 3: return ExtendedKey(scan::kDel);
    case 4:
    case 8: return ExtendedKey(scan::kEnd);
    case 5: return ExtendedKey(scan::kPgUp);
    case 6: return ExtendedKey(scan::kPgDn);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return ExtendedKey(scan::kF1 + first - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return ExtendedKey(scan::kF1 + 5 + first - 17);
    case 23: return ExtendedKey(scan::kF11);
    case 24: return ExtendedKey(scan::kF12);
    default: return {};
  }
}

// SS3 keys: cursor keys in application mode, F1..F4, and the keypad in application mode.
KeyText Ss3Key(char final) {
  if (final >= 'p' && final <= 'y') return KeyText(1, static_cast<char>('0' + (final - 'p')));
  switch (final) {
    case 'M': return CharacterKey(keychar::kEnter);
    case 'j': return KeyText(1, '*');
    case 'k': return KeyText(1, '+');
    case 'l': return KeyText(1, ',');
    case 'm': return KeyText(1, '-');
    case 'n': return KeyText(1, '.');
    case 'o': return KeyText(1, '/');
    case 'X': return KeyText(1, '=');
    default: return CsiKey({}, final);
  }
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, TimePoint now, std::vector<KeyText>& keys) {
  pending_.append(bytes);
  while (!pending_.empty() && DecodeOne(keys)) {
  }
  lastBytes_ = now;
}

TimePoint KeyDecoder::SettleTime() const {
  return Pending() ? lastBytes_ + quietTime_ : TimePoint::max();
}

void KeyDecoder::Settle(TimePoint now, std::vector<KeyText>& keys) {
  if (!Pending() || now < SettleTime()) return;
  // An Esc, alone or with the first byte of a sequence after it, was typed as keys: Esc, then
  // that key. More of a sequence is one cut off, and is dropped.
  if (!discarding_ && pending_.size() <= 2 && pending_[0] == keychar::kEsc) {
    EscThenKey(keys);
    while (!pending_.empty() && DecodeOne(keys)) {
    }
  }
  pending_.clear();
  discarding_ = false;
}

bool KeyDecoder::DecodeOne(std::vector<KeyText>& keys) {
  const bool afterCr = afterCr_;
  afterCr_ = false;
  if (discarding_) return SkipRestOfNoise();
  if (pending_[0] == keychar::kEsc) return DecodeEscape(keys);
  return DecodeCharacter(afterCr, keys);
}

bool KeyDecoder::SkipRestOfNoise() {  // its parameter bytes, then its final byte
  std::size_t i = 0;
  while (i < pending_.size()) {
    const auto b = static_cast<unsigned char>(pending_[i]);
    if (b < 0x20 || b > 0x3F) {
      discarding_ = false;
      if (IsFinalByte(b)) ++i;  // otherwise the byte is a key of its own
      break;
    }
    ++i;
  }
  pending_.erase(0, i);
  return true;
}

bool KeyDecoder::DecodeCharacter(bool afterCr, std::vector<KeyText>& keys) {
  const auto lead = static_cast<unsigned char>(pending_[0]);
  const std::size_t length = Utf8Length(lead);
  // the rest of a character still on its way: every byte so far continues it
  if (length > pending_.size() && std::all_of(pending_.begin() + 1, pending_.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
      })) {
    return false;
  }
  std::size_t at = 0;
  const char32_t ch = DecodeUtf8(pending_, at);
  pending_.erase(0, at);
  if (ch == '\r') {
    afterCr_ = true;
  } else if (ch == '\n' && afterCr) {
    return true;  // a terminal that sends CR LF for Enter: one Enter
  }
  if (ch == 0x7F) {
    keys.push_back(CharacterKey(keychar::kBackspace));
  } else if (ch < 0x80) {
    keys.push_back(CharacterKey(static_cast<char>(ch)));
  } else if (const int code = Cp437FromUnicode(ch); code >= 0) {
    keys.push_back(CharacterKey(static_cast<char>(code)));
  } else {
    // a letter code page 437 lacks types as its nearest one there, as the importer spelled it in
    // the data ("ã" a, "ł" l); a byte that starts no character, or one with no spelling, is dropped
    for (const char c : Cp437SpellingOf(ch)) keys.push_back(CharacterKey(c));
  }
  return true;
}

bool KeyDecoder::DecodeEscape(std::vector<KeyText>& keys) {
  if (pending_.size() < 2) return false;  // a lone Esc, or the start of a sequence
  switch (pending_[1]) {
    case '[': return DecodeCsi(keys);
    case 'O': return DecodeSs3(keys);
    default: return EscThenKey(keys);
  }
}

bool KeyDecoder::EscThenKey(std::vector<KeyText>& keys) {
  keys.push_back(CharacterKey(keychar::kEsc));
  pending_.erase(0, 1);
  return true;
}

bool KeyDecoder::DecodeCsi(std::vector<KeyText>& keys) {
  std::size_t i = 2;
  if (i < pending_.size() && pending_[i] == '[') {  // Linux console F1..F5: ESC [ [ A..E
    if (pending_.size() < 4) return false;
    const char final = pending_[3];
    if (!IsFinalByte(static_cast<unsigned char>(final))) return EscThenKey(keys);
    if (final >= 'A' && final <= 'E') keys.push_back(ExtendedKey(scan::kF1 + (final - 'A')));
    pending_.erase(0, 4);
    return true;
  }
  while (i < pending_.size()) {
    const auto b = static_cast<unsigned char>(pending_[i]);
    if (IsFinalByte(b)) {
      KeyText key = CsiKey(std::string_view(pending_).substr(2, i - 2), static_cast<char>(b));
      if (!key.empty()) keys.push_back(std::move(key));
      pending_.erase(0, i + 1);
      return true;
    }
    if (b < 0x20 || b > 0x3F) return EscThenKey(keys);  // not a sequence after all
    if (i >= kLongestSequence) {  // noise: drop it, and what follows up to its final byte
      pending_.erase(0, i + 1);
      discarding_ = true;
      return true;
    }
    ++i;
  }
  return false;
}

bool KeyDecoder::DecodeSs3(std::vector<KeyText>& keys) {
  if (pending_.size() < 3) return false;
  if (!IsFinalByte(static_cast<unsigned char>(pending_[2]))) return EscThenKey(keys);
  KeyText key = Ss3Key(pending_[2]);
  if (!key.empty()) keys.push_back(std::move(key));
  pending_.erase(0, 3);
  return true;
}

}  // namespace gazette::platform
