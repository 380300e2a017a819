// Picking and prompts.
#include "utils/KvPicking.h"

#include "win/Crt.h"

#include "core/Resbuf.h"
#include "db/AcDbLine.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "drawing/KvAppend.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "ge/AcGeMatrix3d.h"

namespace {

// ERRNO after a pick that found no entity.
constexpr int kErrnoNothingPicked = 7;

// An ERRNO that cannot be read gives 0, which differs from kErrnoNothingPicked, so kvObjectSel
// then reports eInvalidInput and not an empty pick.
int errnoValue() {
  resbuf rb;
  if (acedGetVar(L"ERRNO", &rb) != RTNORM || rb.restype != RTSHORT) return 0;
  return rb.resval.rint;
}

int isLineById(const AcDbObjectId& id) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(L"\nNão foi possível abrir entidade.");
    return 0;
  }
  // isA gives the entity's own class, so an object of a class derived from AcDbLine does not
  // count, as it would with isKindOf.
  const int line = entity->isA() == AcDbLine::desc() ? 1 : 0;
  entity->close();
  return line;
}

}  // namespace

// The prompt works in the current UCS, so the base is converted into it and the answer is brought
// back to world coordinates with the UCS matrix.
int IntgetWCSpointWithParam(AcGePoint3d& pt, wchar_t* prompt, double base[3]) {
  AcGeMatrix3d ucsToWorld;
  acdbUcsMatrix(ucsToWorld);
  ads_point ucsBase = {0.0, 0.0, 0.0};
  if (base) {
    ads_point world = {base[0], base[1], base[2]};
    // Adesk::kFalse converts the base as a point and not as a displacement, so the UCS origin is
    // taken into account.
    acdbWcs2Ucs(world, ucsBase, Adesk::kFalse);
  }
  ads_point answer;
  // Any answer but a point ends the prompt, so that a caller never waits forever.
  const int rc = acedGetPoint(base ? ucsBase : nullptr, prompt, answer);
  // pt is written only for RTNORM; any other answer leaves the caller's value in place.
  if (rc != RTNORM) return rc;
  pt.set(answer[0], answer[1], answer[2]);
  pt.transformBy(ucsToWorld);
  return RTNORM;
}

int getWCSpointWithParam(AcGePoint3d& pt, wchar_t* prompt, double base[3]) {
  return IntgetWCSpointWithParam(pt, prompt, base) == RTNORM ? 1 : 0;
}

int getWCSpoint(AcGePoint3d& pt, wchar_t* prompt) {
  return getWCSpointWithParam(pt, prompt, nullptr);
}

int getYesOrNo(wchar_t* prompt, int& cancelled, int& noAnswer) {
  cancelled = 0;
  noAnswer = 0;
  // The keyword list holds only for the next input call, so nothing that asks the user may come
  // between this and acedGetKword.
  acedInitGet(0, L"Sim Não");
  wchar_t answer[133] = {0};
  const int rc = acedGetKword(prompt, answer, 133);
  if (rc == RTCAN) {
    cancelled = 1;
    return 0;
  }
  // The host answers with the keyword as spelled in the list even when only its abbreviation was
  // typed, so comparing with the full word is enough.
  if (rc == RTNORM) return std::wcscmp(answer, L"Sim") == 0 ? 1 : 0;
  cancelled = 1;
  noAnswer = 1;
  return 0;
}

int getYesOrNo(wchar_t* prompt, int& cancelled) {
  int noAnswer = 0;
  return getYesOrNo(prompt, cancelled, noAnswer);
}

// The pick is made in two steps: acedEntSel asks the user, then a selection at the same point
// supplies the details with the graphics marker. The id stored in args is taken from those
// details, so it always belongs with the marker.
Acad::ErrorStatus kvObjectSel(kvEntSelArgs& args) {
  if (args.flags || args.keywords) acedInitGet(args.flags, args.keywords);
  ads_name ename = {0, 0};
  args.status = acedEntSel(args.prompt, ename, args.point);
  if (args.status == RTKWORD) {
    // A keyword also answers eOk but leaves id and marker unset, so callers that allow keywords
    // must look at args.status before they use them.
    if (args.keyword) acedGetInput(args.keyword);
    return Acad::eOk;
  }
  if (args.status == RTCAN) return Acad::eUserBreak;
  if (args.status != RTNORM)
    return errnoValue() == kErrnoNothingPicked ? Acad::eNoSelection : Acad::eInvalidInput;

  // The marker comes from the selection details of a selection at the picked point.
  ads_name ss = {0, 0};
  if (acedSSGet(nullptr, args.point, nullptr, nullptr, ss) != RTNORM) return Acad::eNoSelection;
  resbuf* details = nullptr;
  if (acedSSNameX(&details, ss, 0) != RTNORM || !details) {
    acedSSFree(ss);
    return Acad::eAmbiguousOutput;
  }
  // The selection set can go now: the details are a separate list, which is released further down.
  acedSSFree(ss);
  // The list starts with an opening bracket and the selection method, so the entity name is the
  // third node and the marker the fourth. Each link is tested because the list may be shorter.
  const resbuf* name = details->rbnext ? details->rbnext->rbnext : nullptr;
  const resbuf* marker = name ? name->rbnext : nullptr;
  Acad::ErrorStatus es = Acad::eAmbiguousOutput;
  if (name && name->restype == RTENAME && marker && marker->restype == RTSHORT) {
    args.marker = marker->resval.rint;
    es = acdbGetObjectId(args.id, name->resval.rlname);
  }
  acutRelRb(details);
  return es;
}

