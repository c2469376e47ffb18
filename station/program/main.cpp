// trelvane: the station program.
//
//   trelvane [/B | /EXT] [--headless] [--clock "YYYY-MM-DD HH:MM:SS"] [--keys FILE]
//            [--exit-after SECONDS] [--dump-screen FILE] [--screenshot FILE] [--dump-state DIR]
//            [--sounds FILE] [--seed N] [--dir DIR | --home DIR | --desktop] [--scale integer|smooth]
//   trelvane --list-ports
//
// It runs in the installation directory: the working directory, or --dir; --home DIR first adds
// what the installed tree has and the directory lacks, and --desktop (the menu entry) uses the
// operator's data directory (platform/InstallHome.h).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "platform/Font.h"
#include "platform/InstallHome.h"
#include "platform/Platform.h"
#include "platform/Png.h"
#include "platform/PortList.h"
#include "station/core/RunOptions.h"
#include "station/core/Station.h"
#include "station/decode/StateDump.h"
#include "station/files/Config.h"
#include "station/messages/Messages.h"
#include "station/program/MainLoop.h"
#include "station/tnc/DrainedPort.h"

namespace {

bool writeScreenDump(const Framebuffer& fb, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  for (int r = 1; r <= fb.textRows(); ++r) out << cp437ToUtf8(fb.rowText(fb.visualPage(), r)) << "\n";
  return static_cast<bool>(out);
}

// The loop's own counters and stamps, one "name value" a line.
void writeCoreDump(const Station& st, const std::string& dir) {
  std::filesystem::create_directories(dir);
  std::ofstream out(std::filesystem::path(dir) / "core.txt", std::ios::binary);
  out << "utcStamp " << st.core.utcStamp << "\n"
      << "localStamp " << st.core.localStamp << "\n"
      << "transmitJobRuns " << st.core.transmitJobRuns << "\n"
      << "packetsHeard " << st.core.packetsHeard << "\n"
      << "errorCount " << st.core.errorCount << "\n"
      << "currentPage " << st.core.currentPage << "\n"
      << "screenRows " << st.core.screenRows << "\n"
      << "tncInputLost " << inputBytesLost(st.tncPort.get()) << "\n";
  // The configuration as the program holds it, in the file's own layout.
  std::ofstream cfg(std::filesystem::path(dir) / "config.txt", std::ios::binary);
  for (const std::string& line : writeConfigLines(st.cfg, st.tables.records[0], st.tables.latest[0])) cfg << line << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  RunOptions opts;
  std::string error;
  if (!parseRunOptions(args, opts, error)) {
    std::cerr << "trelvane: " << error << "\n";
    return 2;
  }
  if (opts.listPorts) {
    std::cout << describeSerialDevices(listSerialDevices());
    return 0;
  }
  std::string note;
  if (!chooseHome(opts.dir, opts.fillHome, opts.desktop, opts.dir, note, error)) {
    std::cerr << "trelvane: " << error << "\n";
    return 2;
  }
  if (!note.empty()) std::cerr << "trelvane: " << note << "\n";
  PlatformOptions po;
  po.headless = opts.headless;
  po.clockStart = opts.clockStart;
  po.installDir = opts.dir;
  po.scale = opts.scale;
  po.seed = runSeed(opts, static_cast<uint64_t>(std::random_device{}()));
  po.title = "Trelvane";
  po.recordSounds = !opts.soundsFile.empty();
  std::unique_ptr<Platform> pf;
  try {
    pf = std::make_unique<Platform>(po);
  } catch (const std::exception& e) {
    std::cerr << "trelvane: " << e.what() << "\n";
    return 2;
  }
  for (const char* d : {"BAKS", "LOGS", "HSTS"})
    if (!pf->files.exists(d)) pf->files.makeDirectory(d);
  if (!opts.keysFile.empty()) {
    std::ifstream in(opts.keysFile, std::ios::binary);
    if (!in) {
      std::cerr << "trelvane: cannot read key script " << opts.keysFile << "\n";
      return 2;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string keyError;
    auto keys = parseKeyScript(text, &keyError);
    if (!keyError.empty()) std::cerr << "trelvane: key script: " << keyError << "\n";
    pf->keyboard.attachScript(std::move(keys), pf->clock.get());
  }

  auto st = std::make_unique<Station>(*pf);
  st->run = opts;
  pf->endAfter = opts.exitAfter;
  try {
    startUp(*st, opts.programArgs);
    runMainLoop(*st);
  } catch (const RunEnded&) {
  }

  int rc = 0;
  if (!opts.dumpScreen.empty() && !writeScreenDump(pf->screen, opts.dumpScreen)) rc = 1;
  if (!opts.screenshot.empty() && !writePng(pf->screen, pf->screen.visualPage(), opts.screenshot)) rc = 1;
  if (!opts.dumpState.empty()) {
    writeStateDump(*st, opts.dumpState);
    writeMessageDump(*st, opts.dumpState);
    writeCoreDump(*st, opts.dumpState);
  }
  if (!opts.soundsFile.empty() && !pf->sound->writeLog(opts.soundsFile)) rc = 1;
  return rc;
}
