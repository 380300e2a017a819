// A module that reports every application message it gets, registers a class and a command
// group at init and removes them at unload.
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "dcl/AdsDcl.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/StandardEntities.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "rx/rx.h"

// Serves as a loadable module that exercises its host: the entry point records each application
// message in a log and echoes it to the command line, and init registers a class and the commands.
// The command functions then drive the host's prompts, database, selection and dialog calls and
// print what came back, so their output can be compared as text. Log, application id and document
// numbers are file-level state, and two exported functions hand out the first two. Init has to
// succeed before the commands exist, and unload takes the command group and the class away again.
class KvHostTestThing : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(KvHostTestThing);
};

// Supplies the bodies behind ACRX_DECLARE_MEMBERS, among them rxInit(), which the entry point
// calls at init, and desc(), which it hands to deleteAcRxClass at unload.
ACRX_DXF_DEFINE_MEMBERS(KvHostTestThing, AcRxObject, 29, 1, 0, KV_HOST_TEST_THING, KvHostTestModule)

void hostMfc();  // HostMfcDialog.cpp

namespace {

// Grows by one line per message and is not cleared here, so it holds the whole sequence since the
// module was mapped.
std::wstring gLog;
// Stays null until an init message gets past the forced-failure check.
void* gAppId = nullptr;
// Documents are named doc1, doc2 ... in the order first seen, so that output is the same
// on every run.
std::map<void*, int> gDocuments;

// A code without a case of its own still gets a log line, as "other", so an unexpected message
// shows up in the sequence instead of vanishing.
const wchar_t* messageName(AcRx::AppMsgCode msg) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      return L"kInitAppMsg";
    case AcRx::kUnloadAppMsg:
      return L"kUnloadAppMsg";
    case AcRx::kLoadDwgMsg:
      return L"kLoadDwgMsg";
    case AcRx::kUnloadDwgMsg:
      return L"kUnloadDwgMsg";
    case AcRx::kInvkSubrMsg:
      return L"kInvkSubrMsg";
    default:
      return L"other";
  }
}

// For the two drawing messages pkt is used purely as a map key and is not dereferenced, so a
// document that is going away can still be named.
void record(AcRx::AppMsgCode msg, void* pkt) {
  std::wstring entry = messageName(msg);
  if (msg == AcRx::kLoadDwgMsg || msg == AcRx::kUnloadDwgMsg) {
    // emplace leaves an existing entry alone, so a document keeps its first number. With an empty
    // map the first pointer gets 0 + 1 = doc1 and the next new one doc2; seeing the first pointer
    // again finds doc1. Entries are not removed on kUnloadDwgMsg, so numbers are not given out
    // twice.
    auto it = gDocuments.emplace(pkt, static_cast<int>(gDocuments.size()) + 1).first;
    entry += L" doc" + std::to_wstring(it->second);
  }
  gLog += entry + L"\n";
  acutPrintf(L"\nKvHostTestModule: %s", entry.c_str());
}

// KV_HOST_TEST_MODULE_FAIL=init or =unload makes that message answer kRetError.
bool failing(const char* what) {
  // Read afresh on each call, so a caller can let init succeed and set the variable to "unload"
  // afterwards.
  const char* v = std::getenv("KV_HOST_TEST_MODULE_FAIL");
  return v && std::strcmp(v, what) == 0;
}

void hostHello() { acutPrintf(L"\nMódulo de teste: olá"); }

// Asks what a command of the suite asks: a point from a base point, a keyword, a non-zero
// integer and a text with spaces; any answer but RTNORM stops it, telling the code.
void hostAsk() {
  ads_point base, point;
  wchar_t keyword[32], text[256];
  int count = 0;
  // Returns true in all cases so that it can sit on the right of && in the checks below: it runs,
  // and prints, just when rc is not RTNORM, and its result then triggers the return.
  auto stopped = [](const wchar_t* what, int rc) {
    acutPrintf(L"\nHOSTASK: %s answered %d", what, rc);
    return true;
  };
  int rc = acedGetPoint(nullptr, L"\nPonto base: ", base);
  if (rc != RTNORM && stopped(L"base point", rc)) return;
  // Passing the first point as base lets the host measure and draw the second one from it; the
  // first prompt has no such point and passes null.
  rc = acedGetPoint(base, L"\nSegundo ponto: ", point);
  if (rc != RTNORM && stopped(L"second point", rc)) return;
  // acedInitGet governs just the next input call, which is why it is repeated before the integer
  // prompt with other flags. RSG_NONULL refuses an empty answer.
  acedInitGet(RSG_NONULL, L"Sim Não");
  rc = acedGetKword(L"\nContinuar? [Sim/Não]: ", keyword);
  if (rc != RTNORM && stopped(L"keyword", rc)) return;
  acedInitGet(RSG_NONULL | RSG_NOZERO, nullptr);
  rc = acedGetInt(L"\nQuantidade: ", &count);
  if (rc != RTNORM && stopped(L"integer", rc)) return;
  // The 1 makes Enter the sole end of the input, so that spaces become part of the text; 256 is
  // the size of the buffer.
  rc = acedGetString(1, L"\nDescrição: ", text, 256);
  if (rc != RTNORM && stopped(L"text", rc)) return;
  acutPrintf(L"\nHOSTASK: base %g,%g,%g point %g,%g,%g keyword %s count %d text \"%s\"", base[0],
             base[1], base[2], point[0], point[1], point[2], keyword, count, text);
}

