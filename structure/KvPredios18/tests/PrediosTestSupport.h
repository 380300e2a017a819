#pragma once
// What the building generator's tests share: a session with the object library, the 3D
// entities and this module loaded into a fresh drawing, and bars made in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvPredios18/KvPredios.h"
#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"

inline std::string narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
  return s;
}

class PrediosTest : public kvtest::Session {
 protected:
  PrediosTest() : Session({L"KvObjects18", L"KvObject3d18", L"KvPredios18"}) {}

  // A bar of the model in the current space.
  AcDbObjectId bar(AcGePoint3d s, AcGePoint3d e, int code = 10,
                   const wchar_t* misc = L"H=200 B=100 T=8 D=6 P=20 ANG=0") {
    auto* b = new KvObject3d(s, e);
    b->setPerfilCode(code);
    b->setMiscelaneaStr(misc);
    AcDbObjectId id;
    if (!::append(b, id)) {
      delete b;
      return id;
    }
    b->close();
    return id;
  }
};
