// Escape-sequence and UTF-8 decoding of keyboard input: CSI and SS3 keys in both cursor modes,
// the Linux console's function keys, keypad characters, and a lone Esc once the line is quiet.
#include "platform/key_decoder.h"

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace gazette::platform {
namespace {

constexpr std::size_t kLongestSequence = 32;  // longer ones are noise and are dropped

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
  if (pending_ == std::string_view("\x1b")) keys.push_back(CharacterKey(keychar::kEsc));
  pending_.clear();
  discarding_ = false;
}

bool KeyDecoder::DecodeOne(std::vector<KeyText>& keys) {
  if (discarding_) {  // the rest of an over-long sequence: its parameter bytes, then its final byte
    std::size_t i = 0;
    while (i < pending_.size()) {
      const auto b = static_cast<unsigned char>(pending_[i]);
      if (b < 0x20 || b > 0x3F) {
        discarding_ = false;
        if (b >= 0x40 && b <= 0x7E) ++i;  // otherwise the byte is a key of its own
        break;
      }
      ++i;
    }
    pending_.erase(0, i);
    return true;
  }
  const auto lead = static_cast<unsigned char>(pending_[0]);
  if (lead != keychar::kEsc) {
    if (lead < 0x80) {
      char c = static_cast<char>(lead);
      if (c == '\n') c = keychar::kEnter;  // Enter, whatever the line discipline made of it
      if (lead == 0x7F) c = keychar::kBackspace;
      keys.push_back(KeyText(1, c));
      pending_.erase(0, 1);
      return true;
    }
    const std::size_t length = Utf8Length(lead);
    if (length == 0) {  // a stray continuation or invalid byte
      pending_.erase(0, 1);
      return true;
    }
    if (pending_.size() < length) return false;
    char32_t ch = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(pending_[i]);
      if ((next & 0xC0) != 0x80) {  // broken sequence: drop the lead, decode on from here
        pending_.erase(0, 1);
        return true;
      }
      ch = (ch << 6) | (next & 0x3F);
    }
    pending_.erase(0, length);
    if (const int code = Cp437FromUnicode(ch); code >= 0) {
      keys.push_back(KeyText(1, static_cast<char>(code)));
    }
    return true;
  }

  if (pending_.size() < 2) return false;  // a lone Esc, or the start of a sequence
  const char second = pending_[1];
  if (second == '[') {
    std::size_t i = 2;
    if (i < pending_.size() && pending_[i] == '[') {  // Linux console F1..F5: ESC [ [ A..E
      if (pending_.size() < 4) return false;
      const char final = pending_[3];
      if (final >= 'A' && final <= 'E') keys.push_back(ExtendedKey(scan::kF1 + (final - 'A')));
      pending_.erase(0, 4);
      return true;
    }
    while (i < pending_.size()) {
      const auto b = static_cast<unsigned char>(pending_[i]);
      if (b >= 0x40 && b <= 0x7E) {
        KeyText key = CsiKey(std::string_view(pending_).substr(2, i - 2), static_cast<char>(b));
        if (!key.empty()) keys.push_back(std::move(key));
        pending_.erase(0, i + 1);
        return true;
      }
      if (b < 0x20 || b > 0x3F) {  // not a sequence after all
        pending_.erase(0, i);
        return true;
      }
      if (i >= kLongestSequence) {  // noise: drop it, and what follows up to its final byte
        pending_.erase(0, i + 1);
        discarding_ = true;
        return true;
      }
      ++i;
    }
    return false;
  }
  if (second == 'O') {
    if (pending_.size() < 3) return false;
    KeyText key = Ss3Key(pending_[2]);
    if (!key.empty()) keys.push_back(std::move(key));
    pending_.erase(0, 3);
    return true;
  }
  const auto secondByte = static_cast<unsigned char>(second);
  if (secondByte == 0x1B || secondByte < 0x20) {  // Esc, then another key
    keys.push_back(CharacterKey(keychar::kEsc));
    pending_.erase(0, 1);
    return true;
  }
  // Esc and a character: the Alt form of a key, which the browser has no use for.
  const std::size_t length =
      secondByte >= 0x80 ? std::max<std::size_t>(1, Utf8Length(secondByte)) : 1;
  if (pending_.size() < 1 + length) return false;
  pending_.erase(0, 1 + length);
  return true;
}

}  // namespace gazette::platform
