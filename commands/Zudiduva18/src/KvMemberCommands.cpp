// Commands on one picked member: a UCS along an edge, hiding and showing faces, the cut by a
// line, and the routines behind the member context menu.
#include <cwchar>
#include <string>

#include "KvMemberCommands.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/utils/KvPicking.h"
#include "ZudiduvaCommands.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLine.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "mfc/HostWindows.h"

namespace {

constexpr const wchar_t* kCannotOpen = L"\nNão foi possível abrir entidade.";
constexpr const wchar_t* kNotMember = L"\nEntidade não pertence ao KvMorIX.";

// The address the browser command opens.
constexpr const wchar_t* kMakerAddress = L"http://www.kvmorix.com.br";

// The current document locked for write for the scope; unlocked only when it was locked.
struct WriteLock {
  // Remembered at construction, so the unlock goes to the document that was locked even if another
  // has become current meanwhile.
  AcApDocument* doc = acDocManager->curDocument();
  bool locked =
      doc && acDocManager->lockDocument(doc, AcAp::kWrite, nullptr, nullptr, true) == Acad::eOk;
  ~WriteLock() {
    if (locked) acDocManager->unlockDocument(doc);
  }
  // The copy operations are deleted because a second holder would unlock the document twice.
  WriteLock() = default;
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
};

// Reflects c across the line through a and b by way of the foot of its perpendicular. With a
// (0,0,0), b (10,0,0) and c (3,4,0) the factor is 30/100, the foot (3,0,0) and the result
// (3,-4,0). Coinciding a and b give no line, so c comes back unchanged instead of dividing by
// zero.
AcGePoint3d mirrored(const AcGePoint3d& c, const AcGePoint3d& a, const AcGePoint3d& b) {
  const AcGeVector3d d = b - a;
  const double len2 = d.lengthSqrd();
  if (len2 <= 0.0) return c;
  const AcGePoint3d foot = a + d * ((c - a).dotProduct(d) / len2);
  return foot + (foot - c);
}

// The UCS from edge marker-1 of the member's view, through a temporary line.
void ucsFromMember(AcDbObjectId id, int marker) {
  if (!IsKvObject(id)) {
    acutPrintf(L"\nEntidade não é objeto do KvMorIX use UCS.");
    return;
  }
  KvVector v;
  {
    KvObject* member = nullptr;
    if (acdbOpenObject(member, id, AcDb::kForRead) != Acad::eOk) return;
    // Markers count from 1 and edges from 0: marker 3 reads edge 2. The edge is copied into v, so
    // the member can be closed before the command runs.
    const int found = member->GetVector(marker - 1, v);
    member->close();
    if (!found) return;
  }
  // Only types 0, 1, 2 and 6 go on; the rest are answered with a message.
  const int type = v.type();
  if (type < 0 || (type > 2 && type != 6)) {
    acutPrintf(L"\nEntidade não define UCS.");
    return;
  }
  // The object option of UCS needs an entity in the drawing to pick, so the edge is lent to it as
  // a line that is erased afterwards.
  auto* line = new AcDbLine(v.startPoint(), v.endPoint());
  AcDbObjectId lineId;
  if (!append(line, lineId)) {
    // A line that was not appended has no database to own it, so it is freed here.
    delete line;
    return;
  }
  // Closed before the command, which has to open the line itself.
  line->close();
  ads_name name;
  acdbGetAdsName(name, lineId);
  acedCommand(RTSTR, L"_.UCS", RTSTR, L"_OB", RTENAME, name, 0);
  // Runs whatever the command answered, so the helper line does not stay in the drawing.
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, lineId, AcDb::kForWrite) == Acad::eOk) {
    e->erase();
    e->close();
  }
}

// The three points of a cut and the answer to keep the rest; false when the user gave up.
bool askCut(AcGePoint3d& first, AcGePoint3d& second, AcGePoint3d& side, bool& eraseRest) {
  if (getWCSpoint(first, const_cast<wchar_t*>(L"\nPrimeiro ponto da linha de corte: ")) != 1)
    return false;
  // Hands the first point to the second prompt as its base point.
  double base[3] = {first.x, first.y, first.z};
  if (getWCSpointWithParam(second, const_cast<wchar_t*>(L"\nSegundo ponto da linha de corte: "),
                           base) != 1)
    return false;
  if (getWCSpoint(side, const_cast<wchar_t*>(L"\nLado para o corte: ")) != 1) return false;
  int cancelled = 0, noAnswer = 0;
  const int yes = getYesOrNo(
      const_cast<wchar_t*>(L"\nDeseja excluir restante da barra <Sim/Não>: "), cancelled, noAnswer);
  // A cancelled or missing answer abandons the cut, so eraseRest is set only from an explicit
  // reply.
  if (cancelled || noAnswer) return false;
  eraseRest = yes == 1;
  return true;
}

