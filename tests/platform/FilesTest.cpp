/*
 * Runs the DOS style file layer against a throwaway directory tree and looks at the host's files
 * to see what really happened. Resolving a name drops a drive letter and a leading \APRS\, matches
 * existing entries without regard to case and refuses a path that climbs above the root; reading,
 * writing, listing, renaming and removing are checked against the same rules. A flag for names
 * from the operator's own files lets relative paths leave the root. The last test covers turning
 * outside text into a single file name.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own tree, since googletest builds a new fixture per test; the matching tests
// rely on its mixed upper and lower case names.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/trelvane-files-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    // The canonical form is stored because resolved paths are compared with dir, and a symbolic
    // link in the temporary path could make equal places look different.
    dir = fs::canonical(tmpl);
    fs::create_directories(dir / "SYSTEM");
    fs::create_directories(dir / "Maps" / "sub");
    put("SYSTEM/CHARS.SYS", "chars");
    put("Maps/World.Map", "w");
    put("CFIG790.APR", "cfg");
  }
  void TearDown() override { fs::remove_all(dir); }
  void put(const std::string& rel, const std::string& data) { std::ofstream(dir / rel, std::ios::binary) << data; }
  // A missing file also reads as an empty string, so an empty result alone does not prove that the
  // file exists.
  std::string get(const std::string& rel) {
    std::ifstream in(dir / rel, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  fs::path dir;
};

TEST_F(FilesTest, ResolvesDosNamesBelowTheRoot) {
  Files files(dir);
  // Dot-dot is judged by depth: MAPS\..\..\X goes down one and up two, so it is refused, while
  // SUB\.. stays inside and is allowed.
  struct Case {
    const char* dos;
    const char* rel;  // nullptr: refused
  } cases[] = {
      {"SYSTEM\\CHARS.SYS", "SYSTEM/CHARS.SYS"},
      {"system\\chars.sys", "SYSTEM/CHARS.SYS"},
      {"\\CFIG790.APR", "CFIG790.APR"},
      {"c:\\APRS\\MAPS\\WORLD.MAP", "Maps/World.Map"},
      {"C:\\aprs\\cfig790.apr", "CFIG790.APR"},
      {"\\APRS\\maps\\SUB", "Maps/sub"},
      {"maps/world.map", "Maps/World.Map"},
      {"MAPS\\NEW.MAP", "Maps/NEW.MAP"},           // a new file keeps the case given
      {"NEWDIR\\Sub\\x.txt", "NEWDIR/Sub/x.txt"},  // below a missing component nothing is matched
      {"MAPS\\.\\SUB\\..\\WORLD.MAP", "Maps/World.Map"},
      {"APRS\\X", "APRS/X"},  // only a leading \APRS\ names the root
      {"\\APRS", "APRS"},
      {"C:\\APRS\\", ""},
      {"..\\X", nullptr},
      {"MAPS\\..\\..\\X", nullptr},
      {"c:\\..\\etc\\passwd", nullptr},
      {"/../etc", nullptr},
  };
  for (const auto& c : cases) {
    auto p = files.resolve(c.dos);
    if (!c.rel) {
      EXPECT_FALSE(p) << c.dos;
      continue;
    }
    ASSERT_TRUE(p) << c.dos;
    EXPECT_EQ(*p, *c.rel ? dir / c.rel : dir) << c.dos;
  }
  // The length of 3 is needed because a plain literal would end at the NUL. Host calls that take C
  // strings would cut such a name to A, a different file.
  EXPECT_FALSE(files.resolve(std::string_view("A\0B", 3)));
  // An absolute host path is taken as below the root too, never as the host's own.
  EXPECT_EQ(*files.resolve("/etc/passwd"), dir / "etc/passwd");
  EXPECT_TRUE(files.exists("system\\CHARS.sys"));
  EXPECT_FALSE(files.exists("SYSTEM\\NONE.SYS"));
}

TEST_F(FilesTest, OperatorsOwnRelativeNamesMayLeaveTheRoot) {
  // The installation directory is one folder down; beside it lies the operator's own map folder.
  const fs::path root = dir / "APRS";
  fs::create_directories(root / "MAPS");
  fs::create_directories(dir / "OwnMaps");
  put("OwnMaps/Bay.map", "bay");
  Files files(root);
  constexpr Files::NameFrom own = Files::NameFrom::OperatorFile;
  struct Case {
    const char* dos;
    const char* rel;  // from `dir`; nullptr: refused
  } cases[] = {
      {"..\\OWNMAPS\\BAY.MAP", "OwnMaps/Bay.map"},  // matched without regard to case
      {"MAPS\\..\\..\\OWNMAPS\\BAY.MAP", "OwnMaps/Bay.map"},
      {"..\\..\\NoSuchTrelvaneEntry", "../NoSuchTrelvaneEntry"},
      {"MAPS\\X.MAP", "APRS/MAPS/X.MAP"},
      {"\\..\\X", nullptr},  // an absolute name stays below the root
      {"c:\\..\\X", nullptr},
  };
  for (const auto& c : cases) {
    auto p = files.resolve(c.dos, own);
    if (!c.rel) {
      EXPECT_FALSE(p) << c.dos;
      continue;
    }
    ASSERT_TRUE(p) << c.dos;
    // An accepted name may still carry dot-dot parts, so both sides are normalised as text, which
    // also works for entries that do not exist.
    EXPECT_EQ(p->lexically_normal(), (dir / c.rel).lexically_normal()) << c.dos;
  }
  EXPECT_EQ(files.readAll("..\\OwnMaps\\Bay.map", own).value_or(""), "bay");
  EXPECT_TRUE(files.exists("..\\OwnMaps\\Bay.map", own));
  // Names from outside keep the guard.
  EXPECT_FALSE(files.resolve("..\\OwnMaps\\Bay.map"));
  EXPECT_FALSE(files.readAll("..\\OwnMaps\\Bay.map"));
  EXPECT_FALSE(files.exists("..\\OwnMaps\\Bay.map"));
}

TEST_F(FilesTest, WritesCrLfAndReadsEitherEnding) {
  Files files(dir);
  ASSERT_TRUE(files.writeLines("\\OUT.TXT", {"one", "", "three"}));
  EXPECT_EQ(get("OUT.TXT"), "one\r\n\r\nthree\r\n");
  ASSERT_TRUE(files.appendLine("out.txt", "four"));
  EXPECT_EQ(get("OUT.TXT"), "one\r\n\r\nthree\r\nfour\r\n");
  ASSERT_TRUE(files.appendLine("NEW.LOG", "x"));  // append makes the file
  EXPECT_EQ(get("NEW.LOG"), "x\r\n");

  // A line end closes a line and opens no new one, so a single LF is one empty line, and a last
  // line without an end still counts.
  struct Case {
    const char* data;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}}, {"a\nb\n", {"a", "b"}}, {"a\nb", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}}, {"", {}},         {"\n", {""}},
      {"a\rb\n", {"a\rb"}},  // a lone CR is not a line end
      {"a\r\nb\r\n\x1a", {"a", "b"}},  // the DOS end-of-file mark
  };
  for (const auto& c : cases) {
    put("IN.TXT", c.data);
    auto lines = files.readLines("in.txt");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, c.lines) << testing::PrintToString(std::string(c.data));
  }
  EXPECT_FALSE(files.readLines("MISSING.TXT"));
  EXPECT_FALSE(files.readLines("SYSTEM"));  // a directory is not a file
}

TEST_F(FilesTest, FailedReplaceLeavesTheOldFileWhole) {
  Files files(dir);
  ASSERT_TRUE(files.writeAll("STATE.CFG", "old contents\r\n"));
  // A write that runs out of room: the file size limit makes write() fail part-way.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Passing the size limit raises SIGXFSZ, which by default ends the process; when it is ignored,
  // write() fails with an error instead.
  auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered, so it can be raised again without privilege.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // 100000 bytes cannot fit under 4096. The result is kept so that the limit and handler, which
  // hold for the whole process, are restored before a check is reported.
  bool ok = files.writeAll("STATE.CFG", std::string(100000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(get("STATE.CFG"), "old contents\r\n");
  // No temporary file is left behind.
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().filename().string()[0], '.') << e.path();

  EXPECT_FALSE(files.writeAll("NODIR\\X.CFG", "x"));  // directory missing
  EXPECT_FALSE(files.writeAll("SYSTEM", "x"));         // a directory is not replaced
  EXPECT_FALSE(files.writeAll("..\\X.CFG", "x"));      // outside
  EXPECT_TRUE(fs::is_directory(dir / "SYSTEM"));

  ASSERT_TRUE(files.writeAll("state.cfg", "new"));  // replaces the existing file, whatever the case
  EXPECT_EQ(get("STATE.CFG"), "new");
  EXPECT_FALSE(fs::exists(dir / "state.cfg"));
}

TEST_F(FilesTest, ListsWithDosPatterns) {
  Files files(dir);
  put("Maps/usa.map", "");
  put("Maps/README", "");
  put("Maps/.hidden.map", "");
  put("Maps/a.mapx", "");
  // Names come back in byte order, capitals before small letters. *.* also matches names without a
  // dot, such as README and sub, but leaves out .hidden.map; *.MAP does not take a.mapx, as the
  // whole extension must match.
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"*.MAP", {"World.Map", "usa.map"}},
      {"*.*", {"README", "World.Map", "a.mapx", "sub", "usa.map"}},
      {"*", {"README", "World.Map", "a.mapx", "sub", "usa.map"}},
      {"?SA.*", {"usa.map"}},
      {"readme.*", {"README"}},
      {"W*.M?P", {"World.Map"}},
      {"*.TXT", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(files.list("\\MAPS", c.pattern), c.names) << c.pattern;
  EXPECT_TRUE(files.list("NOWHERE", "*.*").empty());
  EXPECT_TRUE(files.list("..", "*.*").empty());
}

TEST_F(FilesTest, RemoveRenameMakeDirectory) {
  Files files(dir);
  EXPECT_TRUE(files.makeDirectory("BAKS"));
  EXPECT_TRUE(files.makeDirectory("baks"));  // already there
  EXPECT_TRUE(fs::is_directory(dir / "BAKS"));
  EXPECT_FALSE(fs::exists(dir / "baks"));
  EXPECT_FALSE(files.makeDirectory("..\\OUT"));

  EXPECT_TRUE(files.rename("cfig790.apr", "BAKS\\CFIG790.BAK"));
  EXPECT_EQ(get("BAKS/CFIG790.BAK"), "cfg");
  put("A.TXT", "a");
  put("B.TXT", "b");
  EXPECT_FALSE(files.rename("A.TXT", "B.TXT"));  // never over an existing file
  EXPECT_EQ(get("B.TXT"), "b");
  // a.txt already matches A.TXT when case is ignored, so the rule against overwriting must see
  // that both names are the same file.
  EXPECT_TRUE(files.rename("A.TXT", "a.txt"));  // a change of case only
  EXPECT_TRUE(fs::exists(dir / "a.txt"));
  EXPECT_FALSE(files.rename("NONE.TXT", "X.TXT"));
  EXPECT_FALSE(files.rename("B.TXT", "..\\B.TXT"));

  EXPECT_TRUE(files.remove("b.txt"));
  EXPECT_FALSE(fs::exists(dir / "B.TXT"));
  EXPECT_FALSE(files.remove("B.TXT"));
  EXPECT_FALSE(files.remove("SYSTEM"));  // not a directory
  EXPECT_FALSE(files.remove("\\"));
  EXPECT_TRUE(fs::exists(dir / "SYSTEM/CHARS.SYS"));
}

TEST(FilesSafeComponent, KeepsOutsideNamesInside) {
  // Leading dots are dropped, and separators, spaces and control codes become underscores: ../etc
  // loses its dots and the remaining /etc becomes _etc. A name of dots alone leaves nothing and
  // becomes _, while the inner dots of a..b stay.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"N0CALL-9", "N0CALL-9"}, {"..", "_"},          {"../etc", "_etc"},   {"a/b\\c", "a_b_c"},
      {".hidden", "hidden"},    {"", "_"},            {"x y\x01", "x_y_"},  {"W1AW.TXT", "W1AW.TXT"},
      {"...", "_"},             {"a..b", "a..b"},
  };
  for (const auto& c : cases) EXPECT_EQ(Files::safeComponent(c.in), c.out) << c.in;
  EXPECT_EQ(Files::safeComponent(std::string(100, 'A'), 8), "AAAAAAAA");
  EXPECT_EQ(Files::safeComponent(std::string("a\0b", 3)), "a_b");
}

}  // namespace
