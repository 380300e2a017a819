/*
 * Keeps one row of a material list: five text columns that the row owns as heap copies, its
 * quantity and measures, and soft pointers to the marks linked to it. Constructors, assignments
 * and text setters go through copyText or replaceText, so two rows never share a buffer. The
 * setters for a single number ignore values that are not positive, and some recalculate dependent
 * totals, while setNumbers and dwgInFields store what they are given. updateMarcas and
 * removerMarcas open the linked marks for writing and close them again. dwgOutFields and
 * dwgInFields have to keep the same field order, with m_version deciding which later fields are
 * read.
 */
#include "KV__MaterialList18/Linha.h"

#include <cwchar>

#include "KV__MaterialList18/KvMarca.h"
#include "db/AcDbObject.h"
#include "db/Conversions.h"

namespace {

// Null stays null, while an empty text becomes a one-character buffer. The caller owns the result
// and frees it with delete[].
wchar_t* copyText(const wchar_t* text) {
  if (text == nullptr) return nullptr;
  const size_t n = std::wcslen(text);
  wchar_t* copy = new wchar_t[n + 1];
  // n + 1 takes the terminator along with the text.
  std::wmemcpy(copy, text, n + 1);
  return copy;
}

void replaceText(wchar_t*& column, const wchar_t* text) {
  wchar_t* copy = copyText(text);  // text may be the column itself
  delete[] column;
  column = copy;
}

// A read text that is empty is kept as null.
Acad::ErrorStatus readText(AcDbDwgFiler* filer, wchar_t*& column) {
  ACHAR* text = nullptr;
  const Acad::ErrorStatus es = filer->readString(&text);
  // The old text goes even when the read failed, so after an error the column is null and not
  // stale.
  delete[] column;
  column = nullptr;
  // On success the column takes over the filer's buffer without a second copy; otherwise the
  // buffer is released here.
  if (es == Acad::eOk && text != nullptr && text[0] != L'\0')
    column = text;
  else
    delete[] text;
  return es;
}

}  // namespace

Linha::Linha() = default;

Linha::Linha(const wchar_t* item, int quantidade, const wchar_t* perfil, const wchar_t* dimensoes,
             const wchar_t* material, double comprimento, double pesoUnitario, double pesoTotal,
             double areaPintura, const wchar_t* observacoes)
    : m_item(copyText(item)),
      m_quantidade(quantidade),
      m_perfil(copyText(perfil)),
      m_dimensoes(copyText(dimensoes)),
      m_material(copyText(material)),
      m_comprimento(comprimento),
      m_pesoUnitario(pesoUnitario),
      m_pesoTotal(pesoTotal),
      m_areaPintura(areaPintura),
      m_observacoes(copyText(observacoes)) {}

// copyFrom frees the old texts before storing new ones, so the text columns must already be null
// when this body runs.
Linha::Linha(Linha& other) { copyFrom(other); }

// A null pointer gives the same row as the default constructor.
Linha::Linha(Linha* other) {
  if (other != nullptr) copyFrom(*other);
}

Linha& Linha::operator=(Linha& other) {
  if (&other != this) copyFrom(other);
  return *this;
}

Linha& Linha::operator=(Linha* other) {
  if (other != nullptr && other != this) copyFrom(*other);
  return *this;
}

Linha::~Linha() { clearStrings(); }

void Linha::clearStrings() {
  for (wchar_t** s : {&m_item, &m_perfil, &m_dimensoes, &m_material, &m_observacoes}) {
    delete[] * s;
    *s = nullptr;
  }
}

// Copies the links to the marks as well, so both rows then point at the same marks. m_version is
// not copied.
void Linha::copyFrom(const Linha& other) {
  replaceText(m_item, other.m_item);
  m_quantidade = other.m_quantidade;
  replaceText(m_perfil, other.m_perfil);
  replaceText(m_dimensoes, other.m_dimensoes);
  replaceText(m_material, other.m_material);
  m_comprimento = other.m_comprimento;
  m_pesoUnitario = other.m_pesoUnitario;
  m_pesoTotal = other.m_pesoTotal;
  m_areaPintura = other.m_areaPintura;
  replaceText(m_observacoes, other.m_observacoes);
  m_tipoBarra = other.m_tipoBarra;
  m_marcas = other.m_marcas;
  m_reservado = other.m_reservado;
}

