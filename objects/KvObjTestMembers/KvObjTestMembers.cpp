// KVTESTPLATE: a flat bar of 100 x 10 from a start point to an end point, drawn from above.
// KVTESTMEMBER: a sample of a named member class in a named view, from a start point to an
// end point.
// KVTESTVIEWPORT, KVTESTTEXT: a paper-space viewport and a single-line text on the sheet, for
// the slides of viewports.
#include <cmath>
#include <cwchar>

#include "KvObjTestLinks.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/AcDbViewport.h"
#include "drawing/KvAppend.h"
#include "ed/Prompts.h"
#include "object/KvObject.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"
#include "members/KvBox.h"
#include "members/KvCaixaDobrado.h"
#include "members/KvCantTDobrada.h"
#include "members/KvCantUDobrada.h"
#include "members/KvCantoneiraDobrada.h"
#include "members/KvCartola.h"
#include "members/KvIDobrado.h"
#include "members/KvUDobrado.h"
#include "members/KvUser.h"
#include "members/KvXDobrado.h"
#include "members/KvZDobrado.h"
#include "rolled/Kv2ULaminado.h"
#include "rolled/KvILaminadoUSA.h"
#include "rolled/KvTubo.h"
#include "rolled/KvUULaminado.h"
#include "rolled/KvBNDuplaLaminada.h"
#include "rolled/KvBNLaminado.h"
#include "rolled/KvCantCruzLaminada.h"
#include "rolled/KvCantLaminada.h"
#include "rolled/KvCantLaminadaCaixa.h"
#include "rolled/KvCantTEELaminada.h"
#include "rolled/KvCantULaminada.h"
#include "rolled/KvCantZLaminada.h"
#include "rolled/KvULaminado.h"
#include "members/KvChapa.h"
#include "members/KvISoldado.h"
#include "members/KvBarraRedonda.h"
#include "members/KvStudBolts.h"
#include "KvObjTestCuts.h"
#include "KvObjTestScale.h"
#include "KvObjTestCrop.h"

// Gives scripts a way to fill a drawing with known test entities, without the dialogs of a full
// program. The entry point registers the commands, and each command asks for its input, checks it,
// builds one entity and hands it over to the drawing. Members go through append and sheet entities
// through appendToSheet; once added, an entity belongs to the database and is closed, and one that
// was not added is deleted. Sample members come from a table that pairs a name with a function
// making the member, so a new sample needs only a new row. The plate is the one member class
// defined here, and unloading has to take it and the commands out again.
class KvTestPlate : public KvObject {
 public:
  // The class adds no fields and no filing of its own: place puts everything into members of
  // KvObject, so what a saved plate keeps is what KvObject files.
  ACRX_DECLARE_MEMBERS(KvTestPlate);
  // 100 x 10, the section outlined in place; change both together.
  double getArea() const override { return 1000.0; }
  // 2 x (100 + 10), from the same outline.
  double getPerimetro() const override { return 220.0; }

  // Fills the state inherited from KvObject and then generates the drawing from it. From 0,-800 to
  // 0,800 the length is 1600 and the angle a quarter turn; the session test then finds the long
  // edges at x = -50 and x = 50, so seen from above the 100 side is the visible width.
  void place(const AcGePoint3d& start, const AcGePoint3d& end) {
    // A new plate that is not yet in a database passes this check; one already in a drawing must
    // be open for write.
    assertWriteEnabled();
    // Without clearing, a second call would add its outline after the first one.
    m_geratriz->Clear();
    m_geratriz->Add(AcGeVector3d(-50, -5, 0), 0);
    m_geratriz->Add(AcGeVector3d(50, -5, 0), 0);
    m_geratriz->Add(AcGeVector3d(50, 5, 0), 0);
    m_geratriz->Add(AcGeVector3d(-50, 5, 0), 0);
    // Repeats the first corner to close the outline; four corners alone would leave the left side
    // open.
    m_geratriz->Add(AcGeVector3d(-50, -5, 0), 0);
    m_geratriz->Add(AcGeVector3d(0, 0, 0), 5000);
    m_vista = Superior;
    m_startPoint = start;
    m_endPoint = end;
    m_angleVista = std::atan2(end.y - start.y, end.x - start.x);
    m_comprimento = start.distanceTo(end);
    // Comes last, after the outline, view, points, angle and length are all set.
    Gera_KvVector();
  }
};

