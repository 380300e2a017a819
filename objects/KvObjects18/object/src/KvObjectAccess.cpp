// Accessors, view names, placement of the two axes, extensions, holes and the father.
#include <cmath>
#include <cwchar>

#include "object/KvObject.h"
#include "object/KvObjectExtension.h"

namespace {

const double kPi = 3.14159265358979323846;

// Into [0, 2pi).
double normalAngle(double a) {
  const double twoPi = 2.0 * kPi;
  // fmod keeps the sign of its argument, so a negative angle needs one more turn: -pi/2 stays
  // -pi/2 here and becomes 3pi/2 on the next line.
  a = std::fmod(a, twoPi);
  if (a < 0.0) a += twoPi;
  // A tiny negative angle plus 2pi can round to 2pi itself, which lies outside the half-open
  // range.
  if (a >= twoPi) a = 0.0;
  return a;
}

// Indexed directly by the value of TipoBarra, so the order must follow the enum. A new bar type
// needs an entry here, the larger array size and a wider bound in tipoBarraStr.
const wchar_t* const kTipoBarraNames[10] = {
    L"Barra", L"Montante", L"Diagonal", L"Banzo Inferior", L"Banzo Superior",
    L"Dizu",  L"Pilar",    L"Gousset",  L"Chapa",          L"Terca"};

// A representation scale is divided by at the next change of scale.
bool validScale(double s) { return std::isfinite(s) && s != 0.0; }

}  // namespace

// ---- simple members ------------------------------------------------------------------------

Acad::ErrorStatus KvObject::UserName(wchar_t* buf) const {
  assertReadEnabled();
  if (buf == nullptr) return Acad::eNotApplicable;
  wcscpy(buf, m_userName != nullptr ? m_userName : L"");
  return Acad::eOk;
}

// Hands out the member's own buffer, or null when no name is set, where UserName would give an
// empty string. The pointer is good only until setUserName replaces the name or the member is
// destroyed.
const wchar_t* KvObject::userName() const {
  assertReadEnabled();
  return m_userName;
}

Acad::ErrorStatus KvObject::setUserName(const wchar_t* name) {
  assertWriteEnabled();
  // A caller may pass back the pointer it got from userName(). Without this test the buffer would
  // be freed before it was copied.
  if (name == m_userName) return Acad::eOk;
  delete[] m_userName;
  m_userName = nullptr;
  if (name != nullptr) {
    const size_t n = wcslen(name);
    m_userName = new wchar_t[n + 1];
    // Copies n + 1 characters so that the terminator comes along.
    wmemcpy(m_userName, name, n + 1);
  }
  return Acad::eOk;
}

