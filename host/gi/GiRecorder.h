#pragma once
// The host's drawing context: a world and a viewport draw that record every primitive into
// a Record, with the traits, selection marker and model transform in force.
#include <memory>
#include <vector>

#include "gi/GiRecord.h"

namespace kvgi {

// What the recorder needs to know of a lightweight polyline. The database layer installs
// the reader (the graphics library does not know the database's classes).
struct PlineVertices {
  std::vector<AcGePoint3d> points;  // in world coordinates of the polyline (elevation applied)
  std::vector<double> bulges;       // one per vertex
  bool closed = false;
  AcGeVector3d normal{0, 0, 1};  // bulges turn counter-clockwise about it
};
using PlineReader = bool (*)(const AcDbPolyline& polyline, PlineVertices& out);
KVGI_API void setPlineReader(PlineReader reader);

class KVGI_API Recorder {
 public:
  explicit Recorder(Record& record);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  AcGiWorldDraw& worldDraw();
  AcGiViewportDraw& viewportDraw();

  // Draws one object at the top: its setAttributes, its worldDraw and, when that answers
  // false, its viewportDraw. Its primitives are owned by drawable->id() (or by owner when
  // given). Traits start afresh for each object. Answers the number of primitives recorded;
  // a null drawable records nothing.
  size_t drawObject(AcGiDrawable* drawable, const AcDbObjectId& owner = AcDbObjectId::kNull);

  // The owner of primitives drawn straight through worldDraw()/viewportDraw().
  void setOwner(const AcDbObjectId& owner);
  // The traits the next primitive gets; reset by drawObject.
  Traits& traits();
  void resetTraits();

  // Drawing inside a block reference: by-block traits of what is drawn take these (colour,
  // linetype, line weight), and the layer 0 takes the reference's layer. Pushed ones nest.
  void pushInherited(const Traits& blockTraits);
  void popInherited();
  // The database's layer "0" and its BYLAYER and BYBLOCK linetypes, for the rule above.
  void setSpecialIds(const AcDbObjectId& layerZero, const AcDbObjectId& linetypeByLayer,
                     const AcDbObjectId& linetypeByBlock);

  // A transform applied below every model transform (a block reference's).
  void pushTransform(const AcGeMatrix3d& xform);
  void popTransform();

  // The answers of the drawing context.
  void setDatabase(AcDbDatabase* database);
  void setPlotGeneration(bool on);
  void setPsOut(bool on);
  void setRegenType(AcGiRegenType type);
  void setDragging(bool on);
  void setRegenAbort(bool on);
  void setDeviation(double deviation);
  void setNumberOfIsolines(Adesk::UInt32 count);

  struct State;

 private:
  std::unique_ptr<State> m_state;
};

}  // namespace kvgi
