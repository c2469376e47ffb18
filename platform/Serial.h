// Serial ports COM1..COM4 and the ports file.
//
// The ports file PORTS.CFG in the installation directory holds lines NAME=DEVICE (names COM1 to
// COM4 and PRINTER; "#" starts a comment line). A device is
//   /dev/ttyUSB0        a tty: termios raw, the asked speed, 8N1 or 7E1, no flow control,
//                       DTR/RTS set and DSR read with ioctl;
//   tcp:HOST:PORT       a TCP stream (ser2net, a terminal server);
//   replay:FILE         a monitor log played back at its recorded pace (for the demo): lines
//                       "SECONDS TEXT" as in script:, or plain lines, one every 2 s;
//   script:IN,OUT       for tests: IN holds lines "SECONDS TEXT" whose TEXT (escapes \r \n \\ \xNN)
//                       arrives at that many seconds after the start; every write is appended to
//                       OUT as one line "SECONDS TEXT" in the same escapes;
// The packet-link kinds (kiss:, kiss-tcp:, aprs-is:) are built above these backends, in link/
// (link/LinkPorts.h), which chooses among all kinds when a COM port is opened.
// File names in a device are relative to the installation directory.
//
// A port that fails to open or vanishes is reported (error()) and retried every few seconds by
// poll(); it never ends the program and never blocks.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Clock;
class Files;

struct PortSettings {
  int baud = 4800;
  int dataBits = 8;
  char parity = 'N';  // 'N' or 'E'
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Moves data between the device and the port's buffers; call often (idle() does).
  virtual void poll() {}
  // Characters waiting to be read.
  virtual int available() = 0;
  // Up to `max` waiting characters (fewer when fewer wait; never blocks).
  virtual std::string read(int max) = 0;
  virtual void write(std::string_view data) = 0;
  virtual void setDtr(bool) {}
  virtual void setRts(bool) {}
  virtual bool dsr() { return true; }
  // Connected now (a vanished device reads false until it is back).
  virtual bool connected() const { return true; }
  // Not connected yet, but an attempt is under way (a TCP connect): what is meant for the device
  // can wait for it rather than be lost.
  virtual bool connecting() const { return false; }
  // The last failure in words ("" when none); taken by the caller to report it once.
  virtual std::string takeError() { return {}; }
  virtual std::string device() const { return {}; }
  // What a wait can watch for this port's next event: the descriptor, with the poll() events to
  // watch in `events` (input, and output while written bytes wait for the device); -1 when there
  // is nothing to watch (a file read by the clock, a device that is away, a name being looked up).
  virtual int waitFd(short& events) const {
    events = 0;
    return -1;
  }
};

// Escapes for the script: and replay: line forms.
std::string escapePortText(std::string_view raw);
std::string unescapePortText(std::string_view text);

class PortsConfig {
 public:
  // Reads PORTS.CFG (missing file: no mapping). Returns false when the file exists but a line is bad
  // (the good lines are still taken; errors() tells which lines were not).
  bool load(const Files& files);
  // The same from the file's text (replaces what was held).
  bool parse(std::string_view text);
  // Names are kept upper case without a trailing ":".
  void set(const std::string& name, const std::string& device);
  // Device for "COM1" / "COM1:" (case-insensitive); empty when none.
  std::string device(std::string_view name) const;
  const std::map<std::string, std::string>& entries() const { return map_; }
  // One text per line that was not taken ("PORTS.CFG line 3: ...").
  const std::vector<std::string>& errors() const { return errors_; }
  // "COM1:" / " com1 " -> "COM1".
  static std::string normalName(std::string_view name);

 private:
  std::map<std::string, std::string> map_;
  std::vector<std::string> errors_;
};

// Opens the port named `name` ("COM1" or "COM1:") as the ports file maps it. nullptr when the name
// has no device (the caller treats the port as absent); a device that fails to open still gives
// a port, which reports the failure and retries.
std::unique_ptr<SerialPort> openSerialPort(const PortsConfig& ports, std::string_view name,
                                           const PortSettings& settings, const Clock& clock,
                                           const Files& files);
// Opens one device text directly (the same kinds as the ports file).
std::unique_ptr<SerialPort> openSerialDevice(const std::string& device, const PortSettings& settings,
                                             const Clock& clock, const Files& files);

// An in-process port for unit tests: what the test feeds is read, what the program writes is kept.
class MemoryPort : public SerialPort {
 public:
  void feed(std::string_view data) { in_ += data; }
  int available() override { return static_cast<int>(in_.size()); }
  std::string read(int max) override;
  void write(std::string_view data) override { out_ += data; }
  bool dsr() override { return dsrLine; }
  void setDtr(bool v) override { dtrLine = v; }
  void setRts(bool v) override { rtsLine = v; }
  std::string takeWritten() { return std::exchange(out_, {}); }
  const std::string& written() const { return out_; }
  bool dsrLine = true, dtrLine = false, rtsLine = false;

 private:
  std::string in_, out_;
};
