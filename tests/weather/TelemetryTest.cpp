// The telemetry page: definition texts taken apart, reports scaled and named, and the page
// built from the traffic list and the definitions in the message lists.
#include <gtest/gtest.h>

#include "station/core/Station.h"
#include "station/decode/MonitorReader.h"
#include "station/messages/Bulletins.h"
#include "station/program/Dispatch.h"
#include "station/stations/StationTable.h"
#include "station/weather/Telemetry.h"
#include "station/weather/Weather.h"
#include "tests/support/TestStation.h"

namespace {

// A traffic line as the decoder stores a report: name, local time ddhhmm, the text from 18.
std::string trafficLine(const std::string& call, const std::string& time, const std::string& report) {
  return padTo(call, 9) + " " + time + " " + report;
}

// Column k (0-based) of a report row: the channels start after the 15 characters of call,
// serial and time, the bits one blank after the channels.
std::string cellOf(const TelemetryLayout& L, const std::string& row, int k) {
  int col = 15;
  for (int i = 0; i < k; ++i) col += L.width[static_cast<std::size_t>(i)] + 1 + (i == 4 ? 1 : 0);
  return trim(row.substr(static_cast<std::size_t>(col), static_cast<std::size_t>(L.width[static_cast<std::size_t>(k)] + 1)));
}

TelemetryLayout layoutWith(const std::string& equations, const std::string& bits = "11111111,T") {
  TelemetryDefinitions d;
  d.equations = equations;
  d.bits = bits;
  return telemetryLayout(d);
}

// An own definition line as message entry keeps it: "To", the addressee, ":" and the text with
// its "{" and id.
void ownDefinition(Station& st, const std::string& text) {
  OutgoingMessages& out = st.messages.outgoing;
  out.lines[static_cast<std::size_t>(++out.count)].assign("To " + padTo("N0CALL", 9) + ":" + text);
}

}  // namespace

TEST(TelemetryFields, MessageIdsAndFields) {
  struct Id {
    const char* text;
    const char* stripped;
  } ids[] = {
      {"Weather Station{3", "Weather Station"}, {"Vbat,Temp{12   ", "Vbat,Temp"}, {"a,b{12345", "a,b"},
      {"a,b{123456", "a,b{123456"},              {"a{b,c", "a{b,c"},                {"x{", "x{"},
      {"plain  ", "plain"},
  };
  for (const auto& c : ids) EXPECT_EQ(withoutMessageId(c.text), c.stripped) << c.text;

  struct Split {
    const char* text;
    std::vector<std::string> fields;
  } splits[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a,b,c{12", {"a", "b", "c"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a"}},
      {"", {}},
      {"Weather Station{3", {"Weather Station"}},
  };
  for (const auto& c : splits) {
    std::vector<std::string> got;
    std::string f;
    int pos = 1;
    for (int guard = 0; guard < 10 && nextField(c.text, pos, f); ++guard) got.push_back(f);
    EXPECT_EQ(got, c.fields) << c.text;
    EXPECT_FALSE(nextField(c.text, pos, f)) << "a used-up text gives no more fields: " << c.text;
    EXPECT_EQ(f, "");
  }
}

