/*
 * Saves a small drawing database to files, reads the files back and checks what survives, mostly
 * by comparing whole files byte for byte. The fixture gives each test its own directory, and
 * populate() fills the database with the layers, entities, dictionary and settings that the checks
 * rely on. Two custom entity classes stand for records that cannot be read normally: one has its
 * class removed between save and read, the other rejects its own data. Damaged files are built
 * from a good one, with the checksum recomputed where the damage has to get past it. The last
 * tests look at the file system around a save: permissions, links, leftover temporary files and
 * lack of space.
 */
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "db/AcDbProxy.h"
#include "db/AcDbLine.h"
#include "tests/DbTestSupport.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

// A custom entity that the reading process may not know.
class KvGhost : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(KvGhost);
  double m_size = 0;
  AcString m_label;
  AcDbHardPointerId m_ref;
  // The base class writes first, then size, label and reference. dwgInFields must read in exactly
  // this order, because the fields carry no names here to match them by.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
    AcDbEntity::dwgOutFields(f);
    f->writeDouble(m_size);
    f->writeString(m_label);
    f->writeHardPointerId(m_ref);
    return f->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
    // After a failed base read the filer's position cannot be relied on, so the entity's own
    // fields are left alone and the error is passed up.
    if (const auto es = AcDbEntity::dwgInFields(f); es != Acad::eOk) return es;
    f->readDouble(&m_size);
    f->readString(m_label);
    f->readHardPointerId(&m_ref);
    return f->filerStatus();
  }
};
ACRX_DXF_DEFINE_MEMBERS(KvGhost, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        KV_GHOST, KvDbTests)

// A custom entity that refuses a record of a negative size, as a class refuses damage.
class KvPicky : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(KvPicky);
  double m_size = 0;
  // The size is written unchecked, so an entity holding -1 saves normally and is refused only when
  // it is read back.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
    AcDbEntity::dwgOutFields(f);
    f->writeDouble(m_size);
    return f->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
    if (const auto es = AcDbEntity::dwgInFields(f); es != Acad::eOk) return es;
    f->readDouble(&m_size);
    // The value is tested after it has been read, so the refusal comes from the content of a
    // complete record and not from a short one.
    return m_size < 0 ? Acad::eInvalidInput : f->filerStatus();
  }
};
ACRX_DXF_DEFINE_MEMBERS(KvPicky, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        KV_PICKY, KvDbTests)

namespace {

// The test's name is part of the path, which keeps tests of one run apart. This needs a running
// test: outside one, current_test_info() is null.
std::string tempDir() {
  const auto dir =
      std::filesystem::temp_directory_path() /
      ("kvdb-file-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(dir);
  return dir.string();
}

// Widens char by char without decoding UTF-8, so it suits ASCII paths only.
std::wstring widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// A file that cannot be read gives an empty string, and two such files would compare equal. Assert
// that the saves succeeded before comparing their bytes.
std::string bytesOf(const std::wstring& path) {
  return kvwin::readFileBytes(kvwin::hostPath(path)).value_or("");
}

// ASSERT_TRUE returns from this helper only; the calling test is marked as failed but goes on.
void writeBytes(const std::wstring& path, const std::string& bytes) {
  ASSERT_TRUE(kvwin::writeFileAtomic(kvwin::hostPath(path), bytes));
}

// The checksum the file ends with, so that a test can forge a damaged file that passes it.
void resign(std::string& file) {
  // This is 32-bit FNV-1a over everything except the last four bytes. It has to match the checksum
  // the reader computes, or the forged files would be refused for their checksum and the tests
  // would not reach the code behind it.
  Adesk::UInt32 h = 2166136261u;
  // Written as i + 4 < size because size() - 4 is unsigned and would wrap for a file shorter than
  // four bytes.
  for (size_t i = 0; i + 4 < file.size(); ++i)
    h = (h ^ static_cast<unsigned char>(file[i])) * 16777619u;
  // Overwrites the last four bytes in the machine's own byte order; the string must hold at least
  // four.
  std::memcpy(file.data() + file.size() - 4, &h, 4);
}

class DrawingFileTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Registered again for each test, since one of them deletes the class and would otherwise
    // leave the next without it.
    KvGhost::rxInit();
    dir = tempDir();
  }
  void TearDown() override {
    DbTest::TearDown();
    std::error_code ec;
    // The error_code overload does not throw, so a directory that cannot be removed does not
    // disturb the result.
    std::filesystem::remove_all(dir, ec);
  }
  std::wstring path(const char* name) { return widen(dir + "/" + name); }

