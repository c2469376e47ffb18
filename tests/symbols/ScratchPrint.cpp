/*
 * Prints drawn symbols as quoted, comma-ended rows, the form the grid({...}) expectations in
 * SymbolDrawTest.cpp take, and asserts nothing.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "tests/symbols/SymbolTestSupport.h"
static void show(const char* name, const std::string& p) {
  printf("%s\n", name);
  std::string line;
  // A row is printed only at its newline, so text after the last one would be dropped.
  for (char ch : p) { if (ch == '\n') { printf("      \"%s\",\n", line.c_str()); line.clear(); } else line += ch; }
}
TEST(SymbolScratch, Print) {
  { SymbolStation t; t.draw("/3", 100, 100, 14); show("/3", picture(t.pf->screen, 94, 95, 106, 105)); }
  { SymbolStation t; t.draw("/&", 100, 100, 14); show("/&", picture(t.pf->screen, 93, 92, 109, 108)); }
  { SymbolStation t; t.draw("5>", 100, 100, 14, 90); show("5> 90", picture(t.pf->screen, 93, 94, 107, 106)); }
  { SymbolStation t; t.draw("/A", 100, 100, 15); show("/A", picture(t.pf->screen, 92, 94, 108, 106)); }
  // Code 40 is a circle reaching down to y = 24, so this window, ending at 22, cuts it off.
  for (int code : {14, 19, 13, 18, 40}) { SymbolStation t; t.draw("\\l", 20, 20, code, 16, 26); show(std::to_string(code).c_str(), picture(t.pf->screen, 12, 12, 34, 22)); }
  { SymbolStation t; t.draw("\\l", 20, 20, 12, 16, 30, 3); show("corr", picture(t.pf->screen, 12, 10, 36, 26)); }
}
