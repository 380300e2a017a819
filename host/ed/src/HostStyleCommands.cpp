// DIMSTYLE (Save and Restore) and INSERT. The dimension variables are the drawing's header
// values: Save writes them into a style record and makes it current, Restore takes a style's
// values into the header. A style record changes only when it is saved.
#include <map>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbSymbolTable.h"
#include "ed/SystemVariables.h"
#include "ed/src/DatabaseLink.h"
#include "ed/src/HostCommandTable.h"
#include "ed/src/HostDrafting.h"
#include "ed/src/HostInput.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeScale3d.h"
#include "win/Crt.h"

namespace kved {
namespace detail {

namespace {

// A dimension variable the style record has no field for, as it was when a style was saved.
struct EditorValue {
  std::wstring name;
  // Tells which of the fields below holds the value; integer serves both RTSHORT and RTLONG.
  short type = RTNONE;
  double real = 0.0;
  int integer = 0;
  std::wstring text;
};

// The values by drawing and then by style, held in memory only. The map is allocated once and not
// deleted, so it can still be used while other statics are being destroyed at exit.
std::map<const AcDbDatabase*, std::map<AcDbObjectId, std::vector<EditorValue>>>& editorValues() {
  static auto* values =
      new std::map<const AcDbDatabase*, std::map<AcDbObjectId, std::vector<EditorValue>>>();
  return *values;
}

}  // namespace

// The key is the drawing's address, so its entry has to go with the drawing; a later database at
// the same address would otherwise find the old values.
void forgetDimensionStyles(const AcDbDatabase* db) { editorValues().erase(db); }

// The editor's own dimension variables (those the record lacks) go with the style saved.
void keepEditorDimensionValues(AcDbDatabase* db, AcDbObjectId style) {
  std::vector<EditorValue>& kept = editorValues()[db][style];
  // Saving a style again replaces its earlier values instead of adding a second set.
  kept.clear();
  for (const std::wstring& name : systemVariableNames()) {
    // Passes over names with nothing after the prefix. DIMSTYLE names the current style and is not
    // one of its values, so it is not kept either.
    if (name.size() < 4 || name.compare(0, 3, L"DIM") != 0 || name == L"DIMSTYLE") continue;
    resbuf probe;
    // A variable the header answers for is not the editor's own and is skipped. The probe still
    // hands over a string for text variables, which has to be freed.
    if (kvdb::getHeaderVar(db, name.c_str(), probe) == Acad::eOk) {
      if (probe.restype == RTSTR) std::free(probe.resval.rstring);
      continue;
    }
    resbuf rb;
    if (acedGetVar(name.c_str(), &rb) != RTNORM) continue;
    EditorValue v;
    v.name = name;
    v.type = rb.restype;
    if (rb.restype == RTSTR) {
      // The text is copied before its buffer is freed, and a null string is kept as an empty one.
      v.text = rb.resval.rstring ? rb.resval.rstring : L"";
      std::free(rb.resval.rstring);
    } else if (rb.restype == RTREAL) {
      v.real = rb.resval.rreal;
    } else if (rb.restype == RTSHORT) {
      v.integer = rb.resval.rint;
    } else if (rb.restype == RTLONG) {
      v.integer = rb.resval.rlong;
    }
    kept.push_back(v);
  }
}

// Does nothing when no values were kept for this drawing or style. The lookups use find, as the
// index operator would add empty entries.
void restoreEditorDimensionValues(AcDbDatabase* db, AcDbObjectId style) {
  auto d = editorValues().find(db);
  if (d == editorValues().end()) return;
  auto s = d->second.find(style);
  if (s == d->second.end()) return;
  // Taken by non-const reference because the resbuf needs a writable pointer to the text. That
  // pointer borrows the stored string, so it is not freed here.
  for (EditorValue& v : s->second) {
    resbuf rb;
    rb.restype = v.type;
    if (v.type == RTSTR)
      rb.resval.rstring = v.text.data();
    else if (v.type == RTREAL)
      rb.resval.rreal = v.real;
    else if (v.type == RTSHORT)
      rb.resval.rint = static_cast<short>(v.integer);
    else
      rb.resval.rlong = v.integer;
    acedSetVar(v.name.c_str(), &rb);
  }
}

}  // namespace detail

namespace host {

namespace {

// A null id is the answer both when the table cannot be opened and when the style is not there;
// callers test only for null.
AcDbObjectId findDimStyle(AcDbDatabase* db, const std::wstring& name) {
  AcDbDimStyleTable* table = nullptr;
  AcDbObjectId id;
  if (db->getDimStyleTable(table, AcDb::kForRead) != Acad::eOk) return id;
  table->getAt(name.c_str(), id);
  table->close();
  return id;
}

void saveDimStyle(AcDbDatabase* db, const std::wstring& name) {
  // The name is checked before anything is read or created, so a refusal here leaves the styles
  // and the current style as they were.
  if (name.empty() || name.find_first_of(L"<>/\\\":;?*|,=`") != std::wstring::npos) {
    say(L"Invalid dimension style name.");
    throw HostRefused{};
  }
  AcDbDimStyleTableRecord* values = nullptr;
  if (db->getDimstyleData(values) != Acad::eOk) {
    delete values;
    throw HostRefused{};
  }
  // This record is a working copy outside the drawing's tables. The pointer frees it on each way
  // out, the throw below included.
  const std::unique_ptr<AcDbDimStyleTableRecord> header(values);
  AcDbObjectId id = findDimStyle(db, name);
  Acad::ErrorStatus es = Acad::eOk;
  // A style that exists is overwritten in place, so its id stays the same and whatever refers to
  // it by that id now sees the new values.
  if (!id.isNull()) {
    AcDbDimStyleTableRecord* existing = nullptr;
    es = acdbOpenObject(existing, id, AcDb::kForWrite);
    if (es == Acad::eOk) {
      es = existing->copyFrom(header.get());
      // Set after the copy, so the style bears the name asked for, whatever name the copied record
      // had.
      existing->setName(name.c_str());
      existing->close();
    }
  } else {
    auto* record = new AcDbDimStyleTableRecord();
    es = record->copyFrom(header.get());
    record->setName(name.c_str());
    AcDbDimStyleTable* table = nullptr;
    // Each step runs only when the one before it worked, and the first error is carried down to
    // the message below.
    if (es == Acad::eOk) es = db->getDimStyleTable(table, AcDb::kForWrite);
    if (es == Acad::eOk) {
      es = table->add(id, record);
      table->close();
    }
    // Once add has succeeded the table owns the record and it may only be closed; before that it
    // belongs to this function and is deleted.
    if (es == Acad::eOk)
      record->close();
    else
      delete record;
  }
  if (es != Acad::eOk) {
    say(L"Unable to save dimension style " + name + L".");
    throw HostRefused{};
  }
  // The style becomes current only after its record is written. The editor's values follow last,
  // as they are filed under the id that add has just given a new style.
  db->setDimstyle(id);
  detail::keepEditorDimensionValues(db, id);
}

void restoreDimStyle(AcDbDatabase* db, const std::wstring& name) {
  const AcDbObjectId id = findDimStyle(db, name);
  if (id.isNull()) {
    say(L"Dimension style " + name + L" not found.");
    throw HostRefused{};
  }
  // The editor's values are kept in memory by a save, so for a style that has none there, such as
  // one that came with the drawing file, only this call has an effect.
  db->setDimstyle(id);
  detail::restoreEditorDimensionValues(db, id);
}

}  // namespace

}  // namespace host

namespace detail {
// Makes the restore reachable from other source files, as restoreDimStyle sits in an unnamed
// namespace. A style that is not found leaves here as HostRefused.
void restoreDimensionStyle(AcDbDatabase* db, const std::wstring& name) {
  host::restoreDimStyle(db, name);
}
}  // namespace detail

namespace host {

void dimstyleCommand() {
  AcDbDatabase* db = drawing();
  say(L"Current dimension style: " + stringVariable(L"DIMSTYLE"));
  std::wstring keyword;
  const Got got = askKeyword(L"\nEnter a dimension style option [Save/Restore] <Restore>: ",
                             L"Save Restore", keyword);
  // Anything other than Save, Enter included, goes on to Restore. An empty name is refused when
  // saving but simply ends the command when restoring.
  if (got == Got::Keyword && keyword == L"Save") {
    saveDimStyle(db, askText(L"\nEnter name for new dimension style: "));
  } else {
    const std::wstring name = askText(L"\nEnter dimension style name: ");
    if (name.empty()) return;
    restoreDimStyle(db, name);
  }
}

namespace {

// The block of a drawing file, made in db from the file's model space: its id, or null with
// a message.
AcDbObjectId blockFromFile(AcDbDatabase* db, const std::wstring& blockName,
                           const std::wstring& file) {
  // Created without the default contents, as readDwgFile fills an empty database.
  AcDbDatabase source(false, true);
  if (source.readDwgFile(file.c_str()) != Acad::eOk) {
    say(L"\"" + file + L"\": Can't find file in search path.");
    return {};
  }
  AcDbBlockTable* blocks = nullptr;
  if (db->getBlockTable(blocks, AcDb::kForWrite) != Acad::eOk) return {};
  auto* record = new AcDbBlockTableRecord();
  record->setName(blockName.c_str());
  AcDbObjectId id;
  // A record the table did not take still belongs to this function and has to be deleted.
  if (blocks->add(id, record) != Acad::eOk) {
    blocks->close();
    delete record;
    return {};
  }
  // The empty block is added and closed first, so that it has an id to serve as owner of the
  // clones.
  record->close();
  blocks->close();

  // The ids are collected and model space is closed before the cloning starts.
  AcDbObjectIdArray ids;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, source.modelSpaceId(), AcDb::kForRead) == Acad::eOk) {
    AcDbBlockTableRecordIterator* it = nullptr;
    if (space->newIterator(it) == Acad::eOk) {
      for (; !it->done(); it->step()) {
        AcDbObjectId entity;
        if (it->getEntityId(entity) == Acad::eOk) ids.append(entity);
      }
      delete it;
    }
    space->close();
  }
  // A file with nothing in model space still gives a valid, empty block.
  if (!ids.isEmpty()) {
    AcDbIdMapping mapping;
    AcDbObjectId owner = id;
    // With kDrcIgnore a layer or style name that db already has keeps the definition in db, and
    // the clones use that one.
    source.wblockCloneObjects(ids, owner, mapping, AcDb::kDrcIgnore);
  }
  return id;
}

}  // namespace

