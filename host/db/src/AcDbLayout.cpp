/*
 * Keeps a drawing's sheets: plot settings, layouts built on them, and a manager that finds,
 * creates, renames, deletes and switches layouts. A layout and its block point at each other, and
 * the layout dictionary holds the layout under its name, so changes must keep these three in step.
 * Reading and writing go through field tables, with the layout's table starting with the plot
 * settings' fields. Lookups copy the dictionary's entries first and then peek at the objects, so
 * nothing stays open when a later step opens the same object for write. Switching to a paper
 * layout renames blocks, because the current sheet's block carries the paper space name.
 */
#include "db/AcDbLayout.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "EntityCommon.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbViewport.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbPlotSettings, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        PLOTSETTINGS, AcDb)
ACRX_DXF_DEFINE_MEMBERS(AcDbLayout, AcDbPlotSettings, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        LAYOUT, AcDb)
ACRX_CONS_DEFINE_MEMBERS(AcDbLayoutManager, AcRxObject, 0)

#define KVF_SHORT(SUB, CODE, MEMBER)                                  \
  kvdb::Field<T> {                                                    \
    SUB, CODE,                                                        \
        [](const T& e, kvdb::GroupList& o) {                          \
          o.push_back(kvdb::DxfGroup::ofInt(CODE, e.MEMBER));         \
        },                                                            \
        [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) { \
          e.MEMBER = static_cast<Adesk::Int16>(g.integer);            \
          return Acad::eOk;                                           \
        }                                                             \
  }
#define KVF_ID(SUB, CODE, MEMBER)                                                                  \
  kvdb::Field<T> {                                                                                 \
    SUB, CODE,                                                                                     \
        [](const T& e, kvdb::GroupList& o) { o.push_back(kvdb::DxfGroup::ofId(CODE, e.MEMBER)); }, \
        [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {                              \
          e.MEMBER = g.id;                                                                         \
          return Acad::eOk;                                                                        \
        }                                                                                          \
  }

namespace {
// These markers keep repeated group codes apart. Code 1 is m_settingsName under the first and
// m_name under the second, and codes 70 and 76 occur under both as well.
constexpr const ACHAR* kPlot = L"AcDbPlotSettings";
constexpr const ACHAR* kLayout = L"AcDbLayout";
}  // namespace

// The plot settings' fields, shared by the layout's table (a layout files them first).
struct PlotSettingsFields {
  // A template because the same members are reached through two classes: as AcDbPlotSettings for
  // its own table and as AcDbLayout for the layout's. The field macros refer to T by that name, so
  // whatever encloses them has to define it.
  template <class T>
  static std::vector<kvdb::Field<T>> fields() {
    // The same list drives reading and writing in both formats, so a field added here also changes
    // the record of each layout.
    return {
        KVF_TEXT(kPlot, 1, m_settingsName),    KVF_TEXT(kPlot, 2, m_cfgName),
        KVF_TEXT(kPlot, 4, m_mediaName),       KVF_TEXT(kPlot, 6, m_viewName),
        KVF_REAL(kPlot, 40, m_margins[0]),     KVF_REAL(kPlot, 41, m_margins[1]),
        KVF_REAL(kPlot, 42, m_margins[2]),     KVF_REAL(kPlot, 43, m_margins[3]),
        KVF_REAL(kPlot, 44, m_paperWidth),     KVF_REAL(kPlot, 45, m_paperHeight),
        KVF_REAL(kPlot, 46, m_origin.x),       KVF_REAL(kPlot, 47, m_origin.y),
        KVF_REAL(kPlot, 48, m_windowMin.x),    KVF_REAL(kPlot, 49, m_windowMin.y),
        KVF_REAL(kPlot, 140, m_windowMax.x),   KVF_REAL(kPlot, 141, m_windowMax.y),
        KVF_REAL(kPlot, 142, m_numerator),     KVF_REAL(kPlot, 143, m_denominator),
        KVF_SHORT(kPlot, 70, m_flags),         KVF_SHORT(kPlot, 72, m_paperUnits),
        KVF_SHORT(kPlot, 73, m_rotation),      KVF_SHORT(kPlot, 74, m_plotType),
        KVF_TEXT(kPlot, 7, m_styleSheet),      KVF_SHORT(kPlot, 75, m_scaleType),
        KVF_SHORT(kPlot, 76, m_shadeMode),     KVF_SHORT(kPlot, 77, m_shadeResolution),
        KVF_SHORT(kPlot, 78, m_shadeDpi),      KVF_REAL(kPlot, 147, m_scaleFactor),
        KVF_REAL(kPlot, 148, m_imageOrigin.x), KVF_REAL(kPlot, 149, m_imageOrigin.y),
    };
  }
  static const kvdb::FieldTable<AcDbPlotSettings>& table() {
    // Built on the first call, so the table exists whenever it is first asked for, whatever the
    // order of static initialisation.
    static const kvdb::FieldTable<AcDbPlotSettings> t(L"AcDbPlotSettings",
                                                      fields<AcDbPlotSettings>());
    return t;
  }
};

// Joins the inherited fields and the layout's own into one table, which is why the layout's filing
// methods can go straight to AcDbObject for the base part.
struct LayoutFields {
  using T = AcDbLayout;
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> t(L"AcDbLayout", [] {
      // The inherited fields come first and the layout's own are appended after them, so a DWG
      // record holds them in that order.
      std::vector<kvdb::Field<T>> all = PlotSettingsFields::fields<T>();
      const std::vector<kvdb::Field<T>> own = {
          KVF_TEXT(kLayout, 1, m_name),
          KVF_SHORT(kLayout, 70, m_layoutFlags),
          KVF_SHORT(kLayout, 71, m_tabOrder),
          KVF_POINT(kLayout, 10, m_limMin, false),
          KVF_POINT(kLayout, 11, m_limMax, false),
          KVF_POINT(kLayout, 12, m_insBase, false),
          KVF_POINT(kLayout, 14, m_extMin, false),
          KVF_POINT(kLayout, 15, m_extMax, false),
          KVF_REAL(kLayout, 146, m_elevation),
          KVF_POINT(kLayout, 13, m_ucsOrigin, false),
          KVF_POINT(kLayout, 16, m_ucsX, false),
          KVF_POINT(kLayout, 17, m_ucsY, false),
          KVF_SHORT(kLayout, 76, m_ucsOrtho),
          KVF_ID(kLayout, 330, m_block),
          KVF_ID(kLayout, 331, m_lastViewport),
      };
      all.insert(all.end(), own.begin(), own.end());
      return all;
    }());
    return t;
  }
};

