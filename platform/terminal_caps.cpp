// Reading the terminal's terminfo entry. The one file that includes <term.h>, whose hundreds of
// capability macros (lines, columns, bell …) must not reach the rest of the program.
#include "platform/terminal_caps.h"

#include <term.h>

#include <string>

#include "platform/screen.h"

namespace gazette::platform {
namespace {

// Without the padding delays ("$<2>", "$<5*/>") some entries ask for: they were pauses for
// terminals that needed time after a command, made of filler bytes, which no emulator needs.
std::string WithoutPadding(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = p + 2;
      while (*end != '\0' &&
             ((*end >= '0' && *end <= '9') || *end == '.' || *end == '*' || *end == '/')) {
        ++end;
      }
      if (*end == '>') {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

std::string String(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr returns null for a capability the entry lacks and -1 for a name that is not a string
  // capability; both become the empty string.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  return value;
}

// tigetflag gives -1 for a name that is not a boolean capability, so only a positive result counts
// as set.
bool Flag(const char* name) { return tigetflag(name) > 0; }

// Expands a raw format and strips the padding from the result. A format that takes one parameter
// ignores b.
std::string Param(const std::string& format, int a, int b = 0) {
  if (format.empty()) return "";
  const char* out = tiparm(format.c_str(), a, b);
  return out != nullptr ? WithoutPadding(out) : "";
}

// Index i holds the string for the value i + plus: cuf with plus 1 has a move of 1 at index 0 and
// of 80 at index 79. Finish adds the closing offset that At needs to measure the last string; a
// missing capability leaves the table empty.
void Fill(ParamStrings& table, const char* name, int count, int plus) {
  const std::string format = String(name);
  if (format.empty()) return;
  for (int i = 0; i < count; ++i) table.Add(Param(format, i + plus));
  table.Finish();
}

// acsc: pairs of (VT100 character, the terminal's character for it)
void ReadLineDrawing(TerminalCaps& caps) {
  const std::string acsc = String("acsc");
  // Without smacs there is no way to switch to the alternate set, so acs stays all 0.
  if (caps.smacs.empty()) return;
  // The i + 1 bound drops an unpaired last character.
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    const auto vt = static_cast<unsigned char>(acsc[i]);
    const char mapped = acsc[i + 1];
    if (vt < caps.acs.size()) caps.acs[vt] = mapped;
  }
}

}  // namespace

std::string TerminalCaps::ScrollRegion(int top, int bottom) const {
  return Param(csrFormat, top, bottom);
}
std::string TerminalCaps::ScrollUp() const { return Param(indnFormat, 1); }
std::string TerminalCaps::ScrollDown() const { return Param(rinFormat, 1); }
std::string TerminalCaps::Repeat(char ch, int count) const {
  // Going through unsigned char keeps a character above 127 from reaching the format as a negative
  // number.
  return Param(repFormat, static_cast<unsigned char>(ch), count);
}
std::string TerminalCaps::Cup(int row, int col) const { return Param(cupFormat, row, col); }

bool LoadTerminalCaps(const char* term, int fd, TerminalCaps& caps, std::string& error) {
  int status = 0;
  // With a status pointer given, setupterm returns an error instead of printing a message and
  // exiting.
  if (setupterm(term, fd, &status) != 0) {
    error = std::string("unknown terminal type '") + term + "'";
    return false;
  }
  // every way out below lets the entry go again
  struct Release {
    ~Release() {
      if (cur_term != nullptr) del_curterm(cur_term);
    }
  } release;
  // Placing the cursor is the one capability required here; the others may stay empty.
  caps.cupFormat = String("cup");
  if (caps.cupFormat.empty()) {
    error = std::string("terminal type '") + term + "' cannot place the cursor";
    return false;
  }
  // Only strings sent as they stand are stripped here; the parameterised formats are stored raw
  // and Param strips them after expansion.
  const auto plain = [](const char* name) { return WithoutPadding(String(name).c_str()); };
  caps.sgr0 = plain("sgr0");
  caps.bold = plain("bold");
  caps.rev = plain("rev");
  caps.smacs = plain("smacs");
  caps.rmacs = plain("rmacs");
  caps.enacs = plain("enacs");
  caps.clear = plain("clear");
  caps.el = plain("el");
  caps.cr = plain("cr");
  caps.cud1 = plain("cud1");
  caps.ind = plain("ind");
  caps.ri = plain("ri");
  caps.home = plain("home");
  caps.cub1 = plain("cub1");
  caps.cuf1 = plain("cuf1");
  caps.civis = plain("civis");
  caps.cnorm = plain("cnorm");
  caps.ich1 = plain("ich1");
  // An entry with only the parameterised ich still gets a one-blank insert, worked out for a count
  // of 1.
  if (const std::string ich = String("ich"); caps.ich1.empty() && !ich.empty()) {
    caps.ich1 = Param(ich, 1);
  }
  caps.smir = plain("smir");
  caps.rmir = plain("rmir");
  caps.bce = Flag("bce");
  caps.am = Flag("am");
  caps.xenl = Flag("xenl");
  caps.colors = tigetnum("colors");
  caps.pairs = tigetnum("pairs");
  const std::string setaf = String("setaf"), setab = String("setab");
  // Colour needs both strings. If either is missing, both tables stay empty and colors becomes -1,
  // whatever number the entry gave.
  if (!setaf.empty() && !setab.empty()) {
    for (int c = 0; c < 16; ++c) caps.setaf[static_cast<std::size_t>(c)] = Param(setaf, c);
    for (int c = 0; c < 8; ++c) caps.setab[static_cast<std::size_t>(c)] = Param(setab, c);
  } else {
    caps.colors = -1;
  }
  // Positions count from 0 and lengths from 1, hence the different last arguments.
  Fill(caps.hpa, "hpa", kScreenCols, 0);
  Fill(caps.vpa, "vpa", kScreenRows, 0);
  Fill(caps.cuf, "cuf", kScreenCols, 1);
  Fill(caps.ech, "ech", kScreenCols, 1);
  caps.csrFormat = String("csr");
  caps.indnFormat = String("indn");
  caps.rinFormat = String("rin");
  caps.repFormat = String("rep");
  // Both directions must come from the same pair, indn with rin or ind with ri; indn with only ri
  // does not count.
  caps.canScroll =
      !caps.csrFormat.empty() && ((!caps.indnFormat.empty() && !caps.rinFormat.empty()) ||
                                  (!caps.ind.empty() && !caps.ri.empty()));
  caps.hasRep = !caps.repFormat.empty();
  ReadLineDrawing(caps);
  return true;  // everything is copied out: the entry itself is not needed any more
}

}  // namespace gazette::platform
