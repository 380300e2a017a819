/*
 * Defines the run-time class members of KvTestEntity, with KV_TESTENTITY as DXF name.
 */
#include "tests/DbTestSupport.h"

ACRX_DXF_DEFINE_MEMBERS(KvTestEntity, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        KV_TESTENTITY, KvDbTests)