namespace {
// Bound at start-up, which builds both tables before the filing methods below use them.
const auto& kPlotTable = PlotSettingsFields::table();
const auto& kLayoutTable = LayoutFields::table();

// Accepts 1 to 255 characters with no control characters and none of the listed punctuation: "Plan
// A-1" passes, while "Plan A/1", an empty name and null fail.
bool validLayoutName(const ACHAR* name) {
  if (!name || !*name || wcslen(name) > 255) return false;
  for (const ACHAR* p = name; *p; ++p)
    if (*p < 32 || wcschr(L"<>/\\\":;?*|,=`", *p)) return false;
  return true;
}

// Lets callers pass null for the working database. The result can still be null when there is no
// working database, so callers test it or hand it to layoutEntries, which does. The const is
// dropped because the lookups open the dictionary through a non-const database.
AcDbDatabase* orWorking(const AcDbDatabase* db) {
  return db ? const_cast<AcDbDatabase*>(db) : acdbHostApplicationServices()->workingDatabase();
}

// The layout dictionary's entries as (name, layout id), live ones only.
std::vector<std::pair<AcString, AcDbObjectId>> layoutEntries(AcDbDatabase* db) {
  // Names are copied into the result, so the list stays usable after the dictionary is closed, and
  // callers can then open the dictionary for write while they hold it. A null database or a
  // missing dictionary gives an empty list.
  std::vector<std::pair<AcString, AcDbObjectId>> out;
  AcDbDictionary* dict = nullptr;
  if (!db || db->getLayoutDictionary(dict, AcDb::kForRead) != Acad::eOk) return out;
  AcDbDictionaryIterator* it = dict->newIterator();
  for (; !it->done(); it->next()) out.emplace_back(AcString(it->name()), it->objectId());
  // The iterator belongs to the caller and walks the open dictionary, so it goes before the close.
  delete it;
  dict->close();
  return out;
}

// The layout that shows a block, through the block's link and else the layouts' own.
AcDbObjectId layoutOfBlock(AcDbDatabase* db, AcDbObjectId blockId) {
  // Held while getters are called on objects that are peeked at and not opened for read.
  kvdb::QuietReads quiet;
  if (const auto* block = AcDbBlockTableRecord::cast(kvdb::peek(blockId))) {
    const AcDbObjectId linked = block->getLayoutId();
    // The block's link counts only if it leads to a layout that is not erased. A stale link falls
    // through to the search below instead of being returned.
    if (!linked.isErased() && AcDbLayout::cast(kvdb::peek(linked))) return linked;
  }
  for (const auto& [name, id] : layoutEntries(db)) {
    const auto* layout = AcDbLayout::cast(kvdb::peek(id));
    if (layout && layout->getBlockTableRecordId() == blockId) return id;
  }
  return AcDbObjectId();
}

// Gives an empty name when the id does not lead to a layout.
AcString layoutName(AcDbObjectId layoutId) {
  kvdb::QuietReads quiet;
  const auto* layout = AcDbLayout::cast(kvdb::peek(layoutId));
  AcString name;
  if (layout) layout->getLayoutName(name);
  return name;
}

// The block is closed whether or not the name was accepted, so the next rename can open it again.
Acad::ErrorStatus renameBlock(AcDbObjectId blockId, const ACHAR* name) {
  AcDbBlockTableRecord* block = nullptr;
  if (const auto es = acdbOpenObject(block, blockId, AcDb::kForWrite); es != Acad::eOk) return es;
  const auto es = block->setName(name);
  block->close();
  return es;
}

// Makes a paper layout's block *Paper_Space: it takes the name the current one had, and
// the current one takes its old name.
Acad::ErrorStatus makePaperSpace(AcDbDatabase* db, AcDbObjectId blockId) {
  // Example: the current block P is *Paper_Space and the wanted block B is *Paper_Space0. B
  // becomes *Paper_Space_, P becomes *Paper_Space0, and B becomes *Paper_Space.
  const AcDbObjectId current = db->paperSpaceId();
  if (blockId == current) return Acad::eOk;
  const AcString oldName = kvdb::recordName(blockId);
  if (oldName.isEmpty()) return Acad::eNullObjectId;
  // Through a free name, so that no two records share one on the way.
  AcString parking(L"*Paper_Space_");
  // Tries *Paper_Space_ first, then *Paper_Space_0, *Paper_Space_1 and so on until no record has
  // the name.
  for (int n = 0; !kvdb::findRecord(db->blockTableId(), parking).isNull(); ++n)
    parking = AcString((L"*Paper_Space_" + std::to_wstring(n)).c_str());
  if (const auto es = renameBlock(blockId, parking); es != Acad::eOk) return es;
  if (const auto es = renameBlock(current, oldName); es != Acad::eOk) return es;
  if (const auto es = renameBlock(blockId, ACDB_PAPER_SPACE); es != Acad::eOk) return es;
  // The database's own id for paper space moves last, once all three renames have succeeded, so
  // that paperSpaceId() and the block's name agree.
  DatabaseAccess::impl(db).paperSpace = blockId;
  return Acad::eOk;
}

// Wraps one short in a single-node result buffer, the form in which header variables are set.
Acad::ErrorStatus setShortVar(AcDbDatabase* db, const ACHAR* name, short value) {
  resbuf rb;
  rb.restype = RTSHORT;
  rb.resval.rint = value;
  rb.rbnext = nullptr;
  return kvdb::setHeaderVar(db, name, rb);
}

// A layout for a block, added to the dictionary and linked both ways.
Acad::ErrorStatus addLayout(AcDbDatabase* db, const ACHAR* name, int tabOrder, AcDbObjectId blockId,
                            AcDbObjectId& layoutId) {
  // Until addToLayoutDict succeeds the new layout belongs to this function.
  auto* layout = new AcDbLayout;
  layout->setLayoutName(name);
  layout->setTabOrder(tabOrder);
  if (blockId == db->modelSpaceId()) {
    // The model sheet plots what the screen shows, not a sheet.
    layout->setPlotSettingsName(L"");
  }
  const auto es = layout->addToLayoutDict(db, blockId);
  if (es != Acad::eOk) {
    // The dictionary did not take the layout, so it is freed here. After success the database owns
    // it and it may only be closed.
    delete layout;
    return es;
  }
  layoutId = layout->objectId();
  layout->close();
  return Acad::eOk;
}

}  // namespace