// Gives a null id when there is no current document or database. The callers don't test for it;
// they rely on acdbOpenObject failing on such an id.
AcDbObjectId modelSpace() {
  AcApDocument* doc = curDoc();
  return doc && doc->database() ? doc->database()->modelSpaceId() : AcDbObjectId();
}

// A line between two points, in model space.
void hostLine() {
  ads_point a, b;
  if (acedGetPoint(nullptr, L"\nFrom point: ", a) != RTNORM ||
      acedGetPoint(a, L"\nTo point: ", b) != RTNORM)
    return;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, modelSpace(), AcDb::kForWrite) != Acad::eOk) return;
  auto* line = new AcDbLine(AcGePoint3d(a[0], a[1], a[2]), AcGePoint3d(b[0], b[1], b[2]));
  // Ownership turns on this result: once appended, the line belongs to the database and must be
  // closed, not deleted; if the append failed, it is still ours and must be deleted. The same
  // pattern recurs in the functions below.
  if (space->appendAcDbEntity(line) == Acad::eOk)
    line->close();
  else
    delete line;
  space->close();
}

// Appends an entity to model space, or deletes it.
void appendToModel(AcDbEntity* entity) {
  // Takes ownership of the entity whatever happens, so a caller can pass a fresh object straight
  // from new and must not touch it afterwards.
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, modelSpace(), AcDb::kForWrite) != Acad::eOk) {
    delete entity;
    return;
  }
  if (space->appendAcDbEntity(entity) == Acad::eOk)
    entity->close();
  else
    delete entity;
  space->close();
}

// The entities the platform's own drawing commands would give, about a base point: a circle
// of radius 5 on it, an arc of radius 4 from 0 to 90 degrees at +20 X, a text "Viga 1" of
// height 2.5 at -10 Y, and an insert of block "MARCA" (a line and the attribute "POS") at
// +40 X, scale 2, with the attribute "P1".
void hostShapes() {
  ads_point b;
  if (acedGetPoint(nullptr, L"\nBase point: ", b) != RTNORM) return;
  const AcGePoint3d base(b[0], b[1], b[2]);
  AcApDocument* doc = curDoc();
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  if (!db) return;
  // These three are appended before the block table is touched, so an early return further down
  // leaves them in the drawing without the insert.
  appendToModel(new AcDbCircle(base, AcGeVector3d::kZAxis, 5));
  // Angles are in radians: 1.5707963267948966 is a quarter turn, 90 degrees.
  appendToModel(new AcDbArc(base + AcGeVector3d(20, 0, 0), 4, 0, 1.5707963267948966));
  appendToModel(new AcDbText(base + AcGeVector3d(0, -10, 0), L"Viga 1", AcDbObjectId::kNull, 2.5));
  AcDbObjectId blockId;
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
  // Fills blockId when the block exists, so a second run in the same drawing reuses the
  // definition; otherwise add() below fills it.
  const bool known = table->getAt(L"MARCA", blockId) == Acad::eOk;
  // Closed before the table is opened again for write, since an object open for read can't be
  // opened for write at the same time.
  table->close();
  if (!known) {
    if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return;
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"MARCA");
    if (table->add(blockId, block) != Acad::eOk) {
      delete block;
      table->close();
      return;
    }
    table->close();
    AcDbEntity* parts[] = {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)),
                           new AcDbAttributeDefinition(AcGePoint3d(0, 1, 0), L"", L"POS",
                                                       L"Posição", AcDbObjectId::kNull)};
    // The block record is still open for write after add(), which is what allows its parts to be
    // appended here.
    for (AcDbEntity* part : parts) {
      if (block->appendAcDbEntity(part) == Acad::eOk)
        part->close();
      else
        delete part;
    }
    block->close();
  }
  auto* ref = new AcDbBlockReference(base + AcGeVector3d(40, 0, 0), blockId);
  ref->setScaleFactors(AcGeScale3d(2));
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, modelSpace(), AcDb::kForWrite) != Acad::eOk) {
    delete ref;
    return;
  }
  // The reference has to be in the database before it can take attributes, so it is appended first
  // and kept open until appendAttribute is done.
  if (space->appendAcDbEntity(ref) != Acad::eOk) {
    delete ref;
    space->close();
    return;
  }
  space->close();
  // An insert made in code gets no attributes from its definition, so this one is built by hand.
  // Its place is the definition's point (0, 1) scaled by 2 and moved by 40 in X: (40, 2) from the
  // base.
  auto* attribute = new AcDbAttribute(base + AcGeVector3d(40, 2, 0), L"P1", L"POS");
  attribute->setHeight(2.5);
  if (ref->appendAttribute(attribute) == Acad::eOk)
    attribute->close();
  else
    delete attribute;
  ref->close();
}