// Stores the view and nothing more: no vertex list is built or cleared here, so the caller sees to
// the geometry of the new view.
Acad::ErrorStatus KvObject::setVista(KvVistas v) {
  assertWriteEnabled();
  m_vista = v;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::Material(unsigned short& m) const {
  assertReadEnabled();
  m = m_material;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::setMaterial(unsigned short m) {
  assertWriteEnabled();
  m_material = m;
  return Acad::eOk;
}

KvObject::KvObjectType KvObject::ObjectType() const {
  assertReadEnabled();
  return m_objectType;
}

Acad::ErrorStatus KvObject::ObjectType(KvObjectType& t) const {
  assertReadEnabled();
  t = m_objectType;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::setObjectType(KvObjectType t) {
  assertWriteEnabled();
  m_objectType = t;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::StartPoint(AcGePoint3d& p) const {
  assertReadEnabled();
  p = m_startPoint;
  return Acad::eOk;
}

const AcGePoint3d& KvObject::startPoint() const {
  assertReadEnabled();
  return m_startPoint;
}

Acad::ErrorStatus KvObject::setStartPoint(const AcGePoint3d& p) {
  assertWriteEnabled();
  m_startPoint = p;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::endPoint(AcGePoint3d& p) const {
  assertReadEnabled();
  p = m_endPoint;
  return Acad::eOk;
}

const AcGePoint3d& KvObject::endPoint() const {
  assertReadEnabled();
  return m_endPoint;
}

Acad::ErrorStatus KvObject::setendPoint(const AcGePoint3d& p) {
  assertWriteEnabled();
  m_endPoint = p;
  return Acad::eOk;
}

double KvObject::angleSecao() const {
  assertReadEnabled();
  return m_angleSecao;
}

Acad::ErrorStatus KvObject::AngleSecao(double& a) const {
  assertReadEnabled();
  a = m_angleSecao;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::setAngleSecao(double a) {
  assertWriteEnabled();
  m_angleSecao = a;
  return Acad::eOk;
}

double KvObject::angleVista() const {
  assertReadEnabled();
  return m_angleVista;
}

Acad::ErrorStatus KvObject::AngleVista(double& a) const {
  assertReadEnabled();
  a = m_angleVista;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::setAngleVista(double a) {
  assertWriteEnabled();
  m_angleVista = a;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::Comprimento(double& len) const {
  assertReadEnabled();
  len = m_comprimento;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::setComprimento(double len) {
  assertWriteEnabled();
  m_comprimento = len;
  return Acad::eOk;
}

void KvObject::setComprimentoReal(double len) {
  assertWriteEnabled();
  // In a side view the stored length is the drawn one, so the real length is multiplied by the X
  // scale: 6000 at a scale of 0.5 is kept as 3000. In the other views it is stored unchanged. The
  // 2 is the side view code of isSecao, not an error status.
  m_comprimento = isSecao() == 2 ? m_xScale * len : len;
}

Acad::ErrorStatus KvObject::setZCoordIni(double z) {
  assertWriteEnabled();
  m_zCoordIni = z;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::zCoordIni(double& z) const {
  assertReadEnabled();
  z = m_zCoordIni;
  return Acad::eOk;
}

double KvObject::zCoordIni() const {
  assertReadEnabled();
  return m_zCoordIni;
}

Acad::ErrorStatus KvObject::setZCoordEnd(double z) {
  assertWriteEnabled();
  m_zCoordEnd = z;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::zCoordEnd(double& z) const {
  assertReadEnabled();
  z = m_zCoordEnd;
  return Acad::eOk;
}

double KvObject::zCoordEnd() const {
  assertReadEnabled();
  return m_zCoordEnd;
}

Acad::ErrorStatus KvObject::Xscale(double& s) const {
  assertReadEnabled();
  s = m_xScale;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::setXscale(double s) {
  assertWriteEnabled();
  // Zero, infinity and NaN are refused and the old scale stays in force. A negative scale passes.
  // The Y and Z setters keep the same rule.
  if (!validScale(s)) return Acad::eInvalidInput;
  m_xScale = s;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::Yscale(double& s) const {
  assertReadEnabled();
  s = m_yScale;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::setYscale(double s) {
  assertWriteEnabled();
  if (!validScale(s)) return Acad::eInvalidInput;
  m_yScale = s;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::Zscale(double& s) const {
  assertReadEnabled();
  s = m_zScale;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::setZscale(double s) {
  assertWriteEnabled();
  if (!validScale(s)) return Acad::eInvalidInput;
  m_zScale = s;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::KvObjectVersion(Version& v) const {
  assertReadEnabled();
  v = m_version;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::GetSecao(KvGeratriz& g) const {
  assertReadEnabled();
  if (&g != m_geratriz) g = *m_geratriz;
  return Acad::eOk;
}

KvObject::TipoBarra KvObject::tipoBarra() const {
  assertReadEnabled();
  return m_tipoBarra;
}

Acad::ErrorStatus KvObject::tipoBarra(TipoBarra& t) const {
  assertReadEnabled();
  t = m_tipoBarra;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::settipoBarra(TipoBarra t) {
  assertWriteEnabled();
  m_tipoBarra = t;
  return Acad::eOk;
}

const wchar_t* KvObject::tipoBarraStr() const {
  assertReadEnabled();
  return tipoBarraStr(m_tipoBarra);
}

const wchar_t* KvObject::tipoBarraStr(TipoBarra t) {
  const int i = static_cast<int>(t);
  // Valid indices run from 0 to 9. A value outside them gives null rather than a default name, so
  // callers must be ready for it.
  return i >= 0 && i <= 9 ? kTipoBarraNames[i] : nullptr;
}

Acad::ErrorStatus KvObject::RelativeObj(AcArray<AcDbObjectId>& ids) const {
  assertReadEnabled();
  ids = *m_relativeObj;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::RelativeDim(AcArray<AcDbObjectId>& ids) const {
  assertReadEnabled();
  ids = *m_relativeDim;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::RelativePos(AcArray<AcDbObjectId>& ids) const {
  assertReadEnabled();
  ids = *m_relativePos;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::setRelativeObj(AcArray<AcDbObjectId>* ids) {
  if (ids == nullptr) return Acad::eInvalidInput;
  assertWriteEnabled();
  *m_relativeObj = *ids;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::setRelativeDim(AcArray<AcDbObjectId>* ids) {
  if (ids == nullptr) return Acad::eInvalidInput;
  assertWriteEnabled();
  *m_relativeDim = *ids;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::setRelativePos(AcArray<AcDbObjectId>* ids) {
  if (ids == nullptr) return Acad::eInvalidInput;
  assertWriteEnabled();
  *m_relativePos = *ids;
  return Acad::eOk;
}

// Looks only at this member's own list. A link recorded just in the other member is not found.
int KvObject::isLinkedTo(const AcDbObjectId& id) const {
  assertReadEnabled();
  return m_relativeObj->contains(id) ? 1 : 0;
}

int KvObject::hasValidId() const { return objectId().isNull() ? 0 : 1; }

int KvObject::vistaStr(KvVistas v, wchar_t* buf, unsigned size) {
  const wchar_t* name = nullptr;
  switch (v) {
    case SemVista:
      // No view means no name: the result is 0 and buf is left untouched. A value without a case
      // of its own does get a name, Desconhecida, and counts as success.
      return 0;
    case Secao:
      name = L"Secao";
      break;
    case Superior:
      name = L"Superior";
      break;
    case Inferior:
      name = L"Inferior";
      break;
    case Esquerda:
      name = L"Esquerda";
      break;
    case Direita:
      name = L"Direita";
      break;
    case SecaoVerso:
      name = L"SecaoVerso";
      break;
    default:
      name = L"Desconhecida";
      break;
  }
  // size counts characters including the terminator, so "Secao" with its 5 letters needs a size of
  // at least 6. A name that does not fit is not cut short; buf stays as it was.
  if (buf == nullptr || wcslen(name) >= size) return 0;
  wcscpy(buf, name);
  return 1;
}

int KvObject::vistaStr(wchar_t* buf, unsigned size, int real) const {
  return vistaStr(Vista(real), buf, size);
}

// ---- view, length and placement --------------------------------------------------------------

KvObject::KvVistas KvObject::Vista(int real) const {
  assertReadEnabled();
  // Only side views can differ from the stored value. For those, a nonzero real asks which side of
  // the section truly faces the viewer, judged from where the section's own axes end up in the
  // view.
  if (real == 0 || isSecao(m_vista) != 2) return m_vista;
  AcGeMatrix3d m;
  if (secaoToVistaXForm(m) != Acad::eOk) return static_cast<KvVistas>(-2);
  AcGeVector3d y = AcGeVector3d::kYAxis;
  AcGeVector3d x = AcGeVector3d::kXAxis;
  y.transformBy(m);
  x.transformBy(m);
  // The section axis that lands on the view's Z names the side: Y on +Z is Superior and Y on -Z is
  // Inferior, while X on +Z is Direita and X on -Z is Esquerda. A transform that leaves both axes
  // off the Z line, within the default tolerance, falls through to -2.
  if (y.isCodirectionalTo(AcGeVector3d::kZAxis)) return Superior;
  if (y.isCodirectionalTo(-AcGeVector3d::kZAxis)) return Inferior;
  if (x.isCodirectionalTo(AcGeVector3d::kZAxis)) return Direita;
  if (x.isCodirectionalTo(-AcGeVector3d::kZAxis)) return Esquerda;
  return static_cast<KvVistas>(-2);
}

Acad::ErrorStatus KvObject::Vista(KvVistas& v, int real) const {
  // The status is eOk even when the side could not be worked out, so the caller has to look for -2
  // in v.
  v = Vista(real);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::AlteraComprimento(double len) {
  // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
  if (!(len > 0.0)) return Acad::eNotApplicable;
  assertWriteEnabled();
  m_comprimento = len;
  AcGePoint3d s, e;
  // Takes the start from the axis as it now lies, so that the member grows or shrinks from there.
  // If the axis cannot be found, the stored start point serves instead.
  if (GetPointsOfEixo(s, e, 1) == Acad::eOk) {
    m_startPoint = s;
    m_endPoint = e;
  }
  // The end follows from start, length and view angle in the XY plane. A length of 100 at angle 0
  // from (10, 5, 0) ends at (110, 5, 0).
  m_endPoint =
      m_startPoint + len * AcGeVector3d(std::cos(m_angleVista), std::sin(m_angleVista), 0.0);
  // The current view's list is emptied before it is generated again, so segments of the old length
  // do not remain. Only this view is rebuilt.
  ClearVertexes(m_vista);
  Gera_KvVector(m_vista);
  return Acad::eOk;
}

// Describes one axis relative to the other: the first gives origin, direction and length, the
// second an offset to the side and a start and end measured along the first. setPositionNoRegen is
// the inverse and needs the same axisFirst to give the same placement back.
Acad::ErrorStatus KvObject::position(Position& pos, int axisFirst) const {
  assertReadEnabled();
  AcGePoint3d a0, a1, b0, b1;
  Acad::ErrorStatus es = GetPointsOfEixo(a0, a1, 0);
  if (es != Acad::eOk) return es;
  es = GetPointsOfEixo(b0, b1, 1);
  if (es != Acad::eOk) return es;
  // Zero swaps the roles, so that the axis fetched with 1 becomes the reference.
  if (axisFirst == 0) {
    std::swap(a0, b0);
    std::swap(a1, b1);
  }
  pos.origin = a0;
  pos.length = (a1 - a0).length();
  pos.direction = (a1 - a0).normal();
  // Direction cross Z points to the right of the direction of travel, so a positive offset lies on
  // that side. With a reference from (0, 0) to (100, 0) and a second axis from (10, -5) to (90,
  // -5), offset is 5, barStart is 10 and barEnd is 90.
  const AcGeVector3d side = pos.direction.crossProduct(AcGeVector3d::kZAxis);
  pos.offset = side.dotProduct(b0 - a0);
  pos.barStart = pos.direction.dotProduct(b0 - a0);
  pos.barEnd = (b1 - b0).length() + pos.barStart;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::setPositionNoRegen(const Position& pos, int axisFirst) {
  assertWriteEnabled();
  KvVector* axis = nullptr;
  KvVector* bar = nullptr;
  // Both vectors are looked up before either is moved, so a view that lacks one of them is left
  // unchanged.
  if (getVectorEixo(m_vista, axis, 0) != Acad::eOk || getVectorEixo(m_vista, bar, 1) != Acad::eOk)
    return Acad::eNotApplicable;
  // The direction is normalized here, so the caller may pass a vector of any nonzero length;
  // distances are then true lengths along it.
  const AcGeVector3d d = pos.direction.normal();
  const AcGeVector3d s = d.crossProduct(AcGeVector3d::kZAxis);
  AcGePoint3d a0 = pos.origin;
  AcGePoint3d a1 = pos.origin + pos.length * d;
  // With origin (0, 0), direction X, offset 5, barStart 10 and barEnd 90, the second axis runs
  // from (10, -5) to (90, -5), the same figures that position reads.
  AcGePoint3d b0 = pos.origin + pos.barStart * d + pos.offset * s;
  AcGePoint3d b1 = b0 + (pos.barEnd - pos.barStart) * d;
  if (axisFirst == 0) {
    std::swap(a0, b0);
    std::swap(a1, b1);
  }
  // Moving the ends keeps the vectors' marks (hidden, flag, modifier index).
  axis->setStartPoint(a0);
  axis->setEndPoint(a1);
  bar->setStartPoint(b0);
  bar->setEndPoint(b1);
  m_comprimento = pos.barEnd - pos.barStart;
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::setPosition(const Position& pos, int axisFirst) {
  const Acad::ErrorStatus es = setPositionNoRegen(pos, axisFirst);
  if (es != Acad::eOk) return es;
  // Unlike AlteraComprimento, this does not call ClearVertexes first, so the axis vectors just
  // moved are still in place when the view is generated.
  Gera_KvVector(m_vista);
  return Acad::eOk;
}

// ---- extensions -------------------------------------------------------------------------------

Acad::ErrorStatus KvObject::addKvObjectExtension(KvObjectExtension* ext) {
  if (ext == nullptr) return Acad::eInvalidInput;
  assertWriteEnabled();
  // Ids start at 1, because accessKvObjectExtension treats 0 as no extension. The next id is one
  // above that of the last entry that is not null: after 1, 2, 5 comes 6. Once the last entry is
  // removed, its id can be given out again.
  Adesk::UInt32 id = 1;
  for (int i = m_extensions.length() - 1; i >= 0; --i) {
    if (m_extensions[i] != nullptr) {
      id = m_extensions[i]->extensionId() + 1;
      break;
    }
  }
  ext->setCurExtendedObj(this);
  ext->setExtensionId(id);
  // From here on the member owns ext and deletes it in its destructor, so the caller must not.
  m_extensions.append(ext);
  return Acad::eOk;
}

// Makes no open check itself, so that each caller can ask for read or write access as it needs.
// The pointer stays owned by the member.
KvObjectExtension* KvObject::accessKvObjectExtension(Adesk::UInt32 id) const {
  if (id == 0) return nullptr;
  for (int i = 0; i < m_extensions.length(); ++i) {
    if (m_extensions[i] != nullptr && m_extensions[i]->extensionId() == id) return m_extensions[i];
  }
  return nullptr;
}

const KvObjectExtension* KvObject::getKvObjectExtension(Adesk::UInt32 id) const {
  assertReadEnabled();
  return accessKvObjectExtension(id);
}

KvObjectExtension* KvObject::removeKvObjectExtension(Adesk::UInt32 id) {
  KvObjectExtension* ext = accessKvObjectExtension(id);
  if (ext == nullptr) return nullptr;
  // Write access is asked for only once the extension is known to exist, so a wrong id does not
  // mark the member as modified.
  assertWriteEnabled();
  for (int i = 0; i < m_extensions.length(); ++i) {
    if (m_extensions[i] == ext) {
      // Takes the entry out without deleting it: ownership passes to the caller. The id and back
      // link in the extension are not reset.
      m_extensions.removeAt(i);
      break;
    }
  }
  return ext;
}

// Replaces the contents and keeps the object, its place in the array and its id, because copyFrom
// puts the id back. An unknown id or a null src gives 0 and changes nothing.
int KvObject::modifyKvObjectExtension(Adesk::UInt32 id, const KvObjectExtension* src) {
  KvObjectExtension* ext = accessKvObjectExtension(id);
  if (ext == nullptr || src == nullptr) return 0;
  assertWriteEnabled();
  ext->copyFrom(src);
  return 1;
}

int KvObject::numKvObjectExtensions() const {
  assertReadEnabled();
  // Null entries are counted too, so this is the number of slots rather than of usable extensions.
  return m_extensions.length();
}

// ---- holes and the father ----------------------------------------------------------------------

Acad::ErrorStatus KvObject::Furos(KvFuro& f, int relative) const {
  assertReadEnabled();
  if (&f != m_furos) f = *m_furos;
  // Shifts the caller's list so that positions count from the section's reference origin: with
  // that origin at x = 20, a hole at x = 50 comes out at 30. A section without elements has no
  // such origin to use, so nothing is shifted.
  if (relative != 0 && m_geratriz->Qtd() > 0) f.translateFuros(-m_geratriz->GetRefOrigin());
  return Acad::eOk;
}

// Sets the holes of this member alone. setFuros calls it on the linked members so that they do not
// pass the holes on again, which would run round in circles when members list each other.
void KvObject::setFurosSemLink(const KvFuro& f) {
  assertWriteEnabled();
  forgetSideDrawn();
  if (&f != m_furos) *m_furos = f;
}

Acad::ErrorStatus KvObject::setFuros(KvFuro* f) {
  if (f == nullptr) return Acad::eInvalidInput;
  setFurosSemLink(*f);
  // A member outside the database has no id and its links are not followed; only its own holes
  // change.
  if (!hasValidId()) return Acad::eOk;
  for (int i = 0; i < m_relativeObj->length(); ++i) {
    const AcDbObjectId id = (*m_relativeObj)[i];
    // The list may contain this member itself, which is already being written and has its holes.
    if (id == objectId()) continue;
    KvObject* son = nullptr;
    // A linked member that is erased, locked or of another class fails to open. It is passed over
    // and the result is still eOk, so eOk does not prove that all linked members were updated.
    if (acdbOpenObject(son, id, AcDb::kForWrite) != Acad::eOk || son == nullptr) continue;
    son->setFurosSemLink(*m_furos);
    son->close();
  }
  return Acad::eOk;
}

AcDbObjectId KvObject::getFatherId() {
  assertReadEnabled();
  if (!hasValidId()) return AcDbObjectId::kNull;
  if (m_objectType == ObjetoPai) return objectId();
  // A query: the linked members are only read.
  for (int i = 0; i < m_relativeObj->length(); ++i) {
    const AcDbObjectId id = (*m_relativeObj)[i];
    KvObject* son = nullptr;
    if (acdbOpenObject(son, id, AcDb::kForRead) != Acad::eOk || son == nullptr) continue;
    const bool father = son->ObjectType() == ObjetoPai;
    // The type is read before the close, and the close comes before the return, so no linked
    // member stays open on either path.
    son->close();
    if (father) return id;
  }
  // A null id can also mean that the father is on the list but could not be opened.
  return AcDbObjectId::kNull;
}

// ---- view tests ---------------------------------------------------------------------------------

Acad::ErrorStatus KvObject::isSecao(KvVistas v) {
  // The status type serves as a three-way code here: eOk, which is 0, for a section, 2 for a side
  // view and 1 for neither. Tested as a plain truth value it therefore reads the wrong way round,
  // so compare it with a number.
  if (v == Secao || v == SecaoVerso) return Acad::eOk;
  // Relies on the side views being consecutive in KvVistas, from Superior to Direita.
  if (v >= Superior && v <= Direita) return static_cast<Acad::ErrorStatus>(2);
  return static_cast<Acad::ErrorStatus>(1);
}

Acad::ErrorStatus KvObject::isSecao() const {
  assertReadEnabled();
  return isSecao(m_vista);
}

int KvObject::isVistaPerfil(KvVistas v) { return isSecao(v) == 2 ? 1 : 0; }

int KvObject::isVistaPerfil() const {
  assertReadEnabled();
  return isVistaPerfil(m_vista);
}

int KvObject::isInverted(Acad::ErrorStatus& es) const {
  assertReadEnabled();
  return isInverted(m_vista, es);
}

int KvObject::isInverted() const {
  assertReadEnabled();
  return isInverted(m_vista);
}

int KvObject::verifyInversion(KvVistas v, Acad::ErrorStatus& es) const {
  assertReadEnabled();
  return verifyInversion(m_vista, v, es);
}

int KvObject::verifyInversion(KvVistas v) const {
  assertReadEnabled();
  return verifyInversion(m_vista, v);
}

int KvObject::isRetRotated(int& k) const {
  assertReadEnabled();
  const double x = m_angleSecao / (kPi / 2.0);
  const double whole = std::trunc(x);
  const double frac = x - whole;
  // Rounds the number of quarter turns for angles from zero up. The angle 4.71238898 gives x just
  // below 3, so whole is 2, the fraction is almost 1 and k becomes 3. An angle just short of a
  // full turn gives 4, not 0.
  k = static_cast<int>(whole) + (frac >= 0.5 ? 1 : 0);
  // An angle just below a quarter turn (as 4.71238898 for 3pi/2) counts as well as one just
  // above; the nearest whole number of turns is what GetVistaReal uses too.
  const double tol = 0.0002;
  return std::fabs(frac) < tol || std::fabs(x - std::round(x)) < tol ? 1 : 0;
}

int KvObject::isRetRotated() const {
  int k = 0;
  return isRetRotated(k);
}

void KvObject::orthoRotateSec(int back) {
  assertWriteEnabled();
  // The result is kept in [0, 2pi): a quarter forward from 3pi/2 gives 0, and a quarter back from
  // 0 gives 3pi/2. Only the angle changes; the vertex lists are not rebuilt.
  m_angleSecao = normalAngle(back != 0 ? m_angleSecao - kPi / 2.0 : m_angleSecao + kPi / 2.0);
}

Acad::ErrorStatus KvObject::Corte(const AcGeLinearEnt3d& line, AcGePoint3d& side, int a, int b) {
  // The cut receives two points one direction vector apart on the line, not the ends of a segment
  // that may have been passed in.
  AcGePoint3d p1 = line.pointOnLine();
  AcGePoint3d p2 = p1 + line.direction();
  return Corte(p1, p2, side, a, b);
}

int KvObject::GetFuracaoByRezuvid(DclFuracao& d) const {
  assertReadEnabled();
  d = *m_dclFuracao;
  // d is overwritten in either case; the result tells whether the copied data holds a pattern.
  return d.hasPattern();
}

void KvObject::SetFuracaoByRezuvid(DclFuracao& d) {
  assertWriteEnabled();
  *m_dclFuracao = d;
}