TEST(TelemetryScaling, EquationsScaleEachChannel) {
  struct Case {
    const char* equations;
    int channel;  // 0-based
    const char* raw;
    const char* shown;
  } cases[] = {
      {"0,1,0,0,1,0,0,1,0,0,1,0,0,1,0", 0, "199", "199"},      // the defaults show the raw value
      {"0,0.5,10,0,1,0,0,1,0,0,1,0,0,1,0", 0, "100", "60"},
      {"0,0.1,0,0,1,0,0,1,0,0,1,0,0,1,0", 0, "199", "19.9"},
      {"0,1,0,0.01,0,0,0,1,0,0,1,0,0,1,0", 1, "050", "25"},
      {"0,1,0,0,1,0,0,-1,0,0,1,0,0,1,0", 2, "005", "-5"},
      {"0,1,0,0,1,0,0,1,0,0,1,-300,0,1,0", 3, "100", "-200"},
      {"0,1,0,0,1,0,0,1,0,0,1,0,0,2,1", 4, "123", "247"},
      // Fewer coefficients: the channels without theirs stay raw; a field without a number is 0.
      {"0,0.5,10", 0, "100", "60"},
      {"0,0.5,10", 1, "100", "100"},
      {"0,0.5,10,x,y,z", 1, "100", "0"},
      // Longer values than three digits are read by their commas; a value wider than its
      // column loses its leading blanks, then decimals, never digits.
      {"0,1,0,0,1,0,0,1,0,0,1,0,0,1,0", 0, "1234.5", "1234.5"},
      {"0,1,0,0,1,0,0,1,0,0,1,0,0,10,0", 4, "155", "1550"},
      {"0,1,0,0,1,0,0,1,0,0,1,0,0,-10,0", 4, "155", "-1550"},
      {"0,1,0,0,1,0,0,1,0,0,1,0,0,-100,0", 4, "155", "#####"},
      {"0,1,0,0,1,0,0,1,0,0,1,0,0,0.333333,0", 4, "100", "33.33"},
      {"0,1,0,0,1,0,0,1,0,0,1,0,0,1,0", 4, "99999", "99999"},
  };
  for (const auto& c : cases) {
    const TelemetryLayout L = layoutWith(c.equations);
    std::string values[5] = {"000", "000", "000", "000", "000"};
    values[c.channel] = c.raw;
    const std::string report =
        "T#005," + values[0] + "," + values[1] + "," + values[2] + "," + values[3] + "," + values[4] + ",00000000";
    const std::string row = telemetryRow(L, trafficLine("N0TLM", "261651", report));
    ASSERT_FALSE(row.empty()) << report;
    EXPECT_EQ(cellOf(L, row, c.channel), c.shown) << c.equations << " channel " << c.channel + 1;
  }
}

TEST(TelemetryScaling, RowLayoutAndBits) {
  // BITS 10000000: bit 1 is on when 1, every other bit when 0.
  TelemetryDefinitions d;
  d.names = "Vbat,Vsol,Temp,Wind,Lux,Door,Fan,Heat,Pump,Alarm,Aux1,Aux2,Aux3,Extra";
  d.bits = "10000000,Weather Station";
  const TelemetryLayout L = telemetryLayout(d);
  EXPECT_EQ(L.title, "Weather Station");
  EXPECT_EQ(L.name[12], "Aux3") << "a fourteenth name is past what the page holds";
  const std::string row = telemetryRow(L, trafficLine("N0TLM-12", "261651", "T#005,199,000,255,073,123,10100001"));
  EXPECT_EQ(row.substr(0, 15), "N0TLM- 005 1651");
  EXPECT_EQ(cellOf(L, row, 5), "Door");
  EXPECT_EQ(cellOf(L, row, 6), "Fan");
  EXPECT_EQ(cellOf(L, row, 7), "...") << "1 where 0 counts as on";
  EXPECT_EQ(cellOf(L, row, 12), "...");
  EXPECT_LE(row.size(), 80u);
  // Missing bits are never on, whatever their sense.
  const std::string shortRow = telemetryRow(L, trafficLine("N0TLM", "261651", "T#005,199,000,255,073,123"));
  for (int k = 5; k < 13; ++k) EXPECT_EQ(cellOf(L, shortRow, k), "...") << k;
  // Not reports: a serial of two characters, other text.
  EXPECT_EQ(telemetryRow(L, trafficLine("N0TLM", "261651", "T#05,199,000,255,073,123,00000000")), "");
  EXPECT_EQ(telemetryRow(L, trafficLine("N0TLM", "261651", ">status text")), "");
}

namespace {

struct TlmStation {
  TestStation t;
  Station& st = *t;
  void report(int n, const std::string& call = "N0TLM") {
    addTraffic(st, trafficLine(call, "2616" + std::to_string(10 + n % 50),
                               "T#" + std::string(n < 10 ? "00" : "0") + std::to_string(n) + ",100,050,200,010,005,10000000"));
  }
};

}  // namespace