// The lines of model space, one line each.
void hostList() {
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, modelSpace(), AcDb::kForRead) != Acad::eOk) return;
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  int count = 0;
  for (; it && !it->done(); it->step()) {
    AcDbObjectId id;
    AcDbLine* line = nullptr;
    // Opening through an AcDbLine pointer fails for entities of another class, so this test is
    // also the filter that leaves circles, texts and inserts out of the count.
    if (it->getEntityId(id) != Acad::eOk || acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk)
      continue;
    AcGePoint3d p = line->startPoint(), q = line->endPoint();
    acutPrintf(L"\nHOSTLIST: line %g,%g,%g %g,%g,%g", p.x, p.y, p.z, q.x, q.y, q.z);
    line->close();
    ++count;
  }
  delete it;
  space->close();
  acutPrintf(L"\nHOSTLIST: %d line(s)", count);
}

// Each entity of a selection with how it was selected and its graphics marker.
void listSelection(const ads_name ss) {
  resbuf* list = nullptr;
  // Index -1 asks for all entries of the set in one result-buffer chain, which this function owns
  // and releases at the end.
  if (acedSSNameX(&list, ss, -1) != RTNORM) return;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    // An entry: list begin, method, entity name, marker.
    if (rb->restype != RTLB || !rb->rbnext || rb->rbnext->restype != RTSHORT ||
        rb->rbnext->resval.rint < 0)
      continue;
    // From the list begin at rb the chain runs rb->rbnext (method), then the name, then the
    // marker, and each link is tested before it is read. A node that doesn't fit moves the loop on
    // by one, so it finds the next list begin whatever the length of the entry skipped.
    const resbuf* name = rb->rbnext->rbnext;
    if (!name || name->restype != RTENAME || !name->rbnext) continue;
    AcDbObjectId id;
    acdbGetObjectId(id, name->resval.rlname);
    ACHAR handle[20] = L"";
    id.handle().getIntoAsciiBuffer(handle);
    acutPrintf(L"\nHOSTSELECT: %s method %d marker %d", handle, rb->rbnext->resval.rint,
               name->rbnext->resval.rint);
  }
  acutRelRb(list);
}

// One entity picked, then selected again at the picked point.
void hostPick() {
  ads_name ent, ss;
  ads_point pt;
  const int rc = acedEntSel(L"\nPick a line: ", ent, pt);
  if (rc != RTNORM) {
    resbuf errnoValue;
    acedGetVar(L"ERRNO", &errnoValue);
    acutPrintf(L"\nHOSTPICK: nothing (ERRNO %d)", errnoValue.resval.rint);
    return;
  }
  // With a point and no mode string, the selection is made at that point without asking the user.
  if (acedSSGet(nullptr, pt, nullptr, nullptr, ss) != RTNORM) return;
  listSelection(ss);
  acedSSFree(ss);
}

// The user selects objects.
void hostSelect() {
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    acutPrintf(L"\nHOSTSELECT: nothing selected");
    return;
  }
  listSelection(ss);
  acedSSFree(ss);
}

// HOSTDIALOG: the test dialog. Its values live here between openings; "Point <" closes it
// to pick a point and opens it again; OK with no name shows an error and stays; OK draws a
// circle (radius 5 left, 10 right) at the point.
struct HostDialogValues {
  std::wstring name, holes = L"0", side = L"left", profile, steel = L"0", note;
  ads_point point = {0, 0, 0};
};
// Points at the local values of hostDialog while it runs, because the tile callbacks get no other
// way to reach them; null outside that time.
HostDialogValues* gDialog = nullptr;
int gDclId = -1;

