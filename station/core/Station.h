// The station's whole state in one context. A test makes a fresh one with
//   auto pf = Platform::forTests(dir); Station st(*pf);
#pragma once

#include <memory>

#include "platform/Platform.h"
#include "platform/Serial.h"
#include "station/core/RunOptions.h"
#include "station/state/CoreState.h"
#include "station/state/DispatchState.h"
#include "station/state/DxState.h"
#include "station/state/FileState.h"
#include "station/state/GpsState.h"
#include "station/state/HeardPacket.h"
#include "station/state/LinkState.h"
#include "station/state/ListState.h"
#include "station/state/MapView.h"
#include "station/state/MessageState.h"
#include "station/state/PlotState.h"
#include "station/state/QueryState.h"
#include "station/state/StationConfig.h"
#include "station/state/StationTables.h"
#include "station/state/SymbolState.h"
#include "station/state/TransmitState.h"
#include "station/state/WeatherState.h"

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
