#pragma once
// The marks of the connection details: the hole indicator (block IND_F4 with its number at
// the end of a chain of leaders), the plate label "CH <thickness>" with its leader, and free
// labels. All are sized by the annotation scale s of the detail's dimension style (DIMSCALE,
// a DIMSCALE of 0 giving the viewport's scale).
#include "core/core.h"
#include "ge/AcGePoint3d.h"

// A point at the origin stands for an absent one.
struct IndicatorLeaderData {
  AcGePoint3d P0;                  // where the indicator's shoulder starts
  double number = 0.0;             // the block's attribute value
  const ACHAR* blockFolder = L"";  // ends with a backslash: the root's "\Basecol\"
  const ACHAR* dimStyle = L"";     // the detail's style name, or "DIMSTYLE"
  AcGePoint3d P1, P2, P3;          // the leader chain P3 - P2 - P1 - P0
};

struct ChapaLabelData {
  AcGePoint3d P0;  // leader start
  AcGePoint3d P1;  // leader end, where the shoulder starts
  double thickness = 0.0;
  const ACHAR* dimStyle = L"";
};

// Draws the leaders P3-P2, P2-P1 and P1-P0 (each of a present start point), the shoulder P0 to
// P0 + (7 s, 0) and inserts the block IND_F4 of the folder at the shoulder's end (z 0) at scale
// s with the number. CMDECHO is off while INSERT runs and comes back as it was.
void InsertIndicatorLeader(IndicatorLeaderData data);

// A leader P0, P1 and a shoulder of 4 s towards the side P1 lies on (left when P1.x is not
// greater than P0.x), and beyond it the text "CH <thickness>", 2 s high, in "REGUA100".
void InsertChapaLabel(ChapaLabelData data);

// What each plug-in sets so that its labels take its own dimension style: its settings
// reader, writing the style name (or "DIMSTYLE") into a buffer of size characters.
using KvConnDimStyleReader = int (*)(ACHAR* buffer, int size);
// Null puts back the default: the drawing's own settings ("DIMSTYLE").
void SetPluginDimStyleReader(KvConnDimStyleReader reader);

// A text 2 s high in "REGUA120", standing bottom-centred on the point.
void AddMTextLabel(AcGePoint3d point, const ACHAR* text);