// KV_TEST_PLATE is the DXF name by which a saved plate is matched to this class on reopening. The
// session test saves plates in one run and opens them in another, so a new name would cut off
// drawings saved before.
ACRX_DXF_DEFINE_MEMBERS(KvTestPlate, KvObject, 29, 9, 3071, KV_TEST_PLATE, KvObjTestMembers)

namespace {

void testPlateCommand() {
  ads_point a, b;
  if (acedGetPoint(nullptr, L"\nStart point: ", a) != RTNORM) return;
  // Passing the first point draws the rubber band from it. A cancelled prompt returns before
  // anything is allocated.
  if (acedGetPoint(a, L"\nEnd point: ", b) != RTNORM) return;
  const AcGePoint3d start(a[0], a[1], 0), end(b[0], b[1], 0);
  // Equal points would give no length and no direction for the angle, so they are refused before
  // the plate is made.
  if (start.distanceTo(end) < 1e-6) {
    acutPrintf(L"\nThe plate needs a length.");
    return;
  }
  auto* plate = new KvTestPlate;
  plate->place(start, end);
  AcDbObjectId id;
  // The plate still belongs to this function when append fails, hence the delete; after success it
  // may only be closed.
  if (!append(plate, id)) {
    delete plate;
    acutPrintf(L"\nThe plate could not be added.");
    return;
  }
  plate->close();
}

// One sample of each member class, made between two points in a view.
struct MemberSample {
  // The answer to the class prompt, compared without regard to case. A suffix after the slash
  // tells variants of one class apart.
  const wchar_t* className;
  // A plain function pointer, so a lambda in the table cannot capture anything. The points are
  // passed by non-const reference and may come back changed; the caller owns the member returned.
  KvObject* (*make)(AcGePoint3d& start, AcGePoint3d& end, KvObject::KvVistas view);
};

// A right angle in radians, for the constructors that take bend angles.
const double kRight = 1.5707963267948966;

// The cold-formed sections with and without lips (lip 0), for their pictures.
template <int Lip>
KvObject* hat(AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) {
  // The lip is a template argument because make has no parameter for it: hat<0> and hat<20> are
  // two functions with the same signature, and each fits the table.
  return new KvCartola(s, e, v, 100, 75, 2, 2, Lip, 0);
}
template <int Lip>
KvObject* zed(AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) {
  // The lip is the last but one argument here and in hat, but the last one in angle, tee, channel
  // and cross.
  return new KvZDobrado(s, e, v, 150, 60, 60, 2, 3, kRight, kRight, 0, Lip, 0);
}
template <int Lip>
KvObject* angle(AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) {
  return new KvCantoneiraDobrada(s, e, v, 60, 60, 3, 3, kRight, 0, Lip);
}
template <int Lip>
KvObject* tee(AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) {
  return new KvCantTDobrada(s, e, v, 60, 60, 3, 3, 10, 0, Lip);
}
template <int Lip>
KvObject* channel(AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) {
  return new KvCantUDobrada(s, e, v, 60, 60, 3, 3, 10, 0, Lip);
}
template <int Lip>
KvObject* cross(AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) {
  return new KvXDobrado(s, e, v, 60, 60, 3, 3, kRight, 10, 0, Lip);
}

// Names must stay unique, since the lookup runs through the whole table and a later duplicate
// would win. They must also fit the 64-character buffer of the prompt, terminator included.
const MemberSample kSamples[] = {
    {L"KvCartola/plain", hat<0>},
    {L"KvCartola/lipped", hat<20>},
    {L"KvZDobrado/plain", zed<0>},
    {L"KvZDobrado/lipped", zed<20>},
    {L"KvCantoneiraDobrada/plain", angle<0>},
    {L"KvCantoneiraDobrada/lipped", angle<15>},
    {L"KvCantTDobrada/plain", tee<0>},
    {L"KvCantTDobrada/lipped", tee<15>},
    {L"KvCantUDobrada/plain", channel<0>},
    {L"KvCantUDobrada/lipped", channel<15>},
    {L"KvXDobrado/plain", cross<0>},
    {L"KvXDobrado/lipped", cross<15>},
    {L"KvUDobrado",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvUDobrado(s, e, v, 150, 60, 60, 3, 3, kRight, kRight, 0, 20);
     }},
    {L"KvIDobrado",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvIDobrado(s, e, v, 150, 60, 60, 3, 3, 12, 0, 20);
     }},
    {L"KvCartola",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvCartola(s, e, v, 100, 75, 2, 2, 20, 0);
     }},
    {L"KvZDobrado",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvZDobrado(s, e, v, 150, 60, 60, 2, 3, kRight, kRight, 0, 20, 0);
     }},
    {L"KvCantoneiraDobrada",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvCantoneiraDobrada(s, e, v, 60, 60, 3, 3, kRight, 0, 15);
     }},
    {L"KvCantTDobrada",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       // The same arguments as tee<0>: the bare name gives the plain section here and for
       // KvXDobrado, while the bare KvCartola, KvZDobrado, KvCantoneiraDobrada and KvCantUDobrada
       // give the lipped one.
       return new KvCantTDobrada(s, e, v, 60, 60, 3, 3, 10, 0, 0);
     }},
    {L"KvCantUDobrada",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvCantUDobrada(s, e, v, 60, 60, 3, 3, 10, 0, 15);
     }},
    {L"KvXDobrado",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvXDobrado(s, e, v, 60, 60, 3, 3, kRight, 10, 0, 0);
     }},
    {L"KvCaixaDobrado",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvCaixaDobrado(s, e, v, 150, 60, 3, 3, 12, 0, 20);
     }},
    {L"KvBox",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvBox(s, e, v, 150, 100, 5, 5, 0);
     }},
    {L"KvChapa",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       // Takes a length and an angle instead of an end point, so both are worked out from the two
       // points: 0,0 to 300,400 gives 500 and about 0.927 radians.
       return new KvChapa(s, v, 200, 10, s.distanceTo(e), 0, std::atan2(e.y - s.y, e.x - s.x));
     }},
    {L"KvISoldado",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvISoldado(s, e, 300, 150, 120, 12.5, 16, 8, v, 0, 40);
     }},
    {L"KvBarraRedonda",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvBarraRedonda(s, e, v, 25);
     }},
    {L"KvUser",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       // Built empty and then given its points and view through setters, as no dimensions are
       // passed.
       auto* u = new KvUser;
       u->setStartPoint(s);
       u->setendPoint(e);
       u->setVista(v);
       return u;
     }},
    {L"KvCantLaminada",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvCantLaminada(s, e, v, 100, 70, 7, 20, 30, 9, 0, 10.7, 1360);
     }},
    {L"KvULaminado",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       // calcDeslocF gets the same 75 and 8 as the two arguments before it; change them in both
       // places, or the derived value no longer fits the section.
       return new KvULaminado(s, e, v, 200, 75, 8, KvULaminado::calcDeslocF(75, 8), 8, 8, 20, 10, 0,
                              2870, 22.5);
     }},
    {L"KvBNLaminado",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvBNLaminado(s, e, v, 100, 7, 29, 11, 0, 10.7, 1360);
     }},
    {L"KvBNDuplaLaminada",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvBNDuplaLaminada(s, e, v, 100, 7, 8, 11, 29, 0, 2720, 21.4);
     }},
    {L"Kv2ULaminado",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new Kv2ULaminado(s, e, v, 150, 50, 5, 10, 20, 8, 4, 13, 7, 0, 3400, 26.8);
     }},
    {L"KvCantTEELaminada",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvCantTEELaminada(s, e, v, 100, 70, 7, 9, 13, 0, 21.4, 2720);
     }},
    {L"KvCantULaminada",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvCantULaminada(s, e, v, 100, 70, 7, 9, 153, 0, 21.4, 2720);
     }},
    {L"KvCantLaminadaCaixa",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvCantLaminadaCaixa(s, e, v, 100, 70, 7, 9, 0, 21.4, 2720);
     }},
    {L"KvCantCruzLaminada",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvCantCruzLaminada(s, e, v, 100, 70, 7, 9, 12, 8, 0, 21.4, 2720);
     }},
    {L"KvCantZLaminada",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       // The width of 152 leaves room beside two legs of 70 (140 together); the narrow sample
       // below differs only in passing 139, one less than the legs need.
       return new KvCantZLaminada(s, e, v, 100, 70, 7, 9, 152, 8, 0, 21.4, 2720);
     }},
    // An overall width below both legs: the Z alerts and closes the gap.
    {L"KvCantZLaminada/estreito",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvCantZLaminada(s, e, v, 100, 70, 7, 9, 139, 8, 0, 21.4, 2720);
     }},
    {L"KvILaminadoUSA",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvILaminadoUSA(s, e, v, 203, 102, 5.8, 8, KvILaminadoUSA::kRoundToes, 0, 1910,
                                 15);
     }},
    {L"KvTubo",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvTubo(s, e, v, 100, 90);
     }},
    // A solid tube: the section is the outer circle only.
    {L"KvTubo/macico",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvTubo(s, e, v, 100, 0);
     }},
    {L"KvUULaminado",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvUULaminado(s, e, v, 150, 50, 5, 12, 20, 8, 4, 7, 0, 3400, 26.8);
     }},
};