// ---------------------------------------------------------------------------------------
AcDbPlotSettings::AcDbPlotSettings() = default;
// The model values are the same three that addToLayoutDict applies, so change both together. With
// false, the members keep their defaults.
AcDbPlotSettings::AcDbPlotSettings(bool modelType) : m_model(modelType) {
  if (modelType) {
    m_flags = 1712;
    m_plotType = 0;
    m_scaleType = 0;
  }
}
AcDbPlotSettings::~AcDbPlotSettings() = default;

// Hands out a pointer into the member's own buffer, good only until the name is changed or the
// object goes away. The AcString overload makes a copy that outlives both.
Acad::ErrorStatus AcDbPlotSettings::getPlotSettingsName(const ACHAR*& name) const {
  assertReadEnabled();
  name = m_settingsName.kwszPtr();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPlotSettings::getPlotSettingsName(AcString& name) const {
  assertReadEnabled();
  name = m_settingsName;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPlotSettings::setPlotSettingsName(const ACHAR* name) {
  // Tested ahead of the assertion, so that a caller with an object open for read gets a status
  // back.
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  m_settingsName = name;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPlotSettings::getPlotCfgName(const ACHAR*& name) const {
  assertReadEnabled();
  name = m_cfgName.kwszPtr();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPlotSettings::getCanonicalMediaName(const ACHAR*& name) const {
  assertReadEnabled();
  name = m_mediaName.kwszPtr();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPlotSettings::getCurrentStyleSheet(const ACHAR*& name) const {
  assertReadEnabled();
  name = m_styleSheet.kwszPtr();
  return Acad::eOk;
}
void AcDbPlotSettings::getPlotPaperSize(double& width, double& height) const {
  assertReadEnabled();
  width = m_paperWidth;
  height = m_paperHeight;
}
// The array runs left, bottom, right, top, and groups 40 to 43 file it in that order.
void AcDbPlotSettings::getPlotPaperMargins(double& left, double& bottom, double& right,
                                           double& top) const {
  assertReadEnabled();
  left = m_margins[0];
  bottom = m_margins[1];
  right = m_margins[2];
  top = m_margins[3];
}
bool AcDbPlotSettings::modelType() const {
  assertReadEnabled();
  return m_model;
}

// The model flag is no DXF group of its own: it is filed in the DWG record and, in DXF,
// follows from the flags the model sheet is written with.
Acad::ErrorStatus AcDbPlotSettings::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const auto es = AcDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
  // The flag sits between the base object's data and the table's fields. dwgInFields reads in
  // exactly this order, so the two must change together.
  filer->writeBool(m_model);
  return kvdb::dwgOutByTable(kPlotTable, this, filer);
}
Acad::ErrorStatus AcDbPlotSettings::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const auto es = AcDbObject::dwgInFields(filer); es != Acad::eOk) return es;
  // Read into a local, so a failed read leaves m_model as it was.
  bool model = false;
  if (filer->readBool(&model) != Acad::eOk) return filer->filerStatus();
  m_model = model;
  return kvdb::dwgInByTable(kPlotTable, this, filer);
}
Acad::ErrorStatus AcDbPlotSettings::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const auto es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  return kPlotTable.dxfOut(this, filer);
}
Acad::ErrorStatus AcDbPlotSettings::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const auto es = AcDbObject::dxfInFields(filer); es != Acad::eOk) return es;
  const auto es = kPlotTable.dxfIn(this, filer);
  // Bit 1024 marks the model sheet. The value 1712 set for model sheets is 1024 + 688, so it has
  // the bit and the flag comes back true after a DXF round trip.
  m_model = (m_flags & 1024) != 0;
  return es;
}

