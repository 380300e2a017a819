// Selection sets: the sets themselves, acedSSGet's modes, the "Select objects" prompt and
// the descriptions of acedSSNameX.
#include "ed/Selection.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <map>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/AcEdInputPointManager.h"
#include "ed/CommandLine.h"
#include "ed/Prompts.h"
#include "ed/Script.h"
#include "ed/SystemVariables.h"
#include "ed/src/EditorState.h"
#include "ed/src/SelectionState.h"
#include "gi/GiGeometry.h"
#include "gi/GiHighlight.h"
#include "gi/GiPick.h"
#include "giscene/GiScene.h"
#include "win/Codepage.h"
#include "win/Crt.h"

namespace {

using kved::detail::SelectedEntity;
using kved::detail::Selection;

// The second element of a set's name tells it from an entity's (whose second is 0).
constexpr Adesk::LongPtr kSetTag = 0x5353;

// The sets are keyed by the number that forms the first element of their name. next only grows, so
// a freed number is not handed out again at once and a stale name finds nothing. Numbering starts
// at 1, which leaves 0 free to mean no set.
struct State {
  std::map<Adesk::Int32, Selection> sets;
  Adesk::Int32 next = 1;
  AcDbObjectIdArray previous;
  AcDbObjectIdArray pickFirst;
  bool watching = false;
};

// Made on first use and never deleted, so it can still be reached while static objects are being
// destroyed.
State& state() {
  static auto* s = new State();
  return *s;
}

// Gives null for a null name, an entity's name or a freed number. The pointer survives the adding
// of other sets, since std::map does not move its nodes, but it dangles once this set is freed.
Selection* findSet(const ads_name ss) {
  if (!ss || ss[1] != kSetTag) return nullptr;
  auto it = state().sets.find(static_cast<Adesk::Int32>(ss[0]));
  return it == state().sets.end() ? nullptr : &it->second;
}

// For entities taken by id and not by a pick or window: the method, marker, point and polygon keep
// their defaults.
SelectedEntity entry(const AcDbObjectId& id) {
  SelectedEntity e;
  e.id = id;
  return e;
}

void setName(Adesk::LongPtr* out, const AcDbObjectId& id) {
  ads_name n = {0, 0};
  acdbGetAdsName(n, id);
  out[0] = n[0];
  out[1] = n[1];
}

// The second element must be 0, which turns away a selection set's name before it is taken for an
// entity's. Each failure gives kNull, so callers need a single test.
AcDbObjectId idOf(const ads_name ent) {
  AcDbObjectId id;
  if (!ent || ent[1] != 0 || acdbGetObjectId(id, ent) != Acad::eOk) return AcDbObjectId::kNull;
  return id;
}

// The last argument lets erased entities open as well. This therefore tells entities from other
// objects, not live ones from erased ones; a caller that cares tests isErased itself.
bool isEntity(const AcDbObjectId& id) {
  AcDbEntity* e = nullptr;
  if (acdbOpenAcDbEntity(e, id, AcDb::kForRead, true) != Acad::eOk) return false;
  e->close();
  return true;
}

AcDbObjectIdArray toArray(const std::vector<AcDbObjectId>& v) {
  AcDbObjectIdArray a;
  for (const AcDbObjectId& id : v) a.append(id);
  return a;
}

void highlightAll(const AcDbObjectIdArray& ids, bool on) {
  for (int i = 0; i < ids.length(); ++i) kvgi::setHighlight(ids[i], 0, on);
}

// The old set is unlit before the new one is lit. In the other order an entity that is in both
// sets would end up dark.
void setPickFirst(const AcDbObjectIdArray& ids) {
  highlightAll(state().pickFirst, false);
  state().pickFirst = ids;
  highlightAll(ids, true);
}

// A modal command that does not take the pick-first set drops it, as the platform
// deselects when such a command starts.
struct PickFirstWatch : AcEditorReactor {
  void commandWillStart(const ACHAR* name) override {
    // A depth above 1 means that the command was started inside another one, and the set is then
    // left alone.
    if (state().pickFirst.isEmpty() || kved::detail::activeCommandDepth() > 1) return;
    AcEdCommand* cmd = acedRegCmds->lookupGlobalCmd(name);
    // A name that the registry does not know gives a null cmd, and the set is dropped as for a
    // command without the flags.
    if (cmd && (cmd->commandFlags() & (ACRX_CMD_USEPICKSET | ACRX_CMD_TRANSPARENT))) return;
    setPickFirst(AcDbObjectIdArray());
  }
};

AcDbObjectIdArray withoutDatabase(const AcDbObjectIdArray& ids, const AcDbDatabase* db) {
  AcDbObjectIdArray out;
  for (int i = 0; i < ids.length(); ++i)
    if (ids[i].database() != db) out.append(ids[i]);
  return out;
}

// What the editor holds of a drawing that closes goes with it.
struct DocumentWatch : AcApDocManagerReactor {
  void documentToBeDestroyed(AcApDocument* doc) override {
    const AcDbDatabase* db = doc ? doc->database() : nullptr;
    if (!db) return;
    State& s = state();
    // Both remembered lists lose the ids of the closing drawing. The pick-first highlight is
    // turned off over the whole old list and on again for what remains, and the loop at the end
    // clears highlights of this database that did not come from the pick-first set.
    s.previous = withoutDatabase(s.previous, db);
    highlightAll(s.pickFirst, false);
    s.pickFirst = withoutDatabase(s.pickFirst, db);
    highlightAll(s.pickFirst, true);
    for (const auto& [owner, marker] : kvgi::heldHighlights())
      if (owner.database() == db) kvgi::clearHighlight(owner);
  }
};

void watchCommands() {
  // Called from several entry points, so the flag keeps the reactors from being added twice and
  // each notice from being handled twice. The two reactors are not removed or deleted here.
  if (state().watching) return;
  static auto* watch = new PickFirstWatch();
  static auto* documents = new DocumentWatch();
  acedEditor->addReactor(watch);
  acDocManager->addReactor(documents);
  state().watching = true;
}

// The running innermost command takes the pick-first set.
bool commandUsesPickFirst() {
  std::wstring names = kved::activeCommandNames();
  if (names.empty()) return false;
  // Nested names are joined by apostrophes with the innermost last, so for LINE'ZOOM the command
  // looked up is ZOOM.
  std::size_t quote = names.rfind(L'\'');
  if (quote != std::wstring::npos) names = names.substr(quote + 1);
  AcEdCommand* cmd = acedRegCmds->lookupGlobalCmd(names.c_str());
  return cmd && (cmd->commandFlags() & ACRX_CMD_USEPICKSET);
}

// ---- entities of the drawing ----------------------------------------------------------

std::vector<AcDbObjectId> spaceEntities(AcDbDatabase* db, const AcDbObjectId& space) {
  std::vector<AcDbObjectId> out;
  AcDbBlockTableRecord* block = nullptr;
  // A null database or a space that cannot be opened gives an empty list, which callers cannot
  // tell from an empty space.
  if (!db || acdbOpenObject(block, space, AcDb::kForRead) != Acad::eOk) return out;
  // ids may refer to storage inside the record, so the block is closed only after the loop.
  const AcDbObjectIdArray& ids = block->entityIds();
  for (int i = 0; i < ids.length(); ++i)
    if (!ids[i].isErased()) out.push_back(ids[i]);
  block->close();
  return out;
}

// Every entity of every layout (model space and the paper spaces), in creation order.
std::vector<AcDbObjectId> drawingEntities(AcDbDatabase* db) {
  std::vector<AcDbObjectId> out;
  AcDbBlockTable* table = nullptr;
  if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return out;
  std::vector<AcDbObjectId> layouts;
  // This is a copy, so the table can be closed before the records are opened one by one.
  const AcDbObjectIdArray records = table->recordIds();
  table->close();
  for (int i = 0; i < records.length(); ++i) {
    AcDbBlockTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, records[i], AcDb::kForRead) != Acad::eOk) continue;
    if (rec->isLayout()) layouts.push_back(records[i]);
    rec->close();
  }
  // A space holds its entities in creation order but for the few moved or read out of order:
  // each is sorted only when it needs it and merged into the others, so that a selection of
  // the whole drawing costs a pass over it.
  for (const AcDbObjectId& space : layouts) {
    const std::vector<AcDbObjectId> ids = spaceEntities(db, space);
    // from marks where the new space begins. inplace_merge needs both halves sorted: the front is
    // sorted from earlier rounds, and the tail is checked and sorted if need be. With 1 4 7 in
    // front and 2 5 behind, from is 3 and the result is 1 2 4 5 7.
    const std::ptrdiff_t from = static_cast<std::ptrdiff_t>(out.size());
    out.insert(out.end(), ids.begin(), ids.end());
    if (!std::is_sorted(out.begin() + from, out.end())) std::sort(out.begin() + from, out.end());
    std::inplace_merge(out.begin(), out.begin() + from, out.end());
  }
  return out;
}

