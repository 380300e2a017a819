// Entity picks: one entity at a point of the recorded drawing, and the nested entity inside
// block references.
#include <cwchar>
#include <vector>

#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/AcEdInputPointManager.h"
#include "ed/CommandLine.h"
#include "ed/Prompts.h"
#include "ed/Script.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/src/EditorState.h"
#include "ed/src/SelectionState.h"

namespace {

// Set when no entity lies at the point, and also when a handle, a name or the last entity cannot
// be resolved.
constexpr int kErrnoMissed = 7;
// Set when the user answers the selection prompt with Enter.
constexpr int kErrnoNull = 52;

struct Picked {
  // hit.id is the entity in the drawing itself and hit.drawable the one whose geometry was hit.
  // The two differ when the hit lies inside a block reference.
  kved::detail::EntityHit hit;
  AcGePoint3d ucs;
};

int missed(int errnoValue) {
  kved::setHostVariable(L"ERRNO", errnoValue);
  return RTERROR;
}

int pickAt(const AcGePoint3d& ucs, bool typed, Picked& out) {
  // Monitors are told before the search, so they see a point even when it hits nothing. They take
  // it in user coordinates, while the search below needs world coordinates.
  kved::monitorPoint(ucs, typed);
  const auto hits = kved::detail::entitiesAt(kved::detail::ucsToWorld(ucs), kved::pickAperture());
  if (hits.empty()) return missed(kErrnoMissed);
  // Of several entities under the aperture the first one reported is taken.
  out.hit = hits.front();
  out.ucs = ucs;
  return RTNORM;
}

// An entity named without a point: the point is one on its drawing.
int byName(const ads_name ent, Picked& out) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk || id.isNull() || id.isErased())
    return missed(kErrnoMissed);
  AcGePoint3d world;
  Adesk::GsMarker marker = 0;
  // An entity with no point to offer gets the world origin, so the caller still receives a defined
  // point.
  if (!kved::detail::pointOnEntity(id, world, marker)) world = AcGePoint3d();
  // The same id twice means "not nested", so nestedPick gives no reference list and an identity
  // transform for a named entity.
  out.hit = {id, id, marker};
  out.ucs = kved::detail::worldToUcs(world);
  return RTNORM;
}

AcGePoint3d lastPoint() {
  ads_point p = {0, 0, 0};
  kved::pointVariable(L"LASTPOINT", p);
  return AcGePoint3d(p[0], p[1], p[2]);
}

// The "Select object" prompt: RTNORM with what was picked, RTKWORD, RTCAN, or RTERROR with
// ERRNO set.
int askPick(const ACHAR* prompt, Picked& out) {
  std::wstring keywords;
  // Taken once, before the loop, so the flags and keywords still hold when an invalid answer makes
  // the prompt repeat.
  const int bits = kved::detail::takeInitControl(&keywords);
  const ACHAR* shown = prompt ? prompt : L"\nSelect object: ";
  for (;;) {
    kved::detail::showPromptText(shown);
    std::wstring line;
    if (!kved::popInput(line)) return kved::detail::cancelPrompt(true);
    kved::ScriptAnswer a = kved::parseAnswer(line);
    kved::detail::echoAnswer(a.line);
    if (a.kind == kved::AnswerKind::Escape) return kved::detail::cancelPrompt(false);
    // The value comes back as if it had been typed, so an expression may yield a point, a keyword
    // or, through nil, an Enter.
    if (a.kind == kved::AnswerKind::Lisp) a = kved::detail::evaluateLispAnswer(a);
    AcGePoint3d p;
    switch (a.kind) {
      case kved::AnswerKind::Empty:
        // Enter is reported as RTERROR with its own ERRNO value, which lets a caller tell it from
        // a missed pick.
        return missed(kErrnoNull);
      case kved::AnswerKind::Text: {
        // Coordinates are tried before keywords, so "1,2" is a point whatever the keyword list
        // holds. The true marks the point as typed for the monitors.
        if (kved::parsePoint(a.text, lastPoint(), p)) return pickAt(p, true, out);
        std::wstring global;
        if (kved::detail::matchKeyword(keywords, a.text, global)) {
          // What is stored is the global keyword, not the typed text; the caller fetches it with
          // acedGetInput after RTKWORD.
          kved::detail::setInputKeyword(global);
          return RTKWORD;
        }
        // With this flag, text that is neither a point nor a keyword is handed over as typed
        // rather than refused.
        if (bits & RSG_OTHER) {
          kved::detail::setInputKeyword(a.text);
          return RTKWORD;
        }
        kved::detail::tellUser(keywords.empty() ? L"*Invalid selection*"
                                                : L"Point or option keyword required.");
        continue;
      }
      case kved::AnswerKind::Pick:
        kved::parsePoint(a.words[0], lastPoint(), p);
        return pickAt(p, false, out);
      case kved::AnswerKind::Handle: {
        ads_name ent;
        // Entities given by handle, or as the last one, go through byName, so point monitors are
        // not called for them.
        if (acdbHandEnt(a.words[0].c_str(), ent) != RTNORM) return missed(kErrnoMissed);
        return byName(ent, out);
      }
      case kved::AnswerKind::Last: {
        ads_name ent;
        if (acdbEntLast(ent) != RTNORM) return missed(kErrnoMissed);
        return byName(ent, out);
      }
      case kved::AnswerKind::Malformed:
        kved::detail::tellUser(L"Script answer not understood: " + a.text);
        continue;
      default:
        kved::detail::tellUser(L"*Invalid selection*");
        continue;
    }
  }
}