// ---------------------------------------------------------------------------------------
AcDbLayout::AcDbLayout() = default;
AcDbLayout::~AcDbLayout() = default;

AcDbObjectId AcDbLayout::getBlockTableRecordId() const {
  assertReadEnabled();
  return m_block;
}
// Changes only the layout's side of the pair. The block's link back is set separately, as
// addToLayoutDict does.
Acad::ErrorStatus AcDbLayout::setBlockTableRecordId(AcDbObjectId blockId) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  m_block = blockId;
  return Acad::eOk;
}

// Puts a new layout into the database and ties it to its block. All checks come before the layout
// is changed, so a refused call leaves it untouched. On success the layout is still open and the
// caller closes it.
Acad::ErrorStatus AcDbLayout::addToLayoutDict(AcDbDatabase* db, AcDbObjectId blockId) {
  if (!db) return Acad::eNoDatabase;
  if (database()) return Acad::eAlreadyInDb;
  if (!validLayoutName(m_name)) return Acad::eInvalidInput;
  // The block must be a block table record of this same database, since the layout stores its id
  // as a link within the drawing.
  if (!AcDbBlockTableRecord::cast(kvdb::peek(blockId)) || blockId.database() != db)
    return Acad::eInvalidInput;
  AcDbDictionary* dict = nullptr;
  if (const auto es = db->getLayoutDictionary(dict, AcDb::kForWrite); es != Acad::eOk) return es;
  // An existing entry of this name is refused here, before setAt is reached.
  if (dict->has(m_name)) {
    dict->close();
    return Acad::eDuplicateKey;
  }
  m_block = blockId;
  // A layout becomes the model sheet by the block it shows, not by its name.
  if (blockId == db->modelSpaceId()) {
    m_model = true;
    m_flags = 1712;
    m_plotType = 0;
    m_scaleType = 0;
  }
  AcDbObjectId id;
  const auto es = dict->setAt(m_name, this, id);
  dict->close();
  if (es != Acad::eOk) return es;
  AcDbBlockTableRecord* block = nullptr;
  // Failing to open the block does not undo the insertion: layoutOfBlock can still find the layout
  // by its own m_block, and ensureLayouts restores the missing link.
  if (acdbOpenObject(block, blockId, AcDb::kForWrite) == Acad::eOk) {
    block->setLayoutId(id);
    block->close();
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::getLayoutName(const ACHAR*& layoutName) const {
  assertReadEnabled();
  layoutName = m_name.kwszPtr();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLayout::getLayoutName(AcString& layoutName) const {
  assertReadEnabled();
  layoutName = m_name;
  return Acad::eOk;
}
// Changes the name stored in the layout but not its dictionary key. For a layout already in a
// drawing use renameLayout, which changes both.
Acad::ErrorStatus AcDbLayout::setLayoutName(const ACHAR* layoutName) {
  if (!validLayoutName(layoutName)) return Acad::eInvalidInput;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  m_name = layoutName;
  return Acad::eOk;
}
int AcDbLayout::getTabOrder() const {
  assertReadEnabled();
  return m_tabOrder;
}
void AcDbLayout::setTabOrder(int newOrder) {
  assertWriteEnabled();
  // Kept as a 16-bit value, the width in which the field table reads it back.
  m_tabOrder = static_cast<Adesk::Int16>(newOrder);
}
bool AcDbLayout::getTabSelected() const {
  assertReadEnabled();
  return m_tabSelected;
}
void AcDbLayout::setTabSelected(Adesk::Boolean tabSelected) {
  assertWriteEnabled();
  m_tabSelected = tabSelected != 0;
}
void AcDbLayout::getLimits(AcGePoint2d& minPoint, AcGePoint2d& maxPoint) const {
  assertReadEnabled();
  minPoint.set(m_limMin.x, m_limMin.y);
  maxPoint.set(m_limMax.x, m_limMax.y);
}
void AcDbLayout::setLimits(const AcGePoint2d& minPoint, const AcGePoint2d& maxPoint) {
  assertWriteEnabled();
  // Limits are two-dimensional to callers but stored as three-dimensional points, so z is set to
  // 0.
  m_limMin.set(minPoint.x, minPoint.y, 0);
  m_limMax.set(maxPoint.x, maxPoint.y, 0);
}
void AcDbLayout::getExtents(AcGePoint3d& minPoint, AcGePoint3d& maxPoint) const {
  assertReadEnabled();
  minPoint = m_extMin;
  maxPoint = m_extMax;
}
void AcDbLayout::setExtents(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint) {
  assertWriteEnabled();
  m_extMin = minPoint;
  m_extMax = maxPoint;
}

// Collects the viewports in the order in which the block lists its entities. A layout whose block
// cannot be found gives an empty array.
AcDbObjectIdArray AcDbLayout::getViewportArray() const {
  assertReadEnabled();
  AcDbObjectIdArray out;
  kvdb::QuietReads quiet;
  const auto* block = AcDbBlockTableRecord::cast(kvdb::peek(m_block));
  if (!block) return out;
  const AcDbObjectIdArray& ids = block->entityIds();
  for (int i = 0; i < ids.length(); ++i)
    if (!ids[i].isErased() && AcDbViewport::cast(kvdb::peek(ids[i]))) out.append(ids[i]);
  return out;
}

// The plot settings' record and then the layout's own, each through its table.
Acad::ErrorStatus AcDbLayout::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  // Calls AcDbObject and skips AcDbPlotSettings, because kLayoutTable already contains the plot
  // fields and going through the parent would file them twice.
  if (const auto es = AcDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writeBool(modelType());
  // The selected state has no entry in the field table, so the DXF table does not carry it.
  filer->writeBool(m_tabSelected);
  return kvdb::dwgOutByTable(kLayoutTable, this, filer);
}
Acad::ErrorStatus AcDbLayout::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const auto es = AcDbObject::dwgInFields(filer); es != Acad::eOk) return es;
  bool model = false, selected = false;
  filer->readBool(&model);
  filer->readBool(&selected);
  // One check covers both reads, since the filer keeps the status of a failed one.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  const auto es = kvdb::dwgInByTable(kLayoutTable, this, filer);
  if (es != Acad::eOk) return es;
  // Assigned only after the table has been read without error, so a broken record does not change
  // either flag.
  m_model = model;
  m_tabSelected = selected;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLayout::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const auto es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  return kLayoutTable.dxfOut(this, filer);
}
Acad::ErrorStatus AcDbLayout::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const auto es = AcDbObject::dxfInFields(filer); es != Acad::eOk) return es;
  const auto es = kLayoutTable.dxfIn(this, filer);
  // Derived from the flags just read, as in the plot settings' version, because the table has no
  // entry for m_model.
  m_model = (m_flags & 1024) != 0;
  return es;
}