bool onFrozenLayer(const AcDbObjectId& id, const kvgi::DatabaseResolver& resolver) {
  AcDbEntity* e = nullptr;
  // An entity that cannot be opened counts as frozen, so allOfSpace leaves it out.
  if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return true;
  const AcDbObjectId layer = e->layerId();
  e->close();
  return resolver.isLayerFrozen(layer);
}

// ---- building selections ---------------------------------------------------------------

struct Step {
  // Counts all that passed the filter, whether or not the set changed by it.
  int found = 0;
  int duplicates = 0;
  int removed = 0;
};

// Adds (or, removing, takes out) what passes the filter.
void apply(Selection& sel, const std::vector<SelectedEntity>& found, bool removing,
           const resbuf* filter, Step& step) {
  // Five entities of which two are already members give found 5 and duplicates 2, and the set
  // grows by three. When removing, an entity that is not a member still counts as found but not as
  // removed.
  for (const SelectedEntity& e : found) {
    if (!kved::detail::passesFilter(e.id, filter)) continue;
    ++step.found;
    if (removing) {
      if (sel.remove(e.id)) ++step.removed;
    } else if (!sel.add(e)) {
      ++step.duplicates;
    }
  }
}

// Returns a number that starts at 1, so that 0 can mean no polygon. Polygon n is stored at index n
// - 1, and readers must subtract accordingly.
int addPolygon(Selection& sel, std::vector<AcGePoint3d> corners) {
  sel.polygons.push_back(std::move(corners));
  return static_cast<int>(sel.polygons.size());
}

// The stored point is the picked one in world coordinates, not the nearest point on the entity.
// Without everything the loop ends at the first hit in the order entitiesAt gives. The method
// numbers are those that acedSSNameX reports: 1 pick, 2 window, 3 crossing, 4 fence.
std::vector<SelectedEntity> pickAt(const AcGePoint3d& ucs, bool everything) {
  std::vector<SelectedEntity> out;
  const AcGePoint3d world = kved::detail::ucsToWorld(ucs);
  for (const auto& hit : kved::detail::entitiesAt(world, kved::pickAperture())) {
    SelectedEntity e;
    e.id = hit.id;
    e.method = 1;
    e.marker = hit.marker;
    e.hasPoint = true;
    e.point = world;
    out.push_back(e);
    if (!everything) break;
  }
  return out;
}

// A window (or crossing window) given by two UCS corners: the world box around it.
std::vector<SelectedEntity> windowAt(Selection& sel, const AcGePoint3d& c1, const AcGePoint3d& c2,
                                     bool crossing) {
  // All four corners are converted, because in a turned UCS the two given ones do not span the
  // world box. With the UCS turned 45 degrees about z, the square from 0,0 to 1,1 has its corners
  // at 0,0, 0.707,0.707, 0,1.414 and -0.707,0.707, so the box runs from -0.707 to 0.707 in x and
  // from 0 to 1.414 in y.
  const AcGePoint3d ucsCorners[4] = {c1, AcGePoint3d(c2.x, c1.y, c1.z), c2,
                                     AcGePoint3d(c1.x, c2.y, c1.z)};
  std::vector<AcGePoint3d> corners;
  AcGePoint3d lo, hi;
  for (int i = 0; i < 4; ++i) {
    const AcGePoint3d w = kved::detail::ucsToWorld(ucsCorners[i]);
    corners.push_back(w);
    if (i == 0) lo = hi = w;
    lo.set(std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z));
    hi.set(std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z));
  }
  AcDbDatabase* db = kved::detail::currentDatabase();
  std::vector<SelectedEntity> out;
  if (!db) return out;
  const std::vector<AcDbObjectId> ids =
      kvgi::selectEntities(db, lo, hi, crossing, db->currentSpaceId());
  // The polygon is recorded after this test, so a window that catches nothing uses up no number.
  if (ids.empty()) return out;
  const int polygon = addPolygon(sel, corners);
  for (const AcDbObjectId& id : ids) {
    SelectedEntity e;
    e.id = id;
    e.method = crossing ? 3 : 2;
    e.polygon = polygon;
    out.push_back(e);
  }
  return out;
}

