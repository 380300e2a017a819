// The member entity: registration, construction, destruction and the bulk copy.
#include "object/KvObject.h"

#include <cwchar>

#include "ge/AcGeContext.h"
#include "object/KvObjectExtension.h"

// Ties KvObject to AcDbEntity in the runtime class tree under the DXF name KV_OBJECT. Stored
// drawings refer to the class by that name, so a change to it cuts them off from this code.
ACRX_DXF_DEFINE_MEMBERS(KvObject, AcDbEntity, 29, 9, 3071, KV_OBJECT, KvObject)

AcDbObjectId kv_laHiddenId;
AcDbObjectId kv_laHideFace;
AcDbObjectId kv_laEixoId;

// Gives each owned pointer an object, except m_userName, which stays null until a name is set. The
// other methods dereference these pointers without a check, so a new owned pointer has to be
// allocated here and released in the destructor.
KvObject::KvObject()
    : m_vista(VistaIndefinida),
      m_material(0),
      m_objectType(ObjetoPai),
      m_vertexLists(new KvObjectArray<KvVector>[7]),
      m_normal(0.0, 0.0, 1.0),
      m_angleVista(0.0),
      m_comprimento(0.0),
      m_angleSecao(0.0),
      m_dclFuracao(new DclFuracao),
      m_projeto(0),
      m_projetoFactor(100.0),
      m_geratriz(new KvGeratriz),
      m_furos(new KvFuro),
      m_planosCorte(new KvPlanoCorte),
      m_xScale(1.0),
      m_yScale(1.0),
      m_zScale(1.0),
      m_relativeObj(new AcArray<AcDbObjectId>(0, 8)),
      m_relativeDim(new AcArray<AcDbObjectId>(0, 8)),
      m_relativePos(new AcArray<AcDbObjectId>(0, 8)),
      m_tipoBarra(Barra),
      m_zCoordIni(0.0),
      m_zCoordEnd(0.0),
      m_userName(nullptr),
      m_version(kCurrentVersion),
      m_extensions(0, 8),
      m_croppingIds(0, 8),
      m_croppingModes(0, 8),
      m_visualRepStart(0.0),
      m_visualRepEnd(1.0),
      m_visualRepScale(1.0),
      m_croppingMarks(0, 8),
      m_dataOnly(0),
      m_regenAtClose(0) {
  loadLayersIds();
  // Every member works at this tolerance; fixed thresholds of the algorithms win over it.
  AcGeTol tol;
  tol.setEqualPoint(1e-8);
  tol.setEqualVector(1e-8);
  // gTol is global to the process: making even a temporary member resets the default tolerance of
  // comparisons such as isEqualTo and isCodirectionalTo.
  AcGeContext::gTol = tol;
}

KvObject::~KvObject() {
  delete[] m_vertexLists;
  delete m_dclFuracao;
  delete m_planosCorte;
  delete m_relativeObj;
  delete m_relativeDim;
  delete m_relativePos;
  delete m_geratriz;
  delete m_furos;
  delete[] m_userName;
  // The array holds bare pointers and the member owns what they point to, so each extension is
  // deleted by hand. Null entries can occur and are harmless to delete.
  for (int i = 0; i < m_extensions.length(); ++i) delete m_extensions[i];
  m_extensions.setLogicalLength(0);
}

// The default constructor has to run first, because copyObjectPart writes through the owned
// pointers.
KvObject::KvObject(const KvObject& src) : KvObject() { copyObjectPart(src); }

KvObject& KvObject::operator=(const KvObject& src) {
  // Copying onto itself would empty the holes, planes and extensions before they were read.
  if (this != &src) copyObjectPart(src);
  return *this;
}

