// The station's input buffer in front of a port: it takes everything the device has at each
// poll, keeps the order across reads of any size, and counts and reports what a full buffer
// could not take.
#include <gtest/gtest.h>

#include "station/tnc/DrainedPort.h"

namespace {

struct Drained {
  MemoryPort* device;
  DrainedPort port;
  explicit Drained(std::size_t capacity = DrainedPort::kCapacity)
      : device(new MemoryPort), port(std::unique_ptr<SerialPort>(device), capacity) {}
};

TEST(DrainedPort, PollTakesAllAndReadsKeepTheOrder) {
  Drained d;
  std::string sent, got;
  int n = 0;
  // Bytes arrive in bursts between reads of every size; what comes out is what went in.
  for (int round = 0; round < 400; ++round) {
    std::string burst;
    for (int k = 0; k < 50; ++k) burst += "K1A" + std::to_string(n++) + ">APRS:!line\r";
    d.device->feed(burst);
    sent += burst;
    d.port.poll();
    EXPECT_EQ(d.device->available(), 0);
    got += d.port.read(round % 7 == 0 ? 1 : 300 + round);
  }
  while (d.port.available() > 0) got += d.port.read(4096);
  EXPECT_EQ(got, sent);
  EXPECT_EQ(d.port.lost(), 0u);
  EXPECT_EQ(d.port.takeError(), "");
}

TEST(DrainedPort, AFullBufferCountsAndReportsWhatItLost) {
  Drained d(1000);
  d.device->feed(std::string(1500, 'a'));
  d.port.poll();
  EXPECT_EQ(d.port.available(), 1000);
  EXPECT_EQ(d.port.lost(), 500u);
  EXPECT_EQ(inputBytesLost(&d.port), 500u);
  EXPECT_NE(d.port.takeError().find("input overflow, 500 bytes lost (500 in all)"), std::string::npos);
  EXPECT_EQ(d.port.takeError(), "");  // reported once
  d.port.read(400);
  d.device->feed(std::string(600, 'b'));
  d.port.poll();
  EXPECT_EQ(d.port.lost(), 700u);
  EXPECT_NE(d.port.takeError().find("200 bytes lost (700 in all)"), std::string::npos);
  EXPECT_EQ(d.port.read(2000), std::string(600, 'a') + std::string(400, 'b'));
  MemoryPort plain;
  EXPECT_EQ(inputBytesLost(&plain), 0u);
}

}  // namespace