// The fence is tested in the world XY plane, while the full 3D points are kept as its polygon.
// Fewer than two points make no line and find nothing.
std::vector<SelectedEntity> fenceAt(Selection& sel, const std::vector<AcGePoint3d>& ucsPoints) {
  std::vector<SelectedEntity> out;
  AcDbDatabase* db = kved::detail::currentDatabase();
  if (!db || ucsPoints.size() < 2) return out;
  std::vector<AcGePoint3d> world;
  std::vector<AcGePoint2d> fence;
  for (const AcGePoint3d& p : ucsPoints) {
    world.push_back(kved::detail::ucsToWorld(p));
    fence.emplace_back(world.back().x, world.back().y);
  }
  kvgi::Record record;
  if (kvgi::recordBlock(db, record, db->currentSpaceId()) != Acad::eOk) return out;
  const kvgi::DatabaseResolver resolver(db);
  const std::vector<kvgi::FenceHit> hits = kvgi::selectFence(record, fence, &resolver);
  if (hits.empty()) return out;
  const int polygon = addPolygon(sel, world);
  for (const kvgi::FenceHit& h : hits) {
    SelectedEntity e;
    e.id = h.owner;
    e.method = 4;
    e.marker = h.marker;
    e.hasPoint = true;
    // A hit is two-dimensional, so its height is borrowed from the first fence point.
    e.point = AcGePoint3d(h.point.x, h.point.y, world.front().z);
    e.polygon = polygon;
    out.push_back(e);
  }
  return out;
}

std::vector<SelectedEntity> plain(const std::vector<AcDbObjectId>& ids) {
  std::vector<SelectedEntity> out;
  out.reserve(ids.size());
  for (const AcDbObjectId& id : ids) {
    SelectedEntity e;
    e.id = id;
    out.push_back(e);
  }
  return out;
}

// Covers the current space alone and skips frozen layers. drawingEntities, in contrast, goes
// through every layout and does not look at layers.
std::vector<AcDbObjectId> allOfSpace() {
  AcDbDatabase* db = kved::detail::currentDatabase();
  std::vector<AcDbObjectId> out;
  if (!db) return out;
  const kvgi::DatabaseResolver resolver(db);
  for (const AcDbObjectId& id : spaceEntities(db, db->currentSpaceId()))
    if (!onFrozenLayer(id, resolver)) out.push_back(id);
  return out;
}

// An empty drawing gives an empty list and not an error, which the prompt then reports as 0 found.
std::vector<AcDbObjectId> lastEntity() {
  ads_name last;
  if (acdbEntLast(last) != RTNORM) return {};
  const AcDbObjectId id = idOf(last);
  if (id.isNull()) return {};
  return {id};
}

// Drops ids whose entity has been erased since the list was stored, and keeps the order of the
// rest.
std::vector<AcDbObjectId> idsOf(const AcDbObjectIdArray& a) {
  std::vector<AcDbObjectId> out;
  for (int i = 0; i < a.length(); ++i)
    if (!a[i].isErased()) out.push_back(a[i]);
  return out;
}

// ---- the prompt ------------------------------------------------------------------------

void tellStep(const Step& step, const Selection& sel, bool removing) {
  // The total is left out in the plain case where what was found is the whole set, as in "3
  // found". With 2 members and 3 found, one of them a duplicate, the text is "3 found (1
  // duplicate), 4 total".
  std::wstring text = std::to_wstring(step.found) + L" found";
  if (step.duplicates) text += L" (" + std::to_wstring(step.duplicates) + L" duplicate)";
  if (removing) text += L", " + std::to_wstring(step.removed) + L" removed";
  if (removing || step.duplicates || step.found != static_cast<int>(sel.members.size()))
    text += L", " + std::to_wstring(sel.members.size()) + L" total";
  kved::detail::tellUser(text);
}

enum class Option { None, Window, Crossing, Fence, All, Last, Previous, Remove, Add };

// abbr is the shortest prefix accepted. ALL needs all three letters, since A alone stands for ADD,
// so "AL" gives None. Case and one leading underscore do not matter: "_w" and "Win" both give
// Window.
Option optionOf(const std::wstring& typed) {
  struct Entry {
    const wchar_t* word;
    std::size_t abbr;
    Option option;
  } static const entries[] = {
      {L"WINDOW", 1, Option::Window}, {L"CROSSING", 1, Option::Crossing},
      {L"FENCE", 1, Option::Fence},   {L"ALL", 3, Option::All},
      {L"LAST", 1, Option::Last},     {L"PREVIOUS", 1, Option::Previous},
      {L"REMOVE", 1, Option::Remove}, {L"ADD", 1, Option::Add},
  };
  std::wstring t = kvwin::toUpper(typed);
  if (!t.empty() && t[0] == L'_') t.erase(0, 1);
  if (t.empty()) return Option::None;
  for (const Entry& e : entries) {
    const std::wstring w = e.word;
    if (t.size() >= e.abbr && t.size() <= w.size() && w.compare(0, t.size(), t) == 0)
      return e.option;
  }
  return Option::None;
}

// Corners and fence points are not held by ORTHOMODE: no base point.
int askPoint(const ACHAR* prompt, AcGePoint3d& p) {
  ads_point r;
  const int rc = acedGetPoint(nullptr, prompt, r);
  // p changes only on RTNORM. The other codes go back as they are, because callers treat Enter
  // (RTNONE) differently from a cancel.
  if (rc == RTNORM) p.set(r[0], r[1], r[2]);
  return rc;
}

// Holds one run of the selection prompt. run reads answers, answer and lisp turn each into
// entities, and step applies them to sel under the current removing flag and reports the counts.
// options is a reference, so the caller's SelectOptions must outlive the Loop.
struct Loop {
  explicit Loop(const kved::SelectOptions& o) : options(o) {}
  const kved::SelectOptions& options;
  Selection sel;
  bool removing = false;
  bool single = false;

  // RTNORM to go on, RTCAN to stop.
  int option(Option o, const std::vector<AcGePoint3d>& given) {
    std::vector<SelectedEntity> found;
    switch (o) {
      case Option::Window:
      case Option::Crossing: {
        AcGePoint3d c1, c2;
        // Two points come with a script's select form. A typed option comes with none, and its
        // corners are asked for.
        if (given.size() == 2) {
          c1 = given[0];
          c2 = given[1];
        } else {
          // Enter leaves the option; Esc cancels the selection.
          int rc = askPoint(L"Specify first corner: ", c1);
          if (rc == RTNORM) rc = askPoint(L"Specify opposite corner: ", c2);
          if (rc != RTNORM) return rc == RTNONE ? RTNORM : RTCAN;
        }
        found = windowAt(sel, c1, c2, o == Option::Crossing);
        break;
      }
      case Option::Fence: {
        std::vector<AcGePoint3d> pts = given;
        if (pts.empty()) {
          AcGePoint3d p;
          const int first = askPoint(L"Specify first fence point: ", p);
          if (first != RTNORM) return first == RTNONE ? RTNORM : RTCAN;
          pts.push_back(p);
          for (;;) {
            int rc = askPoint(L"Specify next fence point: ", p);
            // Enter closes the fence. If just one point was given, fenceAt finds nothing and the
            // step reports 0 found.
            if (rc == RTNONE) break;
            if (rc != RTNORM) return RTCAN;
            pts.push_back(p);
          }
        }
        found = fenceAt(sel, pts);
        break;
      }
      case Option::All:
        found = plain(allOfSpace());
        break;
      case Option::Last:
        found = plain(lastEntity());
        break;
      case Option::Previous:
        found = plain(idsOf(state().previous));
        break;
      // answer handles Remove and Add itself and does not pass None on, so it does not lead here.
      case Option::Remove:
      case Option::Add:
      case Option::None:
        break;
    }
    step(found);
    return RTNORM;
  }

