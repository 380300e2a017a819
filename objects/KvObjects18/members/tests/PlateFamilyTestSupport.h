#pragma once
// What the plate, welded I, round bar and stud bolt tests share: the classes registered and
// record round trips through a DWG filer, DXF and the drawing file.
#include <functional>
#include <memory>
#include <string>

#include "MembersTestSupport.h"
#include "TypesTestSupport.h"
#include "ed/Transcript.h"
#include "members/KvBarraRedonda.h"
#include "members/KvChapa.h"
#include "members/KvISoldado.h"
#include "members/KvStudBolts.h"
#include "win/Paths.h"

class PlateFamilyTest : public MemberTest {
 protected:
  static void SetUpTestSuite() {
    MemberTest::SetUpTestSuite();
    KvChapa::rxInit();
    KvBarraRedonda::rxInit();
    KvISoldado::rxInit();
    KvStudBolts::rxInit();
    acrxBuildClassHierarchy();
  }

  // Everything an object files, as item texts.
  static std::vector<std::string> record(const AcDbObject* m) {
    kvtest::RecordingDwgFiler f(AcDb::kFileFiler);
    EXPECT_EQ(m->dwgOutFields(&f), Acad::eOk);
    return f.texts();
  }
  template <class T>
  static std::unique_ptr<T> viaDwg(const T* m) {
    kvdb::MemoryDwgFiler f(AcDb::kFileFiler);
    EXPECT_EQ(m->dwgOutFields(&f), Acad::eOk);
    f.rewind();
    std::unique_ptr<T> back(T::cast(T::desc()->create()));
    EXPECT_EQ(back->dwgInFields(&f), Acad::eOk);
    return back;
  }
  template <class T>
  static std::unique_ptr<T> viaDxf(const T* m) {
    kvdb::MemoryDxfFiler f;
    EXPECT_EQ(m->dxfOutFields(&f), Acad::eOk);
    f.rewind();
    std::unique_ptr<T> back(T::cast(T::desc()->create()));
    EXPECT_EQ(back->dxfInFields(&f), Acad::eOk);
    return back;
  }
  // Saves the entities to a drawing file, reads it back and gives each reopened record to
  // check (same order as made).
  void viaDrawingFile(const std::vector<std::function<AcDbEntity*()>>& makes, const char* file,
                      const std::function<void(size_t, AcDbObject*)>& check) {
    std::vector<AcDbObjectId> ids;
    for (const auto& make : makes) ids.push_back(append(make()));
    const std::string dir = kvwin::stateDir();
    const std::wstring path =
        std::wstring(dir.begin(), dir.end()) + L"/" + std::wstring(file, file + strlen(file));
    ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
    auto* reopened = new AcDbDatabase(false);
    ASSERT_EQ(reopened->readDwgFile(path.c_str()), Acad::eOk);
    acdbHostApplicationServices()->setWorkingDatabase(reopened);
    for (size_t i = 0; i < ids.size(); ++i) {
      SCOPED_TRACE(i);
      AcDbObjectId id;
      ASSERT_EQ(reopened->getAcDbObjectId(id, false, ids[i].handle()), Acad::eOk);
      AcDbObject* m = nullptr;
      ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
      check(i, m);
      m->close();
    }
    acdbHostApplicationServices()->setWorkingDatabase(db);
    delete reopened;
  }
  // What LIST prints.
  static std::wstring listed(const AcDbEntity& e) {
    kved::clearTranscript();
    e.list();
    return kved::transcript();
  }
};
