#pragma once
// The connection launcher: KVAPOIOS lists the connections of apoios.lst with a slide of each
// and starts the chosen one through its AutoLISP function; it also loads the connection
// plug-ins with itself and edits the defaults they share (apoios.cfg).
#include <string>
#include <vector>

#include "core/core.h"
#include "dcl/AdsDcl.h"

// One row of apoios.lst: the name listed, the AutoLISP function that starts it, its slide in
// the library "Zozaze" and its module file, relative to the launcher folder.
struct ConnectionRow {
  std::wstring name, function, slide, module;
};
// A line of the table cut into its four fields: fields are separated by runs of tabs, and
// the fourth runs to the end of the line.
ConnectionRow ParseConnectionRow(const std::wstring& line);

// Entry point steps.
void LoadConnectionModules();
void UnloadConnectionModules();
void LoadConnectionModule(const ACHAR* entry, int load);
// A new path of 260 characters (delete[] it): kinds 1 and 2 start at the installation root
// (kind 1 in its support folder), any other kind is the name alone; "18.arx" is appended.
// Null when the path does not fit.
ACHAR* BuildModulePath(const ACHAR* name, int kind);

// The command KVAPOIOS and its dialog "apoios".
void RunConnectionLauncher();
void FillConnectionList();
void ShowConnectionSlide(int row);
void NextConnectionSlide(ads_callback_packet* packet);
void PreviewSelectedConnection(ads_callback_packet* packet);
void AcceptConnection(ads_callback_packet* packet);
void OpenConnectionDefaults(ads_callback_packet* packet);
void LaunchConnection();

// The defaults dialog "apoios_cfg" on apoios.cfg in the launcher folder.
void RunApoiosConfigDialog(const ACHAR* folder);
void AcceptApoiosConfig(ads_callback_packet* packet);
void ToggleApoiosCurrentStyle(ads_callback_packet* packet);
