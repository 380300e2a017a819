#pragma once
// System variables: one table of typed variables with their defaults, read and set by name
// without regard to case. Those the drawing keeps are held per document.
#include <string>
#include <vector>

#include "core/core.h"
#include "ed/EdExport.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// The value goes into *result (type and value; rbnext is left alone; a text is malloc'd and the
// caller frees it). RTERROR for an unknown name or a null argument.
KVED_API int acedGetVar(const ACHAR* sym, resbuf* result);
// RTNORM when set. RTERROR for an unknown name, a read-only variable, a value of another type
// (an integer is taken for a real, a 2D point for a 3D one and back) or out of the
// variable's range.
KVED_API int acedSetVar(const ACHAR* sym, const resbuf* val);

namespace kved {

struct SystemVariableInfo {
  std::wstring name;  // upper case
  short type;         // RTSHORT, RTLONG, RTREAL, RTSTR, RTPOINT (2D) or RT3DPOINT
  bool readOnly;
  bool inDrawing;  // kept by the drawing, per document
};

// Null for an unknown name.
KVED_API const SystemVariableInfo* findSystemVariable(const ACHAR* name);
KVED_API std::vector<std::wstring> systemVariableNames();

// Host side: sets a variable whatever its read-only flag (ERRNO after a failed pick,
// LASTPOINT after a point); the same checks of type and range. RTNORM or RTERROR.
KVED_API int setHostVariable(const ACHAR* name, const resbuf& value);
KVED_API int setHostVariable(const ACHAR* name, int value);
KVED_API int setHostVariable(const ACHAR* name, double value);
KVED_API int setHostVariable(const ACHAR* name, const ACHAR* value);
KVED_API int setHostPointVariable(const ACHAR* name, const ads_point value);
// Typed reads for the host; the fallback when the name is unknown or of another type.
KVED_API int intVariable(const ACHAR* name, int fallback = 0);
KVED_API double realVariable(const ACHAR* name, double fallback = 0.0);
KVED_API std::wstring stringVariable(const ACHAR* name);
KVED_API bool pointVariable(const ACHAR* name, ads_point result);

// The model view of the current drawing in world coordinates: the point at its centre, the
// direction from the target to the viewer (as given, not normalised) and its height in drawing
// units. VIEWCTR and VIEWDIR answer the centre and the direction in the current UCS (so they
// change with the UCS while the view stays), VIEWSIZE the height.
struct ModelView {
  AcGePoint3d center{210.0, 148.5, 0.0};
  AcGeVector3d direction{0.0, 0.0, 1.0};
  double height = 297.0;
};
KVED_API ModelView currentView();
// A null or non-finite direction, or a height not above 0, keeps the one there.
KVED_API void setCurrentView(const ModelView& view);

// Every variable back to its default (a new session).
KVED_API void resetSystemVariables();
// The drawing's variables of a document that closes are dropped.
KVED_API void forgetDocumentVariables(const void* doc);

}  // namespace kved
