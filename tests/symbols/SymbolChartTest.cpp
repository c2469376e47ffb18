// The chart of both symbol tables.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Png.h"
#include "tests/symbols/SymbolTestSupport.h"

TEST(SymbolChart, DrawsBothTablesAndTheLegend) {
  SymbolStation t;
  showSymbolChart(*t.st);
  Framebuffer& fb = t.pf->screen;
  if (const char* out = std::getenv("TRELVANE_SYMBOL_CHART")) writePng(fb, fb.activePage(), out);
  EXPECT_EQ(t.row(22).substr(36), "Table [/] for left one, Table [\\] for right");
}
