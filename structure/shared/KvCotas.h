#pragma once
// Dimension styles and dimensions that the prototype, the truss, profile and column plug-ins
// each used to carry: the current style by name and restoring one, a style's id, and aligned
// and rotated dimensions appended to the current space.
#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

// The system variable "dimstyle" copied into name (size characters with the terminator); an
// empty name when it cannot be read.
void GetCurrentDimStyleName(wchar_t* name, int size);
// Makes the named dimension style current, with the command's echo off for the call.
void RestoreDimStyle(const wchar_t* name);
// The style of that name in the working drawing; a null name gives the current style, an
// unknown one a null id.
void GetDimStyleId(const wchar_t* name, AcDbObjectId& id);
// An aligned dimension (null text: measured) appended to the current space; eInvalidInput,
// with the dimension deleted, when the drawing refuses it.
Acad::ErrorStatus AddAlignedDimWithStyleId(const AcGePoint3d& xLine1, const AcGePoint3d& xLine2,
                                           const AcGePoint3d& dimLine, const wchar_t* text,
                                           AcDbObjectId style, AcDbObjectId& id);
// A rotated dimension (rotation in radians: the angle of the dimension line; null text:
// measured) appended to the current space; the status of its close, or of the append refused
// (id null, the dimension deleted).
Acad::ErrorStatus CriaCotaRotacionada(AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d p3,
                                      AcDbObjectId& id, double rotacao, AcDbObjectId estilo,
                                      const wchar_t* texto);
// The same in the style of that name (null: the current one; unknown: a null style).
Acad::ErrorStatus CriaCotaRotacionadaComEstilo(AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d p3,
                                               AcDbObjectId& id, double rotacao,
                                               const wchar_t* estilo, const wchar_t* texto);
