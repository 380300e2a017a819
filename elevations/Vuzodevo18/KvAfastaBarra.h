#pragma once
// Bar ends pulled back from reference faces (squared to the bar) or chamfered along them, on
// outline bars and members alike, always keeping the clearance of the settings.
#include "db/AcDbObjectIdArray.h"
#include "ge/AcArray.h"
#include "lisp/AdsLisp.h"

// Pulls one bar (a member, or one outline line standing for its bar) back from every
// reference, ids and pick markers in the same order. RTERROR when a member reference of an
// outline bar cannot be opened; RTNORM otherwise.
int AfastaBarra(const ads_name barra, const AcDbObjectIdArray& referencias,
                const AcArray<int>& marcadores);

int RecuaViga(resbuf* args);
int ChanfraElev(resbuf* args);
