// The hole indicator, the plate label and the free labels of the connection details.
#include "common/members/KvConnMarks.h"

#include <cwchar>
#include <string>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "base/KvConnStyles.h"
#include "base/KvConnText.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"

namespace {

constexpr int kNumberSize = 50;

// The detail's style with its scale passed through the viewport adjustment, and the style a
// leader takes: the leader variant, or the style itself where the drawing has no variant.
struct MarkStyle {
  double s = 1.0;
  AcDbObjectId style;
  AcDbObjectId leader;
};

MarkStyle markStyle(const ACHAR* name) {
  KvConnDimStyle found;
  KvConnLookupDimStyle(name, found);
  MarkStyle m;
  m.s = kvAdjustDimScale(found.dimscale);
  m.style = found.style;
  m.leader = found.leaderStyle.isNull() ? found.style : found.leaderStyle;
  return m;
}

AcDbDatabase* workingDb() {
  return acdbHostApplicationServices() ? acdbHostApplicationServices()->workingDatabase() : nullptr;
}

// A text style by name, or the drawing's current one where it has none of that name.
AcDbObjectId textStyle(const ACHAR* name) {
  AcDbObjectId id;
  if (getTextStyleIdFromString(name, id) == Acad::eOk && !id.isNull()) return id;
  AcDbDatabase* db = workingDb();
  return db ? db->textstyle() : AcDbObjectId();
}

bool present(const AcGePoint3d& p) { return !p.isEqualTo(AcGePoint3d::kOrigin); }

// A leader of its own; arrow false for the later pieces of a chain, whose first vertex only
// joins the piece before.
void addLeader(std::initializer_list<AcGePoint3d> points, const AcDbObjectId& style,
               bool arrow = true) {
  auto* leader = new AcDbLeader();
  if (AcDbDatabase* db = workingDb()) leader->setDatabaseDefaults(db);
  for (const AcGePoint3d& p : points) leader->appendVertex(p);
  if (!style.isNull()) leader->setDimensionStyle(style);
  if (!arrow) leader->disableArrowHead();
  if (append(leader) == 0) {
    delete leader;
    return;
  }
  leader->close();
}

// The label's layer, by the user's name of "REGUA120".
void toLabelLayer(AcDbEntity* entity) {
  ACHAR name[kvUsrLayerBufferSize];
  if (KvUsrLayer(const_cast<ACHAR*>(L"REGUA120"), name) != 0) entity->setLayer(name);
}

std::wstring numberText(double value) {
  ACHAR text[kNumberSize + 16];
  kvDoubleToStr(value, 9, text);
  TrimLine(text, kNumberSize - 1);
  return text;
}

KvConnDimStyleReader gStyleReader = nullptr;

}  // namespace

void InsertIndicatorLeader(IndicatorLeaderData data) {
  const MarkStyle style = markStyle(data.dimStyle);
  const double s = style.s;
  // The arrow points at the feature: the start of the first piece drawn.
  bool first = true;
  auto piece = [&](const AcGePoint3d& from, const AcGePoint3d& to) {
    addLeader({from, to}, style.leader, first);
    first = false;
  };
  if (present(data.P3)) piece(data.P3, data.P2);
  if (present(data.P2)) piece(data.P2, data.P1);
  if (present(data.P1)) piece(data.P1, data.P0);
  piece(data.P0, data.P0 + AcGeVector3d(7 * s, 0, 0));

  resbuf saved;
  const bool echoSaved = acedGetVar(L"CMDECHO", &saved) == RTNORM;
  resbuf off;
  off.restype = RTSHORT;
  off.resval.rint = 0;
  off.rbnext = nullptr;
  acedSetVar(L"CMDECHO", &off);

  const std::wstring block = std::wstring(data.blockFolder ? data.blockFolder : L"") + L"IND_F4";
  const ads_point at = {data.P0.x + 7 * s, data.P0.y, 0.0};
  const std::wstring number = numberText(data.number);
  acedCommand(RTSTR, L"INSERT", RTSTR, block.c_str(), RT3DPOINT, at, RTREAL, s, RTSTR, L"", RTSTR,
              L"", RTSTR, number.c_str(), RTNONE);

  if (echoSaved) acedSetVar(L"CMDECHO", &saved);
}

void InsertChapaLabel(ChapaLabelData data) {
  const MarkStyle style = markStyle(data.dimStyle);
  const double s = style.s;
  const bool right = data.P1.x > data.P0.x;
  const AcGeVector3d toSide(right ? 1.0 : -1.0, 0.0, 0.0);
  addLeader({data.P0, data.P1, data.P1 + 4 * s * toSide}, style.leader);

  auto* label = new AcDbMText();
  if (AcDbDatabase* db = workingDb()) label->setDatabaseDefaults(db);
  label->setContents((L"CH " + numberText(data.thickness)).c_str());
  label->setTextHeight(2 * s);
  label->setTextStyle(textStyle(L"REGUA100"));
  toLabelLayer(label);
  label->setAttachment(right ? AcDbMText::kMiddleLeft : AcDbMText::kMiddleRight);
  label->setLocation(data.P1 + 5 * s * toSide);
  if (append(label) == 0) {
    delete label;
    return;
  }
  label->close();
}

void SetPluginDimStyleReader(KvConnDimStyleReader reader) { gStyleReader = reader; }

void AddMTextLabel(AcGePoint3d point, const ACHAR* text) {
  ACHAR name[kConnDimStyleNameSize];
  std::wcscpy(name, kConnCurrentDimStyle);
  if (gStyleReader != nullptr) gStyleReader(name, kConnDimStyleNameSize);
  name[kConnDimStyleNameSize - 1] = L'\0';
  const MarkStyle style = markStyle(name);

  auto* label = new AcDbMText();
  if (AcDbDatabase* db = workingDb()) label->setDatabaseDefaults(db);
  label->setContents(text ? text : L"");
  label->setTextHeight(2 * style.s);
  label->setTextStyle(textStyle(L"REGUA120"));
  toLabelLayer(label);
  label->setAttachment(AcDbMText::kBottomCenter);
  if (append(label) == 0) {
    delete label;
    return;
  }
  label->setLocation(point);
  label->close();
}
