// The SAP models drawn: the keyword file and the tabular export become bars at a picked point,
// handed to the plane picker; and the three commands of the SAP import.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <unordered_map>

#include "KvArquivoTarvo.h"
#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvGeomUtils.h"
#include "KvObjects18/utils/KvPicking.h"
#include "KvPredios18/KvPredios.h"
#include "ed/HostDialogs.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "zovozad18/frame/RezuvidApp.h"
#include "zovozad18/import/KvBarrasImportadas.h"
#include "zovozad18/import/KvImportaSap.h"
#include "zovozad18/import/KvListasImportacao.h"
#include "zovozad18/import/SapLeitor.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The joints of a model by number, found in constant time: a model of many thousand joints
// is placed without a search per frame end.
class CSapJointTable : public KvListaNos {
 public:
  // The inherited arrays are filled directly, because Add would search the whole list for each
  // joint. A number and its point share one position: joints 5, 7, 5 give 5 at 0 and 7 at 1, and
  // the third is passed over.
  explicit CSapJointTable(const std::vector<SapJunta>& juntas) {
    for (const SapJunta& j : juntas) {
      if (indice.count(j.numero) != 0) continue;  // the first point of a number is kept
      indice.emplace(j.numero, numbers.length());
      numbers.append(j.numero);
      points.append(AcGePoint3d(j.x, j.y, j.z));
    }
  }
  bool Acha(int numero, AcGePoint3d& p) const {
    const auto it = indice.find(numero);
    if (it == indice.end()) return false;
    p = points[it->second];
    return true;
  }
  AcGePoint3d MinimoCanto() const {
    AcGePoint3d maximo, minimo;
    GetMinMaxPoints(maximo, minimo, points);
    return minimo;
  }

 private:
  // From joint number to position in the inherited numbers and points. Only the constructor fills
  // it, so a joint put in later through Add would not be found by Acha.
  std::unordered_map<int, int> indice;
};

// One bar to draw: its frame, joints, kind, dimension text and turn.
struct BarraSap {
  int numero, noI, noJ, tipo;
  // Borrowed: the text belongs to the caller's list or section and must outlive CriaBarrasSap.
  const wchar_t* misc;
  double beta;
};

// The joints of both ends, or the frame is told and not drawn.
bool extremos(const CSapJointTable& nos, int numero, int i, int j, AcGePoint3d& a, AcGePoint3d& b) {
  for (int no : {i, j}) {
    if (!nos.Acha(no, no == i ? a : b)) {
      acutPrintf(L"\nBarra %d: nó %d não encontrado.", numero, no);
      return false;
    }
  }
  return true;
}

// The bars at the insertion point (minus the joints' lowest corner), then the plane picker.
void CriaBarrasSap(const CSapJointTable& nos, const std::vector<BarraSap>& barras,
                   const AcGePoint3d& insercao) {
  // A lowest corner at (1000, 0, 0) and a picked point (5000, 2000, 0) give a shift of (4000,
  // 2000, 0), so the corner lands on the point. Joints that no bar uses count for the corner too.
  const AcGeVector3d desloca = insercao - nos.MinimoCanto();
  SetCurrentLayer(L"0");
  AcArray<AcDbObjectId> ids;
  for (const BarraSap& s : barras) {
    AcGePoint3d a, b;
    if (!extremos(nos, s.numero, s.noI, s.noJ, a, b)) continue;
    auto* barra = new KvObject3d(a + desloca, b + desloca);
    barra->setPerfilCode(s.tipo);
    barra->setMiscelaneaStr(s.misc);
    if (s.beta != 0) barra->setBetaAngle(s.beta);
    AcrescentaBarra3d(barra, ids);
  }
  KvPrediosSelectPlane(&ids);
}

bool lePonto(AcGePoint3d& p) {
  wchar_t prompt[] = L"\nIndique o ponto de insercao: ";
  return getWCSpoint(p, prompt) != 0;
}