  // Runs for empty results too, so that an answer that found nothing still gets its "0 found". In
  // single mode what counts is a match that passed the filter: a pick that the filter rejects
  // keeps the prompt open, while a duplicate closes it.
  void step(const std::vector<SelectedEntity>& found) {
    Step s;
    apply(sel, found, removing, options.filter, s);
    tellStep(s, sel, removing);
    if (s.found > 0 && single) done = true;
  }

  // Looked at before each prompt. Set by step in single mode and by a Lisp answer of nil.
  bool done = false;

  // Gives RTNORM with at least one member and RTERROR when the prompt ends with an empty set.
  // Keyword and cancel codes pass straight through, and the members gathered so far are then not
  // stored.
  int run() {
    const ACHAR* selectPrompt = options.selectPrompt ? options.selectPrompt : L"\nSelect objects: ";
    const ACHAR* removePrompt = options.removePrompt ? options.removePrompt : L"\nRemove objects: ";
    while (!done) {
      kved::detail::showPromptText(removing ? removePrompt : selectPrompt);
      std::wstring line;
      // The argument tells the two ways of cancelling apart: true when the input has run out,
      // false for an Escape.
      if (!kved::popInput(line)) return kved::detail::cancelPrompt(true);
      kved::ScriptAnswer a = kved::parseAnswer(line);
      kved::detail::echoAnswer(a.line);
      if (a.kind == kved::AnswerKind::Escape) return kved::detail::cancelPrompt(false);
      // Enter ends the prompt but does not decide success; the test on members after the loop
      // does.
      if (a.kind == kved::AnswerKind::Empty) break;
      if (a.kind == kved::AnswerKind::Lisp) {
        const int rc = lisp(a);
        if (rc != RTNORM) return rc;
        continue;
      }
      int rc = answer(a);
      if (rc != RTNORM) return rc;
    }
    return sel.members.empty() ? RTERROR : RTNORM;
  }

  int answer(const kved::ScriptAnswer& a) {
    AcGePoint3d p;
    switch (a.kind) {
      case kved::AnswerKind::Text: {
        ads_point lp = {0, 0, 0};
        kved::pointVariable(L"LASTPOINT", lp);
        // A text that reads as a point is a pick, even before keywords are looked at. Relative
        // input such as @1,0 counts from LASTPOINT.
        if (kved::parsePoint(a.text, AcGePoint3d(lp[0], lp[1], lp[2]), p)) return pick(p, true);
        std::wstring global;
        // The caller's keywords come before the built-in options, so a keyword P wins over
        // Previous.
        if (options.keywords && kved::detail::matchKeyword(options.keywords, a.text, global)) {
          kved::detail::setInputKeyword(global);
          return RTKWORD;
        }
        const Option o = optionOf(a.text);
        // These two only switch the direction of the following steps. The members stay, and the
        // next round shows the matching prompt.
        if (o == Option::Remove || o == Option::Add) {
          removing = o == Option::Remove;
          return RTNORM;
        }
        if (o != Option::None) return option(o, {});
        kved::detail::tellUser(L"*Invalid selection*");
        kved::detail::tellUser(
            L"Expects a point or Window/Last/Crossing/Fence/ALL/Previous/Add/Remove");
        return RTNORM;
      }
      case kved::AnswerKind::Pick: {
        ads_point lp = {0, 0, 0};
        kved::pointVariable(L"LASTPOINT", lp);
        // The result needs no test: parseForm has already checked that the word is a point, and
        // that does not depend on the last point used.
        kved::parsePoint(a.words[0], AcGePoint3d(lp[0], lp[1], lp[2]), p);
        return pick(p, false);
      }
      case kved::AnswerKind::Handle: {
        ads_name ent;
        // A handle can also belong to an object that is no entity, such as a layer, or to an
        // erased entity. Both end as a step with nothing found, as does an unknown handle.
        if (acdbHandEnt(a.words[0].c_str(), ent) == RTNORM && isEntity(idOf(ent)) &&
            !idOf(ent).isErased())
          step(plain({idOf(ent)}));
        else
          step({});
        return RTNORM;
      }
      case kved::AnswerKind::Last:
        step(plain(lastEntity()));
        return RTNORM;
      case kved::AnswerKind::Set: {
        // Rebuilds a set's name from its number, so {set 3} looks up 3 with kSetTag. If there is
        // no such set, the step has nothing to apply and reports 0 found.
        ads_name ss = {static_cast<Adesk::LongPtr>(std::wcstol(a.words[0].c_str(), nullptr, 10)),
                       kSetTag};
        const Selection* given = findSet(ss);
        step(given ? plain(idsOf(given->ids())) : std::vector<SelectedEntity>{});
        return RTNORM;
      }
      case kved::AnswerKind::Select: {
        const std::wstring& mode = a.words[0];
        std::vector<AcGePoint3d> pts;
        for (std::size_t i = 1; i < a.words.size(); ++i) {
          AcGePoint3d q;
          kved::parsePoint(a.words[i], AcGePoint3d(), q);
          pts.push_back(q);
        }
        if (mode == L"remove" || mode == L"add") {
          removing = mode == L"remove";
          return RTNORM;
        }
        // parseForm lets eight modes through, and remove and add have returned above, so the final
        // branch can only be previous.
        const Option o = mode == L"window"     ? Option::Window
                         : mode == L"crossing" ? Option::Crossing
                         : mode == L"fence"    ? Option::Fence
                         : mode == L"all"      ? Option::All
                         : mode == L"last"     ? Option::Last
                                               : Option::Previous;
        return option(o, pts);
      }
      // A bad script line costs a message and no more: the prompt goes on with the next line and
      // the set is unchanged.
      case kved::AnswerKind::Malformed:
        kved::detail::tellUser(L"Script answer not understood: " + a.text);
        return RTNORM;
      default:
        kved::detail::tellUser(L"*Invalid selection*");
        return RTNORM;
    }
  }

  // The point is in UCS coordinates; pickAt converts it to world. typed is true for typed text and
  // Lisp points and false for a {pick} form.
  int pick(const AcGePoint3d& ucs, bool typed) {
    kved::monitorPoint(ucs, typed);
    step(pickAt(ucs, options.everythingInAperture));
    return RTNORM;
  }

