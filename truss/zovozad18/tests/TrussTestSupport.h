#pragma once
// What the truss tests share: the drawing session with the modules each test names, the truss
// module's own path in the installation root, and an entity's handle as the bar records and
// the AutoLISP functions write it.
#include <string>
#include <utility>
#include <vector>

#include "KvSession/KvSession.h"
#include "db/AcDbObject.h"

inline constexpr double kPi = 3.14159265358979323846;

class TrussTest : public kvtest::Session {
 protected:
  // The module that the tests of its commands load after the object library.
  static inline const std::wstring kTrussModule = L"" KV_TEST_ROOT "/Support/zovozad18.arx";

  // The modules load in this order; withLisp connects AutoLISP to the editor first.
  explicit TrussTest(std::vector<std::wstring> modules = {L"KvObjects18"}, bool withLisp = false)
      : Session(std::move(modules), withLisp) {}

  // The handle's text, without the pick's braces.
  static std::wstring handle(const AcDbObjectId& id) {
    wchar_t text[17];
    id.handle().getIntoAsciiBuffer(text, 17);
    return text;
  }
};