// The points are taken by value, so whatever Corte does to them cannot disturb the caller's
// copies, which serve for the second half as well.
bool cutOne(const AcDbObjectId& id, AcGePoint3d a, AcGePoint3d b, AcGePoint3d side, int keep) {
  KvObject* member = nullptr;
  if (acdbOpenObject(member, id, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(kCannotOpen);
    return false;
  }
  member->Corte(a, b, side, 1, keep);
  member->close();
  return true;
}

// On false the message has already been printed and the outputs must not be used.
bool pickMember(AcDbObjectId& id, int& marker) {
  if (getObjectAndGsMarker(id, marker, nullptr) != Acad::eOk || id.isNull()) {
    acutPrintf(L"\nSeleção inválida : ");
    return false;
  }
  if (!IsKvObject(id)) {
    acutPrintf(kNotMember);
    return false;
  }
  return true;
}

// Null means the member's own clone is used.
KvObject* (*g_cloneHook)(KvObject&) = nullptr;

// May return null, which the caller must check. A copy belongs to the caller until it is appended
// to the drawing.
KvObject* cloneMember(KvObject& member) {
  if (g_cloneHook) return g_cloneHook(member);
  return KvObject::cast(member.clone());
}

}  // namespace

void KvSetMemberCloneHook(KvObject* (*hook)(KvObject&)) { g_cloneHook = hook; }

void KvUcs() {
  AcDbObjectId id;
  int marker = 0;
  if (getObjectAndGsMarker(id, marker, L"\nSelecione entidade para definir UCS: ") != Acad::eOk ||
      id.isNull())
    return;
  ucsFromMember(id, marker);
}

// Lisp entry taking one point. The void result is set first, so each early return leaves Lisp with
// a defined answer, and a bad argument is reported by message rather than by an error code.
int KvLspUcs(resbuf* args) {
  acedRetVoid();
  if (!args || (args->restype != RTPOINT && args->restype != RT3DPOINT)) {
    acutPrintf(L"\nParametro invalido em KVUCS [!POINT].");
    return RTNORM;
  }
  // A 2D point carries no usable z, so it gets 0: (5 7) becomes (5, 7, 0).
  ads_point pt = {args->resval.rpoint[0], args->resval.rpoint[1],
                  args->restype == RT3DPOINT ? args->resval.rpoint[2] : 0.0};
  ads_name ss;
  // A null mode with a point selects what passes through that point, without asking the user.
  if (acedSSGet(nullptr, pt, nullptr, nullptr, ss) != RTNORM) return RTNORM;
  resbuf* desc = nullptr;
  AcDbObjectId id;
  int marker = 0;
  bool found = false;
  // Only entry 0 is examined, so when several entities are found the first one decides.
  if (acedSSNameX(&desc, ss, 0) == RTNORM && desc) {
    // The selection method, its index, then the entity and its marker.
    resbuf* third = desc->rbnext ? desc->rbnext->rbnext : nullptr;
    resbuf* fourth = third ? third->rbnext : nullptr;
    if (third && third->restype == RTENAME && fourth &&
        acdbGetObjectId(id, third->resval.rlname) == Acad::eOk) {
      // The marker may arrive as a long or a short, and the field read from the union must match
      // the type given.
      marker =
          fourth->restype == RTLONG ? static_cast<int>(fourth->resval.rlong) : fourth->resval.rint;
      found = true;
    }
  }
  // The id and marker are copied out by now, so the list and the selection set are released before
  // the UCS command runs.
  acutRelRb(desc);
  acedSSFree(ss);
  if (found) ucsFromMember(id, marker);
  return RTNORM;
}

void KvHide() {
  WriteLock lock;
  acutPrintf(L"\nSelecione face para esconder : ");
  AcDbObjectId id;
  int marker = 0;
  if (pickMember(id, marker)) HideMemberFace(id, marker);
}

void KvShow() {
  acutPrintf(L"\nShow faces da barra : ");
  AcDbObjectId id;
  int marker = 0;
  if (pickMember(id, marker)) ShowMemberFaces(id);
}

