#pragma once
// What a drawing file format kept outside this library needs of the database: objects read
// and filled by the host without the open protocol, the objects in handle order, a database
// filled object by object under the file's handles, and its contents swapped into the
// caller's database only once a read is complete.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"

class AcDbBlockTableRecord;

namespace kvdb {

// While one is alive, reads of closed objects by the host itself are not breaches.
struct KVDB_API QuietReads {
  QuietReads();
  ~QuietReads();
  static bool active();
};

// The object of an id, resident and not erased, without opening it; null otherwise.
KVDB_API AcDbObject* residentObject(AcDbObjectId id);

// Keeps an object readable (or writable, for a reader filling it) by the host's own file
// code while alive, whatever opens it has now; an object open for write is read as it is.
class KVDB_API FilingHold {
 public:
  explicit FilingHold(AcDbObjectId id, bool write = false);
  ~FilingHold();
  FilingHold(const FilingHold&) = delete;
  FilingHold& operator=(const FilingHold&) = delete;

 private:
  struct ObjectStub* m_stub = nullptr;
  bool m_write = false;
  bool m_held = false;
  bool m_filing = false;
};

// Every resident object of the database that is not erased, in handle order.
KVDB_API void forEachObject(const AcDbDatabase* db, const std::function<void(AcDbObjectId)>& visit);
// True while any object of the database is open.
KVDB_API bool hasOpenObjects(const AcDbDatabase* db);
// The persistent reactors of an object, in the order they were added.
KVDB_API AcDbObjectIdArray persistentReactorIds(const AcDbObject* object);

// Fills a database made without a default drawing, as a file reader does.
class KVDB_API DatabaseLoader {
 public:
  explicit DatabaseLoader(AcDbDatabase* db) : m_db(db) {}

  // Binds a new object to the handle as an object that was read, not added (0: the next
  // handle). eDuplicateKey when the handle has its object already; the object stays the
  // caller's then.
  Acad::ErrorStatus bind(AcDbObject* object, std::uint64_t handle);
  // Room for about that many objects to come, so that binding them does not keep growing
  // the database's index of handles.
  void expectObjects(size_t count);
  // Puts a new object in the place of one bound before (same id), deleting the old one.
  void replace(AcDbObject* old, AcDbObject* made);
  // The file's parts of an object beyond its class's fields.
  void setOwner(AcDbObject* object, AcDbObjectId owner);
  void setExtensionDictionary(AcDbObject* object, AcDbObjectId dictionary);
  void addPersistentReactor(AcDbObject* object, AcDbObjectId reactor);
  // Appends to a table or a block without the open checks.
  void appendRecord(AcDbObjectId tableId, AcDbObjectId recordId);
  void appendEntity(AcDbObjectId blockId, AcDbObjectId entityId);

  // The database's tables, dictionaries and spaces.
  enum class Slot {
    kBlockTable,
    kLayerTable,
    kLinetypeTable,
    kTextStyleTable,
    kDimStyleTable,
    kRegAppTable,
    kUcsTable,
    kViewTable,
    kViewportTable,
    kNamedObjects,
    kLayouts,
    kModelSpace,
    kPaperSpace
  };
  AcDbObjectId slot(Slot which) const;
  void setSlot(Slot which, AcDbObjectId id);
  // The extents as the file has them (they are otherwise computed).
  void setExtents(const AcGePoint3d& min, const AcGePoint3d& max);
  // Handles named by references but never read become ids of erased objects.
  void closeUnreadHandles();

 private:
  AcDbDatabase* m_db;
};

// The handles a file gave a block's BLOCK and ENDBLK records (0 when none), so that the
// block goes out under them again.
KVDB_API void blockMarkerHandles(const AcDbBlockTableRecord* block, std::uint64_t& begin,
                                 std::uint64_t& end);
KVDB_API void setBlockMarkerHandles(AcDbBlockTableRecord* block, std::uint64_t begin,
                                    std::uint64_t end);

// Gives target the contents of source (a database filled by a loader) and source the old
// contents of target, reactors and file name staying with their database. eWasOpenForWrite
// while objects of either are open.
KVDB_API Acad::ErrorStatus swapContents(AcDbDatabase* target, AcDbDatabase* source);

// Proxies of records a file format keeps as they came: the format's own text, kept with
// the proxy (and in the host's drawing file) and given back unchanged.
KVDB_API AcDbObject* newFormatProxy(const std::wstring& className, bool entity, std::string record);
// Whether the object is such a proxy, and its text (valid while the proxy lives).
KVDB_API bool formatProxyRecord(const AcDbObject* object, std::string_view* record = nullptr);

}  // namespace kvdb
