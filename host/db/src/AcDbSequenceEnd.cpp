/*
 * Registers AcDbSequenceEnd as the entity class with the DXF name SEQEND.
 */
#include "db/AcDbSequenceEnd.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbSequenceEnd, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        SEQEND, AcDb)

AcDbSequenceEnd::AcDbSequenceEnd() = default;
AcDbSequenceEnd::~AcDbSequenceEnd() = default;
