// LAYER, UCS, UNDO, the view commands (ZOOM, REGEN, REDRAW), the spaces (PSPACE, MSPACE,
// CVPORT) and system variables typed as commands.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "db/AcDbArc.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPoint.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/AcDbViewport.h"
#include "ed/AcApDocument.h"
#include "ed/Coordinates.h"
#include "ed/Prompts.h"
#include "ed/Script.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/src/HostCommandTable.h"
#include "ed/src/HostInput.h"
#include "gi/GiPicture.h"
#include "giscene/GiScene.h"
#include "win/Codepage.h"
#include "win/Crt.h"

namespace kved::host {

namespace {

// ---------------------------------------------------------------------------------------
// LAYER

std::vector<std::wstring> nameList(const std::wstring& text) {
  // Cuts the text at commas, trims spaces around each part and drops blank parts: " A, ,B C "
  // gives "A" and "B C". An empty text gives an empty list.
  std::vector<std::wstring> names;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = text.find(L',', start);
    std::wstring part =
        text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
    std::size_t b = part.find_first_not_of(L' '), e = part.find_last_not_of(L' ');
    if (b != std::wstring::npos) names.push_back(part.substr(b, e - b + 1));
    if (comma == std::wstring::npos) return names;
    start = comma + 1;
  }
}

// The layers whose names match one of the list's patterns.
AcDbObjectIdArray layersMatching(const std::wstring& list) {
  // An empty list has no patterns and so matches no layer. The result is also empty when the layer
  // table does not open.
  AcDbObjectIdArray ids;
  AcDbLayerTable* table = nullptr;
  if (drawing()->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return ids;
  AcDbSymbolTableIterator* it = nullptr;
  table->newIterator(it);
  std::vector<std::wstring> patterns = nameList(list);
  for (; it && !it->done(); it->step()) {
    AcDbObjectId id;
    it->getRecordId(id);
    std::wstring name = kvdb::recordName(id).kwszPtr();
    for (const std::wstring& p : patterns)
      if (wildcardMatch(name, p)) {
        // Leaving the pattern loop at the first match keeps a layer from being listed twice when
        // two patterns fit its name.
        ids.append(id);
        break;
      }
  }
  delete it;
  table->close();
  return ids;
}

// Finds the layer of that name or adds it. An existing layer is returned unchanged, so callers may
// pass a name already in use; the id is null when the table does not open or the name is refused.
AcDbObjectId makeLayer(const std::wstring& name) {
  AcDbDatabase* db = drawing();
  AcDbObjectId id = kvdb::findRecord(db->layerTableId(), name.c_str());
  if (!id.isNull()) return id;
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return id;
  auto* rec = new AcDbLayerTableRecord();
  // The table takes the record over only when add succeeds. Until then the record belongs to this
  // function and has to be deleted, not closed.
  if (rec->setName(name.c_str()) != Acad::eOk || table->add(id, rec) != Acad::eOk) {
    delete rec;
    table->close();
    say(L"Invalid layer name.");
    return AcDbObjectId();
  }
  rec->close();
  table->close();
  return id;
}

bool isCurrentLayer(const AcDbObjectId& id) { return drawing()->clayer() == id; }

// Runs change(record, id) on each layer the list matches, with the record open for write. The
// record is closed here afterwards, so change must not close it; layers that do not open are
// skipped.
template <typename Change>
void changeLayers(const std::wstring& list, Change change) {
  AcDbObjectIdArray ids = layersMatching(list);
  if (ids.isEmpty()) say(L"No matching layer names found.");
  for (int i_id = 0; i_id < (ids).length(); ++i_id) {
    const AcDbObjectId& id = (ids)[i_id];
    AcDbLayerTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForWrite) != Acad::eOk) continue;
    change(rec, id);
    rec->close();
  }
}

std::wstring layerName(const AcDbObjectId& id) { return kvdb::recordName(id).kwszPtr(); }

// A layer colour typed as a number (1-255) or a standard colour's name; 0 when it is neither.
int layerColorIndex(const std::wstring& typed) {
  // The order of the names matters: the place in the array plus one is the colour index, so "RED"
  // gives 1 and "WHITE" gives 7.
  static const wchar_t* const names[] = {L"RED",  L"YELLOW",  L"GREEN", L"CYAN",
                                         L"BLUE", L"MAGENTA", L"WHITE"};
  const std::wstring upper = kvwin::toUpper(typed);
  for (int i = 0; i < 7; ++i)
    if (upper == names[i]) return i + 1;
  double n = 0.0;
  // Only whole numbers in range pass: "30" gives 30, while "3.5", "0" and "256" give 0, on which
  // the Color option asks again.
  if (!parseNumber(upper, n) || n != std::floor(n) || n < 1 || n > 255) return 0;
  return static_cast<int>(n);
}

// The index must be at least 1, because the name is looked up at index - 1. 3 gives "3 (green)"
// and 30 gives just "30".
std::wstring colorLabel(int index) {
  static const wchar_t* const names[] = {L"red",  L"yellow",  L"green", L"cyan",
                                         L"blue", L"magenta", L"white"};
  return index <= 7 ? std::to_wstring(index) + L" (" + names[index - 1] + L")"
                    : std::to_wstring(index);
}

// The layers the list names for a colour or linetype change; the current layer for none.
AcDbObjectIdArray layersFor(const std::wstring& what) {
  // The prompt shows the current layer as the default, and Enter takes it. A typed list that
  // matches nothing gives the message and an empty array, so the change that follows touches no
  // layer.
  std::wstring list = askText((L"\nEnter name list of layer(s) for " + what + L" <" +
                               layerName(drawing()->clayer()) + L">: ")
                                  .c_str());
  AcDbObjectIdArray ids;
  if (list.empty())
    ids.append(drawing()->clayer());
  else
    ids = layersMatching(list);
  if (ids.isEmpty()) say(L"No matching layer names found.");
  return ids;
}

// The counterpart of changeLayers for ids that are already chosen, as layersFor returns them. The
// record is open for write during change and is closed here.
template <typename Change>
void changeEach(const AcDbObjectIdArray& ids, Change change) {
  for (int i = 0; i < ids.length(); ++i) {
    AcDbLayerTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
    change(rec);
    rec->close();
  }
}

