/*
 * These tests send lines through a Printer to files and to shell commands, and read the result
 * back from a temporary directory. configure() chooses the target from its text: empty means
 * PRINTER.TXT, a leading bar means a command, and other text is a path. Files get CR LF line ends,
 * while a command gets LF and sees its lines as one job until endJob() or a new configure() closes
 * the pipe.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/Files.h"
#include "platform/Printer.h"

namespace fs = std::filesystem;

namespace {

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/trelvane-printer-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = fs::canonical(tmpl);
    files = std::make_unique<Files>(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string get(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  fs::path dir;
  std::unique_ptr<Files> files;
};

TEST_F(PrinterTest, FilesAndDevicesGetCrLfLines) {
  Printer p;
  p.configure(files.get(), "");
  EXPECT_TRUE(p.printLine("first"));
  EXPECT_TRUE(p.printLine(""));
  EXPECT_EQ(get(dir / "PRINTER.TXT"), "first\r\n\r\n");

  fs::create_directories(dir / "OUT");
  // The surrounding blanks are dropped, the backslash separates directories, and "out" must find
  // the existing OUT.
  p.configure(files.get(), " out\\prn.txt ");
  EXPECT_TRUE(p.printLine("rel"));
  EXPECT_EQ(get(dir / "OUT/prn.txt"), "rel\r\n");

  fs::path abs = dir / "device";
  p.configure(files.get(), abs.string());
  EXPECT_TRUE(p.printLine("a"));
  EXPECT_TRUE(p.printLine("b"));
  EXPECT_EQ(get(abs), "a\r\nb\r\n");

  p.configure(files.get(), "/nonexistent-dir/lp0");
  EXPECT_FALSE(p.printLine("x"));
  // A relative path that climbs out of the installation directory is refused.
  p.configure(files.get(), "..\\outside.txt");
  EXPECT_FALSE(p.printLine("x"));
}

TEST_F(PrinterTest, CommandGetsTheWholeJobOnItsInput) {
  fs::path out = dir / "job.txt";
  Printer p;
  p.configure(files.get(), "|cat > '" + out.string() + "'");
  EXPECT_TRUE(p.printLine("line 1"));
  EXPECT_TRUE(p.printLine("line 2"));
  // endJob() has to wait for the command to finish, or the file might still be incomplete when it
  // is read next.
  EXPECT_TRUE(p.endJob());
  EXPECT_EQ(get(out), "line 1\nline 2\n");
  EXPECT_TRUE(p.printLine("next job"));  // a new pipe
  p.configure(files.get(), "");         // closes it
  EXPECT_EQ(get(out), "next job\n");
}

TEST_F(PrinterTest, CommandThatQuitsGivesAFailureNotACrash) {
  Printer p;
  p.configure(files.get(), "|exit 0");
  // A write can succeed while the shell is still exiting, so the failure may come some lines
  // later. Writing to a pipe without a reader raises SIGPIPE, which by default would end the whole
  // test program.
  bool failed = false;
  std::string line(1000, 'x');
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!failed && std::chrono::steady_clock::now() < until) {
    if (!p.printLine(line)) failed = true;
    // The command reopens on the next line; give the shell time to exit.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(failed);
  // A bar with no command after it must fail on printing.
  p.configure(files.get(), "|");
  EXPECT_FALSE(p.printLine("x"));
}

}  // namespace