  // A drawing with a bit of everything the database holds.
  void populate() {
    // Extended data is accepted only under a registered application name, so this comes before
    // setXData.
    acdbRegApp(L"KV_BARRA");
    const AcDbObjectId locked = addLayer(L"Trancado");
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, locked, AcDb::kForWrite), Acad::eOk);
    layer->setIsLocked(true);
    layer->setIsOff(true);
    layer->setColor([] {
      AcCmColor c;
      c.setColorIndex(3);
      return c;
    }());
    layer->close();
    const AcDbObjectId target = append(makeTestEntity());
    KvTestEntity* e = makeTestEntity();
    // A reference to another entity shows whether ids are carried over to the database that reads
    // the file.
    e->m_other = target;
    e->setLayer(L"Trancado");
    // Six items up to the closing 0, which only ends the list: the application name, the opening
    // brace, an integer, a real, a string and the closing brace. SaveAndReopenKeepsEverything
    // counts them.
    resbuf* xd = acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 3, 1040, 0.125, 1000, L"0A",
                               1002, L"}", 0);
    ASSERT_EQ(e->setXData(xd), Acad::eOk);
    acutRelRb(xd);
    entityId = append(e);
    auto* ghost = new KvGhost;
    ghost->m_size = 12.75;
    ghost->m_label = L"fantasma";
    ghost->m_ref = target;
    ghostId = append(ghost);
    // Four entities are appended and this one is erased, which leaves three live in model space.
    const AcDbObjectId gone = append(makeTestEntity());
    AcDbEntity* erased = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(erased, gone, AcDb::kForWrite), Acad::eOk);
    erased->erase();
    erased->close();
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    auto* dict = new AcDbDictionary;
    AcDbObjectId dictId;
    nod->setAt(L"KV__DICT", dict, dictId);
    // setAt leaves the new dictionary open, so it needs a close of its own besides the one of its
    // owner.
    dict->close();
    nod->close();
    ASSERT_EQ(db->setDimscale(20.0), Acad::eOk);
    ASSERT_EQ(db->setLuprec(2), Acad::eOk);
  }

  std::string dir;
  AcDbObjectId entityId, ghostId;
};

TEST_F(DrawingFileTest, SaveAndReopenKeepsEverything) {
  populate();
  const std::wstring first = path("first.kvd"), second = path("second.kvd");
  ASSERT_EQ(db->saveAs(first.c_str()), Acad::eOk);
  // Built with false, the database starts without the default drawing, so what it holds afterwards
  // comes from the file.
  AcDbDatabase reread(false);
  ASSERT_EQ(reread.readDwgFile(first.c_str()), Acad::eOk) << reread.lastFileError();
  // Saving what was read gives the same bytes: every object came back whole.
  ASSERT_EQ(reread.saveAs(second.c_str()), Acad::eOk);
  EXPECT_EQ(bytesOf(first), bytesOf(second));

  AcDbObjectId id;
  // Object ids belong to one database; the handle is what the file keeps, so the entity is looked
  // up by it.
  ASSERT_EQ(reread.getAcDbObjectId(id, false, entityId.handle()), Acad::eOk);
  KvTestEntity* e = nullptr;
  // The entity is on a locked layer: it reads, and refuses a write open.
  EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOnLockedLayer);
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(e->m_point, AcGePoint3d(1.5, -2.25, 3));
  EXPECT_TRUE(e->m_text == AcString(L"perfil \u00e7\u00e3o"));
  EXPECT_EQ(e->m_numbers.length(), 2);
  // The reference must point into the database that was read, not back into the one that was
  // saved.
  EXPECT_EQ(e->m_other.database(), &reread);
  EXPECT_TRUE(e->layer() == AcString(L"Trancado"));
  resbuf* xd = e->xData(L"KV_BARRA");
  ASSERT_NE(xd, nullptr);
  int items = 0;
  for (resbuf* rb = xd; rb; rb = rb->rbnext) ++items;
  EXPECT_EQ(items, 6);
  acutRelRb(xd);
  e->close();
  EXPECT_EQ(reread.dimscale(), 20.0);
  EXPECT_EQ(reread.luprec(), 2);
  EXPECT_EQ(reread.handseed(), db->handseed());
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(reread.getNamedObjectsDictionary(nod), Acad::eOk);
  EXPECT_TRUE(nod->has(L"KV__DICT"));
  nod->close();
  // The erased entity was not saved; model space lists what is left.
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, reread.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  ms->newIterator(it);
  int live = 0;
  for (; !it->done(); it->step()) ++live;
  delete it;
  ms->close();
  EXPECT_EQ(live, 3);
  // New objects continue the handles.
  const AcDbObjectId added = append(makeTestEntity(), &reread);
  // A handle below the saved seed could already belong to an object in the file, so the new one
  // must be at or above it.
  EXPECT_FALSE(added.handle() < db->handseed());
}