  // An AutoLISP answer: an entity, a set, a point or a text.
  int lisp(const kved::ScriptAnswer& a) {
    resbuf* rb = nullptr;
    if (kved::evaluateLisp(a.text, &rb) != RTNORM) {
      acutRelRb(rb);
      kved::detail::tellUser(L"*Invalid selection*");
      return RTNORM;
    }
    int rc = RTNORM;
    // nil ends the selection the way Enter does: run leaves its loop on done and then tests
    // whether there are members.
    if (!rb || rb->restype == RTNIL) {
      done = true;
    } else if (rb->restype == RTENAME) {
      const AcDbObjectId id = idOf(rb->resval.rlname);
      step(id.isNull() ? std::vector<SelectedEntity>{} : plain({id}));
    } else if (rb->restype == RTPICKS) {
      const Selection* given = findSet(rb->resval.rlname);
      step(given ? plain(idsOf(given->ids())) : std::vector<SelectedEntity>{});
    } else if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) {
      rc = pick(AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1],
                            rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0),
                true);
    } else if (rb->restype == RTSTR) {
      // A string is treated as if it had been typed, so points, keywords and options work from
      // Lisp too. The text is copied into the answer, which keeps it valid after the list is
      // released below.
      kved::ScriptAnswer text = a;
      text.kind = kved::AnswerKind::Text;
      text.text = rb->resval.rstring ? rb->resval.rstring : L"";
      rc = answer(text);
    } else {
      kved::detail::tellUser(L"*Invalid selection*");
    }
    acutRelRb(rb);
    return rc;
  }
};

// An empty selection is an error and creates no set, so ss is left unwritten. The ids are saved as
// the previous selection before sel is moved from; after the move they would be gone.
int finish(Selection sel, ads_name ss, bool remember) {
  if (sel.members.empty()) return RTERROR;
  if (remember) state().previous = sel.ids();
  return kved::detail::storeSelection(std::move(sel), ss);
}

struct Mode {
  std::wstring letters;  // W C F X A L P I WP CP, or empty
  // everything comes from :E, single from :S, keywords from :K, prompts from :$ and point from a
  // leading "+.".
  bool everything = false, single = false, keywords = false, prompts = false, point = false;
};

// Reads leading underscores, then "+.", then the mode letter up to the first colon, then the
// options. "_+.:E:S" sets point, everything and single and leaves letters empty, while "_X" gives
// the letter X. A null string is the same as an empty one and leads to the prompt.
bool parseMode(const ACHAR* str, Mode& m) {
  std::wstring s = str ? str : L"";
  std::size_t i = 0;
  while (i < s.size() && s[i] == L'_') ++i;
  if (i < s.size() && s[i] == L'+') {
    ++i;
    if (i < s.size() && s[i] == L'.') {
      m.point = true;
      ++i;
    }
  }
  if (i < s.size() && s[i] != L':') {
    std::size_t end = s.find(L':', i);
    m.letters =
        kvwin::toUpper(s.substr(i, end == std::wstring::npos ? std::wstring::npos : end - i));
    static const wchar_t* known[] = {L"W", L"C", L"F", L"X", L"A", L"L", L"P", L"I"};
    bool ok = false;
    for (const wchar_t* k : known) ok = ok || m.letters == k;
    if (!ok) return false;
    i = end == std::wstring::npos ? s.size() : end;
  }
  while (i < s.size()) {
    // Each option is a colon and exactly one letter, so ":E:S" is read in two steps of two. ":ES"
    // fails at the S, and "W:" fails because nothing follows the colon.
    if (s[i] != L':' || i + 1 >= s.size()) return false;
    switch (std::towupper(s[i + 1])) {
      case L'E':
        m.everything = true;
        break;
      case L'S':
        m.single = true;
        break;
      case L'K':
        m.keywords = true;
        break;
      case L'$':
        m.prompts = true;
        break;
      case L'D':
      case L'U':
      case L'V':
      case L'N':
        break;  // accepted, nothing to do headless
      default:
        return false;
    }
    i += 2;
  }
  return true;
}

// Reads three reals without a test, so callers check for null first and must pass a full 3D point.
AcGePoint3d pointArg(const void* pt) {
  const ads_real* p = static_cast<const ads_real*>(pt);
  return AcGePoint3d(p[0], p[1], p[2]);
}

}  // namespace

// ---- the shared state ------------------------------------------------------------------

namespace kved::detail {

void watchEditor() { watchCommands(); }

// m_ids mirrors the ids in members, so that a membership test needs no walk through the list. add
// and remove change both together; code that altered members directly would break the match.
bool Selection::contains(const AcDbObjectId& id) const { return m_ids.count(id.stub()) > 0; }

// Null ids and ids already present are refused. The first entry for an entity stays, with its own
// method, point and polygon. insert reports in second whether the key was new, so one lookup does
// both jobs.
bool Selection::add(const SelectedEntity& entity) {
  if (entity.id.isNull() || !m_ids.insert(entity.id.stub()).second) return false;
  members.push_back(entity);
  return true;
}

bool Selection::remove(const AcDbObjectId& id) {
  if (m_ids.erase(id.stub()) == 0) return false;
  // The id was in m_ids, so it must be in members as well and the search finds it. Erasing keeps
  // the order of the others but moves later members down one index.
  auto it = std::find_if(members.begin(), members.end(),
                         [&](const SelectedEntity& e) { return e.id == id; });
  members.erase(it);
  return true;
}

AcDbObjectIdArray Selection::ids() const {
  AcDbObjectIdArray out;
  // Allocated once: the array grows by a fixed step, which for a set of the whole drawing
  // would copy it at every few members.
  out.setPhysicalLength(static_cast<int>(members.size()));
  for (const SelectedEntity& e : members) out.append(e.id);
  return out;
}

// The working database comes before that of the current document. Null means that there is
// neither, and callers have to allow for it.
AcDbDatabase* currentDatabase() {
  if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) return db;
  AcApDocument* doc = curDoc();
  return doc ? doc->database() : nullptr;
}

// false marks the input as a point and not a displacement, so the UCS origin is taken into
// account. Without a database, or if the conversion fails, the point comes back unchanged.
AcGePoint3d ucsToWorld(const AcGePoint3d& p) {
  ads_point a = {p.x, p.y, p.z}, b;
  if (!currentDatabase() || !acdbUcs2Wcs(a, b, false)) return p;
  return AcGePoint3d(b[0], b[1], b[2]);
}

AcGePoint3d worldToUcs(const AcGePoint3d& p) {
  ads_point a = {p.x, p.y, p.z}, b;
  if (!currentDatabase() || !acdbWcs2Ucs(a, b, false)) return p;
  return AcGePoint3d(b[0], b[1], b[2]);
}

// aperture is in drawing units, as pickAperture gives it. An entity hit through several primitives
// is listed once, with the marker of its first hit, and the order is that of the pick.
std::vector<EntityHit> entitiesAt(const AcGePoint3d& world, double aperture) {
  std::vector<EntityHit> out;
  AcDbDatabase* db = currentDatabase();
  if (!db) return out;
  kvgi::Record record;
  const AcGePoint2d at(world.x, world.y);
  if (kvgi::recordBlockNear(db, record, at, aperture, db->currentSpaceId()) != Acad::eOk)
    return out;
  const kvgi::DatabaseResolver resolver(db);
  for (const kvgi::PickHit& hit : kvgi::pickAt(record, at, aperture, &resolver)) {
    if (std::any_of(out.begin(), out.end(), [&](const EntityHit& h) { return h.id == hit.owner; }))
      continue;
    // A primitive that names no drawable of its own is reported with the owner in its place.
    const kvgi::Primitive& p = record.primitives[hit.primitive];
    out.push_back({hit.owner, p.drawable.isNull() ? hit.owner : p.drawable, hit.marker});
  }
  return out;
}