// ---------------------------------------------------------------------------------------
// UCS

struct Frame {
  // The origin and the axes are in world coordinates. The Z axis is not stored; whoever needs it
  // takes x cross y, so a frame is right-handed by construction.
  AcGePoint3d origin;
  AcGeVector3d x, y;
};

// The earlier frames of each drawing, oldest first, which UCS Previous takes from the back. The
// map is allocated once and never destroyed, so it stays usable while other statics are torn down
// at exit.
std::map<const AcDbDatabase*, std::vector<Frame>>& history() {
  static auto* h = new std::map<const AcDbDatabase*, std::vector<Frame>>();
  return *h;
}

// The UCS in force, read from the drawing itself, not from the history.
Frame currentFrame(AcDbDatabase* db) { return {db->ucsorg(), db->ucsxdir(), db->ucsydir()}; }

// Makes f the UCS. The frame being replaced goes into the history first; UCS Previous passes
// remember as false, since otherwise stepping back would record the frame it leaves and two calls
// would just swap.
void setFrame(AcDbDatabase* db, const Frame& f, bool remember = true) {
  if (remember) {
    auto& h = history()[db];
    h.push_back(currentFrame(db));
    // At most ten frames are kept for a drawing: the eleventh push drops the oldest.
    if (h.size() > 10) h.erase(h.begin());
  }
  // Only the lengths are put right here. The axes must already be non-zero and at right angles,
  // which frameFrom ensures for the frames it builds.
  db->setUcs(f.origin, f.x.normal(), f.y.normal());
}

// The frame with its X along x in the plane of normal z.
Frame frameFrom(const AcGePoint3d& origin, AcGeVector3d x, const AcGeVector3d& z) {
  // Takes away the part of x along the normal, then derives Y from the two. With z (0,0,1) and x
  // (3,0,4) the product is 4, x becomes (3,0,0) and then (1,0,0), and Y is (0,1,0).
  AcGeVector3d n = z.normal();
  x = x - n * x.dotProduct(n);
  // Nothing is left when x is zero or runs along the normal, and it could not be normalised. The X
  // axis that planeToWorld gives the plane is used in its place.
  if (x.length() < 1e-12) {
    AcGePoint3d o;
    AcGeVector3d ax, ay, az;
    AcGeMatrix3d::planeToWorld(n).getCoordSystem(o, ax, ay, az);
    x = ax;
  }
  x.normalize();
  return {origin, x, n.crossProduct(x).normal()};
}

// The frame of an entity whose rotation is measured in its own plane: the plane's X axis is turned
// about the normal. With normal (0,0,1) and a rotation of 90 degrees, X becomes (0,1,0) and Y
// (-1,0,0).
Frame ecsFrame(const AcGePoint3d& origin, const AcGeVector3d& normal, double rotation) {
  AcGePoint3d o;
  AcGeVector3d ax, ay, az;
  AcGeMatrix3d::planeToWorld(normal).getCoordSystem(o, ax, ay, az);
  AcGeVector3d x = ax;
  x.rotateBy(rotation, normal.normal());
  return frameFrom(origin, x, normal);
}

// The UCS the platform lays on an object: its own plane, from its defining point (for a line
// and an arc, the end nearest the pick; the start without one).
bool objectFrame(const AcDbObjectId& id, const AcGePoint3d* pick, Frame& f) {
  // The pick must be in world coordinates, as the entity's points are. The result is false when
  // the entity does not open or when an entity of another kind has no grip points; f is only to be
  // used after true.
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return false;
  bool ok = true;
  if (auto* line = AcDbLine::cast(ent)) {
    AcGePoint3d a = line->startPoint(), b = line->endPoint();
    // The end nearest the pick becomes the origin, with X running to the other end. A line from
    // (0,0) to (10,0) picked at (8,0) gets the origin (10,0) and the X axis (-1,0,0).
    if (pick && pick->distanceTo(b) < pick->distanceTo(a)) std::swap(a, b);
    f = frameFrom(a, b - a, line->normal());
  } else if (auto* arc = AcDbArc::cast(ent)) {
    AcGePoint3d start, end;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    // For an arc the origin stays at the centre; the pick only decides which end the X axis points
    // to.
    bool nearEnd = pick && pick->distanceTo(end) < pick->distanceTo(start);
    f = frameFrom(arc->center(), (nearEnd ? end : start) - arc->center(), arc->normal());
  } else if (auto* circle = AcDbCircle::cast(ent)) {
    f = ecsFrame(circle->center(), circle->normal(), 0.0);
  } else if (auto* point = AcDbPoint::cast(ent)) {
    f = ecsFrame(point->position(), point->normal(), 0.0);
  } else if (auto* text = AcDbText::cast(ent)) {
    f = ecsFrame(text->position(), text->normal(), text->rotation());
  } else if (auto* insert = AcDbBlockReference::cast(ent)) {
    f = ecsFrame(insert->position(), insert->normal(), insert->rotation());
  } else if (auto* mtext = AcDbMText::cast(ent)) {
    f = frameFrom(mtext->location(), mtext->direction(), mtext->normal());
  } else if (auto* pline = AcDbPolyline::cast(ent)) {
    AcGePoint3d a, b;
    pline->getPointAt(0, a);
    // With a single vertex b equals a, so the direction is zero and frameFrom falls back on the
    // plane's own X axis.
    if (pline->numVerts() < 2 || pline->getPointAt(1, b) != Acad::eOk) b = a;
    f = frameFrom(a, b - a, pline->normal());
  } else {
    // Any other entity: its first grip point, the axes of the current UCS.
    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    AcDbDatabase* db = drawing();
    // The axes are filled in first and the origin is replaced only when there is a grip, so a
    // failure leaves f as the current frame.
    f = currentFrame(db);
    if (ent->getGripPoints(grips, modes, ids) == Acad::eOk && !grips.isEmpty())
      f.origin = grips[0];
    else
      ok = false;
  }
  ent->close();
  return ok;
}

// An empty name gives a null id without a lookup, so callers can treat a bare Enter like a name
// that is not found.
AcDbObjectId namedUcs(AcDbDatabase* db, const std::wstring& name) {
  return name.empty() ? AcDbObjectId() : kvdb::findRecord(db->UCSTableId(), name.c_str());
}