TEST_F(DrawingFileTest, UnknownClassSurvivesAsAProxyByteForByte) {
  populate();
  const std::wstring first = path("first.kvd"), second = path("second.kvd"),
                     third = path("third.kvd");
  ASSERT_EQ(db->saveAs(first.c_str()), Acad::eOk);
  // From here on the process no longer knows KvGhost, and its record in the file can only be held
  // as a proxy.
  deleteAcRxClass(KvGhost::desc());
  {
    AcDbDatabase reread(false);
    ASSERT_EQ(reread.readDwgFile(first.c_str()), Acad::eOk) << reread.lastFileError();
    AcDbObjectId id;
    ASSERT_EQ(reread.getAcDbObjectId(id, false, ghostId.handle()), Acad::eOk);
    AcDbProxyEntity* proxy = nullptr;
    ASSERT_EQ(acdbOpenObject(proxy, id, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(proxy->originalClassName(), L"KvGhost");
    EXPECT_TRUE(proxy->isAProxy());
    proxy->close();
    ASSERT_EQ(reread.saveAs(second.c_str()), Acad::eOk);
  }
  EXPECT_EQ(bytesOf(first), bytesOf(second));
  // With the class back, the proxy's bytes are the object again.
  KvGhost::rxInit();
  AcDbDatabase again(false);
  ASSERT_EQ(again.readDwgFile(second.c_str()), Acad::eOk) << again.lastFileError();
  AcDbObjectId id;
  ASSERT_EQ(again.getAcDbObjectId(id, false, ghostId.handle()), Acad::eOk);
  KvGhost* ghost = nullptr;
  ASSERT_EQ(acdbOpenObject(ghost, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ghost->m_size, 12.75);
  EXPECT_TRUE(ghost->m_label == AcString(L"fantasma"));
  EXPECT_FALSE(ghost->m_ref.isNull());
  ghost->close();
  ASSERT_EQ(again.saveAs(third.c_str()), Acad::eOk);
  EXPECT_EQ(bytesOf(first), bytesOf(third));
}

TEST_F(DrawingFileTest, BadFilesGiveAClearErrorAndChangeNothing) {
  populate();
  const std::wstring good = path("good.kvd"), bad = path("bad.kvd");
  ASSERT_EQ(db->saveAs(good.c_str()), Acad::eOk);
  const std::string file = bytesOf(good);
  ASSERT_GT(file.size(), 100u);
  AcDbDatabase target;
  // This entity is the witness: it must still open after all the failed reads into the same
  // database.
  const AcDbObjectId kept = append(makeTestEntity(), &target);

  EXPECT_EQ(target.readDwgFile(path("missing.kvd").c_str()), Acad::eFileNotFound);
  EXPECT_NE(std::wstring(target.lastFileError()).find(L"missing.kvd"), std::wstring::npos);

  std::string flipped = file;
  // XOR with a nonzero mask always changes the byte, whatever it was.
  flipped[file.size() / 2] ^= 0x5A;
  const std::pair<const char*, std::string> damaged[] = {
      {"empty", ""},
      {"not ours", "hello, world, this is not a drawing"},
      {"flipped byte", flipped},
      {"half", file.substr(0, file.size() / 2)},
      {"no checksum", file.substr(0, file.size() - 4)},
  };
  for (const auto& [what, bytes] : damaged) {
    writeBytes(bad, bytes);
    EXPECT_EQ(target.readDwgFile(bad.c_str()), Acad::eDwgNotRecoverable) << what;
    EXPECT_GT(std::wstring(target.lastFileError()).size(), 0u) << what;
  }
  // Every truncation, and damage the checksum does not see, is refused or read: never a crash.
  for (size_t length = 0; length < file.size(); length += (length < 64 ? 1 : 7)) {
    std::string cut = file.substr(0, length);
    writeBytes(bad, cut);
    EXPECT_NE(target.readDwgFile(bad.c_str()), Acad::eOk) << length;
  }
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, kept, AcDb::kForRead), Acad::eOk)
      << "the database keeps what it had";
  e->close();
  // sizeof counts the literal's terminating null, so the start is 7 + 1 = 8. Every third byte is
  // inverted from there, stopping before the four checksum bytes.
  for (size_t at = sizeof "KVDRAW" + 1; at + 4 < file.size(); at += 3) {
    std::string forged = file;
    forged[at] = static_cast<char>(forged[at] ^ 0xFF);
    resign(forged);
    writeBytes(bad, forged);
    // A fresh database for each forged file, since some of them may be read successfully and would
    // fill it.
    AcDbDatabase probe(false);
    const Acad::ErrorStatus es = probe.readDwgFile(bad.c_str());
    // An inverted byte may land in a value that is still valid, such as a coordinate, so success
    // is accepted as well as refusal.
    EXPECT_TRUE(es == Acad::eOk || es == Acad::eDwgNotRecoverable) << at;
  }
}

// An entity its class cannot read costs that entity only: the drawing opens with one line
// naming it, holds it as a proxy and writes its record back as it was.
TEST_F(DrawingFileTest, AnEntityItsClassRefusesIsKeptAsItWasSaved) {
  KvPicky::rxInit();
  populate();
  auto* good = new KvPicky;
  good->m_size = 2;
  append(good);
  auto* bad = new KvPicky;
  bad->m_size = -1;
  const AcDbObjectId badId = append(bad);
  const std::wstring first = path("picky.kvd"), second = path("picky-again.kvd");
  ASSERT_EQ(db->saveAs(first.c_str()), Acad::eOk);

  AcDbDatabase reread(false);
  ASSERT_EQ(reread.readDwgFile(first.c_str()), Acad::eOk) << reread.lastFileError();
  ACHAR handle[20];
  badId.handle().getIntoAsciiBuffer(handle);
  // The read returned eOk, so the text here is a notice about one entity and not the reason for a
  // failure.
  const std::wstring said = reread.lastFileError();
  EXPECT_NE(said.find(std::wstring(L"the object ") + handle + L" (KvPicky)"), std::wstring::npos)
      << said;
  EXPECT_EQ(said.find(L'\n'), std::wstring::npos) << said;
  AcDbObjectId id;
  ASSERT_EQ(reread.getAcDbObjectId(id, false, badId.handle()), Acad::eOk);
  AcDbObject* kept = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(kept, id, AcDb::kForRead), Acad::eOk);
  // KvPicky is still registered at this point; the entity is a proxy because its class refused the
  // record, not because the class is unknown.
  ASSERT_NE(AcDbProxyEntity::cast(kept), nullptr);
  EXPECT_STREQ(AcDbProxyEntity::cast(kept)->originalClassName(), L"KvPicky");
  kept->close();
  ASSERT_EQ(reread.saveAs(second.c_str()), Acad::eOk);
  EXPECT_EQ(bytesOf(second), bytesOf(first));
  deleteAcRxClass(KvPicky::desc());
}

