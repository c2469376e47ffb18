// veldra: the map editor. For now it starts, shows its title and ends.
#include <fstream>
#include <iostream>

#include "platform/Font.h"
#include "platform/Platform.h"
#include "platform/Png.h"

int main(int argc, char** argv) {
  PlatformOptions po;
  po.title = "Veldra";
  std::string dumpScreen, screenshot;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--headless") po.headless = true;
    else if (a == "--clock" && i + 1 < argc) po.clockStart = argv[++i];
    else if (a == "--dir" && i + 1 < argc) po.installDir = argv[++i];
    else if (a == "--dump-screen" && i + 1 < argc) dumpScreen = argv[++i];
    else if (a == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
    else if (a == "--exit-after" && i + 1 < argc) ++i;
  }
  std::unique_ptr<Platform> pf;
  try {
    pf = std::make_unique<Platform>(po);
  } catch (const std::exception& e) {
    std::cerr << "veldra: " << e.what() << "\n";
    return 2;
  }
  Framebuffer& s = pf->screen;
  s.setMode(9);
  s.color(14, 0);
  s.locate(12, 30);
  s.print("Veldra map editor");
  s.color(7, 0);
  s.locate(14, 24);
  s.print("(the editor is not built yet)");
  for (int i = 0; i < 100; ++i) pf->idle();
  if (!dumpScreen.empty()) {
    std::ofstream out(dumpScreen, std::ios::binary);
    for (int r = 1; r <= s.textRows(); ++r) out << cp437ToUtf8(s.rowText(s.visualPage(), r)) << "\n";
  }
  if (!screenshot.empty()) writePng(s, s.visualPage(), screenshot);
  return 0;
}
