/*
 * Defines the run-time class members declared in MarkedEntity, as a child of AcDbEntity.
 */
#include "gi/tests/support/MarkedEntity.h"

#include "rx/AcRxClass.h"

ACRX_DXF_DEFINE_MEMBERS(MarkedEntity, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        MARKEDENTITY, KvTests)