// Answers with the first point of the first outline that has points, which is some point on the
// drawn entity and not a chosen one. world and marker are written only when it returns true.
bool pointOnEntity(const AcDbObjectId& id, AcGePoint3d& world, Adesk::GsMarker& marker) {
  AcDbEntity* e = nullptr;
  if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return false;
  kvgi::Record record;
  kvgi::recordEntity(e, record);
  e->close();
  for (const kvgi::Primitive& p : record.primitives) {
    for (const kvgi::Outline& o : kvgi::outlines(p)) {
      if (o.points.empty()) continue;
      world = o.points.front();
      marker = p.marker;
      return true;
    }
  }
  return false;
}

// Walks the members and not the stored polygons, because polygons stay when their members are
// removed. Windows without a remaining member are left out, and fences are skipped by their
// method. The sort restores the order in which the windows were made: with windows 1 and 3 and a
// fence 2, the result is windows 1 and 3.
std::vector<std::vector<AcGePoint3d>> selectionWindows(const ads_name ss) {
  std::vector<std::vector<AcGePoint3d>> out;
  const Selection* sel = findSet(ss);
  if (!sel) return out;
  std::vector<int> seen;
  for (const SelectedEntity& e : sel->members) {
    if ((e.method != 2 && e.method != 3) || e.polygon <= 0) continue;
    if (std::find(seen.begin(), seen.end(), e.polygon) != seen.end()) continue;
    if (e.polygon > static_cast<int>(sel->polygons.size())) continue;
    seen.push_back(e.polygon);
  }
  std::sort(seen.begin(), seen.end());
  for (int p : seen) out.push_back(sel->polygons[p - 1]);
  return out;
}

// Stores an empty selection too; refusing one is the business of finish. ss must not be null, as
// it is written without a test.
int storeSelection(Selection selection, ads_name ss) {
  State& s = state();
  const Adesk::Int32 number = s.next++;
  s.sets.emplace(number, std::move(selection));
  ss[0] = number;
  ss[1] = kSetTag;
  return RTNORM;
}

}  // namespace kved::detail

// ---- the public functions -------------------------------------------------------------

namespace kved {

int selectObjects(const SelectOptions& options, ads_name ss) {
  if (!ss) return RTERROR;
  watchCommands();
  // Checked before the pick-first set is touched, so a call with a bad filter leaves that set as
  // it was.
  if (options.filter && !detail::isValidFilter(options.filter)) return RTERROR;
  if (options.usePickFirst && !state().pickFirst.isEmpty()) {
    detail::Selection sel;
    for (const AcDbObjectId& id : idsOf(state().pickFirst))
      if (detail::passesFilter(id, options.filter)) sel.add(entry(id));
    // The pick-first set is used up even when the filter lets none of it through, in which case
    // the prompt opens. Its ids are already in sel at this point.
    setPickFirst(AcDbObjectIdArray());
    if (!sel.members.empty()) return finish(std::move(sel), ss, true);
  }
  Loop loop(options);
  loop.single = options.single;
  const int rc = loop.run();
  if (rc != RTNORM) return rc;
  return finish(std::move(loop.sel), ss, true);
}

int selectObjects(const SelectOptions& options, AcDbObjectIdArray& ids) {
  ads_name ss;
  // Goes through a temporary set, whose ids must be copied out before it is freed. The previous
  // selection is updated on the way, as for the other overload.
  const int rc = selectObjects(options, ss);
  if (rc != RTNORM) return rc;
  selectionSetIds(ss, ids);
  acedSSFree(ss);
  return RTNORM;
}

bool selectionSetIds(const ads_name ss, AcDbObjectIdArray& ids) {
  const detail::Selection* sel = findSet(ss);
  if (!sel) return false;
  ids = sel->ids();
  return true;
}

// add drops null and repeated ids, so the set can be shorter than the array. An empty array gives
// a valid empty set.
int newSelectionSet(const AcDbObjectIdArray& ids, ads_name ss) {
  if (!ss) return RTERROR;
  detail::Selection sel;
  for (int i = 0; i < ids.length(); ++i) sel.add(entry(ids[i]));
  return detail::storeSelection(std::move(sel), ss);
}

// 0 can stand for no set because numbering starts at 1.
Adesk::Int32 selectionSetNumber(const ads_name ss) {
  return findSet(ss) ? static_cast<Adesk::Int32>(ss[0]) : 0;
}

AcDbObjectIdArray previousSelection() { return state().previous; }
void setPreviousSelection(const AcDbObjectIdArray& ids) { state().previous = ids; }
AcDbObjectIdArray pickFirstSelection() { return state().pickFirst; }

// Turns PICKBOX from pixels into drawing units, through the view height divided by the screen
// height. With the defaults one pixel is 297 / 720 = 0.4125 units, so a box of 3 gives 1.2375. The
// test on the height keeps the division away from zero.
double pickAperture() {
  ads_point screen = {1280, 720, 0};
  pointVariable(L"SCREENSIZE", screen);
  const double height = screen[1] > 0 ? screen[1] : 720.0;
  return intVariable(L"PICKBOX", 3) * realVariable(L"VIEWSIZE", 297.0) / height;
}

std::size_t liveSelectionSets() { return state().sets.size(); }

// The numbering is not reset, so names given out earlier find nothing afterwards and do not hit a
// newer set. The previous and pick-first lists are separate and stay.
void freeAllSelectionSets() { state().sets.clear(); }

}  // namespace kved