TEST_F(DrawingFileTest, TheFormatVersionIsChecked) {
  populate();
  const std::wstring good = path("good.kvd"), bad = path("bad.kvd");
  ASSERT_EQ(db->saveAs(good.c_str()), Acad::eOk);
  const std::string file = bytesOf(good);
  const std::pair<Adesk::UInt32, const wchar_t*> cases[] = {{0, L"damaged"}, {7, L"newer version"}};
  for (const auto& [version, says] : cases) {
    std::string forged = file;
    std::memcpy(forged.data() + 9, &version, 4);  // after the magic and the item's tag
    // Without a new checksum the file would be refused as damaged before its version mattered, and
    // the case of version 7 would get the wrong message.
    resign(forged);
    writeBytes(bad, forged);
    AcDbDatabase probe(false);
    EXPECT_EQ(probe.readDwgFile(bad.c_str()), Acad::eDwgNotRecoverable) << version;
    EXPECT_NE(std::wstring(probe.lastFileError()).find(says), std::wstring::npos)
        << probe.lastFileError();
  }
}

// What the user had survives a save: a read-only mark, permissions, links, a full disk and
// the temporary file of a save that was killed.
TEST_F(DrawingFileTest, SavesKeepWhatTheUserHad) {
  populate();
  namespace fs = std::filesystem;
  const std::wstring target = path("kept.kvd");
  const std::string host = kvwin::hostPath(target);
  ASSERT_EQ(db->saveAs(target.c_str()), Acad::eOk);
  const std::string first = bytesOf(target);
  // Makes the drawing differ from the saved file, so the comparisons with its first bytes can tell
  // a refused save from one that went through.
  append(makeTestEntity());

  // Marked read-only: refused with the platform's message, the file as it was.
  fs::permissions(host, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(db->saveAs(target.c_str()), Acad::eFileAccessErr);
  EXPECT_NE(std::wstring(db->lastFileError()).find(L"Access is denied."), std::wstring::npos)
      << db->lastFileError();
  EXPECT_EQ(bytesOf(target), first);

  // Permissions stay what they were.
  fs::permissions(host, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(db->saveAs(target.c_str()), Acad::eOk);
  EXPECT_NE(bytesOf(target), first);
  EXPECT_EQ(fs::status(host).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A link is written through and stays a link, also when it names a file not made yet.
  const std::wstring link = path("link.kvd"), dangling = path("dangling.kvd");
  // Both link targets are relative names, resolved in the directory of the link itself.
  fs::create_symlink("kept.kvd", kvwin::hostPath(link));
  fs::create_symlink("later.kvd", kvwin::hostPath(dangling));
  append(makeTestEntity());
  ASSERT_EQ(db->saveAs(link.c_str()), Acad::eOk);
  EXPECT_TRUE(fs::is_symlink(kvwin::hostPath(link)));
  // Reading the link follows it, so this proves something only together with the check above that
  // it is still a link.
  EXPECT_EQ(bytesOf(link), bytesOf(target));
  ASSERT_EQ(db->saveAs(dangling.c_str()), Acad::eOk);
  EXPECT_TRUE(fs::is_symlink(kvwin::hostPath(dangling)));
  EXPECT_EQ(bytesOf(path("later.kvd")), bytesOf(target));

  // A save killed half-way left its temporary file (a process that is gone): the next save of
  // that file removes it; another file's, or a name that is not one, stays.
  const std::string dead = host + ".tmp4194305_12345",
                    other = kvwin::hostPath(path("other.kvd")) + ".tmp4194305_1",
                    notOne = host + ".tmpnotes";
  for (const std::string& f : {dead, other, notOne}) std::ofstream(f) << "half";
  ASSERT_EQ(db->saveAs(target.c_str()), Acad::eOk);
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(fs::exists(notOne));
  // The prefix ends in 4, so it catches the stale file but passes over kept.kvd.tmpnotes and the
  // temporary file of other.kvd.
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find("kept.kvd.tmp4"), std::string::npos) << e.path();
}

// A full disk says so, and the file on it stays whole. It needs a small file system of its own:
// a tmpfs, which only root may mount.
TEST_F(DrawingFileTest, AFullDiskSaysSo) {
  namespace fs = std::filesystem;
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  const std::string mount = dir + "/small";
  fs::create_directories(mount);
  if (std::system(("mount -t tmpfs -o size=64k tmpfs '" + mount + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here";
  // Unmounts on every way out of the test, including a failed ASSERT, and before TearDown removes
  // the directory that holds the mount point.
  struct Unmount {
    std::string at;
    ~Unmount() { (void)std::system(("umount '" + at + "'").c_str()); }
  } unmount{mount};
  populate();
  const std::wstring target = widen(mount + "/full.kvd");
  ASSERT_EQ(db->saveAs(target.c_str()), Acad::eOk);
  const std::string first = bytesOf(target);
  // Twice the size must fit in 64k, so there is room for a new copy beside the old file and the
  // first save is far from the limit.
  ASSERT_LT(first.size() * 2, 64u * 1024u) << "the drawing must fit once";
  {
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    // The end points alone are six doubles, 48 bytes a line: 96,000 bytes for 2000 lines, against
    // the 65,536 of the mounted disk.
    for (int i = 0; i < 2000; ++i) {
      auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
      ms->appendAcDbEntity(line);
      line->close();
    }
    ms->close();
  }
  EXPECT_EQ(db->saveAs(target.c_str()), Acad::eFileAccessErr);
  EXPECT_NE(std::wstring(db->lastFileError()).find(L"There is not enough space on the disk."),
            std::wstring::npos)
      << db->lastFileError();
  EXPECT_EQ(bytesOf(target), first);
  std::size_t files = 0;
  // is_regular_file() adds 1 for each file, so the total is 1 when only full.kvd remains.
  for (const auto& e : fs::directory_iterator(mount)) files += e.is_regular_file();
  EXPECT_EQ(files, 1u) << "no temporary file left";
}

}  // namespace