void setName(Adesk::LongPtr* out, const AcDbObjectId& id) {
  ads_name n = {0, 0};
  acdbGetAdsName(n, id);
  out[0] = n[0];
  out[1] = n[1];
}

void putPoint(const AcGePoint3d& p, ads_point out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

// The references from the top one down to the one whose block holds target, with the
// transform of target's block to the world.
bool findChain(const AcDbObjectId& reference, const AcDbObjectId& target,
               std::vector<AcDbObjectId>& chain, AcGeMatrix3d& xform, int depth) {
  // Bounds the recursion, which would not end for blocks that refer to each other in a circle.
  if (depth > 32) return false;
  AcDbBlockReference* ref = nullptr;
  // The typed open fails for entities that are not block references. That ends the branch, so the
  // loop below can try every id without checking its type.
  if (acdbOpenObject(ref, reference, AcDb::kForRead) != Acad::eOk) return false;
  const AcDbObjectId blockId = ref->blockTableRecord();
  const AcGeMatrix3d own = ref->blockTransform();
  // Each object is closed before the search goes deeper, so nothing is held open across the
  // recursion.
  ref->close();
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return false;
  const AcDbObjectIdArray ids = block->entityIds();
  block->close();
  // Direct members come first: if the target is one of them, this reference is the innermost and
  // its own transform is the whole answer.
  if (ids.contains(target)) {
    chain = {reference};
    xform = own;
    return true;
  }
  for (int i = 0; i < ids.length(); ++i) {
    std::vector<AcDbObjectId> inner;
    AcGeMatrix3d innerXform;
    if (findChain(ids[i], target, inner, innerXform, depth + 1)) {
      chain = {reference};
      chain.insert(chain.end(), inner.begin(), inner.end());
      // The inner transform applies first, then this one. If the inner reference moves by (0,5,0)
      // and this one by (10,0,0), the target's point (1,1,0) lands at (11,6,0).
      xform = own * innerXform;
      return true;
    }
  }
  return false;
}

int nestedPick(const ACHAR* str, ads_name entres, ads_point ptres, int pickflag,
               AcGeMatrix3d& xform, resbuf** refstkres) {
  // Both results are reset before anything can fail, so a caller sees an empty list and an
  // identity transform after an error.
  if (refstkres) *refstkres = nullptr;
  xform.setToIdentity();
  if (!entres || !ptres) return RTERROR;
  Picked picked;
  int rc;
  if (pickflag) {
    // With pickflag the point is already in ptres and no prompt is shown, so the pending input
    // control is used up here instead.
    kved::detail::takeInitControl(nullptr);
    rc = pickAt(AcGePoint3d(ptres[0], ptres[1], ptres[2]), false, picked);
  } else {
    rc = askPick(str, picked);
  }
  if (rc != RTNORM) return rc;
  AcDbObjectId entity = picked.hit.id;
  std::vector<AcDbObjectId> chain;
  // If no chain leads to the hit entity, the top-level entity is returned with an identity
  // transform and no reference list.
  if (picked.hit.drawable != picked.hit.id &&
      findChain(picked.hit.id, picked.hit.drawable, chain, xform, 0))
    entity = picked.hit.drawable;
  else
    xform.setToIdentity();
  setName(entres, entity);
  // The point stays in user coordinates, while the transform leads from the block to the world.
  putPoint(picked.ucs, ptres);
  if (refstkres && !chain.empty()) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    // The chain runs from the outermost reference inwards, and the caller gets it reversed: chain
    // A, B, with the entity inside B, gives the list B, A. The caller releases the list.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      resbuf* rb = acutNewRb(RTENAME);
      setName(rb->resval.rlname, *it);
      *tail = rb;
      // tail points at the link to fill next, so the first node needs no special case.
      tail = &rb->rbnext;
    }
    *refstkres = head;
  }
  return RTNORM;
}

}  // namespace

int acedEntSel(const ACHAR* str, ads_name entres, ads_point ptres) {
  if (!entres || !ptres) {
    kved::detail::takeInitControl(nullptr);
    return RTERROR;
  }
  Picked picked;
  const int rc = askPick(str, picked);
  if (rc != RTNORM) return rc;
  // The top-level entity is named even when the geometry hit lies inside a block; acedNEntSelP and
  // acedNEntSel go down to the nested one.
  setName(entres, picked.hit.id);
  putPoint(picked.ucs, ptres);
  return RTNORM;
}

int acedNEntSelP(const ACHAR* str, ads_name entres, ads_point ptres, int pickflag,
                 ads_matrix xformres, resbuf** refstkres) {
  AcGeMatrix3d m;
  const int rc = nestedPick(str, entres, ptres, pickflag, m, refstkres);
  // Copied as it stands, with the translation in the last column: a move by (10,5,0) puts 10 and 5
  // in xformres[0][3] and xformres[1][3].
  if (rc == RTNORM && xformres)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) xformres[i][j] = m(i, j);
  return rc;
}

int acedNEntSel(const ACHAR* str, ads_name entres, ads_point ptres, ads_point xformres[4],
                resbuf** refstkres) {
  AcGeMatrix3d m;
  const int rc = nestedPick(str, entres, ptres, 0, m, refstkres);
  // The 4 by 3 form is transposed: each row holds a column of the matrix without its bottom
  // element. A move by (10,5,0) gives xformres[3] = {10,5,0}.
  if (rc == RTNORM && xformres)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 3; ++k) xformres[row][k] = m(k, row);
  return rc;
}
