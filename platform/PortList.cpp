/*
 * Reads a directory of device links, resolves each to the device behind it and tests access, then
 * turns the entries into text. Names stay raw in the entries and are made printable only in that
 * text.
 */
#include "platform/PortList.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Device names come from the kernel and udev; anything unprintable is shown as '?'.
std::string printable(std::string s) {
  // Bytes from 128 up pass, so UTF-8 names survive; the cast keeps them from comparing as
  // negative.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return s;
}

}  // namespace

std::vector<SerialDeviceEntry> listSerialDevices(const fs::path& dir) {
  std::vector<SerialDeviceEntry> out;
  std::error_code ec;
  // A missing directory sets ec at once, so the loop does not run and the list is empty.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    SerialDeviceEntry e;
    e.name = it->path().string();
    const fs::path target = fs::canonical(it->path(), ec);
    e.target = ec ? "(gone)" : target.string();
    e.usable = !ec && ::access(target.c_str(), R_OK | W_OK) == 0;
    ec.clear();
    out.push_back(std::move(e));
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return out;
}

std::string describeSerialDevices(const std::vector<SerialDeviceEntry>& devices) {
  if (devices.empty())
    return "No serial devices in /dev/serial/by-id: plug in the TNC or GPS (a tty such as\n"
           "/dev/ttyS0 can still be named in PORTS.CFG).\n";
  std::string text;
  bool denied = false;
  for (const SerialDeviceEntry& d : devices) {
    text += printable(d.name) + "\n    is " + printable(d.target);
    // A device that is gone is unusable too, but joining a group would not bring it back.
    if (!d.usable && d.target != "(gone)") {
      text += " (this user may not open it)";
      denied = true;
    }
    text += "\n    PORTS.CFG: COM1=" + printable(d.name) + "\n";
  }
  if (denied)
    text += "To open serial devices, join the dialout group (sudo adduser $USER dialout) and log in again.\n";
  return text;
}
