// Own objects through the whole program: INPUTS AddOBJ at the map cursor with the editor's
// questions answered through the keys, the objects on the map and on the wire, an area object
// with its code, a kill sent in the "_" form, and a peer decoder (Dire Wolf's decode_aprs)
// reading the packets back to the positions and symbols the station holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/decode/Decoders.h"
#include "station/stations/StationTable.h"
#include "station/tnc/ObjectEditor.h"
#include "tests/support/Scenario.h"

namespace {

// The first converse-mode text to the TNC that starts with `prefix` (empty when none).
std::string firstSent(const std::vector<PortWrite>& w, const std::string& prefix) {
  for (const auto& x : w)
    if (x.text.rfind(prefix, 0) == 0) return trimRight(x.text.substr(0, x.text.find('\r')));
  return {};
}

// decode_aprs's report of one monitor line, escape sequences removed ("" when it is missing).
std::string peerDecode(const std::string& monitorLine) {
  const std::string cmd = "printf '%s\\n' '" + monitorLine + "' | decode_aprs 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {};
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  std::string clean;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '\x1b') {
      while (i < out.size() && !std::isalpha(static_cast<unsigned char>(out[i]))) ++i;
      continue;
    }
    clean += out[i];
  }
  return clean;
}

bool havePeer() { return std::system("command -v decode_aprs >/dev/null 2>&1") == 0; }

TEST(ObjectScenario, AddObjectsAtTheCursorSendThemAndKillOne) {
  ScenarioRun r;
  r.installShare();
  StationConfig cfg;
  cfg.tncPort = "COM1:";
  cfg.tncPortUsed = true;
  cfg.homeLatitude = 38.9f;
  cfg.homeLongitude = 76.9f;
  cfg.homeRange = 16.0f;
  r.writeConfig(cfg, "N0OBJ");
  r.dir.write("PORTS.CFG", "COM1=script:tnc-in.txt,tnc-out.txt\n");
  r.dir.write("tnc-in.txt", "");
  const std::string keys =
      // A car at the map cursor (the map centre): position kept, name, Car (C 2), course 90,
      // speed 12, a comment, time now, accepted.
      "{WAIT 30}I" "A" "{ENTER}{ENTER}" "PICNIC{ENTER}" "C2" "90{ENTER}" "12{ENTER}" "Picnic at noon{ENTER}"
      "{ENTER}" "Y"
      // The cursor moves south-east; a filled box of colour 5 up to the map centre (Area is A 8).
      "{WAIT 60}{DOWN}{DOWN}{DOWN}{RIGHT}{RIGHT}{RIGHT}{RIGHT}"
      "I" "A" "{ENTER}{ENTER}" "SEARCH{ENTER}" "A8" "B" "Y" "5{ENTER}" "Search{ENTER}" "{ENTER}" "Y"
      // Hook the box (the cursor stands on it) and kill it from everyone's screen.
      "{WAIT 60}{ENTER}D" "Y";
  ASSERT_EQ(r.run("2026-05-01 14:00:00", 400, keys), 0) << r.file("run.log");

  auto rec = r.records();
  ASSERT_TRUE(rec.count("PICNIC   ")) << r.file("state/stations.txt");
  ASSERT_TRUE(rec.count("SEARCH   ")) << r.file("state/stations.txt");
  const StationRecord car(rec["PICNIC   "]), box(rec["SEARCH   "]);
  EXPECT_EQ(car.at(11), '+');
  EXPECT_EQ(car.cols(19, 45), "3854.00N/07654.00W>090/012/");
  EXPECT_EQ(car.trimmed().substr(45), "PICNIC AT NOON");
  EXPECT_EQ(box.at(11), '_');  // killed, still announced
  EXPECT_EQ(box.cols(27, 27), "\\");
  EXPECT_EQ(box.at(37), 'l');
  // The code from the box's position to the map centre: filled box (9), colour 5.
  const std::string code = areaCode(AreaShape::Box, true, 5, 38.9f - recordLatitude(box), 76.9f - recordLongitude(box));
  EXPECT_EQ(box.cols(38, 44), code);
  EXPECT_EQ(code.substr(0, 1) + code.substr(3, 2), "9/5");
  EXPECT_NE(box.cols(19, 36), car.cols(19, 36));

  // On the wire: ";" + name + "*" + time, position, symbol, course/speed, comment; the kill "_".
  auto w = r.portWrites("tnc-out.txt");
  const std::string carPacket = firstSent(w, ";PICNIC   *");
  const std::string boxPacket = firstSent(w, ";SEARCH   *");
  const std::string killPacket = firstSent(w, ";SEARCH   _");
  EXPECT_EQ(carPacket, ";PICNIC   *" + car.cols(12, 18) + "3854.00N/07654.00W>090/012/PICNIC AT NOON");
  EXPECT_EQ(boxPacket, ";SEARCH   *" + box.cols(12, 18) + box.cols(19, 36) + "l" + code + "/SEARCH");
  EXPECT_EQ(killPacket, ";SEARCH   _" + box.cols(12, 18) + box.cols(19, 36) + "l" + code + "/SEARCH");

  // On the map: the name labels of both objects.
  const std::string screen = r.screen();
  EXPECT_NE(screen.find("PICNIC"), std::string::npos) << screen;

  // The peer decodes the same packets to the same positions and symbols.
  if (!havePeer()) GTEST_SKIP() << "decode_aprs (direwolf) not installed";
  const std::string car2 = peerDecode("N0OBJ>APRS:" + carPacket);
  EXPECT_NE(car2.find("Object, \"PICNIC\", normal car"), std::string::npos) << car2;
  EXPECT_NE(car2.find("N 38 54.0000, W 076 54.0000"), std::string::npos) << car2;
  EXPECT_NE(car2.find("course 90"), std::string::npos) << car2;
  const std::string kill2 = peerDecode("N0OBJ>APRS:" + killPacket);
  EXPECT_NE(kill2.find("Killed Object, \"SEARCH\", Areas"), std::string::npos) << kill2;
  const std::string lat = box.cols(19, 20) + " " + box.cols(21, 25);
  EXPECT_NE(kill2.find("N " + lat), std::string::npos) << kill2;
}

}  // namespace
