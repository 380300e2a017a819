// The plate-thickness label of the splice-plate detail.
#include "Espessura.h"

#include <string>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "base/KvConnStyles.h"
#include "base/KvConnText.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"

namespace {

// Null when no host application services exist; the callers then skip setDatabaseDefaults.
AcDbDatabase* workingDb() {
  return acdbHostApplicationServices() ? acdbHostApplicationServices()->workingDatabase() : nullptr;
}

}  // namespace

// The first vertex is the arrow tip. The object owns m_leader until the drawing accepts it, while
// m_end keeps the point from which Draw steps on.
Espessura::Espessura(AcGePoint3d start) : m_leader(new AcDbLeader()), m_end(start) {
  if (AcDbDatabase* db = workingDb()) m_leader->setDatabaseDefaults(db);
  m_leader->appendVertex(start);
}

Espessura::~Espessura() {
  // Once appended, the leader belongs to the database, and deleting it here would free an object
  // the drawing still holds.
  if (m_appended == 0) delete m_leader;
}

void Espessura::SetDimStyle(const ACHAR* name) {
  if (name == nullptr) return;
  AcDbObjectId child;
  // AutoCAD keeps the leader variant of a dimension style under the suffix "$7". Without such a
  // child the leader keeps the style it has.
  if (getDimStyleIdFromString((std::wstring(name) + L"$7").c_str(), child) == Acad::eOk &&
      !child.isNull())
    m_leader->setDimensionStyle(child);
  KvConnDimStyle style;
  const bool current = std::wstring(name) == kConnCurrentDimStyle;
  if (KvConnLookupDimStyle(name, style) || current) m_scale = kvAdjustDimScale(style.dimscale);
}

void Espessura::Draw() {
  if (m_appended != 0) return;
  const double s = m_scale;
  // With a scale of 10 and a start at (0, 0) the elbow falls at (-70, 70). A text 30 wide then
  // puts the last vertex at (-110, 70) and the text's bottom right corner at (-80, 80).
  m_end += AcGeVector3d(-7 * s, 7 * s, 0);
  m_leader->appendVertex(m_end);
  // A value of zero gives the bare two-vertex leader, with no text and no shoulder.
  if (m_value != 0.0) {
    ACHAR text[64] = {};
    kvDoubleToStr(m_value, 9, text);
    TrimLine(text, 63);
    auto* label = new AcDbMText();
    if (AcDbDatabase* db = workingDb()) label->setDatabaseDefaults(db);
    label->setContents(text);
    label->setTextHeight(2 * s);
    // Without "REGUA100" the label keeps the drawing's current text style.
    AcDbObjectId style;
    if (getTextStyleIdFromString(L"REGUA100", style) == Acad::eOk && !style.isNull())
      label->setTextStyle(style);
    wchar_t layer[32] = L"REGUA80";
    label->setLayer(KvLayerToUsr(layer));
    label->setAttachment(AcDbMText::kBottomRight);
    // The width depends on contents, height and text style, so it is measured only after all three
    // are set.
    const double w = label->actualWidth();
    m_leader->appendVertex(m_end + AcGeVector3d(-(s + w), 0, 0));
    label->setLocation(m_end + AcGeVector3d(-s, s, 0));
    if (append(label) == 0)
      delete label;
    else
      label->close();
  }
  m_appended = 1;
  if (append(m_leader) == 0) {
    // The drawing refused it: the label keeps it to free it.
    m_appended = 0;
    return;
  }
  m_leader->close();
}
