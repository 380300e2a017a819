#pragma once
// The array in which new bars are handed from one module to another. It owns only its
// storage: whoever receives the bars appends them to a drawing or deletes them.
#include "KvObject3d18/bar/KvObject3d.h"
#include "mfc/afxtempl.h"

using KvObject3dArray = CArray<KvObject3d*, KvObject3d*>;