// INSERT of a block by name or of a drawing file; "*" before the name inserts the block's
// entities themselves (exploded), with one scale and no Y scale prompt.
void insertCommand() {
  AcDbDatabase* db = drawing();
  std::wstring name = askText(L"\nEnter block name or [?]: ");
  if (name.empty()) throw HostRefused{};
  const bool exploded = name.front() == L'*';
  if (exploded) name.erase(0, 1);
  std::wstring file = name;
  std::wstring blockName = name;
  // "parts\bolt" gives block bolt and file "parts\bolt.dwg"; "parts\bolt.dwg" gives the same block
  // and leaves the file name as typed. The dot is looked for after the last slash, so one in a
  // folder name does not count, and a leading dot is not taken for an extension.
  const std::size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) blockName = name.substr(slash + 1);
  const std::size_t dot = blockName.rfind(L'.');
  if (dot != std::wstring::npos && dot > 0)
    blockName.erase(dot);
  else
    file += L".dwg";
  if (blockName.empty()) throw HostRefused{};

  AcDbBlockTable* blocks = nullptr;
  AcDbObjectId blockId;
  if (db->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) throw HostRefused{};
  blocks->getAt(blockName.c_str(), blockId);
  // Closed before blockFromFile runs, which opens the same table for write.
  blocks->close();
  // A block the drawing has already is used as it is (a file is read only for a new block).
  if (blockId.isNull()) blockId = blockFromFile(db, blockName, file);
  if (blockId.isNull()) throw HostRefused{};

  AcGePoint3d point;
  std::wstring keyword;
  if (askPoint(L"\nSpecify insertion point: ", nullptr, nullptr, point, keyword) != Got::Value)
    throw HostRefused{};
  double x = 1.0, y = 1.0, rotation = 0.0;
  const AcGePoint3d base = point;
  Got got = askDistance(exploded ? L"\nSpecify scale factor <1>: "
                                 : L"\nEnter X scale factor or specify opposite corner <1>: ",
                        &base, nullptr, x, keyword);
  if (got == Got::Enter) x = 1.0;
  // Y starts equal to X. The exploded form has no Y prompt and so keeps one scale throughout.
  y = x;
  if (!exploded) {
    got =
        askDistance(L"\nEnter Y scale factor <use X scale factor>: ", nullptr, nullptr, y, keyword);
    if (got == Got::Enter) y = x;
  }
  got = askAngle(L"\nSpecify rotation angle <0>: ", &base, nullptr, rotation, keyword);
  if (got == Got::Enter) rotation = 0.0;
  if (x == 0.0 || y == 0.0) {
    say(L"Value must be nonzero.");
    throw HostRefused{};
  }
  // Asked before the reference is created and the space is opened, so leaving at one of these
  // prompts has nothing to undo.
  const std::vector<std::wstring> values =
      exploded ? std::vector<std::wstring>() : askAttributeValues(blockId);

  auto* ref = new AcDbBlockReference(toWorld(point), blockId);
  ref->setDatabaseDefaults(db);
  // Z follows X: answers of 2 for X and 3 for Y give the scales 2, 3, 2.
  ref->setScaleFactors(AcGeScale3d(x, y, x));
  ref->setRotation(rotation);
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete ref;
    throw HostRefused{};
  }
  if (!exploded) {
    if (space->appendAcDbEntity(ref) == Acad::eOk) {
      // Runs while the reference is in the space and still open; after this it is closed, not
      // deleted, because the drawing owns it.
      attachAttributes(ref, blockId, values);
      ref->close();
    } else {
      delete ref;
    }
    space->close();
    return;
  }
  // For the exploded form the reference only serves to work out the placed parts and never enters
  // the drawing. The parts are new entities owned by this function until the space takes them, so
  // each is either appended and closed or deleted.
  AcDbVoidPtrArray parts;
  ref->explode(parts);
  delete ref;
  for (int i = 0; i < parts.length(); ++i) {
    auto* part = static_cast<AcDbEntity*>(parts[i]);
    if (space->appendAcDbEntity(part) == Acad::eOk)
      part->close();
    else
      delete part;
  }
  space->close();
}

}  // namespace host
}  // namespace kved