void Linha::SetValue(Linha& other) { *this = other; }
void Linha::GetValue(Linha& other) { other = *this; }
// The text getters hand out the row's own buffer, which is valid only until that column is set
// again or the row is destroyed.
wchar_t* Linha::Item() { return m_item; }
int Linha::Quantidade() const { return m_quantidade; }
wchar_t* Linha::Perfil() { return m_perfil; }
wchar_t* Linha::Dimensoes() { return m_dimensoes; }
wchar_t* Linha::Material() { return m_material; }
double Linha::Comprimento() { return m_comprimento; }
double Linha::PesoUnitario() { return m_pesoUnitario; }
double Linha::PesoTotal() { return m_pesoTotal; }
double Linha::AreaPintura() { return m_areaPintura; }
wchar_t* Linha::Observacoes() { return m_observacoes; }
KvObject::TipoBarra Linha::tipoBarra() const { return m_tipoBarra; }

void Linha::SetItem(const wchar_t* text) { replaceText(m_item, text); }
void Linha::SetPerfil(const wchar_t* text) { replaceText(m_perfil, text); }
void Linha::SetDimensoes(const wchar_t* text) { replaceText(m_dimensoes, text); }
void Linha::SetMaterial(const wchar_t* text) { replaceText(m_material, text); }
void Linha::SetObservacoes(const wchar_t* text) { replaceText(m_observacoes, text); }

// Keeps the values per piece and scales the totals. With quantity 4, unit weight 2.5 and area 8,
// setting 6 gives a total weight of 15 and an area of 8 / 4 * 6 = 12.
void Linha::SetQuantidade(int q) {
  if (q <= 0) return;
  m_pesoTotal = q * m_pesoUnitario;
  // Must run before m_quantidade changes, since it divides by the old quantity; a row with
  // quantity 0 keeps its area.
  if (m_quantidade != 0) m_areaPintura = m_areaPintura / m_quantidade * q;
  m_quantidade = q;
}

void Linha::SetComprimento(double value) {
  if (value > 0) m_comprimento = value;
}
void Linha::SetComprimento(double* value) {
  if (value != nullptr) SetComprimento(*value);
}

void Linha::SetPesoUnitario(double value) {
  if (value <= 0) return;
  m_pesoUnitario = value;
  m_pesoTotal = value * m_quantidade;
}
void Linha::SetPesoUnitario(double* value) {
  if (value != nullptr) SetPesoUnitario(*value);
}

// Works back to the unit weight: a total of 30 for 4 pieces gives 7.5 each. With quantity 0 only
// the total changes.
void Linha::SetPesoTotal(double value) {
  if (value <= 0) return;
  m_pesoTotal = value;
  if (m_quantidade != 0) m_pesoUnitario = value / m_quantidade;
}
void Linha::SetPesoTotal(double* value) {
  if (value != nullptr) SetPesoTotal(*value);
}

void Linha::SetAreaPintura(double value) {
  if (value > 0) m_areaPintura = value;
}
void Linha::SetAreaPintura(double* value) {
  if (value != nullptr) SetAreaPintura(*value);
}

// Stores the length per piece, so a total of 12 over 4 pieces sets m_comprimento to 3;
// comprimentoTotal multiplies it back.
void Linha::SetComprimentoTotal(double total) {
  if (m_quantidade != 0) m_comprimento = total / m_quantidade;
}

// Sets the five numbers as given, without range checks or recalculation, so the caller has to pass
// totals that agree with the quantity.
void Linha::setNumbers(int quantidade, double comprimento, double pesoUnitario, double pesoTotal,
                       double areaPintura) {
  m_quantidade = quantidade;
  m_comprimento = comprimento;
  m_pesoUnitario = pesoUnitario;
  m_pesoTotal = pesoTotal;
  m_areaPintura = areaPintura;
}

void Linha::setTipoBarra(KvObject::TipoBarra tipo) { m_tipoBarra = tipo; }

void Linha::AddObjId(AcDbSoftPointerId& id) { m_marcas.append(id); }

