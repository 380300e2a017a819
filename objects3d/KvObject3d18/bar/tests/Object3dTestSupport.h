#pragma once
// What the bar tests share: a session with the object library and this module loaded into a
// fresh drawing, and a recorder of what an entity draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "gi/GiRecorder.h"
#include "rx/AcRxDynamicLinker.h"

constexpr double kPi = 3.14159265358979323846;

// The solid tests' I section: 200 high with sloped flanges, seen in section.
inline std::unique_ptr<KvILaminadoUSA> iProfile() {
  AcGePoint3d s(0, 0, 0);
  return std::make_unique<KvILaminadoUSA>(s, KvObject::Secao, 200, 100, 5.6, (100 - 5.6) / 4, 0.05,
                                          8, 3.2, 8.5, 0, 0, 1000, 2700, 21.2,
                                          KvILaminadoUSA::kSlopedFlanges);
}

class Object3dTest : public kvtest::Session {
 protected:
  Object3dTest() : Session({L"KvObjects18", L"KvObject3d18"}) {}

  // A file in the test's own state folder.
  static std::wstring stateFile(const std::wstring& name) {
    const char* state = std::getenv("KVHOST_STATE");
    std::wstring folder = state != nullptr ? std::wstring(state, state + std::strlen(state)) : L".";
    return folder + L"/" + name;
  }

  // The primitives an entity draws.
  static kvgi::Record drawn(AcDbEntity& entity) {
    kvgi::Record record;
    kvgi::Recorder recorder(record);
    recorder.drawObject(&entity);
    return record;
  }
};