// A stud bolt with a 19 base and a 32 x 10 head, its base reaching to the end point.
void testStud() {
  // Asked before the points, in the same order as for the other classes, so a script answers
  // class, view, start, end each time.
  int view = 0;
  if (acedGetInt(L"\nVista (0-2): ", &view) != RTNORM) return;
  ads_point a, b;
  if (acedGetPoint(nullptr, L"\nStart point: ", a) != RTNORM) return;
  if (acedGetPoint(a, L"\nEnd point: ", b) != RTNORM) return;
  const AcGePoint3d start(a[0], a[1], 0), end(b[0], b[1], 0);
  // The head takes 10 of the distance, so anything up to 10 would leave no base.
  if (start.distanceTo(end) <= 10.0) {
    acutPrintf(L"\nThe stud needs a length.");
    return;
  }
  // The base gets what the head leaves: points 100 apart give a base of 90 and a head of 10.
  auto* stud = new KvStudBolts(start, view, start.distanceTo(end) - 10.0, 19, 32, 10,
                               std::atan2(end.y - start.y, end.x - start.x));
  AcDbObjectId id;
  if (!append(stud, id)) {
    delete stud;
    acutPrintf(L"\nThe stud could not be added.");
    return;
  }
  stud->close();
}

void testMemberCommand() {
  ACHAR name[64] = L"";
  // With 0 as first argument a space ends the answer as Enter does, so sample names cannot contain
  // spaces.
  if (acedGetString(0, L"\nClasse: ", name, 64) != RTNORM) return;
  // Handled before the table because a stud is built from a base length and an angle and has its
  // own length limit, which does not fit the shared checks below.
  if (_wcsicmp(name, L"KvStudBolts") == 0) return testStud();
  const MemberSample* sample = nullptr;
  for (const MemberSample& s : kSamples)
    if (_wcsicmp(s.className, name) == 0) sample = &s;
  if (sample == nullptr) {
    acutPrintf(L"\nNo sample of the class %s.", name);
    return;
  }
  int view = 0;
  if (acedGetInt(L"\nVista (0-4, 6): ", &view) != RTNORM) return;
  // Keeps the cast to KvVistas below to the values 0 to 4 and 6; 5 lies inside the range but is
  // refused.
  if (view < 0 || view > 6 || view == 5) {
    acutPrintf(L"\nNo view %d.", view);
    return;
  }
  ads_point a, b;
  if (acedGetPoint(nullptr, L"\nStart point: ", a) != RTNORM) return;
  if (acedGetPoint(a, L"\nEnd point: ", b) != RTNORM) return;
  // Not const, unlike in the plate command, because make takes references it may write to. Neither
  // point is read after that call.
  AcGePoint3d start(a[0], a[1], 0), end(b[0], b[1], 0);
  if (start.distanceTo(end) < 1e-6) {
    acutPrintf(L"\nThe member needs a length.");
    return;
  }
  KvObject* member = sample->make(start, end, static_cast<KvObject::KvVistas>(view));
  AcDbObjectId id;
  if (!append(member, id)) {
    delete member;
    acutPrintf(L"\nThe member could not be added.");
    return;
  }
  member->close();
}