// The buffer takes 79 characters and the terminator.
std::wstring tileText(ads_hdlg h, const wchar_t* key) {
  wchar_t buf[80];
  ads_get_tile(h, key, buf, 80);
  return buf;
}

// Shared by several tiles: the key is read back from the tile itself to tell which one changed.
void noteChanged(ads_callback_packet* p) {
  wchar_t key[40];
  ads_get_attr_string(p->tile, L"key", key, 40);
  acutPrintf(L"\n%s is now \"%s\" (reason %d)", key, p->value, p->reason);
}
void previewPressed(ads_callback_packet* p) {
  acutPrintf(L"\npreview pressed at %ld,%ld", p->x, p->y);
}
// Stores the note directly in the shared values, since keepValues reads tiles of the main dialog
// and has no part in it.
void moreAccepted(ads_callback_packet* p) {
  gDialog->note = tileText(p->dialog, L"note");
  ads_done_dialog(p->dialog, 1);
}
void moreDialog(ads_callback_packet*) {
  ads_hdlg h = nullptr;
  if (ads_new_dialog(L"more", gDclId, NULLCB, &h) != RTNORM) return;
  ads_set_tile(h, L"note", gDialog->note.c_str());
  ads_action_tile(h, L"accept", moreAccepted);
  int status = 0;
  ads_start_dialog(h, &status);
  acutPrintf(L"\nMore closed with %d", status);
}
// Must run before ads_done_dialog, while the tiles can still be read.
void keepValues(ads_hdlg h) {
  gDialog->name = tileText(h, L"name");
  gDialog->holes = tileText(h, L"holes");
  gDialog->side = tileText(h, L"side");
  gDialog->profile = tileText(h, L"profile");
  gDialog->steel = tileText(h, L"steel");
}
void pickPressed(ads_callback_packet* p) {
  keepValues(p->dialog);
  // Status 4 is what the loop in hostDialog tests for to ask for a point and open again; the two
  // numbers must stay equal.
  ads_done_dialog(p->dialog, 4);
}
void accepted(ads_callback_packet* p) {
  // Returning without ads_done_dialog is what keeps the dialog open after an empty name.
  if (tileText(p->dialog, L"name").empty()) {
    ads_set_tile(p->dialog, L"error", L"A name is needed.");
    ads_mode_tile(p->dialog, L"name", MODE_SETFOCUS);
    return;
  }
  keepValues(p->dialog);
  ads_done_dialog(p->dialog, 1);
}

void hostDialog() {
  if (ads_load_dialog(L"" KV_HOSTDIALOG_DCL, &gDclId) != RTNORM) {
    acutPrintf(L"\nThe dialog file is not found.");
    return;
  }
  HostDialogValues values;
  gDialog = &values;
  // Starts at 4 so that the loop is entered. If the dialog can't be created on the first pass, or
  // when reopening after a pick, status is still 4 and the command ends with the cancelled
  // message.
  int status = 4;
  while (status == 4) {
    ads_hdlg h = nullptr;
    if (ads_new_dialog(L"hostdialog", gDclId, NULLCB, &h) != RTNORM) break;
    ads_set_tile(h, L"name", values.name.c_str());
    ads_set_tile(h, L"holes", values.holes.c_str());
    ads_set_tile(h, L"side", values.side.c_str());
    ads_start_list(h, L"profile", LIST_NEW, 0);
    for (const wchar_t* e : {L"W 200", L"W 250", L"HP 310"}) ads_add_list(e);
    ads_end_list();
    // Set after the list is filled, because the value is an index into its rows: "1" would select
    // W 250.
    ads_set_tile(h, L"profile", values.profile.c_str());
    ads_start_list(h, L"steel", LIST_NEW, 0);
    for (const wchar_t* e : {L"A36", L"A572", L"A588"}) ads_add_list(e);
    ads_end_list();
    ads_set_tile(h, L"steel", values.steel.c_str());
    short cx = 0, cy = 0;
    ads_dimensions_tile(h, L"preview", &cx, &cy);
    ads_start_image(h, L"preview");
    ads_fill_image(0, 0, cx, cy, -2);
    ads_vector_image(0, cy / 2, cx, cy / 2, 1);
    ads_vector_image(cx / 2, 0, cx / 2, cy, 3);
    ads_end_image();
    for (const wchar_t* k : {L"name", L"holes", L"left", L"right", L"profile", L"steel"})
      ads_action_tile(h, k, noteChanged);
    ads_action_tile(h, L"preview", previewPressed);
    ads_action_tile(h, L"more", moreDialog);
    ads_action_tile(h, L"pick", pickPressed);
    ads_action_tile(h, L"accept", accepted);
    ads_start_dialog(h, &status);
    // Whether or not a point comes back, status remains 4 and the dialog opens again with the kept
    // values.
    if (status == 4 && acedGetPoint(nullptr, L"\nCentre point: ", values.point) != RTNORM)
      acutPrintf(L"\nNo point: the dialog shows the last one.");
  }
  ads_unload_dialog(gDclId);
  // Cleared before the function returns, as the values it points to end with this call.
  gDialog = nullptr;
  if (status != 1) {
    acutPrintf(L"\nHOSTDIALOG cancelled (status %d).", status);
    return;
  }
  double radius = values.side == L"right" ? 10 : 5;
  appendToModel(new AcDbCircle(AcGePoint3d(values.point[0], values.point[1], 0),
                               AcGeVector3d::kZAxis, radius));
  acutPrintf(L"\nHOSTDIALOG: %s, holes %s, profile %s, steel %s, note \"%s\", circle of %g.",
             values.name.c_str(), values.holes.c_str(), values.profile.c_str(),
             values.steel.c_str(), values.note.c_str(), radius);
}

}  // namespace