double Linha::comprimentoTotal() const { return m_quantidade * m_comprimento; }

void Linha::updateMarcas() {
  for (int i = 0; i < m_marcas.length(); ++i) {
    KvMarca* marca = nullptr;
    // A mark that cannot be opened is passed over and its link stays in m_marcas.
    if (acdbOpenObject(marca, m_marcas[i], AcDb::kForWrite) != Acad::eOk) continue;
    marca->setText(m_item);
    marca->close();
  }
}

// Unlinks the marks listed in which, or every mark when which is null, and appends their ids to
// removed if it is given. The links that stay are gathered in kept, so m_marcas does not shift
// under the loop.
void Linha::removerMarcas(AcArray<AcDbObjectId>* removed, const AcArray<AcDbObjectId>* which) {
  AcArray<AcDbSoftPointerId> kept;
  for (int i = 0; i < m_marcas.length(); ++i) {
    const AcDbObjectId id = m_marcas[i];
    if (which != nullptr && !which->contains(id)) {
      kept.append(m_marcas[i]);
      continue;
    }
    KvMarca* marca = nullptr;
    // The row drops its link even if the mark cannot be opened, and the id is still reported in
    // removed.
    if (acdbOpenObject(marca, id, AcDb::kForWrite) == Acad::eOk) {
      marca->setListaDeMaterial(AcDbSoftPointerId());
      marca->close();
    }
    if (removed != nullptr) removed->append(id);
  }
  m_marcas = kept;
}

Acad::ErrorStatus Linha::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeUInt16(kVersion);
  filer->writeString(m_item);
  filer->writeInt32(m_quantidade);
  filer->writeString(m_perfil);
  filer->writeString(m_dimensoes);
  filer->writeString(m_material);
  filer->writeDouble(m_comprimento);
  filer->writeDouble(m_pesoUnitario);
  filer->writeDouble(m_pesoTotal);
  filer->writeDouble(m_areaPintura);
  filer->writeString(m_observacoes);
  // A copied list carries no links to the marks of the drawing it came from.
  const bool copy = filer->filerType() == AcDb::kCopyFiler;
  // The count is written as 0 for a copy, so dwgInFields reads no ids and stays aligned with the
  // fields that follow.
  filer->writeInt32(copy ? 0 : m_marcas.length());
  if (!copy)
    for (int i = 0; i < m_marcas.length(); ++i) filer->writeSoftPointerId(m_marcas[i]);
  filer->writeSoftPointerId(m_reservado);
  filer->writeInt32(m_tipoBarra);
  return filer->filerStatus();
}

Acad::ErrorStatus Linha::dwgInFields(AcDbDwgFiler* filer) {
  filer->readUInt16(&m_version);
  // Version 0 ends the reading before any column is touched.
  if (filer->filerStatus() != Acad::eOk || m_version == 0) return filer->filerStatus();
  readText(filer, m_item);
  filer->readInt32(&m_quantidade);
  readText(filer, m_perfil);
  readText(filer, m_dimensoes);
  readText(filer, m_material);
  filer->readDouble(&m_comprimento);
  filer->readDouble(&m_pesoUnitario);
  filer->readDouble(&m_pesoTotal);
  filer->readDouble(&m_areaPintura);
  readText(filer, m_observacoes);
  m_marcas.removeAll();
  Adesk::Int32 n = 0;
  filer->readInt32(&n);
  // A damaged count stops at the filer's first failed read.
  for (Adesk::Int32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
    AcDbSoftPointerId id;
    if (filer->readSoftPointerId(&id) == Acad::eOk) m_marcas.append(id);
  }
  // Records older than version 2 end after the marks, and those older than 3 have no bar type, so
  // these members keep their present values.
  if (m_version >= 2) filer->readSoftPointerId(&m_reservado);
  if (m_version >= 3) {
    // Read through an Int32 so that a failed read leaves m_tipoBarra as it was.
    Adesk::Int32 tipo = m_tipoBarra;
    if (filer->readInt32(&tipo) == Acad::eOk) m_tipoBarra = static_cast<KvObject::TipoBarra>(tipo);
  }
  return filer->filerStatus();
}