// Appends the entity to paper space and closes it; deletes it when that fails.
void appendToSheet(AcDbEntity* entity) {
  // Takes over the entity on every path, so callers must set all its properties first and not
  // touch the pointer afterwards.
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* paper = nullptr;
  // The null test has to come first, as the database is used in the same condition. The entity
  // goes to paper space whichever space is current.
  if (db == nullptr || acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete entity;
    acutPrintf(L"\nNo paper space.");
    return;
  }
  AcDbObjectId id;
  const bool added = paper->appendAcDbEntity(id, entity) == Acad::eOk;
  // Closed whether or not the append worked, since a record left open for write would block later
  // commands from opening it.
  paper->close();
  if (added)
    entity->close();
  else
    delete entity;
}

void testViewportCommand() {
  ads_point c;
  ads_real w = 0, h = 0;
  int number = 0;
  if (acedGetPoint(nullptr, L"\nCentre: ", c) != RTNORM) return;
  if (acedGetReal(L"\nWidth: ", &w) != RTNORM || acedGetReal(L"\nHeight: ", &h) != RTNORM) return;
  if (acedGetInt(L"\nNumber: ", &number) != RTNORM) return;
  // Number 1 stands for paper space itself in AutoCAD, so floating viewports start at 2.
  if (w <= 0 || h <= 0 || number < 2) {
    acutPrintf(L"\nThe viewport needs a size and a number from 2.");
    return;
  }
  auto* vp = new AcDbViewport;
  vp->setCenterPoint(AcGePoint3d(c[0], c[1], 0));
  vp->setWidth(w);
  vp->setHeight(h);
  vp->setNumber(number);
  // View centre and height equal the centre and height on the sheet, so in plan view the model
  // shows at 1:1 in its own coordinates. A 200 x 80 viewport at 100,50 shows x from 0 to 200 and y
  // from 10 to 90.
  vp->setViewCenter(AcGePoint2d(c[0], c[1]));
  vp->setViewHeight(h);
  appendToSheet(vp);
}

