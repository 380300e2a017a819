#pragma once
// Basic platform types every host area and module starts from.
#include "core/Adesk.h"
#include "core/AcadStatus.h"
#include "core/AdsTypes.h"
#include "core/Export.h"
#include "core/RtCodes.h"
#include "core/Resbuf.h"
