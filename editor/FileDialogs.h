// The file dialogues: load, save, new map, the unsaved-changes question, quit and the directory
// listing.
#pragma once

#include <string>

struct Editor;

// Asks for a map until one is read, NEW is made, or Q is answered. True when the map held was
// replaced (the editor's switches and counts then start afresh); false keeps the present map (or,
// before any map, sets the quit mark).
bool loadDialogue(Editor& ed);
// Reads the map file `name` into the editor; false (map unchanged) when it cannot be read.
bool loadMapNamed(Editor& ed, const std::string& name);
// The save dialogue; true when the file was written.
bool saveDialogue(Editor& ed);
// Writes the map in `format` to `name` (the dialogue's last step); true on success.
bool saveMapAs(Editor& ed, const std::string& name, int formatKey);
// With unsaved changes, offers to save them; false when a save was asked for and failed (the
// caller then keeps the map).
bool askUnsavedChanges(Editor& ed);
void quitCommand(Editor& ed);
void newMapDialogue(Editor& ed);
void directoryListing(Editor& ed);
// The files of `dir` matching `pattern`, five to a row, from the text cursor on.
void listFiles(Editor& ed, const std::string& dir, const std::string& pattern);
// Starts the editor's switches, counts and view afresh for the map now held.
void startMapAfresh(Editor& ed);
// A typed file name completed as the dialogues do (extension, maps directory); empty when the
// name would leave the maps folder without naming a path on purpose.
std::string completeMapName(const std::string& typed, const std::string& mapsDirectory, const char* extension);
