#pragma once
// Value types of the prompt and AutoLISP interface: points as arrays, entity names, result buffers.
#include "core/Adesk.h"

using ads_real = double;
using ads_point = ads_real[3];
using ads_pointp = ads_real*;
using ads_matrix = ads_real[4][4];
using ads_name = Adesk::LongPtr[2];
using ads_namep = Adesk::LongPtr*;

// Indexes into an ads_point.
enum AdsCoordIndex { X = 0, Y = 1, Z = 2, T = 3 };

// One node of a result-buffer list. rlong is 32-bit, as long was on the original platform.
struct resbuf {
  resbuf* rbnext = nullptr;
  short restype = 0;
  union ads_u_val {
    ads_real rreal;
    ads_real rpoint[3];
    short rint;
    wchar_t* rstring;
    Adesk::LongPtr rlname[2];
    Adesk::Int32 rlong;
    Adesk::Int64 mnInt64;
    struct ads_binary {
      short clen;
      char* buf;
    } rbinary;
    unsigned char ihandle[8];
  } resval{};
};
