#pragma once
// The editing module loaded into the host with the core object library: a drawing, members
// and lines placed directly, and the entity lists read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLine.h"
#include "db/AcDbObject.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdInputPointManager.h"
#include "ed/CommandLine.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Codepage.h"
#include "win/Resources.h"

// The id of the item with that text, in the menu or its submenus; 0 when there is none.
inline int itemNamed(HMENU menu, const wchar_t* name) {
  for (int k = 0, n = GetMenuItemCount(menu); k < n; ++k) {
    if (HMENU sub = GetSubMenu(menu, k)) {
      if (int id = itemNamed(sub, name)) return id;
      continue;
    }
    wchar_t text[256] = L"";
    GetMenuStringW(menu, static_cast<UINT>(k), text, 256, MF_BYPOSITION);
    if (std::wstring(text) == name) return static_cast<int>(GetMenuItemID(menu, k));
  }
  return 0;
}

class ZudiduvaTest : public kvtest::Session {
 protected:
  ZudiduvaTest() : Session({L"KvObjects18", L"Zudiduva18"}, true) {}

  // A plate 200 wide and 10 thick from start along angle, seen from above (view 1): its
  // outline runs 5 either side of the axis.
  static AcDbObjectId plate(AcGePoint3d start, double length, double angle = 0.0,
                            KvObject::KvVistas view = KvObject::Superior) {
    auto* m = new KvChapa(start, view, 200, 10, length, 0, angle);
    AcDbObjectId id;
    if (!::append(m, id)) {
      delete m;
      return AcDbObjectId();
    }
    m->close();
    return id;
  }
  static AcDbObjectId line(const AcGePoint3d& a, const AcGePoint3d& b) {
    auto* l = new AcDbLine(a, b);
    AcDbObjectId id;
    if (!::append(l, id)) {
      delete l;
      return AcDbObjectId();
    }
    l->close();
    return id;
  }
  static void name(const AcDbObjectId& id, ads_name n) {
    ads_name got;
    acdbGetAdsName(got, id);
    n[0] = got[0], n[1] = got[1];
  }
  static std::wstring handle(const AcDbObjectId& id) {
    wchar_t h[17];
    id.handle().getIntoAsciiBuffer(h, 17);
    return h;
  }
  // Gives the entity one application's data, registering the application.
  static void xdata(const AcDbObjectId& id, resbuf* data) {
    acdbRegApp(data->resval.rstring);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(e->setXData(data), Acad::eOk);
    e->close();
    acutRelRb(data);
  }
  // Every item of the entity's data, "code value" each, applications in their order.
  static std::vector<std::wstring> records(const AcDbObjectId& id, const wchar_t* app = nullptr) {
    std::vector<std::wstring> out;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return out;
    resbuf* rb = e->xData(app);
    e->close();
    for (resbuf* p = rb; p; p = p->rbnext) {
      std::wstring v;
      if (p->restype == 1070)
        v = std::to_wstring(p->resval.rint);
      else if (p->restype == 1040)
        v = std::to_wstring(static_cast<int>(std::lround(p->resval.rreal)));
      else if (p->restype >= 1000 && p->restype <= 1005)
        v = p->resval.rstring ? p->resval.rstring : L"";
      out.push_back(std::to_wstring(p->restype) + L" " + v);
    }
    acutRelRb(rb);
    return out;
  }
  // Queues the lines and runs them as the user typed them (commands and their answers alike).
  static void run(const std::vector<std::wstring>& lines) {
    for (const auto& l : lines) kved::pushInput(l);
    kved::runQueuedCommands();
  }
  static std::wstring said() { return kved::transcript(); }
};