// Stores the current UCS under the name. Both branches must leave rec open for write, because the
// origin and axes are set after them for a new and a replaced record alike.
void saveUcs(AcDbDatabase* db, const std::wstring& name) {
  AcDbObjectId id = namedUcs(db, name);
  Frame f = currentFrame(db);
  AcDbUCSTableRecord* rec = nullptr;
  if (!id.isNull()) {
    std::wstring answer;
    Got g = askKeyword((L"\n" + name + L" already exists.\nReplace it? <N>: ").c_str(), L"Yes No",
                       answer);
    // Only an explicit Yes replaces the saved UCS. Enter takes the default N, and the command then
    // ends without a failure.
    if (g != Got::Keyword || answer != L"Yes") return;
    if (acdbOpenObject(rec, id, AcDb::kForWrite) != Acad::eOk) throw HostRefused{};
  } else {
    AcDbUCSTable* table = nullptr;
    if (db->getUCSTable(table, AcDb::kForWrite) != Acad::eOk) throw HostRefused{};
    rec = new AcDbUCSTableRecord();
    // A record that was not added still belongs to this function, so it is deleted before the
    // command is refused. The table is closed on this path too.
    if (rec->setName(name.c_str()) != Acad::eOk || table->add(rec) != Acad::eOk) {
      delete rec;
      table->close();
      say(L"Invalid UCS name.");
      throw HostRefused{};
    }
    // The table can be closed now; the new record stays open until its axes are written below.
    table->close();
  }
  rec->setOrigin(f.origin);
  rec->setXAxis(f.x);
  rec->setYAxis(f.y);
  rec->close();
}