void testTextCommand() {
  ads_point p;
  ACHAR text[256] = L"";
  if (acedGetPoint(nullptr, L"\nPosition: ", p) != RTNORM) return;
  // The 1 lets the text contain spaces; only Enter ends it.
  if (acedGetString(1, L"\nText: ", text, 256) != RTNORM) return;
  appendToSheet(new AcDbText(AcGePoint3d(p[0], p[1], 0), text));
}

}  // namespace

// Called by the host for each load, drawing and unload message. Messages not handled here are
// still answered with kRetOK.
KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      // Lets the host unload the application on request; without it the unload case would not be
      // reached that way.
      acrxUnlockApplication(appId);
      // The class must be registered before the hierarchy is rebuilt, and both must be done before
      // a command can create a plate.
      KvTestPlate::rxInit();
      acrxBuildClassHierarchy();
      acedRegCmds->addCommand(L"KV_TEST_MEMBERS", L"KVTESTPLATE", L"KVTESTPLATE", ACRX_CMD_MODAL,
                              &testPlateCommand);
      acedRegCmds->addCommand(L"KV_TEST_MEMBERS", L"KVTESTMEMBER", L"KVTESTMEMBER", ACRX_CMD_MODAL,
                              &testMemberCommand);
      acedRegCmds->addCommand(L"KV_TEST_MEMBERS", L"KVTESTVIEWPORT", L"KVTESTVIEWPORT",
                              ACRX_CMD_MODAL, &testViewportCommand);
      acedRegCmds->addCommand(L"KV_TEST_MEMBERS", L"KVTESTTEXT", L"KVTESTTEXT", ACRX_CMD_MODAL,
                              &testTextCommand);
      acedRegCmds->addCommand(L"KV_TEST_MEMBERS", L"KVTESTLINK", L"KVTESTLINK", ACRX_CMD_MODAL,
                              &testLinkCommand);
      acedRegCmds->addCommand(L"KV_TEST_MEMBERS", L"KVTESTDRILL", L"KVTESTDRILL", ACRX_CMD_MODAL,
                              &testDrillCommand);
      acedRegCmds->addCommand(L"KV_TEST_MEMBERS", L"KVTESTLOCK", L"KVTESTLOCK", ACRX_CMD_MODAL,
                              &testLockCommand);
      // These register their commands under the group name passed in. It has to be the one removed
      // on unload, or their commands would outlive the module.
      addCutCommands(L"KV_TEST_MEMBERS");
      addScaleCommands(L"KV_TEST_MEMBERS");
      addCropCommands(L"KV_TEST_MEMBERS");
      break;
    case AcRx::kLoadDwgMsg:
      // Done per drawing rather than once at load, because each drawing has its own AutoLISP
      // environment. The code 1 ties the name to the function registered on the next line, so both
      // must use the same number.
      acedDefun(L"kvtestsave", 1);
      acedRegFunc(&testSaveFunction, 1);
      break;
    case AcRx::kUnloadAppMsg:
      // Commands go first: they point into this module, and KVTESTPLATE creates objects of the
      // class deleted next.
      acedRegCmds->removeGroup(L"KV_TEST_MEMBERS");
      deleteAcRxClass(KvTestPlate::desc());
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
