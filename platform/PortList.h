// The serial devices an operator can put in the ports file, by the names that survive re-plugging.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct SerialDeviceEntry {
  std::string name;    // the stable name, /dev/serial/by-id/usb-...-if00
  std::string target;  // the device it stands for now, /dev/ttyACM0
  bool usable = false; // this user may open it for reading and writing
};

// The entries of `dir` (normally /dev/serial/by-id), sorted by name; empty when there is none.
std::vector<SerialDeviceEntry> listSerialDevices(const std::filesystem::path& dir = "/dev/serial/by-id");

// The listing as the operator reads it: one device a line with what it is and a ports-file line
// to copy, a hint on the dialout group for a device this user may not open, and a word when no
// device is plugged in.
std::string describeSerialDevices(const std::vector<SerialDeviceEntry>& devices);