// ---------------------------------------------------------------------------------------
AcDbLayoutManager::AcDbLayoutManager() = default;
AcDbLayoutManager::~AcDbLayoutManager() = default;

// Resolves the name, ignoring case, and leaves the switch itself to setCurrentLayoutId.
Acad::ErrorStatus AcDbLayoutManager::setCurrentLayout(const ACHAR* newName, AcDbDatabase* pDb) {
  AcDbDatabase* db = orWorking(pDb);
  if (!db) return Acad::eNoDatabase;
  const AcDbObjectId id = findLayoutNamed(newName, db);
  if (id.isNull()) return Acad::eKeyNotFound;
  return setCurrentLayoutId(id);
}

Acad::ErrorStatus AcDbLayoutManager::setCurrentLayoutId(AcDbObjectId layoutId) {
  // The id says which drawing is meant, so this works on a database other than the working one.
  AcDbDatabase* db = layoutId.database();
  if (!db) return Acad::eNullObjectId;
  AcDbObjectId block;
  {
    AcDbLayout* layout = nullptr;
    if (const auto es = acdbOpenObject(layout, layoutId, AcDb::kForRead); es != Acad::eOk)
      return es;
    block = layout->getBlockTableRecordId();
    // Closed before anything is switched; only the block id is needed from here on.
    layout->close();
  }
  // For the model sheet tilemode alone changes. The paper space block keeps its name, so the last
  // paper layout is still the one returned to.
  if (block == db->modelSpaceId()) return setShortVar(db, L"tilemode", 1);
  if (!AcDbBlockTableRecord::cast(kvdb::peek(block)) || block.isErased())
    return Acad::eInvalidInput;
  // The block swap comes before tilemode is turned off, so that paper space already means the
  // wanted sheet when it becomes active. If the swap fails, tilemode is not touched.
  if (const auto es = makePaperSpace(db, block); es != Acad::eOk) return es;
  setShortVar(db, L"tilemode", 0);
  // Viewport 1 is the sheet itself, as opposed to a model view on it.
  return setShortVar(db, L"cvport", 1);
}