Acad::ErrorStatus getObjectAndGsMarkerAndPoint(AcDbObjectId& id, int& marker, AcGePoint3d& pt,
                                               const wchar_t* prompt) {
  kvEntSelArgs args;
  args.prompt = prompt;
  const Acad::ErrorStatus es = kvObjectSel(args);
  // The outputs are written only for a real pick, so after any other answer the caller's id,
  // marker and point are unchanged.
  if (es == Acad::eOk && args.status == RTNORM) {
    id = args.id;
    marker = args.marker;
    pt.set(args.point[0], args.point[1], args.point[2]);
  }
  return es;
}

Acad::ErrorStatus getObjectAndGsMarker(AcDbObjectId& id, int& marker, const wchar_t* prompt) {
  AcGePoint3d pt;
  return getObjectAndGsMarkerAndPoint(id, marker, pt, prompt);
}

Acad::ErrorStatus kvGetObject(AcDbObjectId& id, const wchar_t* prompt) {
  int marker = 0;
  return getObjectAndGsMarker(id, marker, prompt);
}

// Walks the details of the whole selection in one pass and keeps the entities whose selection
// method is wanted. The arrays are not emptied first, so repeated calls add up.
Acad::ErrorStatus getObjectsAndGsMarkers(AcDbObjectIdArray& ids, AcArray<int>& markers,
                                         const wchar_t* keywords, const wchar_t** prompts,
                                         int takeAll) {
  std::wstring mode;
  if (keywords) mode += L":K";
  if (prompts) mode += L":$";
  ads_name ss = {0, 0};
  // Without the prompts the keywords take the first point argument.
  const void* first =
      prompts ? static_cast<const void*>(prompts) : static_cast<const void*>(keywords);
  if (acedSSGet(mode.c_str(), first, keywords, nullptr, ss) != RTNORM) return Acad::eNoSelection;
  resbuf* details = nullptr;
  // The index -1 asks for the details of the whole set, where kvObjectSel asks for entity 0 alone.
  if (acedSSNameX(&details, ss, -1) != RTNORM) {
    acedSSFree(ss);
    return Acad::eAmbiguousOutput;
  }
  // Every entry is a list that starts with its selection method; the polygons of windows
  // and fences (negative methods) follow the entities and are stepped over, as are the
  // descriptions inside an entry, so that a fence after another selection is not lost.
  resbuf* rb = details;
  while (rb) {
    // Nodes that do not open a list are passed one at a time until the next entry begins.
    if (rb->restype != RTLB || !rb->rbnext) {
      rb = rb->rbnext;
      continue;
    }
    resbuf* method = rb->rbnext;
    const resbuf* name = method->rbnext;
    const resbuf* marker = name ? name->rbnext : nullptr;
    if (method->restype == RTSHORT && name && name->restype == RTENAME && marker &&
        marker->restype == RTSHORT) {
      const int how = method->resval.rint;
      // A method from 1 to 4 is always taken, and 0, a selection without geometry, only when
      // takeAll is exactly 1. A window polygon with method -2 fails both tests.
      if ((how >= 1 && how <= 4) || (how == 0 && takeAll == 1)) {
        AcDbObjectId id;
        if (acdbGetObjectId(id, name->resval.rlname) == Acad::eOk) {
          // Id and marker are appended as a pair, so the same index in both arrays means the same
          // entity if the arrays came in with equal lengths. An entity whose name gives no id is
          // left out of both.
          ids.append(id);
          markers.append(marker->resval.rint);
        }
      }
    }
    rb = rbOutOfThisList(method);
  }
  // The entity names are read from nodes of this list, so it can be released only after the loop.
  acutRelRb(details);
  acedSSFree(ss);
  return Acad::eOk;
}

Acad::ErrorStatus getObjectsAndGsMarkers(AcDbObjectIdArray& ids, AcArray<int>& markers,
                                         int takeAll) {
  return getObjectsAndGsMarkers(ids, markers, nullptr, nullptr, takeAll);
}

int IsLine(AcDbObjectId& id) { return isLineById(id); }

int IsLine(ads_name ename) {
  AcDbObjectId id;
  // A null name or one without an id gives the same message and answer as an entity that does not
  // open, so callers see one kind of failure.
  if (!ename || acdbGetObjectId(id, ename) != Acad::eOk) {
    acutPrintf(L"\nNão foi possível abrir entidade.");
    return 0;
  }
  return isLineById(id);
}
