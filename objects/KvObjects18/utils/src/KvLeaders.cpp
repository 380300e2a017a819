// Leaders and hole dimensions.
#include "utils/KvLeaders.h"

#include "win/Crt.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "drawing/KvAppend.h"
#include "utils/KvDimScale.h"

namespace {

// The kind of the leader child in a dimension style family.
constexpr int kLeaderKind = 7;

// Null without host services or without a database; getDimStyleIdOrCurrent reports either case as
// eNoDatabase.
AcDbDatabase* workingDatabase() {
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

// The annotation goes to the side away from the arrow.
double directionSign(const AcGePoint3dArray& pts) {
  // Points one above the other count as running to the right. An arrow at x = 10 with the last
  // point at x = 4 gives -1.0, so the annotation goes to the left.
  return pts.first().x > pts.last().x ? -1.0 : 1.0;
}

// Adds the entity and closes it; one that was not added is deleted here.
bool addEntity(AcDbEntity* entity, AcDbObjectIdArray& ids) {
  AcDbObjectId id;
  // Until append succeeds the entity belongs to this function and must be deleted. Afterwards it
  // belongs to the drawing and may only be closed.
  if (!append(entity, id)) {
    delete entity;
    return false;
  }
  ids.append(id);
  entity->close();
  return true;
}

void putOnLayer(AcDbEntity* entity, const wchar_t* layer) {
  if (layer) entity->setLayer(layer);
}

// The leader and its annotation: the leader's own close comes after it is attached.
bool addLeader(const AcGePoint3dArray& pts, const AcDbObjectId& style,
               const AcDbObjectId& annotation, const wchar_t* layer, AcDbObjectIdArray& ids) {
  auto* leader = new AcDbLeader();
  leader->setDimensionStyle(style);
  // The vertices keep the order of pts, which puts the arrow at the first point.
  for (int i = 0; i < pts.length(); ++i) leader->appendVertex(pts[i]);
  putOnLayer(leader, layer);
  AcDbObjectId id;
  if (!append(leader, id)) {
    delete leader;
    return false;
  }
  ids.append(id);
  // The annotation is attached by its id, so it must already be in the drawing. That is why both
  // builders append their text before they call this.
  leader->attachAnnotation(annotation);
  leader->close();
  return true;
}

}  // namespace

Acad::ErrorStatus getDimStyleIdOrCurrent(AcDbObjectId& id, const wchar_t* name) {
  AcDbDatabase* db = workingDatabase();
  if (!db) return Acad::eNoDatabase;
  if (!name) {
    id = db->dimstyle();
    return Acad::eOk;
  }
  AcDbDimStyleTable* table = nullptr;
  Acad::ErrorStatus es = db->getDimStyleTable(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  // The table is closed before the status is returned, so a name that is not found does not leave
  // it open.
  es = table->getAt(name, id, false);
  table->close();
  return es;
}

// The text is created first because the leader needs its id. Its place is worked out from the last
// point, the side away from the arrow and the sizes of the style.
Acad::ErrorStatus CriaLeader(const AcGePoint3dArray& pts, const wchar_t* text,
                             const wchar_t* dimStyle, AcDbObjectIdArray& ids, const wchar_t* layer,
                             AcGePoint3d& textPoint) {
  if (pts.isEmpty()) return Acad::eInvalidInput;
  AcDbObjectId styleId;
  Acad::ErrorStatus es = getDimStyleIdOrCurrent(styleId, dimStyle);
  if (es != Acad::eOk) return es;
  // Without a leader child the style found stays.
  AcDbObjectId child;
  // The child replaces the style before any size is read, so the text and the leader both follow
  // the leader child where there is one.
  if (kvDimStyleToFamily(styleId, child, kLeaderKind) == Acad::eOk && !child.isNull())
    styleId = child;

  AcDbDimStyleTableRecord* style = nullptr;
  es = acdbOpenObject(style, styleId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  const double s = kvAdjustDimScale(style->dimscale());
  const double arrow = style->dimasz();
  const double gap = style->dimgap();
  const AcCmColor colour = style->dimclrt();
  style->close();

  const double sign = directionSign(pts);
  auto* mtext = new AcDbMText();
  mtext->setContents(text ? text : L"");
  kvSetTextFromDimStyle(styleId, mtext);
  // With an arrow of 2.5, a gap of 0.625 and a scale of 10, the text starts 31.25 beside the last
  // point and 6.25 above it. The sign turns only the horizontal part, so the text sits above the
  // point on either side.
  textPoint = pts.last() + AcGeVector3d((arrow + gap) * sign * s, gap * s, 0.0);
  mtext->setLocation(textPoint);
  // The attachment corner is the one nearest the last point, so a longer text grows away from the
  // leader and not back over it.
  mtext->setAttachment(sign > 0 ? AcDbMText::kBottomLeft : AcDbMText::kBottomRight);
  mtext->setColor(colour, Adesk::kTrue);
  AcDbObjectId mtextId;
  if (!append(mtext, mtextId)) {
    delete mtext;
    return Acad::eNotApplicable;
  }
  // The id is stored before the leader is tried, so a caller still gets the text's id when the
  // leader fails.
  ids.append(mtextId);
  mtext->close();

  if (!addLeader(pts, styleId, mtextId, layer, ids)) return Acad::eNotApplicable;
  return Acad::eOk;
}

Acad::ErrorStatus CriaLeader(const AcGePoint3dArray& pts, const wchar_t* text,
                             const wchar_t* dimStyle, const wchar_t* layer,
                             AcGePoint3d& textPoint) {
  // The ids are dropped here, but the entities stay in the drawing.
  AcDbObjectIdArray ids;
  return CriaLeader(pts, text, dimStyle, ids, layer, textPoint);
}

// The number comes first because its measured width sets the size of the diamond, and because the
// leader is attached to it. The text takes its sizes from the style found, and only the leader
// uses the leader child.
Acad::ErrorStatus CotaFuro(const AcGePoint3dArray& pts, int count, const wchar_t* dimStyle,
                           AcDbObjectIdArray& ids, const wchar_t* layer, AcGePoint3d& textPoint) {
  if (pts.isEmpty()) return Acad::eInvalidInput;
  AcDbObjectId styleId;
  Acad::ErrorStatus es = getDimStyleIdOrCurrent(styleId, dimStyle);
  if (es != Acad::eOk) return es;
  AcDbDimStyleTableRecord* style = nullptr;
  es = acdbOpenObject(style, styleId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  // The text height in drawing units, which the spacing of the whole callout is built on.
  const double h = style->dimtxt() * kvAdjustDimScale(style->dimscale());
  style->close();

  const double sign = directionSign(pts);
  const AcGePoint3d last = pts.last();

  auto* number = new AcDbMText();
  wchar_t digits[34];
  number->setContents(_itow(count, digits, 10));
  kvSetTextFromDimStyle(styleId, number);
  putOnLayer(number, layer);
  // Half the diagonal of the diamond: half the number's width plus one text height, so 4.5 for a
  // width of 4 and a height of 2.5. The contents and text style must be set before this, since the
  // width depends on them. The value is negative when the callout runs to the left, which mirrors
  // everything placed with it.
  double o = number->actualWidth() * 0.5 + h;
  if (sign < 0) o = -o;
  // One half diagonal from the last point is the centre of the diamond, and the number is attached
  // there by its middle.
  textPoint = last + AcGeVector3d(o, 0.0, 0.0);
  number->setLocation(textPoint);
  number->setAttachment(AcDbMText::kMiddleCenter);
  AcDbObjectId numberId;
  if (!append(number, numberId)) {
    delete number;
    return Acad::eNotApplicable;
  }
  ids.append(numberId);
  number->close();

  // A family without a leader child gives the leader the style itself.
  AcDbObjectId leaderStyle;
  if (kvDimStyleToFamily(styleId, leaderStyle, kLeaderKind) != Acad::eOk || leaderStyle.isNull())
    leaderStyle = styleId;
  if (!addLeader(pts, leaderStyle, numberId, layer, ids)) return Acad::eNotApplicable;

  auto* diamond = new AcDbPolyline();
  const AcGePoint2d corner(last.x, last.y);
  // With the last point at (0, 0) and o = 4.5 the outline runs (0, 0), (4.5, 4.5), (9, 0), (4.5,
  // -4.5) and back to (0, 0). The leader thus ends on a corner, and the repeated first vertex
  // closes the outline.
  const AcGePoint2d vertices[] = {corner, corner + AcGeVector2d(o, o),
                                  corner + AcGeVector2d(2 * o, 0.0), corner + AcGeVector2d(o, -o),
                                  corner};
  for (unsigned int i = 0; i < 5; ++i) diamond->addVertexAt(i, vertices[i]);
  putOnLayer(diamond, layer);
  if (!addEntity(diamond, ids)) return Acad::eNotApplicable;

  auto* diameter = new AcDbMText();
  diameter->setContents(L"%%c");
  kvSetTextFromDimStyle(styleId, diameter);
  putOnLayer(diameter, layer);
  // The x is that of the diamond's left corner on either side: the last point itself when running
  // right, and last.x + 2 * o when running left, where o is negative. With o = -4.5 that is 9 to
  // the left.
  diameter->setLocation(AcGePoint3d(last.x + (sign < 0 ? 2 * o : 0.0), last.y + 2 * h, last.z));
  if (!addEntity(diameter, ids)) return Acad::eNotApplicable;
  return Acad::eOk;
}

Acad::ErrorStatus CotaFuro(const AcGePoint3dArray& pts, int count, const wchar_t* dimStyle,
                           const wchar_t* layer, AcGePoint3d& textPoint) {
  AcDbObjectIdArray ids;
  return CotaFuro(pts, count, dimStyle, ids, layer, textPoint);
}