Acad::ErrorStatus AcDbLayoutManager::getActiveLayoutName(AcString& name, bool allowModel,
                                                         const AcDbDatabase* pDb) {
  name = AcString();
  AcDbDatabase* db = orWorking(pDb);
  if (!db) return Acad::eNoDatabase;
  // With allowModel false the answer is the current paper layout even while the model sheet is
  // showing.
  const AcDbObjectId block = allowModel && db->tilemode() ? db->modelSpaceId() : db->paperSpaceId();
  const AcDbObjectId layout = layoutOfBlock(db, block);
  if (layout.isNull()) return Acad::eKeyNotFound;
  name = layoutName(layout);
  return Acad::eOk;
}

// The pointer refers to m_activeName, which the next call overwrites, so copy the text to keep it.
// Failure gives null.
const ACHAR* AcDbLayoutManager::findActiveLayout(bool allowModel, const AcDbDatabase* pDb) {
  if (getActiveLayoutName(m_activeName, allowModel, pDb) != Acad::eOk) return nullptr;
  return m_activeName.kwszPtr();
}

// Answers from the database alone, so it gives a block even if no layout is attached to it.
AcDbObjectId AcDbLayoutManager::getActiveLayoutBTRId(const AcDbDatabase* pDb) {
  AcDbDatabase* db = orWorking(pDb);
  if (!db) return AcDbObjectId();
  return db->tilemode() ? db->modelSpaceId() : db->paperSpaceId();
}

// Compares dictionary keys without regard to case, so "layout1" finds "Layout1". An entry that is
// not a layout is passed over, and a null name gives a null id.
AcDbObjectId AcDbLayoutManager::findLayoutNamed(const ACHAR* name, const AcDbDatabase* pDb) {
  AcDbDatabase* db = orWorking(pDb);
  if (!db || !name) return AcDbObjectId();
  for (const auto& [entry, id] : layoutEntries(db))
    if (entry.compareNoCase(name) == 0 && AcDbLayout::cast(kvdb::peek(id))) return id;
  return AcDbObjectId();
}

// On success the layout is open in the requested mode and the caller has to close it. On a failed
// lookup pLayout is null.
Acad::ErrorStatus AcDbLayoutManager::getLayoutNamed(const ACHAR* name, AcDbLayout*& pLayout,
                                                    AcDb::OpenMode mode, const AcDbDatabase* pDb) {
  pLayout = nullptr;
  const AcDbObjectId id = findLayoutNamed(name, pDb);
  if (id.isNull()) return Acad::eKeyNotFound;
  return acdbOpenObject(pLayout, id, mode);
}

bool AcDbLayoutManager::layoutExists(const ACHAR* name, const AcDbDatabase* pDb) {
  return !findLayoutNamed(name, pDb).isNull();
}

// The model layout is counted too: a drawing with Model and Layout1 gives 2. Without a database
// the result is 0.
int AcDbLayoutManager::countLayouts(AcDbDatabase* pDb) {
  int n = 0;
  for (const auto& [name, id] : layoutEntries(orWorking(pDb)))
    if (AcDbLayout::cast(kvdb::peek(id))) ++n;
  return n;
}

