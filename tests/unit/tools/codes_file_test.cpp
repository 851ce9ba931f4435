// The codes file beside the index: the lines another tool reads back, and the codes that could
// not be kept apart on them.
#include "tools/common/codes_file.h"

#include <gtest/gtest.h>

#include "tools/common/tool_error.h"

namespace gazette::tools {
namespace {

TEST(CodesFile, OneLinePerEntryReadBackAsWritten) {
  const std::vector<CodedName> entries = {
      {"au", "Austria"}, {"bf", "Bahamas, The"}, {"iv", "C\x93te d'Ivoire"}, {"x y", "a\tb"}};
  const std::string bytes = EncodeCodes(entries);
  EXPECT_EQ(bytes, "au\tAustria\nbf\tBahamas, The\niv\tC\x93te d'Ivoire\nx y\ta\tb\n");
  EXPECT_EQ(ReadCodes(bytes), entries);
  EXPECT_EQ(ReadCodes("au\tAustria\r\nno tab\n\nbf\tBahamas, The"),
            (std::vector<CodedName>{{"au", "Austria"}, {"bf", "Bahamas, The"}}))
      << "a CR LF, a line without a tab, no last line feed";
}

TEST(CodesFile, ACodeThatWouldBreakItsLineIsRefused) {
  for (const CodedName& entry : std::vector<CodedName>{{"", "Nowhere"},
                                                       {"a\tb", "Tab"},
                                                       {"a\nb", "Feed"},
                                                       {"a\rb", "Return"},
                                                       {"ok", "a\nb"}}) {
    SCOPED_TRACE(entry.code + " / " + entry.name);
    EXPECT_THROW(EncodeCodes({entry}), ToolError);
  }
}

}  // namespace
}  // namespace gazette::tools
