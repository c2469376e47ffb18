/*
 * These tests fill temporary install directories from a temporary shipped tree, then check the
 * home path, the command-line options and the serial device list. Each case builds its own
 * directories with TempDir, and the files written before a call decide what that call may do. The
 * home path case changes process-wide environment variables, so it puts them back before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/InstallHome.h"
#include "platform/PortList.h"
#include "station/core/RunOptions.h"
#include "editor/RunOptions.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A later fill brings what is new or missing and leaves what the operator has as it is.
TEST(InstallHome, FillCopiesOnlyWhatIsMissing) {
  TempDir tree, home;
  tree.write("SYSTEM/Symbols.sys", "shipped symbols");
  tree.write("MAPS/USA.MAP", "shipped map");
  tree.write("MAPLISTS/MAPLIST.USA", "shipped list");
  fs::create_directories(tree / "MAPS/EMPTY");
  // A link in the shipped tree must not reach the home. Line by line the tree mixes files, an
  // empty directory and this link, and only the link is expected to be missing afterwards.
  fs::create_symlink("/etc/passwd", tree / "SYSTEM/link");
  home.write("MAPLISTS/MAPLIST.USA", "operator's list");
  std::string error;
  // The target directory does not exist yet, so this call also shows that fillHome creates it.
  ASSERT_TRUE(fillHome(home / "inst", tree.path, error)) << error;
  ASSERT_TRUE(fillHome(home.path, tree.path, error)) << error;
  EXPECT_EQ(home.read("MAPLISTS/MAPLIST.USA"), "operator's list");
  EXPECT_EQ(home.read("MAPS/USA.MAP"), "shipped map");
  EXPECT_TRUE(fs::is_directory(home / "MAPS/EMPTY"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(home / "SYSTEM/link")));
  EXPECT_EQ(home.read("inst/SYSTEM/Symbols.sys"), "shipped symbols");

  home.write("MAPS/USA.MAP", "operator's map");
  ASSERT_TRUE(fillHome(home.path, tree.path, error)) << error;
  EXPECT_EQ(home.read("MAPS/USA.MAP"), "operator's map");

  // A regular file stands where a parent directory is needed, so the directory below it cannot be
  // made and the call must fail with a message.
  home.write("file", "x");
  EXPECT_FALSE(fillHome(home / "file/inst", tree.path, error));
  EXPECT_NE(error.find("cannot make"), std::string::npos) << error;
}

TEST(InstallHome, DesktopHomeFollowsXdgDataHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied because setenv may invalidate the pointers getenv returned. Those
  // pointers are still compared with null later, to tell unset from empty.
  const std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";
  ::setenv("HOME", "/home/op", 1);
  ::setenv("XDG_DATA_HOME", "/data/op", 1);
  EXPECT_EQ(desktopHome(), fs::path("/data/op/trelvane"));
  ::setenv("XDG_DATA_HOME", "relative/dir", 1);  // not absolute: ignored, as the XDG rules say
  EXPECT_EQ(desktopHome(), fs::path("/home/op/.local/share/trelvane"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(desktopHome(), fs::path("/home/op/.local/share/trelvane"));
  // XDG_DATA_HOME is already unset at this point, so only an earlier value needs restoring; HOME
  // still holds the test value and must be removed if it was unset before.
  if (oldXdg) ::setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
  if (oldHome) ::setenv("HOME", keepHome.c_str(), 1); else ::unsetenv("HOME");
}

TEST(InstallHome, HomeAndScaleOptions) {
  std::string error;
  RunOptions st;
  ASSERT_TRUE(parseRunOptions({"--home", "/x", "--scale", "integer", "/B"}, st, error)) << error;
  EXPECT_EQ(st.dir, "/x");
  // --home asks for a fill and --dir does not, though both end up in the same dir field.
  EXPECT_TRUE(st.fillHome);
  EXPECT_EQ(st.scale, "integer");
  RunOptions dir;
  ASSERT_TRUE(parseRunOptions({"--dir", "/x", "--desktop", "--list-ports"}, dir, error)) << error;
  EXPECT_FALSE(dir.fillHome);
  EXPECT_TRUE(dir.desktop && dir.listPorts);
  EditorRunOptions ed;
  ASSERT_TRUE(parseEditorOptions({"--desktop", "--home", "/y", "--scale", "smooth"}, ed, error)) << error;
  EXPECT_TRUE(ed.desktop && ed.fillHome);
  EXPECT_EQ(ed.dir, "/y");
  for (const char* bad : {"blurry", ""}) {
    RunOptions o;
    EditorRunOptions e;
    EXPECT_FALSE(parseRunOptions({"--scale", bad}, o, error)) << bad;
    EXPECT_FALSE(parseEditorOptions({"--scale", bad}, e, error)) << bad;
  }
}

TEST(PortList, NamesWhatEachStableNameIs) {
  TempDir dev;
  dev.write("ttyACM0", "");
  fs::create_directories(dev / "by-id");
  fs::create_symlink("../ttyACM0", dev / "by-id/usb-Mobilinkd_TNC4-if00");
  // This link dangles. It must still be listed, with "(gone)" as its target.
  fs::create_symlink("../ttyUSB9", dev / "by-id/usb-FTDI_gone-if00-port0");
  const auto list = listSerialDevices(dev / "by-id");
  ASSERT_EQ(list.size(), 2u);
  // Entries are expected in name order: usb-FTDI comes before usb-Mobilinkd although its link was
  // made second.
  EXPECT_EQ(list[0].name, (dev / "by-id/usb-FTDI_gone-if00-port0").string());
  EXPECT_EQ(list[0].target, "(gone)");
  EXPECT_EQ(list[1].target, (dev / "ttyACM0").string());
  EXPECT_TRUE(list[1].usable);
  const std::string text = describeSerialDevices(list);
  // The suggested COM1 line must name the second entry, because the first has no device behind it.
  EXPECT_NE(text.find("COM1=" + list[1].name + "\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("dialout"), std::string::npos) << text;

  auto denied = list;
  // Only the flag in the copy changes, so the dialout hint must come from usable alone.
  denied[1].usable = false;
  EXPECT_NE(describeSerialDevices(denied).find("dialout"), std::string::npos);
  EXPECT_TRUE(listSerialDevices(dev / "no-such").empty());
  EXPECT_NE(describeSerialDevices({}).find("No serial devices"), std::string::npos);
}

}  // namespace