// Creates a paper space block first and then the layout that shows it. Both ids are cleared at the
// start, so a failed call leaves no usable id behind.
Acad::ErrorStatus AcDbLayoutManager::createLayout(const ACHAR* newName, AcDbObjectId& layoutId,
                                                  AcDbObjectId& blockTableRecId,
                                                  AcDbDatabase* pDb) {
  layoutId = blockTableRecId = AcDbObjectId();
  AcDbDatabase* db = orWorking(pDb);
  if (!db) return Acad::eNoDatabase;
  if (!validLayoutName(newName)) return Acad::eInvalidInput;
  if (layoutExists(newName, db)) return Acad::eDuplicateKey;
  // The new tab goes after the highest one in use, not into a gap: with orders 0, 1 and 3 it gets
  // 4.
  int tab = 0;
  for (const auto& [name, id] : layoutEntries(db)) {
    kvdb::QuietReads quiet;
    if (const auto* layout = AcDbLayout::cast(kvdb::peek(id)))
      tab = std::max(tab, layout->getTabOrder() + 1);
  }
  // The next *Paper_SpaceN that no block has.
  std::wstring blockName;
  // If *Paper_Space0 and *Paper_Space1 are taken, the result is *Paper_Space2.
  for (int n = 0;; ++n) {
    blockName = L"*Paper_Space" + std::to_wstring(n);
    if (kvdb::findRecord(db->blockTableId(), blockName.c_str(), true).isNull()) break;
  }
  AcDbBlockTable* table = nullptr;
  if (const auto es = db->getBlockTable(table, AcDb::kForWrite); es != Acad::eOk) return es;
  auto* block = new AcDbBlockTableRecord;
  block->setName(blockName.c_str());
  AcDbObjectId blockId;
  const auto es = table->add(blockId, block);
  table->close();
  if (es != Acad::eOk) {
    // The table refused the record, so it still belongs here and must be freed.
    delete block;
    return es;
  }
  // Has to be closed before addLayout, which opens the same block for write to store the link to
  // the layout.
  block->close();
  if (const auto added = addLayout(db, newName, tab, blockId, layoutId); added != Acad::eOk) {
    // Without its layout the new block would stay behind as an orphan sheet, so it is erased
    // again.
    if (acdbOpenObject(block, blockId, AcDb::kForWrite) == Acad::eOk) {
      block->erase();
      block->close();
    }
    return added;
  }
  blockTableRecId = blockId;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayoutManager::renameLayout(const ACHAR* oldName, const ACHAR* newName,
                                                  AcDbDatabase* pDb) {
  AcDbDatabase* db = orWorking(pDb);
  if (!db) return Acad::eNoDatabase;
  const AcDbObjectId id = findLayoutNamed(oldName, db);
  if (id.isNull()) return Acad::eKeyNotFound;
  if (!validLayoutName(newName)) return Acad::eInvalidInput;
  const AcDbObjectId other = findLayoutNamed(newName, db);
  // Finding the layout itself under the new name is allowed, which makes a change of case such as
  // "plan" to "Plan" possible.
  if (!other.isNull() && other != id) return Acad::eDuplicateKey;
  AcDbLayout* layout = nullptr;
  if (const auto es = acdbOpenObject(layout, id, AcDb::kForWrite); es != Acad::eOk) return es;
  // The model layout keeps its name, and no paper layout may take the name Model in any case.
  if (layout->getBlockTableRecordId() == db->modelSpaceId() ||
      AcString(newName).compareNoCase(L"Model") == 0) {
    layout->close();
    return Acad::eInvalidInput;
  }
  AcDbDictionary* dict = nullptr;
  Acad::ErrorStatus es = db->getLayoutDictionary(dict, AcDb::kForWrite);
  if (es == Acad::eOk) {
    AcString key;
    // The key is looked up by id because oldName may differ from it in case. The layout's own name
    // follows only if the key was changed, so a refused key leaves both as they were.
    es = dict->nameAt(id, key);
    if (es == Acad::eOk) es = dict->setName(key, newName);
    dict->close();
  }
  if (es == Acad::eOk) es = layout->setLayoutName(newName);
  layout->close();
  return es;
}

// Erases a paper layout together with its block and the entities on it. The model layout and the
// last paper layout are refused.
Acad::ErrorStatus AcDbLayoutManager::deleteLayout(const ACHAR* delName, AcDbDatabase* pDb) {
  AcDbDatabase* db = orWorking(pDb);
  if (!db) return Acad::eNoDatabase;
  const AcDbObjectId id = findLayoutNamed(delName, db);
  if (id.isNull()) return Acad::eKeyNotFound;
  AcDbObjectId block;
  // The paper layouts by tab order: the one after the deleted one takes its place.
  std::vector<std::pair<int, AcDbObjectId>> paper;
  {
    kvdb::QuietReads quiet;
    for (const auto& [name, layoutId] : layoutEntries(db)) {
      const auto* layout = AcDbLayout::cast(kvdb::peek(layoutId));
      if (!layout) continue;
      if (layoutId == id) block = layout->getBlockTableRecordId();
      if (layout->getBlockTableRecordId() != db->modelSpaceId())
        paper.emplace_back(layout->getTabOrder(), layoutId);
    }
  }
  if (block == db->modelSpaceId() || paper.size() < 2) return Acad::eCannotBeErasedByCaller;
  // Sorts by tab order, with equal orders settled by id.
  std::sort(paper.begin(), paper.end());
  // The block about to be erased must not remain the drawing's current paper space, so another
  // layout takes over first.
  if (block == db->paperSpaceId()) {
    size_t at = 0;
    while (paper[at].second != id) ++at;
    // With tabs A, B, C, deleting B makes C current, and deleting the last one, C, makes B
    // current. At least two entries are present, so at - 1 is valid when there is no next one.
    const AcDbObjectId next = paper[at + 1 < paper.size() ? at + 1 : at - 1].second;
    const bool wasTiled = db->tilemode();
    if (const auto es = setCurrentLayoutId(next); es != Acad::eOk) return es;
    // setCurrentLayoutId turns tilemode off for a paper layout. If the model sheet was showing, it
    // is brought back.
    if (wasTiled) setShortVar(db, L"tilemode", 1);
  }
  AcDbDictionary* dict = nullptr;
  if (const auto es = db->getLayoutDictionary(dict, AcDb::kForWrite); es != Acad::eOk) return es;
  AcString key;
  dict->nameAt(id, key);
  dict->remove(id);
  dict->close();
  AcDbObject* layout = nullptr;
  if (acdbOpenObject(layout, id, AcDb::kForWrite, false, nullptr) == Acad::eOk) {
    layout->erase();
    layout->close();
  }
  AcDbBlockTableRecord* record = nullptr;
  if (const auto es = acdbOpenObject(record, block, AcDb::kForWrite); es != Acad::eOk) return es;
  // A copy of the list, so the loop does not depend on the record's own list while the entities
  // are erased.
  const AcDbObjectIdArray ids = record->entityIds();
  for (int i = 0; i < ids.length(); ++i) {
    AcDbObject* ent = nullptr;
    // Entities that cannot be opened for write, such as ones already erased, are passed over so
    // that the rest still go.
    if (acdbOpenObject(ent, ids[i], AcDb::kForWrite, false, nullptr) != Acad::eOk) continue;
    ent->erase();
    ent->close();
  }
  // The record goes after its contents.
  record->erase();
  record->close();
  return Acad::eOk;
}

AcDbLayoutManager* AcDbHostApplicationServices::layoutManager() const {
  // One manager serves all callers and databases, so the name buffer behind findActiveLayout is
  // shared as well. Callers must not delete it.
  static AcDbLayoutManager manager;
  return &manager;
}

namespace kvdb {

// Gives model space and the current paper space a layout if they have none, and repairs missing
// links from block to layout. Returns how many were made or repaired, so a second run on a
// complete drawing gives 0.
int ensureLayouts(AcDbDatabase* db) {
  if (!db) return 0;
  int made = 0;
  // Model space comes first, so that its layout is already counted when the paper layout gets its
  // tab order.
  const AcDbObjectId spaces[] = {db->modelSpaceId(), db->paperSpaceId()};
  for (const AcDbObjectId space : spaces) {
    if (space.isNull() || !AcDbBlockTableRecord::cast(peek(space))) continue;
    const AcDbObjectId found = layoutOfBlock(db, space);
    if (!found.isNull()) {
      // A layout that names the block but is not linked from it.
      AcDbBlockTableRecord* block = nullptr;
      QuietReads quiet;
      // The link is compared before the block is opened, so an intact one causes no write.
      if (AcDbBlockTableRecord::cast(peek(space))->getLayoutId() != found &&
          acdbOpenObject(block, space, AcDb::kForWrite) == Acad::eOk) {
        block->setLayoutId(found);
        block->close();
        ++made;
      }
      continue;
    }
    std::wstring name = space == db->modelSpaceId() ? L"Model" : L"Layout1";
    AcDbLayoutManager* manager = acdbHostApplicationServices()->layoutManager();
    // Only paper names are searched: if Layout1 is taken, Layout2 is tried, then Layout3.
    for (int n = 2; space != db->modelSpaceId() && manager->layoutExists(name.c_str(), db); ++n)
      name = L"Layout" + std::to_wstring(n);
    AcDbObjectId id;
    // Model gets tab 0. In a drawing with no layouts, the count is then 1 and Layout1 gets tab 1.
    if (addLayout(db, name.c_str(), space == db->modelSpaceId() ? 0 : manager->countLayouts(db),
                  space, id) == Acad::eOk)
      ++made;
  }
  return made;
}

}  // namespace kvdb