// Takes its own lock, so it can be called with or without one held; KvHide already holds one when
// it comes here.
void HideMemberFace(AcDbObjectId id, int marker) {
  WriteLock lock;
  KvObject* member = nullptr;
  if (acdbOpenObject(member, id, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(kCannotOpen);
    return;
  }
  KvVector v;
  // GetVector fills a local copy, so the hidden flag reaches the member only through UpdateVector.
  // An index that yields no edge changes nothing.
  if (member->GetVector(marker - 1, v)) {
    v.setHidden(1);
    member->UpdateVector(marker - 1, v);
  }
  member->close();
}

// KvShow relies on the lock taken here, since it takes none itself.
void ShowMemberFaces(AcDbObjectId id) {
  WriteLock lock;
  KvObject* member = nullptr;
  if (acdbOpenObject(member, id, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(kCannotOpen);
    return;
  }
  // Walks the whole vertex list and clears the flag on each entry that can be read; an unreadable
  // one is skipped without ending the loop.
  for (int i = 0; i < member->GetNumVertex(KvObject::VistaIndefinida); ++i) {
    KvVector v;
    if (!member->GetVector(i, v)) continue;
    v.setHidden(0);
    member->UpdateVector(i, v);
  }
  member->close();
}

void KvCorte() {
  ads_name ent;
  ads_point at;
  int rc;
  // A pick that hits nothing asks again; a cancel or an empty answer leaves the command.
  while ((rc = acedEntSel(L"\nSelecione entidade para cortar: ", ent, at)) != RTNORM)
    if (rc == RTCAN || rc == RTNONE) return;
  if (!IsKvObject(ent)) {
    acutPrintf(kNotMember);
    return;
  }
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return;
  AcGePoint3d first, second, side;
  bool eraseRest = false;
  if (!askCut(first, second, side, eraseRest)) return;
  // The user points at the side to keep; a cut takes away its side point's side.
  AcGePoint3d away = mirrored(side, first, second);
  // With the line from (0,0) to (10,0) and the user pointing at (3,4), away is (3,-4): the member
  // loses the part below the line and the picked side stays.
  if (eraseRest) {
    KvObject* member = nullptr;
    if (acdbOpenObject(member, id, AcDb::kForWrite) != Acad::eOk) {
      acutPrintf(kCannotOpen);
      return;
    }
    member->Corte(first, second, away, 1, 0);
    member->close();
    return;
  }
  // Copied while the member is still whole, because each of the two pieces is cut from a
  // full-length original.
  AcDbObjectId copy;
  if (!CloneObject(id, copy)) return;
  if (!cutOne(id, first, second, away, 1)) return;
  // The copy is cut with the opposite side point, so it keeps exactly the part the member lost.
  cutOne(copy, first, second, side, 1);
}

// Unlike KvCorte, this holds a document lock and works on a copy in memory, which enters the
// drawing only after it has been cut.
void CutMemberByLine(AcDbObjectId id) {
  WriteLock lock;
  if (!IsKvObject(id)) {
    acutPrintf(kNotMember);
    return;
  }
  AcGePoint3d first, second, side;
  bool eraseRest = false;
  if (!askCut(first, second, side, eraseRest)) return;
  // The user points at the side to keep; a cut takes away its side point's side.
  AcGePoint3d away = mirrored(side, first, second);
  KvObject* member = nullptr;
  if (acdbOpenObject(member, id, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(kCannotOpen);
    return;
  }
  if (eraseRest) {
    member->Corte(first, second, away, 1, 0);
    member->close();
    return;
  }
  // The copy is made before the cut: without it the member stays whole.
  KvObject* other = cloneMember(*member);
  // The member has not been touched yet, so leaving here only needs the close.
  if (!other) {
    member->close();
    acutPrintf(L"\nNão foi possível copiar entidade para corte.");
    return;
  }
  member->Corte(first, second, away, 1, 1);
  member->close();
  other->removeRelObjAll();
  other->Corte(first, second, side, 1, 1);
  AcDbObjectId otherId;
  // If the append fails the copy is still owned here and must be deleted; once appended it belongs
  // to the database and is only closed.
  if (!append(other, otherId)) {
    delete other;
    return;
  }
  other->close();
}

// Works in separate opens: read to make the new view, write to link it to the member, write to
// hide parts of the new one. The read open must end first, because a write open is refused while
// the object is open for read.
void GenerateMemberView(AcDbObjectId id, KvObject::KvVistas view) {
  WriteLock lock;
  AcDbObjectId newId;
  {
    KvObject* member = nullptr;
    if (acdbOpenObject(member, id, AcDb::kForRead) != Acad::eOk) return;
    double angle = 0.0;
    member->AngleSecao(angle);
    // A member shown as a section adds its view angle to the section angle: 0.5 and 0.2 give 0.7,
    // while in another view 0.5 is used alone.
    if (member->Vista() == KvObject::Secao) {
      double viewAngle = 0.0;
      member->AngleVista(viewAngle);
      angle += viewAngle;
    }
    member->GeraClone(view, newId, angle);
    member->close();
  }
  // The id stays null when no view was made, and then there is nothing to link or move.
  if (newId.isNull()) return;
  KvObject* member = nullptr;
  if (acdbOpenObject(member, id, AcDb::kForWrite) == Acad::eOk) {
    member->LinkObj(newId);
    member->close();
  }
  KvObject* created = nullptr;
  if (acdbOpenObject(created, newId, AcDb::kForWrite) == Acad::eOk) {
    created->hideAll();
    created->close();
  }
  // A one-node argument list built on the stack, in the form a Lisp call would pass.
  resbuf arg;
  arg.restype = RTSHORT;
  arg.resval.rint = 1;
  arg.rbnext = nullptr;
  KvMoveLast(&arg);
}

// The selection is asked for before the lock is taken, so a cancelled prompt leaves with nothing
// to undo.
void ApplyHolesToMembers(AcDbObjectId id) {
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return;
  WriteLock lock;
  AcDbObjectIdArray ids;
  SelSetToIds(ids, ss);
  acedSSFree(ss);
  KvObject* member = nullptr;
  if (acdbOpenObject(member, id, AcDb::kForRead) != Acad::eOk) return;
  AcArray<AcDbObjectId> targets;
  for (int i = 0; i < ids.length(); ++i) targets.append(ids[i]);
  // The source is open for read only; the changes are made to the target ids.
  member->copyFurosTo(targets, -1);
  member->close();
}

int KvAuditComprimento(resbuf*) {
  acedRetVoid();
  ads_name ss;
  if (acedSSGet(L"A", nullptr, nullptr, nullptr, ss) != RTNORM) return RTNORM;
  AcDbObjectIdArray ids;
  SelSetToIds(ids, ss);
  for (int i = 0; i < ids.length(); ++i) {
    if (!IsKvObject(ids[i])) continue;
    KvObject* member = nullptr;
    if (acdbOpenObject(member, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
    // Writes back the length just read, so the requested length is the same and only the setter's
    // own work takes effect.
    member->setComprimento(member->getComprimento());
    member->close();
  }
  acedSSFree(ss);
  return RTNORM;
}

// Sends the browser command as typed text to the host's main window, putting the echo setting and
// the stored internet location back around it.
void KvHpBorvane() {
  resbuf echo;
  const bool hadEcho = acedGetVar(L"CMDECHO", &echo) == RTNORM;
  resbuf off;
  off.restype = RTSHORT;
  off.resval.rint = 0;
  off.rbnext = nullptr;
  acedSetVar(L"CMDECHO", &off);
  resbuf location;
  std::wstring saved;
  if (acedGetVar(L"inetlocation", &location) == RTNORM && location.restype == RTSTR &&
      location.resval.rstring) {
    saved = location.resval.rstring;
    // The host allocated this string, so it is released once its text is held in saved.
    acutDelString(location.resval.rstring);
  }
  // The trailing space acts as Enter on the command line and ends the address.
  std::wstring text = std::wstring(L"_BROWSER ") + kMakerAddress + L" ";
  COPYDATASTRUCT data;
  data.dwData = 1;
  // The size is in bytes and includes the terminator: 10 characters travel as 22 bytes.
  data.cbData = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  data.lpData = const_cast<wchar_t*>(text.c_str());
  // SendMessage returns only after the window has handled the message, so the buffer of the local
  // text stays valid for the whole transfer.
  SendMessageW(adsw_acadMainWnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  resbuf back;
  back.restype = RTSTR;
  back.resval.rstring = const_cast<wchar_t*>(saved.c_str());
  back.rbnext = nullptr;
  acedSetVar(L"inetlocation", &back);
  // Put back only if it was read; otherwise echo holds no value.
  if (hadEcho) acedSetVar(L"CMDECHO", &echo);
}
