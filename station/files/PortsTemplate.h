// The ports file of a new installation: PORTS.CFG maps COM1-COM4 and the printer to devices
// (platform/PortsConfig.cpp reads it). A new installation directory has none, so at the first
// start the station writes one of commented examples from SYSTEM\PORTS.TPL: a serial TNC, a USB
// KISS TNC by its /dev/serial/by-id name, Dire Wolf on 127.0.0.1:8001, APRS-IS with its filter
// and a passcode placeholder. Every example is a comment, so the file maps nothing until the
// operator edits it. An existing PORTS.CFG is never touched.
#pragma once

struct Station;

// Writes PORTS.CFG from the template when there is none (and the template is there). The file
// will hold an APRS-IS passcode, so it is readable by its owner only. True when it was written.
bool writePortsTemplate(Station& st);
