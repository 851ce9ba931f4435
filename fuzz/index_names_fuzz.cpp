// Fuzz target for gazette-index's split of header lines into country names and topics. The
// input is the data text: its first byte says where it splits, that many 256ths of the rest being
// worlda-k.txt and the others worldl-z.txt. Every country found must be a name that one of its
// header lines begins with, followed by a space and a topic not ending with ":", the list sorted
// with no name twice, and each position the signed offset of the country's first header line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "tools/common/data_set.h"
#include "tools/index/header_names.h"

namespace gazette::fuzz {
namespace {

// Line `index` (0-based) of `bytes` as the line reader cuts it, with the offset of its first
// byte; false when there is no such line.
bool LineOf(std::string_view bytes, std::size_t index, std::string_view& text,
            std::size_t& offset) {
  offset = 0;
  for (std::size_t i = 0; i < index; ++i) {
    const std::size_t end = bytes.find('\n', offset);
    if (end == std::string_view::npos) return false;
    offset = end + 1;
  }
  if (offset >= bytes.size()) return false;
  const std::size_t end = bytes.find('\n', offset);
  text = bytes.substr(offset, end == std::string_view::npos ? end : end - offset);
  if (!text.empty() && text.back() == '\r' && end != std::string_view::npos) text.remove_suffix(1);
  return true;
}

}  // namespace
}  // namespace gazette::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gazette;
  using fuzz::Check;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
  const std::string_view rest = input.substr(input.empty() ? 0 : 1);
  const std::string_view files[2] = {rest.substr(0, rest.size() * split / 256),
                                     rest.substr(rest.size() * split / 256)};
  const tools::CountryFinding finding = tools::FindCountries(
      tools::MakeDataSet(std::nullopt, std::string(files[0]), std::string(files[1])));

  const std::string* previous = nullptr;
  for (const tools::FoundCountry& country : finding.countries) {
    Check(!country.name.empty(), "a country with no name");
    Check(previous == nullptr || *previous < country.name, "names unsorted or given twice");
    previous = &country.name;
    Check(country.file == 0 || country.file == 1, "a country in no data file");
    std::string_view text;
    std::size_t offset = 0;
    Check(fuzz::LineOf(files[country.file], country.line, text, offset),
          "a first header line past the file's end");
    Check(text.size() > country.name.size() + 1 && text[0] == ':' &&
              text.substr(1, country.name.size()) == country.name &&
              text[country.name.size() + 1] == ' ',
          "the name is not what its header line begins with, followed by a space");
    Check(text.back() != ':', "the topic ends with a colon");
    const auto signedOffset = static_cast<std::int64_t>(offset);
    Check(country.position == (country.file == 0 ? signedOffset : -signedOffset),
          "the position is not the signed offset of the first header line");
  }
  return 0;
}