bool leTexto(const wchar_t* caminho, std::wstring& texto) {
  std::string bytes;
  if (caminho == nullptr || !kvtarvo::LeArquivo(caminho, bytes)) return false;
  texto = TextoSap(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return true;
}

// Gives 0 when the bars are drawn or the point is not given, otherwise an error code. Joints,
// sections and bars are checked before the point is asked, so the user is not prompted for a model
// that lacks one of them.
int importaTexto(const wchar_t* caminho) {
  std::wstring texto;
  if (!leTexto(caminho, texto)) return 2;
  SapTextoModelo m;
  m.Le(texto);
  // Without the system part the file is taken for the tabular export, and ImportaSapV8 opens it
  // again from its path.
  if (!m.temSystem) return ImportaSapV8(caminho);
  double f = 1;
  if (m.temUnidades) {
    f = FatorUnidadeSap(m.comprimento.c_str(), L"mm");
    FatorUnidadeSap(m.forca.c_str(), L"N");  // asked as the length is; not applied
  }
  if (!m.temJuntas) return 4;
  // Scaled before the joint table is built, since the table copies the coordinates.
  for (SapJunta& j : m.juntas) j.x *= f, j.y *= f, j.z *= f;
  if (!m.temSecoes) return 6;
  // Points into m.secoes, which must not change size while the map is in use. Of sections with the
  // same name the first is kept.
  std::unordered_map<std::wstring, const FSItem*> porNome;
  for (FSItem& s : m.secoes) {
    AjustaSecaoSap(s, f, &TipoPerfilBox);
    porNome.emplace(s.nome, &s);
  }
  if (!m.temBarras) return 5;

  const CSapJointTable nos(m.juntas);
  AcGePoint3d insercao;
  if (!lePonto(insercao)) return 0;
  std::vector<std::wstring> textos;
  // The bars keep c_str() pointers into these strings, and a reallocation could leave them
  // dangling. At most one text is added per bar, so the reserved room is enough.
  textos.reserve(m.barras.size());
  std::vector<BarraSap> barras;
  for (const SapBarraTexto& b : m.barras) {
    const auto it = porNome.find(b.secao);
    if (it == porNome.end()) continue;
    const FSItem& s = *it->second;
    // A dimension the section does not have counts as zero: 200 and 100 alone give H=200, B=100,
    // T=0 and D=0.
    auto d = [&s](std::size_t k) { return k < s.dims.size() ? s.dims[k] : 0.0; };
    wchar_t misc[4096];
    std::swprintf(misc, 4096, L"H=%f B=%f T=%f D=%f A=0 E=0 P=%f ANG=%f", d(0), d(1), d(2), d(3),
                  s.massa, b.angulo);
    textos.emplace_back(misc);
    barras.push_back({b.numero, b.noI, b.noJ, s.tipo, textos.back().c_str(), sex2rad(b.angulo)});
  }
  CriaBarrasSap(nos, barras, insercao);
  return 0;
}

}  // namespace

int LeTabelasSapV8(CSapV8Model& m, const wchar_t* caminho) {
  std::wstring texto;
  if (!leTexto(caminho, texto)) return 2;
  return m.Le(texto);
}

int ImportaSapV8(const wchar_t* caminho) {
  CSapV8Model m;
  if (const int erro = LeTabelasSapV8(m, caminho)) return erro;
  const double f = FatorUnidadeSap(UnidadeComprimentoSapV8(m.unidades).c_str(), L"mm");
  if (f != 1) m.Escala(f);
  std::unordered_map<std::wstring, const CSapV8Section*> porNome;
  for (CSapV8Section& s : m.secoes) {
    s.tipo = TipoPerfilSapV8(s.forma, &TipoPerfilBox);
    s.misc = MiscSapV8(s);
    // The bars borrow s.misc through this map, so the sections must stay in place until
    // CriaBarrasSap returns.
    porNome.emplace(s.nome, &s);
  }
  const CSapJointTable nos(m.juntas);
  AcGePoint3d insercao;
  // MensagemErroSap has no text for 7, so a point not given ends the import without an error
  // message.
  if (!lePonto(insercao)) return 7;
  std::vector<BarraSap> barras;
  for (const CSapV8Frame& b : m.barras) {
    const auto it = porNome.find(b.secao);
    if (it == porNome.end()) continue;
    const CSapV8Section& s = *it->second;
    // Sections of kind 12 are turned by -90 degrees; for the others the zero skips setBetaAngle.
    barras.push_back(
        {b.numero, b.JointI, b.JointJ, s.tipo, s.misc.c_str(), s.tipo == 12 ? -kPi / 2 : 0.0});
  }
  CriaBarrasSap(nos, barras, insercao);
  return 0;
}

// The texts of 2 and 3 have a place for the path; the others ignore that argument. Null means
// there is nothing to tell, as for 0 and 7.
const wchar_t* MensagemErroSap(int codigo) {
  switch (codigo) {
    case 2:
      return L"\nNão foi possível abrir o arquivo \"%ls\" para leitura.";
    case 3:
      return L"\nO arquivo \"%ls\" não é válido.";
    case 4:
      return L"\nO arquivo não contem informações de Nós.";
    case 5:
      return L"\nO arquivo não contem informações de Barras.";
    case 6:
      return L"\nO arquivo não contem informações sobre Seções das barras";
    default:
      return nullptr;
  }
}

int ImportaSapTexto() {
  resbuf rb = {};
  if (acedGetFileD(L"Selecione arquivo da memória de calculo do SAP", nullptr, L"s2k;$2k;*", 8,
                   &rb) != RTNORM ||
      rb.restype != RTSTR || rb.resval.rstring == nullptr)
    return -1;
  const std::wstring caminho = rb.resval.rstring;
  free(rb.resval.rstring);
  const int codigo = importaTexto(caminho.c_str());
  if (const wchar_t* formato = MensagemErroSap(codigo)) {
    std::wstring mensagem(caminho.size() + 128, L'\0');
    std::swprintf(mensagem.data(), mensagem.size(), formato, caminho.c_str());
    acdbFail(mensagem.c_str());
  }
  return codigo;
}

// The import's code is dropped: Lisp gets no value, and the call answers RTNORM even after an
// error message.
int SapIn(resbuf*) {
  ImportaSapTexto();
  acedRetVoid();
  return RTNORM;
}

int SapInConfig(resbuf*) {
  EditaConfiguracaoSap();
  acedRetVoid();
  return RTNORM;
}

int SapUnitAssoc(resbuf*) {
  FatorUnidadeSap(nullptr, nullptr);
  acedRetVoid();
  return RTNORM;
}