// A mode letter builds the set directly, a bare point makes one pick, and the other cases open the
// prompt through selectObjects. Finding nothing is RTERROR, and ss is then not written.
int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter,
              ads_name ss) {
  if (!ss) return RTERROR;
  Mode m;
  if (!parseMode(str, m)) return RTERROR;
  if (filter && !kved::detail::isValidFilter(filter)) return RTERROR;
  watchCommands();
  Selection sel;
  Step step;
  const std::wstring& l = m.letters;
  if (l == L"W" || l == L"C") {
    if (!pt1 || !pt2) return RTERROR;
    // windowAt records its polygon in sel before apply adds the members, so the polygon number
    // that each entry carries is already valid.
    apply(sel, windowAt(sel, pointArg(pt1), pointArg(pt2), l == L"C"), false, filter, step);
    if (sel.members.empty()) sel.polygons.clear();
  } else if (l == L"F") {
    std::vector<AcGePoint3d> pts;
    // In this mode pt1 is a list of points. One node of another type refuses the whole call, and a
    // 2D point gets z = 0.
    for (auto* rb = static_cast<const resbuf*>(pt1); rb; rb = rb->rbnext) {
      if (rb->restype != RTPOINT && rb->restype != RT3DPOINT) return RTERROR;
      pts.emplace_back(rb->resval.rpoint[0], rb->resval.rpoint[1],
                       rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0);
    }
    if (pts.size() < 2) return RTERROR;
    apply(sel, fenceAt(sel, pts), false, filter, step);
  } else if (l == L"X") {
    apply(sel, plain(drawingEntities(kved::detail::currentDatabase())), false, filter, step);
  } else if (l == L"A") {
    apply(sel, plain(allOfSpace()), false, filter, step);
  } else if (l == L"L") {
    apply(sel, plain(lastEntity()), false, filter, step);
  } else if (l == L"P") {
    apply(sel, plain(idsOf(state().previous)), false, filter, step);
  } else if (l == L"I") {
    apply(sel, plain(idsOf(state().pickFirst)), false, filter, step);
  } else if (pt1 && !m.prompts && !m.keywords) {
    // One pick at the point given (":E": everything within the aperture).
    apply(sel, pickAt(pointArg(pt1), m.everything), false, filter, step);
  } else {
    kved::SelectOptions options;
    // With :$ pt1 is not a point but an array of two strings, the select prompt and the remove
    // prompt.
    if (m.prompts && pt1) {
      const ACHAR* const* prompts = static_cast<const ACHAR* const*>(pt1);
      options.selectPrompt = prompts[0];
      options.removePrompt = prompts[1];
    }
    // The keywords come from pt2 if it is given. Otherwise pt1 is taken, unless :$ has already
    // claimed it for the prompts.
    if (m.keywords)
      options.keywords = static_cast<const ACHAR*>(pt2 ? pt2 : (m.prompts ? nullptr : pt1));
    options.single = m.single || m.point;
    options.everythingInAperture = m.everything;
    options.filter = filter;
    options.usePickFirst = commandUsesPickFirst();
    return kved::selectObjects(options, ss);
  }
  // Mode P does not store its result as the previous selection, so a filtered P leaves the full
  // previous list for the next call.
  return finish(std::move(sel), ss, l != L"P");
}

int acedSSFree(const ads_name sname) {
  // findSet also tests the tag, so an entity's name whose first element happens to equal a set's
  // number cannot free that set.
  if (!findSet(sname)) return RTERROR;
  state().sets.erase(static_cast<Adesk::Int32>(sname[0]));
  return RTNORM;
}

int acedSSLength(const ads_name sname, Adesk::Int32* len) {
  const Selection* sel = findSet(sname);
  // Counts the stored members, which includes entities erased since they were added.
  if (!sel || !len) return RTERROR;
  *len = static_cast<Adesk::Int32>(sel->members.size());
  return RTNORM;
}

int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres) {
  const Selection* sel = findSet(ss);
  // The test for a negative index has to come before the cast, which would turn -1 into a huge
  // number.
  if (!sel || !entres || i < 0 || static_cast<std::size_t>(i) >= sel->members.size())
    return RTERROR;
  setName(entres, sel->members[i].id);
  return RTNORM;
}

namespace {

// tail points at the link to be filled next, first head and then the rbnext of the last node, so
// appending needs no case for an empty list. Because tail starts out pointing into the object
// itself, a builder must not be copied. It does not free the list; head goes to whoever takes the
// result.
struct ListBuilder {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  resbuf* add(int type) {
    resbuf* rb = acutNewRb(type);
    *tail = rb;
    tail = &rb->rbnext;
    return rb;
  }
  void shortValue(int v) { add(RTSHORT)->resval.rint = static_cast<short>(v); }
  void point(const AcGePoint3d& p) {
    resbuf* rb = add(RT3DPOINT);
    rb->resval.rpoint[0] = p.x;
    rb->resval.rpoint[1] = p.y;
    rb->resval.rpoint[2] = p.z;
  }
  // A point description: an infinite line through the point along the view direction.
  void pickLine(const AcGePoint3d& p) {
    add(RTLB);
    shortValue(0);
    point(p);
    point(AcGePoint3d(0, 0, 1));
    add(RTLE);
  }
};

// Writes one sublist: method, entity name, marker, then the negated polygon number or the pick
// line where there is one. A window member reads (2 name marker -1), and a picked one reads (1
// name marker (0 point (0 0 1))).
void describe(ListBuilder& b, const SelectedEntity& e) {
  b.add(RTLB);
  b.shortValue(e.method);
  setName(b.add(RTENAME)->resval.rlname, e.id);
  // The marker travels as the 16-bit value the platform gives.
  b.shortValue(static_cast<Adesk::Int16>(e.marker));
  if (e.polygon) b.shortValue(-e.polygon);
  if (e.hasPoint) b.pickLine(e.point);
  b.add(RTLE);
}

// The list starts with the same negative number that the members refer to, followed by one (0
// point) sublist for each corner. polygon counts from 1 and is used as an index unchecked, so it
// must be a number that addPolygon returned for this selection.
void describePolygon(ListBuilder& b, const Selection& sel, int polygon) {
  b.add(RTLB);
  b.shortValue(-polygon);
  for (const AcGePoint3d& p : sel.polygons[polygon - 1]) {
    b.add(RTLB);
    b.shortValue(0);
    b.point(p);
    b.add(RTLE);
  }
  b.add(RTLE);
}

}  // namespace

int acedSSNameX(resbuf** rbpp, const ads_name ss, Adesk::Int32 i, unsigned int) {
  const Selection* sel = findSet(ss);
  if (!rbpp) return RTERROR;
  *rbpp = nullptr;
  // An index of -1 asks for all members, so only values below it are out of range. For an empty
  // set -1 succeeds with a null list.
  if (!sel || i < -1 || (i >= 0 && static_cast<std::size_t>(i) >= sel->members.size()))
    return RTERROR;
  ListBuilder b;
  std::vector<int> polygons;
  const std::size_t from = i < 0 ? 0 : static_cast<std::size_t>(i);
  const std::size_t to = i < 0 ? sel->members.size() : from + 1;
  for (std::size_t k = from; k < to; ++k) {
    describe(b, sel->members[k]);
    const int p = sel->members[k].polygon;
    // Several members can share one window, so each polygon is noted once and described after all
    // the members.
    if (p && std::find(polygons.begin(), polygons.end(), p) == polygons.end())
      polygons.push_back(p);
  }
  for (int p : polygons) describePolygon(b, *sel, p);
  *rbpp = b.head;
  return RTNORM;
}

