// The station's whole state in one context. A test makes a fresh one with
//   auto pf = Platform::forTests(dir); Station st(*pf);
#pragma once

#include <memory>

#include "platform/Platform.h"
#include "platform/Serial.h"
#include "station/core/CoreState.h"
#include "station/core/DispatchState.h"
#include "station/core/RunOptions.h"
#include "station/decode/HeardPacket.h"
#include "station/decode/QueryState.h"
#include "station/dx/DxState.h"
#include "station/files/FileState.h"
#include "station/files/StationConfig.h"
#include "station/gps/GpsState.h"
#include "station/map/MapView.h"
#include "station/messages/MessageState.h"
#include "station/stations/ListState.h"
#include "station/stations/StationTable.h"
#include "station/symbols/PlotState.h"
#include "station/symbols/SymbolState.h"
#include "station/tnc/LinkState.h"
#include "station/tnc/TransmitState.h"
#include "station/weather/WeatherState.h"

struct Station {
  explicit Station(Platform& platform) : pf(platform) {}
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  Platform& pf;
  CoreState core;
  StationConfig cfg;
  StationTables tables;
  DecodeState decode;
  QueryState queries;
  TransmitState tx;
  TncLinkState link;
  MapView map;
  ListState lists;
  SymbolState symbols;
  GpsState gps;
  MessageState messages;
  DispatchState keys;
  WeatherState weather;
  PlotState plot;
  FileState backups;
  DxState dx;

  RunOptions run;
  PixelBlock cursorImage;  // the map cursor, put by exclusive-or

  // Serial ports (nullptr when not open).
  std::unique_ptr<SerialPort> tncPort;
  std::unique_ptr<SerialPort> auxPort;

  float clock() const { return static_cast<float>(pf.clock->secondsSinceMidnight()); }
};
