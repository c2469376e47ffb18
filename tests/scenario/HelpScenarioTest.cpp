#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Scenario.h"

// The help files through the whole program, in a fresh installation made from share/ (so the
// texts checked are the ones shipped), and a DX cluster heard through a script: TNC.
namespace {

constexpr const char* kClock = "2026-05-01 14:00:00";

std::vector<std::string> shippedLines(const std::string& path) {
  std::ifstream in(std::string(SOURCE_DIR) + "/share/" + path);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// PgDn presses that bring the viewer to the end of a file (the "Loading" line comes first).
std::size_t pagesAfterTheFirst(const std::vector<std::string>& file) { return (file.size() + 1 - 23 + 22) / 23; }

std::string row(const std::vector<std::string>& rows, int n) {
  return n >= 1 && n <= static_cast<int>(rows.size()) ? trimRight(rows[static_cast<std::size_t>(n - 1)]) : "";
}

std::string coreValue(const ScenarioRun& r, const std::string& key) {
  std::string text = r.file("state/core.txt");
  std::size_t at = text.find("\n" + key + " ");
  if (at == std::string::npos) return {};
  at += key.size() + 2;
  return text.substr(at, text.find('\n', at) - at);
}

struct HelpRun {
  ScenarioRun r;
  std::vector<std::string> rows;
};

// A new installation with a configuration and no TNC; `keys` from 5 s on.
void runKeys(HelpRun& h, const std::string& keys, double exitAfter = 30.0) {
  h.r.installShare();
  h.r.writeConfig();
  ASSERT_EQ(h.r.run(kClock, exitAfter, "{WAIT 5}" + keys), 0) << h.r.file("run.log");
  h.rows = h.r.screenRows();
  ASSERT_GE(h.rows.size(), 25u) << h.r.screen();
}

#define RUN(name, ...)    \
  HelpRun name;           \
  runKeys(name, __VA_ARGS__); \
  if (HasFatalFailure()) return

// A help file written in screens shows each screen as one page of the viewer: with the
// "Loading" line first, a page is 23 rows, so the separator lines close the pages (file lines
// 22, 45, 68 ...) and every page but the last ends with one. A text wider than the screen, or
// a single-screen file longer than its page, would break the layout the files are written in.
TEST(HelpScenario, EveryHelpScreenIsOnePageOfTheViewer) {
  struct Case {
    const char* path;
    bool inScreens;  // false: the whole file is one page
  };
  for (const Case& c : {Case{"SYSTEM/APRSHLP.sys", true}, Case{"SYSTEM/HELPNEW.sys", true},
                        Case{"SYSTEM/UNPROTO.sys", true}, Case{"SYSTEM/SUMMARY.sys", false}}) {
    const std::vector<std::string> file = shippedLines(c.path);
    ASSERT_FALSE(file.empty()) << c.path;
    if (!c.inScreens) {
      EXPECT_LE(file.size(), 22u) << c.path;
    }
    for (std::size_t i = 0; i < file.size(); ++i) {
      const std::size_t line = i + 1;
      EXPECT_LE(file[i].size(), 80u) << c.path << " line " << line;
      if (!c.inScreens) continue;
      const bool separator = file[i].starts_with("-----");
      const bool pageEnd = (line + 1) % 23 == 0;
      if (separator) {
        EXPECT_TRUE(pageEnd) << c.path << ": a screen ends at line " << line;
      }
      if (pageEnd && line < file.size()) {
        EXPECT_TRUE(separator) << c.path << ": a screen runs past line " << line;
      }
    }
  }
}

TEST(HelpScenario, F1ShowsTheHelpFileAndPgDnPagesThroughIt) {
  const std::vector<std::string> file = shippedLines("SYSTEM/APRSHLP.sys");
  ASSERT_GT(file.size(), 60u);
  RUN(first, "{F1}{WAIT 2}");
  EXPECT_EQ(row(first.rows, 1), "Loading APRSHLP.sys...");
  for (int n = 2; n <= 23; ++n) EXPECT_EQ(row(first.rows, n), trimRight(file[static_cast<std::size_t>(n - 2)])) << n;
  EXPECT_NE(row(first.rows, 24).find("F1(HELP)-FILES:"), std::string::npos);

  // Each PgDn shows the next 23 lines; the Down arrow one more.
  RUN(third, "{F1}{WAIT 1}{PGDN}{WAIT 1}{PGDN}{WAIT 1}{DOWN}{WAIT 1}");
  const int shown = 23 + 23 + 23 + 1;  // the "Loading" line counts as the first
  for (int n = 1; n <= 23; ++n)
    EXPECT_EQ(row(third.rows, n), trimRight(file[static_cast<std::size_t>(shown - 23 + n - 2)])) << n;

  // Q stops reading: the screen stays, the next key is a command again.
  RUN(quit, "{F1}{WAIT 1}Q{WAIT 1}L{WAIT 1}");
  EXPECT_EQ(coreValue(quit.r, "currentPage"), "LSL");
}

TEST(HelpScenario, TheHelpPageIsFramedAtTheEndOfTheFile) {
  const std::vector<std::string> file = shippedLines("SYSTEM/APRSHLP.sys");
  std::string keys = "{F1}";
  for (std::size_t i = 0; i < pagesAfterTheFirst(file); ++i) keys += "{WAIT 0.5}{PGDN}";
  RUN(end, keys + "{WAIT 2}");
  EXPECT_EQ(coreValue(end.r, "currentPage"), "HELP");
  EXPECT_NE(row(end.rows, 1).find(" Memory:"), std::string::npos) << end.r.screen();
  EXPECT_NE(end.r.screen().find("end of the help"), std::string::npos) << end.r.screen();
}

TEST(HelpScenario, EscLeavesTheViewerForTheMap) {
  for (const std::string keys : {"{F1}{WAIT 1}{ESC}{WAIT 2}", "?N{WAIT 1}{ESC}{WAIT 2}", "U{WAIT 1}{ESC}{WAIT 2}"}) {
    RUN(esc, keys);
    EXPECT_EQ(coreValue(esc.r, "currentPage"), "MAP") << keys;
    EXPECT_EQ(esc.r.screen().find("F1(HELP)-FILES:"), std::string::npos) << keys << "\n" << esc.r.screen();
    EXPECT_EQ(esc.r.screen().find("Enter a new path"), std::string::npos) << keys << "\n" << esc.r.screen();
  }
}

TEST(HelpScenario, TheHelpsMenuOpensEachFile) {
  struct Case {
    std::string keys, file, page;
    int skip;  // lines of the file already scrolled away
  };
  const std::vector<Case> cases = {
      {"?D{WAIT 1}", "SYSTEM/UNPROTO.sys", "VIA", 0},
      {"?N{WAIT 1}", "SYSTEM/HELPNEW.sys", "OTHR", 0},
      {"?F{WAIT 1}TNC{ENTER}{WAIT 1}", "README/TNC.TXT", "", 0},
      {"?F{WAIT 1}kiss{ENTER}{WAIT 1}", "README/KISS.TXT", "", 0},
      {"?F{WAIT 1}APRSIS{ENTER}{WAIT 1}", "README/APRSIS.TXT", "", 0},
      {"?F{WAIT 1}MAPS.TXT{ENTER}{WAIT 1}", "README/MAPS.TXT", "", 0},
      {"?F{WAIT 1}VELDRA{ENTER}{WAIT 1}", "README/VELDRA.TXT", "", 0},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> file = shippedLines(c.file);
    ASSERT_GT(file.size(), 20u) << c.file;
    RUN(h, c.keys);
    for (int n = 2; n <= 23; ++n)
      EXPECT_EQ(row(h.rows, n), trimRight(file[static_cast<std::size_t>(n - 2 + c.skip)])) << c.keys << " row " << n;
  }

  // The new-user help is framed with its title; a key brings the summary, which ends the help.
  const std::vector<std::string> helpNew = shippedLines("SYSTEM/HELPNEW.sys");
  std::string keys = "?N";
  for (std::size_t i = 0; i < pagesAfterTheFirst(helpNew); ++i) keys += "{WAIT 0.5}{PGDN}";
  RUN(framed, keys + "{WAIT 1}");
  EXPECT_EQ(coreValue(framed.r, "currentPage"), "HELPNEW");
  EXPECT_EQ(row(framed.rows, 2), "   SIMPLIFIED HELP FOR NEW USERS") << framed.r.screen();
  RUN(summary, keys + "{WAIT 1}{ENTER}{WAIT 1}");
  const std::vector<std::string> sum = shippedLines("SYSTEM/SUMMARY.sys");
  EXPECT_EQ(row(summary.rows, 2), trimRight(sum[0])) << summary.r.screen();

  // The readme list names every file; a name that leaves the installation is not opened.
  RUN(list, "?F{WAIT 1}");
  for (const char* name : {"APRSIS.TXT", "KISS.TXT", "MAPS.TXT", "TNC.TXT", "VELDRA.TXT"})
    EXPECT_NE(list.r.screen().find(name), std::string::npos) << name << "\n" << list.r.screen();
  RUN(outside, "?F{WAIT 1}..\\..\\..\\etc\\passwd{ENTER}{WAIT 1}");
  EXPECT_NE(outside.r.screen().find("File not found"), std::string::npos) << outside.r.screen();

  // S: the symbol chart.
  RUN(symbols, "?S{WAIT 1}");
  EXPECT_NE(symbols.r.screen().find("Table [/] for left one"), std::string::npos) << symbols.r.screen();
}

// A DX cluster node heard in DX mode; the station's Morse speed 15 wpm (a unit is one tick).
struct DxRun {
  ScenarioRun r;
  std::vector<std::string> rows;
};

void runDx(DxRun& d, const std::vector<std::string>& lines, const std::string& keys, bool cwFrequency = false) {
  std::string in;
  for (const std::string& l : lines) in += l + "\\r\n";
  d.r.installShare();
  StationConfig cfg;
  cfg.tncPort = "COM1:";
  cfg.tncPortUsed = true;
  cfg.dxMode = true;
  cfg.otherBeacons = false;
  cfg.cwDxFrequency = cwFrequency;
  d.r.writeConfig(cfg);
  d.r.dir.write("PORTS.CFG", "COM1=script:tnc-in.txt,tnc-out.txt\n");
  d.r.dir.write("tnc-in.txt", in);
  ASSERT_EQ(d.r.run(kClock, 140.0, keys), 0) << d.r.file("run.log");
  d.rows = d.r.screenRows();
}

const std::string kSpot =
    "100.0 K3NODE>K1ABC:DX de W3LPL:     14025.0  JA1XYZ       PM95 big signal               1234Z";

TEST(HelpScenario, ADxSpotHeardReachesTheDxListAndTheMap) {
  DxRun d;
  runDx(d, {kSpot, "110.0 K3NODE>K1ABC:DX de W3LPL:     14025.0  JA1XYZ       PM95 big signal               1234Z",
            "115.0 K3NODE>K1ABC:DX de W3LPL:     28025.0  ZL2AB        \x1b[2Jnice\x07\x9b                      1236Z"},
        "{WAIT 120}A{WAIT 2}");
  if (HasFatalFailure()) return;
  const std::string screen = d.r.screen();
  EXPECT_NE(screen.find("DX de W3LPL:     14025.0  JA1XYZ       PM95 big signal               1234Z"),
            std::string::npos)
      << screen;
  // Logged once, though heard twice; the control characters never reach the screen.
  EXPECT_EQ(screen.find("JA1XYZ"), screen.rfind("JA1XYZ")) << screen;
  EXPECT_NE(screen.find("ZL2AB"), std::string::npos) << screen;
  for (unsigned char c : screen) EXPECT_TRUE(c == '\n' || (c >= 32 && c < 127)) << static_cast<int>(c);
  // The DX station is on the map at its locator, the second one near the middle of its country.
  const auto recs = d.r.records();
  ASSERT_TRUE(recs.count("JA1XYZ   ")) << d.r.file("state/stations.txt");
  EXPECT_EQ(recs.at("JA1XYZ   ").substr(10, 8), "*ByCall/");
  EXPECT_EQ(recs.at("JA1XYZ   ").substr(18, 2), "35");  // PM95: 35-36 N, 138-140 E
  ASSERT_TRUE(recs.count("ZL2AB    ")) << d.r.file("state/stations.txt");
  EXPECT_EQ(recs.at("ZL2AB    ")[25], 'S');
}

// The Morse of the sounds log back to text: 800 Hz tones of one unit are dits, of three dahs; a
// rest of 3 units after the element's own unit ends a character, the rests of a blank a word.
std::string morseFromSounds(const std::string& log, double unit, int& badTimings) {
  static const std::pair<const char*, char> kTable[] = {
      {".-", 'A'},    {"-...", 'B'},  {"-.-.", 'C'},  {"-..", 'D'},   {".", 'E'},     {"..-.", 'F'},
      {"--.", 'G'},   {"....", 'H'},  {"..", 'I'},    {".---", 'J'},  {"-.-", 'K'},   {".-..", 'L'},
      {"--", 'M'},    {"-.", 'N'},    {"---", 'O'},   {".--.", 'P'},  {"--.-", 'Q'},  {".-.", 'R'},
      {"...", 'S'},   {"-", 'T'},     {"..-", 'U'},   {"...-", 'V'},  {".--", 'W'},   {"-..-", 'X'},
      {"-.--", 'Y'},  {"--..", 'Z'},  {"-----", '0'}, {".----", '1'}, {"..---", '2'}, {"...--", '3'},
      {"....-", '4'}, {".....", '5'}, {"-....", '6'}, {"--...", '7'}, {"---..", '8'}, {"----.", '9'}};
  std::istringstream in(log);
  std::string text, code;
  double t, f, ticks;
  int restsOf3 = 0;
  auto close = [&] {
    if (code.empty()) return;
    char c = '?';
    for (const auto& [k, v] : kTable)
      if (code == k) c = v;
    text += c;
    code.clear();
  };
  while (in >> t >> f >> ticks) {
    const double units = ticks / unit;
    if (f == 800.0) {
      if (std::fabs(units - 1.0) < 1e-6) code += '.';
      else if (std::fabs(units - 3.0) < 1e-6) code += '-';
      else ++badTimings;
      restsOf3 = 0;
    } else if (f == 0.0) {
      if (std::fabs(units - 3.0) < 1e-6) {
        close();
        if (++restsOf3 == 3) text += ' ';
      } else if (std::fabs(units - 1.0) > 1e-6) {
        ++badTimings;
      }
    }
  }
  close();
  return text;
}

TEST(HelpScenario, ASpotIsAnnouncedInMorseWithItsFrequency) {
  DxRun d;
  runDx(d, {kSpot}, "{WAIT 120}", true);
  if (HasFatalFailure()) return;
  const std::string log = d.r.file("sounds.txt");
  int bad = 0;
  // Other alerts sound too; the Morse is the run of 800 Hz tones and rests in the log.
  std::string morse, kept;
  std::istringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    double t, hz, ticks;
    if (f >> t >> hz >> ticks && (hz == 800.0 || hz == 0.0)) kept += line + "\n";
  }
  morse = morseFromSounds(kept, 1.0, bad);
  EXPECT_NE(morse.find("JA1XYZ AT 14025"), std::string::npos) << morse << "\n" << log;
  EXPECT_EQ(bad, 0) << log;
}

}  // namespace