// Without sname a new set is made, empty if ename is null too. With sname the entity is added to
// that very set, and result receives the same name. Adding an entity that is already a member
// changes nothing and is still RTNORM.
int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result) {
  if (!result) return RTERROR;
  const AcDbObjectId id = ename ? idOf(ename) : AcDbObjectId::kNull;
  if (ename && (id.isNull() || !isEntity(id))) return RTERROR;
  if (!sname) {
    Selection sel;
    if (!id.isNull()) sel.add(entry(id));
    return kved::detail::storeSelection(std::move(sel), result);
  }
  Selection* sel = findSet(sname);
  if (!sel) return RTERROR;
  if (!id.isNull()) sel->add(entry(id));
  result[0] = sname[0];
  result[1] = sname[1];
  return RTNORM;
}

int acedSSDel(const ads_name ename, const ads_name ss) {
  Selection* sel = findSet(ss);
  const AcDbObjectId id = idOf(ename);
  if (!sel || id.isNull()) return RTERROR;
  // Removing an entity that is not a member is an error, unlike adding one twice.
  return sel->remove(id) ? RTNORM : RTERROR;
}

int acedSSMemb(const ads_name ename, const ads_name ss) {
  const Selection* sel = findSet(ss);
  const AcDbObjectId id = idOf(ename);
  return sel && !id.isNull() && sel->contains(id) ? RTNORM : RTERROR;
}

// A null pset clears the pick-first set. The ids are copied, so freeing or changing pset later
// does not affect it. The second set is ignored, since grips and pick-first are one set here.
int acedSSSetFirst(const ads_name pset, const ads_name) {
  watchCommands();
  if (!pset) {
    setPickFirst(AcDbObjectIdArray());
    return RTNORM;
  }
  const Selection* sel = findSet(pset);
  if (!sel) return RTERROR;
  setPickFirst(sel->ids());
  return RTNORM;
}

int acedSSGetFirst(resbuf** gset, resbuf** pset) {
  if (gset) *gset = nullptr;
  if (pset) *pset = nullptr;
  // If nothing live is selected, both outputs stay null and the call still succeeds.
  const std::vector<AcDbObjectId> ids = idsOf(state().pickFirst);
  // Grips are shown on the pick-first set: both answer the same entities.
  for (resbuf** out : {gset, pset}) {
    if (!out || ids.empty()) continue;
    resbuf* rb = acutNewRb(RTPICKS);
    // Each output gets a new set of its own, so freeing one does not end the other.
    kved::newSelectionSet(toArray(ids), rb->resval.rlname);
    *out = rb;
  }
  return RTNORM;
}

// ---- wildcards ---------------------------------------------------------------------------

namespace {

// Goes on after a hit, because i has to reach the closing bracket for the caller. The flag first
// makes a ] directly after the opening an ordinary character. For [~A-C] and the character D, hit
// is false and negate is true, so the class matches.
bool classMatch(wchar_t c, const std::wstring& p, std::size_t& i) {
  // p[i] is just after '['; leaves i after ']'.
  bool negate = i < p.size() && p[i] == L'~';
  if (negate) ++i;
  bool hit = false;
  bool first = true;
  while (i < p.size() && (p[i] != L']' || first)) {
    first = false;
    wchar_t lo = p[i];
    if (lo == L'`' && i + 1 < p.size()) lo = p[++i];
    wchar_t hi = lo;
    // A hyphen makes a range only when another character follows it inside the class. In [A-] it
    // stands for itself.
    if (i + 2 < p.size() && p[i + 1] == L'-' && p[i + 2] != L']') {
      hi = p[i + 2];
      i += 2;
    }
    if (c >= lo && c <= hi) hit = true;
    ++i;
  }
  if (i < p.size()) ++i;  // ']'
  return hit != negate;
}

// Matches the rest of the text from ti against the rest of the pattern from pi, and both must end
// together. A star tries every remaining tail, the empty one included: for A*C on ABC the call at
// k = 1 fails on B and the one at k = 2 matches.
bool matchOne(const std::wstring& t, std::size_t ti, const std::wstring& p, std::size_t pi) {
  while (pi < p.size()) {
    const wchar_t c = p[pi];
    if (c == L'*') {
      while (pi < p.size() && p[pi] == L'*') ++pi;
      // A star at the end takes whatever text is left, so there are no tails to try.
      if (pi == p.size()) return true;
      for (std::size_t k = ti; k <= t.size(); ++k)
        if (matchOne(t, k, p, pi)) return true;
      return false;
    }
    // Just a star can match nothing, so any other pattern character fails once the text is used
    // up.
    if (ti >= t.size()) return false;
    const wchar_t ch = t[ti];
    switch (c) {
      case L'?':
        break;
      case L'#':
        if (!std::iswdigit(ch)) return false;
        break;
      case L'@':
        if (!std::iswalpha(ch)) return false;
        break;
      case L'.':
        if (std::iswalnum(ch)) return false;
        break;
      case L'[': {
        std::size_t k = pi + 1;
        if (!classMatch(ch, p, k)) return false;
        // A class is of varying length, so it moves both positions itself and skips the common
        // step below.
        pi = k;
        ++ti;
        continue;
      }
      case L'`':
        // A backquote takes the next character literally; at the very end of the pattern it stands
        // for itself.
        if (pi + 1 < p.size()) ++pi;
        if (p[pi] != ch) return false;
        break;
      default:
        if (c != ch) return false;
    }
    ++pi;
    ++ti;
  }
  return ti == t.size();
}

// The alternatives of a pattern split at unquoted commas.
std::vector<std::wstring> alternatives(const std::wstring& p) {
  // Starts with one empty entry so that out.back() exists. An empty pattern therefore gives one
  // empty alternative, and "A," gives A and an empty one.
  std::vector<std::wstring> out(1);
  bool inClass = false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const wchar_t c = p[i];
    // The backquote is kept along with its character, since matchOne still has to see the escape.
    // Taking both here keeps an escaped comma from splitting and an escaped bracket from opening a
    // class.
    if (c == L'`' && i + 1 < p.size()) {
      out.back() += c;
      out.back() += p[++i];
      continue;
    }
    if (c == L'[')
      inClass = true;
    else if (c == L']')
      inClass = false;
    if (c == L',' && !inClass) {
      out.emplace_back();
      continue;
    }
    out.back() += c;
  }
  return out;
}

}  // namespace

namespace kved {

bool wildcardMatch(const std::wstring& text, const std::wstring& pattern) {
  // Both sides are put in upper case, so matching ignores case.
  const std::wstring t = kvwin::toUpper(text);
  for (std::wstring alt : alternatives(kvwin::toUpper(pattern))) {
    // The tilde negates its own alternative, and one that succeeds is enough. With "~A*,AB" the
    // text AB matches through the second alternative, XY through the first, and AC through
    // neither.
    bool negate = !alt.empty() && alt[0] == L'~';
    if (negate) alt.erase(0, 1);
    if (matchOne(t, 0, alt, 0) != negate) return true;
  }
  return false;
}

}  // namespace kved

int acutWcMatch(const ACHAR* string, const ACHAR* pattern) {
  // A null argument gives the same code as a text that does not match.
  if (!string || !pattern) return RTERROR;
  return kved::wildcardMatch(string, pattern) ? RTNORM : RTERROR;
}
