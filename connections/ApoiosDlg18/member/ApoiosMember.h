/*
 * Opens a database entity by id and casts it to the wanted class, and supplies the shared
 * tolerance and rotation about Z. The guard tests true only when both the open and the cast
 * succeed.
 */
#pragma once
// A structural member opened by id for one operation and closed when it goes out of scope.
#include "KvObjects18/object/KvObject.h"
#include "db/AcDbObjectId.h"

namespace apoios {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-6;

template <class T = KvObject>
class Aberto {
 public:
  Aberto(const AcDbObjectId& id, AcDb::OpenMode mode) {
    AcDbEntity* ent = nullptr;
    if (id.isNull() || acdbOpenAcDbEntity(ent, id, mode) != Acad::eOk) return;
    entity_ = ent;
    // An entity of another class leaves object_ null but entity_ set, so it is still closed
    // although the guard tests false.
    object_ = T::cast(ent);
  }
  ~Aberto() { close(); }
  Aberto(const Aberto&) = delete;
  Aberto& operator=(const Aberto&) = delete;
  void close() {
    if (entity_ != nullptr) entity_->close();
    entity_ = nullptr;
    object_ = nullptr;
  }
  explicit operator bool() const { return object_ != nullptr; }
  T* operator->() const { return object_; }
  T* get() const { return object_; }
  AcDbEntity* entity() const { return entity_; }

 private:
  AcDbEntity* entity_ = nullptr;
  T* object_ = nullptr;
};

inline AcGeVector3d girado(AcGeVector3d v, double angulo) {
  return v.rotateBy(angulo, AcGeVector3d::kZAxis);
}

}  // namespace apoios
