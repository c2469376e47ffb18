// veldra: the map editor.
//
//   veldra [--headless] [--clock "YYYY-MM-DD HH:MM:SS"] [--keys FILE] [--exit-after SECONDS]
//          [--dump-screen FILE] [--screenshot FILE] [--dump-state DIR] [--sounds FILE] [--seed N]
//          [--dir DIR | --home DIR | --desktop] [--scale integer|smooth]
//
// It runs in the installation directory (the working directory, or --dir; --home and --desktop
// as for trelvane, platform/InstallHome.h), whose MAPS folder holds the maps and MAPLISTS folder
// the map lists.
#include <fstream>
#include <iostream>
#include <random>

#include "editor/Editor.h"
#include "editor/EditorLoop.h"
#include "editor/RunOptions.h"
#include "editor/StateDump.h"
#include "platform/Font.h"
#include "platform/InstallHome.h"
#include "platform/Platform.h"
#include "platform/Png.h"

int main(int argc, char** argv) {
  EditorRunOptions opts;
  std::string error;
  if (!parseEditorOptions(std::vector<std::string>(argv + 1, argv + argc), opts, error)) {
    std::cerr << "veldra: " << error << "\n";
    return 2;
  }
  std::string note;
  if (!chooseHome(opts.dir, opts.fillHome, opts.desktop, opts.dir, note, error)) {
    std::cerr << "veldra: " << error << "\n";
    return 2;
  }
  if (!note.empty()) std::cerr << "veldra: " << note << "\n";
  PlatformOptions po;
  po.title = "Veldra";
  po.scale = opts.scale;
  po.headless = opts.headless;
  po.clockStart = opts.clockStart;
  po.installDir = opts.dir;
  po.seed = opts.seedGiven ? opts.seed : static_cast<uint64_t>(std::random_device{}());
  std::unique_ptr<Platform> pf;
  try {
    pf = std::make_unique<Platform>(po);
  } catch (const std::exception& e) {
    std::cerr << "veldra: " << e.what() << "\n";
    return 2;
  }
  if (!opts.keysFile.empty()) {
    std::ifstream in(opts.keysFile, std::ios::binary);
    if (!in) {
      std::cerr << "veldra: cannot read key script " << opts.keysFile << "\n";
      return 2;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string keyError;
    auto keys = parseKeyScript(text, &keyError);
    if (!keyError.empty()) std::cerr << "veldra: key script: " << keyError << "\n";
    pf->keyboard.attachScript(std::move(keys), pf->clock.get());
  }
  pf->endAfter = opts.exitAfter;
  auto ed = std::make_unique<Editor>(*pf);
  try {
    runEditor(*ed);
  } catch (const RunEnded&) {
  }
  Framebuffer& s = pf->screen;
  int rc = 0;
  if (!opts.dumpScreen.empty()) {
    std::ofstream out(opts.dumpScreen, std::ios::binary);
    for (int r = 1; r <= s.textRows(); ++r) out << cp437ToUtf8(s.rowText(s.visualPage(), r)) << "\n";
    if (!out) rc = 1;
  }
  if (!opts.screenshot.empty() && !writePng(s, s.visualPage(), opts.screenshot)) rc = 1;
  if (!opts.dumpState.empty() && !writeEditorDump(*ed, opts.dumpState)) rc = 1;
  if (!opts.soundsFile.empty() && !pf->sound->writeLog(opts.soundsFile)) rc = 1;
  return rc;
}