// Makes a deep copy of the owned data, but the three relative lists are copied as plain ids, so
// both members then name the same linked objects.
void KvObject::copyObjectPart(const KvObject& src) {
  src.assertReadEnabled();
  assertWriteEnabled();
  forgetSideDrawn();
  m_vista = src.m_vista;
  m_material = src.m_material;
  m_objectType = src.m_objectType;
  for (int v = 0; v < 7; ++v) m_vertexLists[v] = src.m_vertexLists[v];
  m_normal = src.m_normal;
  m_angleVista = src.m_angleVista;
  m_startPoint = src.m_startPoint;
  m_endPoint = src.m_endPoint;
  m_comprimento = src.m_comprimento;
  m_angleSecao = src.m_angleSecao;
  copyHeldValue(m_dclFuracao, src.m_dclFuracao);
  // GetFuracaoByRezuvid and SetFuracaoByRezuvid dereference this pointer unchecked, so it must not
  // stay null after the copy.
  if (m_dclFuracao == nullptr) m_dclFuracao = new DclFuracao;
  m_projeto = src.m_projeto;
  m_projetoFactor = src.m_projetoFactor;
  copyHeldValue(m_geratriz, src.m_geratriz);
  if (m_geratriz == nullptr) m_geratriz = new KvGeratriz;
  // Holes and planes node by node, so that their custom data is copied too.
  m_furos->Clear();
  for (int i = 0; i < src.m_furos->Qtd(); ++i)
    if (const NoFuro* hole = src.m_furos->getNode(i)) m_furos->Add(*hole);
  m_planosCorte->Clear();
  for (Adesk::UInt16 i = 0; i < src.m_planosCorte->Qtd(); ++i)
    m_planosCorte->Add(src.m_planosCorte->GetNo(i));
  m_recortes[0] = src.m_recortes[0];
  m_recortes[1] = src.m_recortes[1];
  m_splits = src.m_splits;
  m_xScale = src.m_xScale;
  m_yScale = src.m_yScale;
  m_zScale = src.m_zScale;
  *m_relativeObj = *src.m_relativeObj;
  *m_relativeDim = *src.m_relativeDim;
  *m_relativePos = *src.m_relativePos;
  m_tipoBarra = src.m_tipoBarra;
  m_zCoordIni = src.m_zCoordIni;
  m_zCoordEnd = src.m_zCoordEnd;
  setUserName(src.m_userName);
  m_version = src.m_version;
  for (int i = 0; i < m_extensions.length(); ++i) delete m_extensions[i];
  m_extensions.setLogicalLength(0);
  for (int i = 0; i < src.m_extensions.length(); ++i) {
    const KvObjectExtension* from = src.m_extensions[i];
    KvObjectExtension* ext = from != nullptr ? KvObjectExtension::cast(from->clone()) : nullptr;
    if (ext != nullptr) {
      // Keeping the id lets the same lookup find the matching extension in both members. The back
      // link must name this member, since the extension's open checks go through it.
      ext->setExtensionId(from->extensionId());
      ext->setCurExtendedObj(this);
    }
    // A null is appended as well, so positions and count match the source.
    m_extensions.append(ext);
  }
  m_croppingIds = src.m_croppingIds;
  m_croppingModes = src.m_croppingModes;
  m_croppingMarks = src.m_croppingMarks;
  m_visualRepStart = src.m_visualRepStart;
  m_visualRepEnd = src.m_visualRepEnd;
  m_visualRepScale = src.m_visualRepScale;
}

// Copies in two depths: any value of all other than 1 stops after the simple data, drilling data
// and section. Even the full copy leaves extensions, cropping data, splits and the bar type of
// this member as they were.
void KvObject::CopiaDados(KvObject* src, int all) {
  if (src == nullptr || src == this) return;
  assertWriteEnabled();
  forgetSideDrawn();
  setUserName(src->m_userName);
  m_vista = src->m_vista;
  m_material = src->m_material;
  m_objectType = src->m_objectType;
  m_normal = src->m_normal;
  m_angleVista = src->m_angleVista;
  m_startPoint = src->m_startPoint;
  m_endPoint = src->m_endPoint;
  m_comprimento = src->m_comprimento;
  m_angleSecao = src->m_angleSecao;
  m_projeto = src->m_projeto;
  m_projetoFactor = src->m_projetoFactor;
  copyHeldValue(m_dclFuracao, src->m_dclFuracao);
  copyHeldValue(m_geratriz, src->m_geratriz);
  if (all != 1) return;

  for (int v = 0; v < 7; ++v) {
    m_vertexLists[v].Clear();
    const KvObjectArray<KvVector>& from = src->m_vertexLists[v];
    for (int i = 0; i < from.length(); ++i) m_vertexLists[v].append(from[i]);
  }
  m_xScale = src->m_xScale;
  m_yScale = src->m_yScale;
  m_zScale = src->m_zScale;
  *m_relativeObj = *src->m_relativeObj;
  *m_relativeDim = *src->m_relativeDim;
  *m_relativePos = *src->m_relativePos;
  // Comes after m_relativeObj is replaced, because setFuros also writes the holes into the members
  // on that list, which are now those linked to src.
  setFuros(src->m_furos);
  copyHeldValue(m_planosCorte, src->m_planosCorte);
}