// Restore, Delete and Save of named UCSs; a name not found fails the command.
void namedUcsOption(AcDbDatabase* db, const std::wstring& option) {
  if (option == L"Restore") {
    std::wstring name = askText(L"\nEnter name of UCS to restore or [?]: ");
    AcDbUCSTableRecord* rec = nullptr;
    AcDbObjectId id = namedUcs(db, name);
    // A null id is tested first, so nothing is opened for an empty or unknown name.
    if (id.isNull() || acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) {
      say(L"Cannot find UCS " + name + L".");
      throw HostRefused{};
    }
    Frame f{rec->origin(), rec->xAxis(), rec->yAxis()};
    rec->close();
    // The replaced frame is remembered, so UCS Previous takes back a Restore.
    setFrame(db, f);
  } else if (option == L"Save") {
    std::wstring name = askText(L"\nEnter name to save current UCS or [?]: ");
    if (name.empty()) throw HostRefused{};
    saveUcs(db, name);
  } else {
    // Every other option deletes: "Delete" from the NAmed prompt and "Del" typed straight at the
    // UCS prompt both arrive here.
    AcDbObjectIdArray ids;
    std::wstring list = askText(L"\nEnter UCS name(s) to delete <none>: ");
    for (const std::wstring& name : nameList(list)) {
      AcDbObjectId id = namedUcs(db, name);
      if (!id.isNull()) ids.append(id);
    }
    // Names that are not found are dropped quietly as long as one is found. Only a list without a
    // single hit, an empty one included, fails the command.
    if (ids.isEmpty()) {
      say(L"No matching UCS names found.");
      throw HostRefused{};
    }
    for (int i = 0; i < ids.length(); ++i) {
      AcDbObject* rec = nullptr;
      if (acdbOpenObject(rec, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
      rec->erase();
      rec->close();
    }
    say(ids.length() == 1 ? std::wstring(L"Deleted 1 UCS name.")
                          : L"Deleted " + std::to_wstring(ids.length()) + L" UCS names.");
  }
}

// ---------------------------------------------------------------------------------------
// UNDO: marks are group counts, per drawing; an open BEgin is one more undo group level.

struct UndoState {
  // Each mark is the number of closed groups at the time it was set, with the newest at the back.
  std::vector<int> marks;
  // How many groups UNDO BEgin has opened that no End has closed yet.
  int begun = 0;
};

// One state per drawing, made on first use and never destroyed, as with the UCS history.
std::map<const AcDbDatabase*, UndoState>& undoStates() {
  static auto* s = new std::map<const AcDbDatabase*, UndoState>();
  return *s;
}

// The undo groups closed before this command (its own group is the open last one).
int closedGroups(AcDbDatabase* db) {
  // With five groups, the last of them the running command's, the answer is 4. The test keeps a
  // drawing without groups at 0, not -1.
  int n = kvdb::undoGroupCount(db);
  return n > 0 ? n - 1 : 0;
}

// Undoes whole groups, newest first: steps of them, and then on while more than keep are left.
int undoSteps(AcDbDatabase* db, int steps, int keep = -1) {
  // Both limits work together, and a keep of -1 switches the second one off. The loop also ends
  // when undoLast has nothing more to undo, so the returned count can be lower than steps.
  int done = 0;
  UndoState& st = undoStates()[db];
  while ((done < steps || (keep >= 0 && kvdb::undoGroupCount(db) > keep)) &&
         kvdb::undoLast(db) == Acad::eOk)
    ++done;
  st.begun = 0;  // undoing closes every open group
  // Marks beyond what is left point at work that no longer exists. With marks 2 and 5 and three
  // groups left, 5 is dropped and 2 stays.
  int left = kvdb::undoGroupCount(db);
  while (!st.marks.empty() && st.marks.back() > left) st.marks.pop_back();
  return done;
}

// ---------------------------------------------------------------------------------------
// The view: a window in the view plane (the plane through the world origin across the view
// direction), kept as its centre in the world and its height.

// The screen's height over its width: a window is fitted to it.
double screenAspect() {
  // 1280 by 720 is the starting value for SCREENSIZE. A width or height that is not positive gives
  // 720 / 1280 = 0.5625, which also avoids a division by zero.
  ads_point screen = {1280, 720, 0};
  pointVariable(L"SCREENSIZE", screen);
  return screen[0] > 0 && screen[1] > 0 ? screen[1] / screen[0] : 720.0 / 1280.0;
}

// Shows the view-plane window of that centre, as high as height and as wide as width.
void showWindow(const AcGePoint2d& centre, double width, double height) {
  // The centre is given along the view's right and up axes, so it is turned back into a world
  // point through them. The view direction is left as it is.
  kved::ModelView view = kved::currentView();
  AcGeVector3d right, up;
  kvgi::viewAxes(view.direction, right, up);
  view.center = AcGePoint3d::kOrigin + right * centre.x + up * centre.y;
  // The larger need wins, so the whole window is visible. A window 100 wide and 20 high on a
  // 0.5625 screen needs max(20, 56.25), a height of 56.25.
  view.height = std::max(std::fabs(height), std::fabs(width) * screenAspect());
  kved::setCurrentView(view);
}

// Shows the world points given (and all between them), fitted to the screen.
void showWorldBox(const std::vector<AcGePoint3d>& corners) {
  // The points are projected along the current direction, so a new direction must be set before
  // this is called.
  const AcGeVector3d dir = kved::currentView().direction;
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  for (const AcGePoint3d& c : corners) {
    const AcGePoint2d p = kvgi::viewPlanePoint(c, dir);
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // With no corners the limits are still the wrong way round, and the view is left unchanged.
  if (!(x1 >= x0) || !(y1 >= y0)) return;
  showWindow(AcGePoint2d((x0 + x1) / 2, (y0 + y1) / 2), x1 - x0, y1 - y0);
}

// Zoom Extents: the model's extents box seen along the view; false for an empty drawing. An
// entity without extents of its own has those of what it draws, as on the platform.
bool showExtents() {
  AcDbBlockTableRecord* model = nullptr;
  if (acdbOpenObject(model, drawing()->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return false;
  // The ids are taken as a list so that the block can be closed before its entities are opened one
  // by one.
  const AcDbObjectIdArray ids = model->entityIds();
  model->close();
  AcDbExtents all;
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    AcDbExtents ext;
    // The drawn extents are tried only when the entity gives none itself. If both fail, the entity
    // adds nothing to the box.
    if (ent->getGeomExtents(ext) == Acad::eOk || kvgi::drawnExtents(ent, ext) == Acad::eOk)
      all.addExt(ext);
    ent->close();
  }
  if (all.isEmpty()) return false;
  const AcGePoint3d lo = all.minPoint(), hi = all.maxPoint();
  // All eight corners are needed because under a slanted view any of them can be the outermost.
  // The bits of k choose low or high for x, y and z: k = 5 gives hi.x, lo.y, hi.z.
  std::vector<AcGePoint3d> corners;
  for (int k = 0; k < 8; ++k)
    corners.emplace_back(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
  showWorldBox(corners);
  return true;
}

// The same centre (a UCS point) and a new height.
void setView(const AcGePoint3d& ucsCentre, double height) {
  // The current view is read first and then changed, so its direction survives.
  kved::ModelView view = kved::currentView();
  view.center = toWorld(ucsCentre);
  view.height = height;
  kved::setCurrentView(view);
}

// The view's height changed by a factor about the centre it has.
void scaleView(double factor) {
  // Written as a negated test so that a NaN is turned away together with zero and negative
  // factors.
  if (!(factor > 0.0)) return;
  kved::ModelView view = kved::currentView();
  // A larger factor shows less of the drawing: 2 takes a height of 100 to 50, and 0.5 takes it to
  // 200.
  view.height /= factor;
  kved::setCurrentView(view);
}

}  // namespace

// Asks for options until Enter ends the command, so one run can make several changes. Each branch
// reads its own answers and falls back to the prompt; HostRefused or HostCancelled from a branch
// leaves the loop.
void layerCommand() {
  AcDbDatabase* db = drawing();
  say(L"Current layer:  \"" + layerName(db->clayer()) + L"\"");
  const ACHAR* options =
      L"? Make Set New ON OFF Color Ltype LWeight Plot Freeze Thaw LOck Unlock stAte";
  for (;;) {
    std::wstring kw;
    Got got = askKeyword(
        L"\nEnter an option "
        L"[?/Make/Set/New/ON/OFF/Color/Ltype/LWeight/Plot/Freeze/Thaw/LOck/Unlock/stAte]: ",
        options, kw);
    if (got == Got::Enter) return;
    if (kw == L"Set") {
      std::wstring name = askText(L"\nEnter layer name to make current or <select object>: ");
      // Enter chooses no layer and goes back to the option prompt; no objects are asked for.
      if (name.empty()) continue;
      AcDbObjectId id = kvdb::findRecord(db->layerTableId(), name.c_str());
      if (id.isNull())
        say(L"Cannot find layer \"" + name + L"\".");
      else
        db->setClayer(id);
    } else if (kw == L"Make") {
      std::wstring name = askText((L"\nEnter name for new layer (becomes the current layer) <" +
                                   layerName(db->clayer()) + L">: ")
                                      .c_str());
      if (name.empty()) continue;
      AcDbObjectId id = makeLayer(name);
      // makeLayer also returns the id of a layer that already exists, so Make on an existing name
      // makes that layer current. It is thawed and turned on first, so that the current layer is
      // neither frozen nor off.
      if (!id.isNull()) {
        AcDbLayerTableRecord* rec = nullptr;
        if (acdbOpenObject(rec, id, AcDb::kForWrite) == Acad::eOk) {
          rec->setIsFrozen(false);
          rec->setIsOff(false);
          rec->close();
        }
        db->setClayer(id);
      }
    } else if (kw == L"New") {
      for (const std::wstring& name : nameList(askText(L"\nEnter name list for new layer(s): ")))
        makeLayer(name);
    } else if (kw == L"ON") {
      changeLayers(askText(L"\nEnter name list of layer(s) to turn on: "),
                   [](AcDbLayerTableRecord* rec, const AcDbObjectId&) { rec->setIsOff(false); });
    } else if (kw == L"OFF") {
      std::wstring list =
          askText(L"\nEnter name list of layer(s) to turn off or <select objects>: ");
      // This does not go through changeLayers because the current layer needs a question first,
      // and that is asked before the record is opened for write.
      AcDbObjectIdArray ids = layersMatching(list);
      if (ids.isEmpty()) say(L"No matching layer names found.");
      for (int i_id = 0; i_id < (ids).length(); ++i_id) {
        const AcDbObjectId& id = (ids)[i_id];
        if (isCurrentLayer(id)) {
          std::wstring answer;
          Got g = askKeyword(
              (L"\nReally want layer " + layerName(id) + L" (the CURRENT layer) off? <N>: ")
                  .c_str(),
              L"Yes No", answer);
          // Only Yes turns the current layer off. Enter means N, and the loop goes on with the
          // next matching layer.
          if (g != Got::Keyword || answer != L"Yes") continue;
        }
        AcDbLayerTableRecord* rec = nullptr;
        if (acdbOpenObject(rec, id, AcDb::kForWrite) != Acad::eOk) continue;
        rec->setIsOff(true);
        rec->close();
      }
    } else if (kw == L"Color") {
      // 0 is what layerColorIndex returns for a bad entry, so the question is repeated until a
      // usable colour comes. An exception from askText is the other way out.
      int index = 0;
      while (index == 0) {
        index = layerColorIndex(askText(L"\nEnter color name or number (1-255): "));
        if (index == 0) say(L"Invalid color name or number.");
      }
      // The layers are asked for only after the colour is settled, and the prompt for them names
      // it: 3 shows as "color 3 (green)".
      changeEach(layersFor(L"color " + colorLabel(index)), [index](AcDbLayerTableRecord* rec) {
        AcCmColor c;
        c.setColorIndex(static_cast<Adesk::UInt16>(index));
        rec->setColor(c);
      });
    } else if (kw == L"Ltype") {
      AcDbObjectId linetype;
      std::wstring name;
      // Repeats until the name belongs to a linetype in the drawing. Enter stands for Continuous,
      // which is looked up like a typed name.
      while (linetype.isNull()) {
        name = askText(L"\nEnter a loaded linetype name or [?] <Continuous>: ");
        if (name.empty()) name = L"Continuous";
        linetype = kvdb::findRecord(db->linetypeTableId(), name.c_str());
        // A layer's linetype is a real one: the pseudo linetypes are for entities.
        if (kvwin::equalNoCase(name, L"ByLayer") || kvwin::equalNoCase(name, L"ByBlock"))
          linetype = AcDbObjectId();
        if (linetype.isNull())
          say(L"Linetype \"" + name + L"\" not found.  Use the LINETYPE command to load it.");
      }
      changeEach(layersFor(L"linetype \"" + layerName(linetype) + L"\""),
                 [&linetype](AcDbLayerTableRecord* rec) { rec->setLinetypeObjectId(linetype); });
    } else if (kw == L"Freeze") {
      // The current layer is passed over with a message, while the other layers of the list are
      // still frozen.
      changeLayers(
          askText(L"\nEnter name list of layer(s) to freeze or <select objects>: "),
          [](AcDbLayerTableRecord* rec, const AcDbObjectId& id) {
            if (isCurrentLayer(id))
              say(L"Cannot freeze layer \"" + layerName(id) + L"\".  It is the CURRENT layer.");
            else
              rec->setIsFrozen(true);
          });
    } else if (kw == L"Thaw") {
      changeLayers(askText(L"\nEnter name list of layer(s) to thaw: "),
                   [](AcDbLayerTableRecord* rec, const AcDbObjectId&) { rec->setIsFrozen(false); });
    } else if (kw == L"LOck") {
      changeLayers(askText(L"\nEnter name list of layer(s) to lock or <select objects>: "),
                   [](AcDbLayerTableRecord* rec, const AcDbObjectId&) { rec->setIsLocked(true); });
    } else if (kw == L"Unlock") {
      changeLayers(askText(L"\nEnter name list of layer(s) to unlock or <select objects>: "),
                   [](AcDbLayerTableRecord* rec, const AcDbObjectId&) { rec->setIsLocked(false); });
    } else {
      // The options the prompt lists but no branch handles, such as Plot and LWeight, end the
      // command here.
      say(L"The " + kw + L" option is not available.");
      throw HostRefused{};
    }
  }
}

// Every path works from the frame read at the start and changes the drawing through setFrame,
// which records the frame being left. Previous is the exception, as it takes a frame back out of
// the history.
void ucsCommand() {
  AcDbDatabase* db = drawing();
  Frame now = currentFrame(db);
  // Only the axes and origin are compared, so a saved UCS that is in force shows as *NO NAME* as
  // well.
  bool world = now.origin.isEqualTo(AcGePoint3d::kOrigin) &&
               now.x.isEqualTo(AcGeVector3d::kXAxis) && now.y.isEqualTo(AcGeVector3d::kYAxis);
  say(std::wstring(L"Current ucs name:  ") + (world ? L"*WORLD*" : L"*NO NAME*"));
  std::wstring kw;
  AcGePoint3d origin;
  // Origin, Save, Restore and Del are accepted although the prompt does not show them; the last
  // three lead straight to namedUcsOption.
  Got got = askPoint(
      L"\nSpecify origin of UCS or [Face/NAmed/OBject/Previous/View/World/X/Y/Z/ZAxis] <World>: ",
      nullptr, L"Face NAmed OBject Previous View World X Y Z ZAxis Origin Save Restore Del", origin,
      kw);
  if (got == Got::Enter || (got == Got::Keyword && kw == L"World")) {
    setFrame(db, {AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis});
    return;
  }
  if (got == Got::Value) {
    // A new origin, then optionally the X axis and the XY plane (all in the current UCS).
    Frame f = now;
    // The typed origin itself stays in the current UCS, because it serves as the base point of the
    // next two prompts. Only the frame gets the world point.
    f.origin = toWorld(origin);
    AcGePoint3d onX, onXY;
    if (askPoint(L"\nSpecify point on X-axis or <Accept>: ", &origin, nullptr, onX, kw) ==
        Got::Value) {
      AcGeVector3d x = toWorld(onX) - f.origin;
      // The current Z is kept unless a third point is given. frameFrom then lays the new X into
      // the plane across that Z, so an X point off the plane tilts nothing.
      AcGeVector3d z = now.x.crossProduct(now.y);
      if (askPoint(L"\nSpecify point on the XY plane or <Accept>: ", &origin, nullptr, onXY, kw) ==
          Got::Value) {
        AcGeVector3d inPlane = toWorld(onXY) - f.origin;
        // The third point gives the plane: X (1,0,0) with a point towards (0,1,0) gives Z (0,0,1),
        // and one on the other side turns Z over. A point on the X line gives a zero vector, which
        // has no direction, so it is refused.
        z = x.crossProduct(inPlane);
        if (z.length() < 1e-12) throw HostRefused{};
      }
      f = frameFrom(f.origin, x, z);
    }
    setFrame(db, f);
    return;
  }
  if (kw == L"NAmed") {
    std::wstring option;
    // Enter is refused here, so one of the three options is known to be set when namedUcsOption
    // receives it.
    askKeyword(L"\nEnter an option [Restore/Save/Delete/?]: ", L"Restore Save Delete", option,
               RSG_NONULL);
    namedUcsOption(db, option);
  } else if (kw == L"Save" || kw == L"Restore" || kw == L"Del") {
    namedUcsOption(db, kw);
  } else if (kw == L"OBject") {
    Frame f;
    std::optional<AcGePoint3d> picked;
    AcDbObjectId id = askEntity(L"\nSelect object to align UCS: ", &picked);
    // askEntity gives the pick in the current UCS, while objectFrame measures its distance to
    // world points.
    if (picked) picked = toWorld(*picked);
    if (!objectFrame(id, picked ? &*picked : nullptr, f)) {
      say(L"The UCS cannot be aligned to that object.");
      throw HostRefused{};
    }
    setFrame(db, f);
  } else if (kw == L"Origin") {
    AcGePoint3d p;
    // Enter means 0,0,0 of the current UCS, which toWorld maps to the origin already in force. The
    // axes are kept in either case.
    if (askPoint(L"\nSpecify new origin point <0,0,0>: ", nullptr, nullptr, p, kw) == Got::Enter)
      p = AcGePoint3d::kOrigin;
    Frame f = now;
    f.origin = toWorld(p);
    setFrame(db, f);
  } else if (kw == L"Previous") {
    // The frame is taken off the history and set without being remembered, so repeated use steps
    // further back, up to ten frames.
    auto& h = history()[db];
    if (h.empty()) {
      say(L"No previous UCS.");
      throw HostRefused{};
    }
    Frame f = h.back();
    h.pop_back();
    setFrame(db, f, false);
  } else if (kw == L"X" || kw == L"Y" || kw == L"Z") {
    double angle = M_PI / 2.0;
    std::wstring prompt = L"\nSpecify rotation angle about " + kw + L" axis <90>: ";
    if (askAngle(prompt.c_str(), nullptr, nullptr, angle, kw) == Got::Enter) angle = M_PI / 2.0;
    AcGeVector3d z = now.x.crossProduct(now.y);
    // The axis comes from the frame as it was at the start, so both vectors turn about the same
    // line. About Z by 90 degrees, X (1,0,0) becomes (0,1,0) and Y (0,1,0) becomes (-1,0,0).
    AcGeVector3d axis = kw == L"X" ? now.x : kw == L"Y" ? now.y : z;
    Frame f = now;
    f.x.rotateBy(angle, axis);
    f.y.rotateBy(angle, axis);
    setFrame(db, f);
  } else {
    say(L"The " + kw + L" option is not available.");
    throw HostRefused{};
  }
}

void undoCommand() {
  AcDbDatabase* db = drawing();
  // This refers to the same map entry that undoSteps changes, so marks and begun are seen here as
  // undoSteps leaves them.
  UndoState& st = undoStates()[db];
  say(L"Current settings: Auto = On, Control = All, Combine = Yes, Layer = Yes");
  std::wstring kw;
  int steps = 1;
  Got got = askInteger(
      L"\nEnter the number of operations to undo or [Auto/Control/BEgin/End/Mark/Back] <1>: ",
      L"Auto Control BEgin End Mark Back", steps, kw, RSG_NOZERO | RSG_NONEG);
  if (got == Got::Enter) steps = 1;
  if (got != Got::Keyword) {
    int done = undoSteps(db, steps);
    if (done == 0) say(L"Everything has been undone");
    return;
  }
  if (kw == L"BEgin") {
    kvdb::beginUndoGroup(db);
    ++st.begun;
  } else if (kw == L"End") {
    // An End without a BEgin does nothing, so it cannot close a group that BEgin did not open.
    if (st.begun > 0) {
      kvdb::endUndoGroup(db);
      --st.begun;
    }
  } else if (kw == L"Mark") {
    // The group of this UNDO is still open and is not counted, so Back returns to the state before
    // the mark was set.
    st.marks.push_back(closedGroups(db));
  } else if (kw == L"Back") {
    // 0 means back to the start of the drawing's undo groups. Without a mark the user is asked
    // first, and only No stops the command; Enter takes the default Y.
    int mark = 0;
    if (st.marks.empty()) {
      std::wstring answer;
      Got g = askKeyword(L"\nThis will undo everything. OK? <Y>: ", L"Yes No", answer);
      if (g == Got::Keyword && answer == L"No") return;
    } else {
      mark = st.marks.back();
      // A mark serves once, so the next Back goes to the mark before it. With a mark of 4 and
      // seven groups, undoing goes on until four are left.
      st.marks.pop_back();
    }
    // The command's own group first (the changes of a command that sent this UNDO; an
    // empty one is dropped), then whole commands back to the mark.
    undoSteps(db, 0, mark);
    if (mark == 0)
      say(L"Everything has been undone");
    else
      say(L"Mark encountered");
  } else if (kw == L"Auto" || kw == L"Control") {
    // The answer is read, so that a script's next input is not taken for another prompt, but no
    // setting is changed by it.
    std::wstring answer;
    if (kw == L"Auto")
      askKeyword(L"\nEnter UNDO Auto mode [ON/OFF] <On>: ", L"ON OFF", answer);
    else
      askKeyword(L"\nEnter an UNDO control option [All/None/One/Combine/Layer] <All>: ",
                 L"All None One Combine Layer", answer);
  }
}

void zoomCommand() {
  std::wstring kw;
  AcGePoint3d corner;
  // The first answer may be a corner, an option or a typed scale. A scale such as 2X is no listed
  // option; its text is read from kw further down.
  Got got = askPoint(
      L"\nSpecify corner of window, enter a scale factor (nX or nXP), "
      L"or\n[All/Center/Dynamic/Extents/Previous/Scale/Window/Object] <real time>: ",
      nullptr, L"All Center Dynamic Extents Previous Scale Window Object", corner, kw, 0x80);
  // The height before any change, offered as the default by Center.
  const double size = kved::currentView().height;
  if (got == Got::Enter) {
    say(L"Press ESC or ENTER to exit, or right-click to display shortcut menu.");
    return;
  }
  // A point given at the first prompt already is the first corner; only the Window keyword has to
  // ask for it.
  if (got == Got::Value || (got == Got::Keyword && kw == L"Window")) {
    if (got == Got::Keyword)
      askPoint(L"\nSpecify first corner: ", nullptr, nullptr, corner, kw, RSG_NONULL);
    AcGePoint3d other;
    askPoint(L"\nSpecify opposite corner: ", &corner, nullptr, other, kw, RSG_NONULL);
    // The corners may come in either order, since showWorldBox sorts out the limits. Both are
    // turned into world points, as that function expects.
    showWorldBox({toWorld(corner), toWorld(other)});
    return;
  }
  // For "2x" the trailing X is cut off, 2 is parsed and the view's height is halved. A word that
  // does not leave a number falls through to the options.
  std::wstring typed = kvwin::toUpper(kw);
  double factor = 0.0;
  if (!typed.empty() && typed.back() == L'X' &&
      parseNumber(
          typed.substr(
              0, typed.size() - (typed.size() > 1 && typed[typed.size() - 2] == L'X' ? 2 : 1)),
          factor)) {
    scaleView(factor);
    return;
  }
  if (parseNumber(typed, factor)) {
    scaleView(factor);
    return;
  }
  if (kw == L"Center") {
    AcGePoint3d c;
    askPoint(L"\nSpecify center point: ", nullptr, nullptr, c, kw, RSG_NONULL);
    double h = size;
    std::wstring hint = kvwin::formatW(L"\nEnter magnification or height <%.4f>: ", size);
    // Enter keeps the present height, so that only the centre moves.
    if (askDistance(hint.c_str(), nullptr, nullptr, h, kw, RSG_NOZERO | RSG_NONEG) == Got::Enter)
      h = size;
    setView(c, h);
  } else if (kw == L"All" || kw == L"Extents") {
    // Both options fit the model's extents. An empty drawing keeps its view, as the result of
    // showExtents is not used.
    showExtents();
  } else if (kw == L"Scale") {
    // Any X or P at the end is removed, so "2XP" and "2" both give 2. Text that is no number
    // leaves the view alone.
    std::wstring answer = askText(L"\nEnter a scale factor (nX or nXP): ");
    std::wstring t = kvwin::toUpper(answer);
    while (!t.empty() && (t.back() == L'X' || t.back() == L'P')) t.pop_back();
    if (parseNumber(t, factor)) scaleView(factor);
  } else if (kw == L"Object") {
    askObjects(nullptr);
  }
  // Previous and Dynamic change nothing a headless view keeps.
}

void vpointCommand() {
  // Looking straight down is the starting value for VIEWDIR.
  ads_point now = {0, 0, 1};
  pointVariable(L"VIEWDIR", now);
  say(kvwin::formatW(L"Current view direction: VIEWDIR=%.4f,%.4f,%.4f", now[0], now[1], now[2]));
  std::wstring kw;
  AcGePoint3d point;
  Got got = askPoint(L"\nSpecify a view point or [Rotate] <display compass and tripod>: ", nullptr,
                     L"Rotate", point, kw);
  AcGeVector3d dir;
  if (got == Got::Value) {
    dir = point.asVector();
  } else if (got == Got::Keyword && kw == L"Rotate") {
    double inPlane = 0.0, fromPlane = 0.0;
    askAngle(L"\nEnter angle in XY plane from X axis: ", nullptr, nullptr, inPlane, kw, RSG_NONULL);
    askAngle(L"\nEnter angle from XY plane: ", nullptr, nullptr, fromPlane, kw, RSG_NONULL);
    // Turns the two angles into a unit vector. With 0 degrees in the plane and 30 degrees above
    // it, the direction is (0.866, 0, 0.5).
    dir = AcGeVector3d(std::cos(fromPlane) * std::cos(inPlane),
                       std::cos(fromPlane) * std::sin(inPlane), std::sin(fromPlane));
  } else {
    return;  // the compass and tripod: nothing a headless view shows
  }
  // A zero vector points nowhere. The second test is needed for a NaN length, which would pass the
  // comparison, and for an infinite one.
  if (dir.length() < 1e-12 || !std::isfinite(dir.length())) {
    say(L"*Invalid*");
    throw HostRefused{};
  }
  // The point is a world direction (WORLDVIEW 1): the view looks from it at the drawing,
  // zoomed to its extents.
  kved::ModelView view = kved::currentView();
  // The direction has to be stored before showExtents runs, because that reads it back from the
  // current view to project the box. In an empty drawing just the direction changes.
  view.direction = dir;
  kved::setCurrentView(view);
  say(L"Regenerating model.");
  showExtents();
}

// Gives the message and nothing else; no view or entity is touched.
void regenCommand() { say(L"Regenerating model."); }

void redrawCommand() {}

void pspaceCommand() {
  // With TILEMODE 1 the model tab is active and there is no sheet to switch to, so CVPORT is not
  // touched.
  if (intVariable(L"TILEMODE", 1) == 1) {
    say(L"** Command not allowed in Model Tab **");
    throw HostRefused{};
  }
  // Viewport 1 is the sheet itself, so this leaves any model viewport.
  setHostVariable(L"CVPORT", 1);
}

namespace {

// The numbers of the paper space viewports that show the model (not the sheet's own).
std::vector<int> modelViewports() {
  // In the order the entities have in the paper space block, so mspaceCommand takes the first of
  // them. The list is empty when paper space does not open.
  std::vector<int> numbers;
  AcDbBlockTableRecord* paper = nullptr;
  if (acdbOpenObject(paper, drawing()->paperSpaceId(), AcDb::kForRead) != Acad::eOk) return numbers;
  AcDbBlockTableRecordIterator* it = nullptr;
  paper->newIterator(it);
  for (; it && !it->done(); it->step()) {
    AcDbEntity* ent = nullptr;
    if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
    // Number 1 is the sheet's own viewport, and viewports that are off are left out. One whose
    // number is below 1 is listed as 2, so the list never holds a value that means the sheet.
    if (auto* vp = AcDbViewport::cast(ent))
      if (vp->number() != 1 && vp->isOn()) numbers.push_back(vp->number() > 1 ? vp->number() : 2);
    ent->close();
  }
  delete it;
  paper->close();
  return numbers;
}

}  // namespace

void mspaceCommand() {
  if (intVariable(L"TILEMODE", 1) == 1) {
    say(L"** Command not allowed in Model Tab **");
    throw HostRefused{};
  }
  std::vector<int> numbers = modelViewports();
  if (numbers.empty()) {
    say(L"There are no active model space viewports.");
    throw HostRefused{};
  }
  // Switches only when the sheet is current. If a model viewport is already current, it stays so
  // and is not replaced by the first in the list.
  if (intVariable(L"CVPORT", 2) == 1) setHostVariable(L"CVPORT", numbers.front());
}

void cvportCommand() { setVariableCommand(L"CVPORT"); }

// Shows the current value, reads a new one as text, converts it to the variable's declared type
// and hands it to acedSetVar. An unknown name, a read-only variable or text that does not convert
// refuses the command.
void setVariableCommand(const std::wstring& name) {
  const SystemVariableInfo* info = findSystemVariable(name.c_str());
  if (!info) throw HostRefused{};
  resbuf now;
  std::wstring shown;
  // When the value cannot be read, shown stays empty and the prompt has empty brackets.
  if (acedGetVar(name.c_str(), &now) == RTNORM) {
    switch (now.restype) {
      case RTSTR:
        shown = now.resval.rstring ? now.resval.rstring : L"";
        // The string in the buffer that acedGetVar fills belongs to the caller. It is released
        // only after its text has been copied into shown.
        std::free(now.resval.rstring);
        break;
      case RTSHORT:
        shown = std::to_wstring(now.resval.rint);
        break;
      case RTLONG:
        shown = std::to_wstring(now.resval.rlong);
        break;
      case RTREAL:
        shown = kvwin::formatW(L"%.4f", now.resval.rreal);
        break;
      // Points end up here; the prompt shows x and y only.
      default:
        shown = kvwin::formatW(L"%.4f,%.4f", now.resval.rpoint[0], now.resval.rpoint[1]);
        break;
    }
  }
  std::wstring prompt = L"\nEnter new value for " + info->name + L" <" +
                        (info->type == RTSTR ? L"\"" + shown + L"\"" : shown) + L">: ";
  // Tested before askText, so no answer is used up for a variable that cannot be set.
  if (info->readOnly) {
    say(L"Cannot set " + info->name + L" to that value.");
    throw HostRefused{};
  }
  std::wstring text = askText(prompt.c_str());
  // Enter keeps the current value and is not a failure, so a string cannot be set to empty this
  // way.
  if (text.empty()) return;
  resbuf value;
  double number = 0.0;
  AcGePoint3d p;
  if (info->type == RTSTR) {
    value.restype = RTSTR;
    // The buffer only borrows the characters of text, which therefore must live until acedSetVar
    // has returned. It must not be freed.
    value.resval.rstring = const_cast<ACHAR*>(text.c_str());
  } else if (info->type == RTPOINT || info->type == RT3DPOINT) {
    if (!parsePoint(text, AcGePoint3d(), p)) throw HostRefused{};
    // Two-dimensional variables are handed over as 3D points too, with the parsed z.
    value.restype = RT3DPOINT;
    value.resval.rpoint[0] = p.x;
    value.resval.rpoint[1] = p.y;
    value.resval.rpoint[2] = p.z;
  } else if (parseNumber(text, number)) {
    if (info->type == RTREAL) {
      value.restype = RTREAL;
      value.resval.rreal = number;
    } else {
      // Integer variables take whole numbers only: "2.0" passes as 2 and "2.5" is refused. Short
      // ones are also passed as RTLONG.
      if (number != std::floor(number)) throw HostRefused{};
      value.restype = RTLONG;
      value.resval.rlong = static_cast<Adesk::Int32>(number);
    }
  } else {
    say(L"Requires a number.");
    throw HostRefused{};
  }
  // The range of each variable is not checked here, so a refusal by acedSetVar is reported as out
  // of range.
  if (acedSetVar(name.c_str(), &value) != RTNORM) {
    say(L"Value out of range.");
    throw HostRefused{};
  }
}

}  // namespace kved::host

namespace {

// The current document's drawing, or the working database of the host services when there is no
// document. The result can be null, which both functions below test.
AcDbDatabase* currentDrawing() {
  AcApDocument* doc = curDoc();
  return doc ? doc->database() : acdbHostApplicationServices()->workingDatabase();
}

}  // namespace

// Gives the UCS-to-world matrix. Z is worked out as X cross Y, since the frame does not hold it;
// without a drawing mat is left untouched.
Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& mat) {
  AcDbDatabase* db = currentDrawing();
  if (!db) return Acad::eNoDatabase;
  kved::host::Frame f = kved::host::currentFrame(db);
  mat.setCoordSystem(f.origin, f.x, f.y, f.x.crossProduct(f.y));
  return Acad::eOk;
}

// Takes the origin and the X and Y axes from the matrix and leaves its Z unused, so the result is
// right-handed even when the matrix is not.
Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& mat) {
  AcDbDatabase* db = currentDrawing();
  if (!db) return Acad::eNoDatabase;
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  mat.getCoordSystem(origin, x, y, z);
  // Scaled axes are accepted because setFrame normalises them, but skewed ones are not. The
  // lengths are tested first so that normal() is not applied to a zero vector. X (2,0,0) with Y
  // (0,2,0) passes; X (1,0,0) with Y (1,1,0) gives about 0.707 and fails.
  if (x.length() < 1e-12 || y.length() < 1e-12 ||
      std::fabs(x.normal().dotProduct(y.normal())) > 1e-9)
    return Acad::eInvalidInput;
  // The replaced frame is remembered, so UCS Previous also takes back a change made through this
  // call.
  kved::host::setFrame(db, {origin, x, y});
  return Acad::eOk;
}