// The pointer refers to the live log string: a later message may move its buffer, so a caller
// should copy the text before sending one.
extern "C" KV_DLL_EXPORT const wchar_t* kvHostTestModuleLog() { return gLog.c_str(); }
extern "C" KV_DLL_EXPORT void* kvHostTestModuleAppId() { return gAppId; }

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* pkt) {
  // Comes before the forced-failure checks, so a message that is answered with kRetError is in the
  // log as well.
  record(msg, pkt);
  switch (msg) {
    case AcRx::kInitAppMsg:
      // Leaves before anything is registered, so a refused init has nothing to undo.
      if (failing("init")) return AcRx::kRetError;
      gAppId = pkt;
      // An application is locked in memory by default; without this call the host could not unload
      // it on request.
      acrxUnlockApplication(pkt);
      acrxRegisterAppMDIAware(pkt);
      KvHostTestThing::rxInit();
      // Has to follow rxInit, as it links newly added classes into the runtime class tree.
      acrxBuildClassHierarchy();
      acedRegCmds->addCommand(L"KV_HOST_TEST", L"HOSTHELLO", L"HOSTHELLO", ACRX_CMD_MODAL,
                              &hostHello);
      acedRegCmds->addCommand(L"KV_HOST_TEST", L"HOSTASK", L"HOSTASK", ACRX_CMD_MODAL, &hostAsk);
      acedRegCmds->addCommand(L"KV_HOST_TEST", L"HOSTLINE", L"HOSTLINE", ACRX_CMD_MODAL, &hostLine);
      acedRegCmds->addCommand(L"KV_HOST_TEST", L"HOSTLIST", L"HOSTLIST", ACRX_CMD_MODAL, &hostList);
      acedRegCmds->addCommand(L"KV_HOST_TEST", L"HOSTPICK", L"HOSTPICK", ACRX_CMD_MODAL, &hostPick);
      acedRegCmds->addCommand(L"KV_HOST_TEST", L"HOSTSELECT", L"HOSTSELECT", ACRX_CMD_MODAL,
                              &hostSelect);
      acedRegCmds->addCommand(L"KV_HOST_TEST", L"HOSTSHAPES", L"HOSTSHAPES", ACRX_CMD_MODAL,
                              &hostShapes);
      acedRegCmds->addCommand(L"KV_HOST_TEST", L"HOSTDIALOG", L"HOSTDIALOG", ACRX_CMD_MODAL,
                              &hostDialog);
      acedRegCmds->addCommand(L"KV_HOST_TEST", L"HOSTMFC", L"HOSTMFC", ACRX_CMD_MODAL, &hostMfc);
      break;
    case AcRx::kUnloadAppMsg:
      if (failing("unload")) return AcRx::kRetError;
      // The commands hold addresses of functions in this module, so they must be gone before its
      // code is unmapped. When the unload is refused above, group and class both stay registered
      // and usable.
      acedRegCmds->removeGroup(L"KV_HOST_TEST");
      deleteAcRxClass(KvHostTestThing::desc());
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
