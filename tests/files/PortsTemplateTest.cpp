// The ports file a new installation gets: the shipped template maps nothing as it stands, each
// example reads as the device it shows once its "#" is removed, and the first-run questions write
// it only where there is none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Serial.h"
#include "platform/Text.h"
#include "station/files/Config.h"
#include "station/files/PortsTemplate.h"
#include "tests/files/CfgStation.h"

namespace {

std::string shippedTemplate() {
  std::ifstream in(std::string(SOURCE_DIR) + "/share/SYSTEM/PORTS.TPL", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(PortsTemplate, EveryExampleIsACommentThatReadsAsItsDevice) {
  const std::string text = shippedTemplate();
  ASSERT_FALSE(text.empty());
  PortsConfig ports;
  EXPECT_TRUE(ports.parse(text));
  EXPECT_TRUE(ports.entries().empty());

  // Uncommented, the examples are good lines of the ports file.
  std::string uncommented;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.size() > 1 && line[0] == '#' && line.find('=') != std::string::npos && line[1] != ' ')
      uncommented += line.substr(1) + "\n";
  PortsConfig each;
  EXPECT_TRUE(each.parse(uncommented)) << uncommented;
  // A later line for the same name wins: look at the lines one by one.
  const std::pair<const char*, const char*> wanted[] = {
      {"COM1=/dev/ttyUSB0", "/dev/ttyUSB0"},
      {"COM1=kiss:/dev/serial/by-id/", "kiss:/dev/serial/by-id/usb-XXXX-if00@9600"},
      {"COM1=kiss-tcp:127.0.0.1:8001", "kiss-tcp:127.0.0.1:8001"},
      {"COM1=aprs-is:", "aprs-is:rotate.aprs2.net:14580"},
      {"COM1.filter=", "r/39.0/-77.0/150"},
      {"COM1.passcode=", "YOUR-PASSCODE"},  // a placeholder, never a number that logs in
  };
  for (const auto& [start, device] : wanted) {
    std::size_t at = uncommented.find(start);
    ASSERT_NE(at, std::string::npos) << start;
    PortsConfig one;
    EXPECT_TRUE(one.parse(uncommented.substr(at, uncommented.find('\n', at) - at)));
    ASSERT_EQ(one.entries().size(), 1u) << start;
    EXPECT_EQ(one.entries().begin()->second, device) << start;
  }
}

TEST(PortsTemplate, FirstRunWritesItOnlyWhereThereIsNone) {
  namespace fs = std::filesystem;
  const std::string text = shippedTemplate();
  // A new installation: the template is copied, readable by its owner only; the notice after
  // the port question names the file.
  CfgStation t;
  t.writeFile("SYSTEM/PORTS.TPL", text);
  t.keys("W1ABC{ENTER}2{ENTER}");
  t.pf->endAfter = 5.0;  // the run ends while the next question (the TNC speed) waits
  EXPECT_THROW(firstRunQuestions(*t.st), RunEnded);
  EXPECT_EQ(t.readFile("PORTS.CFG"), text);
  EXPECT_EQ(fs::status(t.dir / "PORTS.CFG").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(trimRight(t.pf->screen.rowText(t.pf->screen.visualPage(), 24)),
            " COM2 is mapped to its device (serial, KISS, Dire Wolf, APRS-IS) in PORTS.CFG");

  // An operator's own file stays as it is.
  CfgStation u;
  u.writeFile("SYSTEM/PORTS.TPL", text);
  u.writeFile("PORTS.CFG", "COM1=/dev/ttyS0\n");
  EXPECT_FALSE(writePortsTemplate(*u.st));
  EXPECT_EQ(u.readFile("PORTS.CFG"), "COM1=/dev/ttyS0\n");
}