TEST(TelemetryPage, NewestReportsUnderTheDefinitionsInForce) {
  TlmStation s;
  for (int n = 1; n <= 17; ++n) s.report(n);
  addTraffic(s.st, trafficLine("N0BAD", "261659", "T#05,199,000,255,073,123,00000000"));
  addTraffic(s.st, trafficLine("N0TXT", "261659", ">just a status"));
  ownDefinition(s.st, "PARM.Vbat,Vsol,Temp,Wind,Lux,Door{1");
  ownDefinition(s.st, "UNIT.volts,volts,deg F,mph,lx{2");
  ownDefinition(s.st, "EQNS.0,0.1,0,0,0.1,0,0,0.5,-40,0,1,0,0,10,0{3");
  ownDefinition(s.st, "BITS.10000000,Weather Station{4");
  showTelemetryPage(s.st, true);
  EXPECT_EQ(s.st.core.currentPage, "TLM");
  EXPECT_EQ(s.t.row(2), "   APRS TELEMETRY FOR Weather Station");
  EXPECT_EQ(s.t.row(4), "CALL   SER TIME Vbat    Vsol   Temp  Wind  Lux  Door");
  EXPECT_EQ(s.t.row(5), "                volts   volts  deg F mph   lx");
  EXPECT_EQ(s.t.row(6), "------ --- ---- ------- ------ ----- ----- ---- ----- ---- --- --- --- -- -- --");
  // The newest of the seventeen first, sixteen of them; the malformed serial is not listed.
  EXPECT_EQ(s.t.row(7), "N0TLM  017 1627  10      5      60    10    50  Door");
  EXPECT_EQ(s.t.row(22).substr(0, 15), "N0TLM  002 1612");
  EXPECT_EQ(s.t.row(23).find("001"), std::string::npos);
  for (int r = 7; r <= 22; ++r) EXPECT_EQ(s.t.row(r).find("N0BAD"), std::string::npos) << r;

  // Drawn again without clearing, over fewer reports: the rows below are blank.
  s.st.tables.trafficCount = 3;
  showTelemetryPage(s.st, false);
  EXPECT_EQ(s.t.row(9).substr(0, 15), "N0TLM  001 1611");
  EXPECT_EQ(s.t.row(10), "");
}

TEST(TelemetryPage, BothKeysOpenIt) {
  for (const char* key : {"{CTRL-T}", "{ALT-T}"}) {
    TlmStation s;
    s.report(1);
    s.t.keys(key);
    for (int guard = 0; guard < 20 && s.st.core.currentPage != "TLM"; ++guard) dispatchKey(s.st);
    EXPECT_EQ(s.st.core.currentPage, "TLM") << key;
    EXPECT_EQ(s.t.row(2), "   APRS TELEMETRY FOR the APRS Mic-Encoder") << key;
    EXPECT_EQ(s.t.row(7).substr(0, 15), "N0TLM  001 1611") << key;
  }
}

// Definitions a station sends to itself arrive as traffic between other stations; with the own
// ones absent they name the page.
TEST(TelemetryPage, ReceivedDefinitions) {
  TlmStation s;
  setStationRecord(s.st.tables, 0, "N0CALL    @010000z3854.00N/07702.00W-Test station");
  handleTncLine(s.st, "N0TLM>APRS::N0TLM    :BITS.10000000,Cellar Monitor{7");
  if (mailRingLine(s.st, 1).empty() && mailRingLine(s.st, 23).empty())
    GTEST_SKIP() << "traffic between other stations is not kept yet";
  handleTncLine(s.st, "N0TLM>APRS::N0TLM    :EQNS.0,0.5,10,0,1,0,0,1,0,0,1,0,0,1,0{8");
  s.report(1);
  showTelemetryPage(s.st, true);
  EXPECT_EQ(s.t.row(2), "   APRS TELEMETRY FOR Cellar Monitor");
  EXPECT_NE(s.t.row(7).find("  60 "), std::string::npos) << s.t.row(7);
  // The own definition wins over the received one.
  ownDefinition(s.st, "BITS.11111111,Own Title{1");
  showTelemetryPage(s.st, true);
  EXPECT_EQ(s.t.row(2), "   APRS TELEMETRY FOR Own Title");
}
