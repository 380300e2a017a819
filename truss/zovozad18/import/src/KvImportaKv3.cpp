// The three-dimensional model: one bar per model line, its section from the line's designation,
// placed at a point the user picks and handed to the plane picker; and the command that asks
// for either kind of model file.
#include <cmath>
#include <cwchar>
#include <string>

#include "KvArquivoTarvo.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/utils/KvPicking.h"
#include "KvPredios18/KvPredios.h"
#include "ed/Transcript.h"
#include "ge/AcGeMatrix3d.h"
#include "lisp/AdsLisp.h"
#include "mfc/HostWindows.h"
#include "mfc/afxdlgs.h"
#include "zovozad18/frame/RezuvidApp.h"
#include "zovozad18/import/KvBarrasImportadas.h"
#include "zovozad18/import/Kv3Leitor.h"
#include "zovozad18/import/KvImportaTarvo.h"
#include "zovozad18/import/KvPerfilTarvo.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const wchar_t* kFiltro =
    L"Arquivos do Tarvo (*.pri;*.kv3)|*.pri;*.kv3|Arquivo PRI Tarvo 2D (*.pri)|*.pri|"
    L"Arquivo KV3 Tarvo 3D (*.kv3)|*.kv3||";

enum class Escolha { Cancelada, Pri, Kv3, Outra };

// The chosen file, judged by its last four characters lower-cased.
Escolha escolheArquivo(std::wstring& caminho) {
  CFileDialog dialogo(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFiltro,
                      CWnd::FromHandle(adsw_acadMainWnd()));
  if (dialogo.DoModal() != IDOK) return Escolha::Cancelada;
  caminho = dialogo.GetPathName().GetString();
  // A shorter path would make the unsigned subtraction below wrap round and substr throw.
  if (caminho.size() < 4) return Escolha::Outra;
  std::wstring fim = caminho.substr(caminho.size() - 4);
  for (wchar_t& c : fim) c = static_cast<wchar_t>(std::towlower(c));
  if (fim == L".pri") return Escolha::Pri;
  if (fim == L".kv3") return Escolha::Kv3;
  return Escolha::Outra;
}

// Builds one bar on the heap for each model line and returns how many were made. The array holds
// bare pointers, so the caller takes over the bars. When codigos is given it grows in step, and
// codigos[k] belongs to barras[k].
int leKv3(const wchar_t* caminho, KvObject3dArray& barras, CArray<int, int>* codigos,
          bool* incompleto) {
  Kv3Modelo modelo;
  // The result is not needed: a file that cannot be opened leaves an empty model, so the count
  // returned is 0.
  modelo.Le(caminho);
  if (incompleto) *incompleto = modelo.incompleto;
  int feitas = 0;
  for (const Kv3Linha& l : modelo.linhas) {
    auto* barra = new KvObject3d(AcGePoint3d(l.inicio[0], l.inicio[1], l.inicio[2]),
                                 AcGePoint3d(l.fim[0], l.fim[1], l.fim[2]));
    // The rotation comes in quarter turns. For quartos = 1 giro is pi/2, the beta angle is the
    // complement 3pi/2, and the ANG field below still receives pi/2. With no turn the beta angle
    // is left as built, instead of being set to a full 2pi.
    const double giro = l.quartos * kPi / 2;
    if (l.quartos != 0) barra->setBetaAngle(2 * kPi - giro);
    // Zeroed first, so dimensions the designation does not fill are written as 0 and not as
    // leftover memory.
    PriBarra secao{};
    InterpretaPerfilTarvo(l.designacao, secao);
    barra->setPerfilCode(secao.tipoPerfil);
    wchar_t misc[KvObject3d::kMiscBufferSize];
    // The letters follow the order of d[0] to d[6], the same order the neutral-file import writes,
    // and the buffer size bounds the text.
    std::swprintf(misc, KvObject3d::kMiscBufferSize, L"H=%f B=%f T=%f D=%f A=%f E=%f P=%f ANG=%f",
                  secao.d[0], secao.d[1], secao.d[2], secao.d[3], secao.d[4], secao.d[5],
                  secao.d[6], giro);
    barra->setMiscelaneaStr(misc);
    barras.Add(barra);
    if (codigos) codigos->Add(l.codigo);
    ++feitas;
  }
  return feitas;
}

void importaKv3(const std::wstring& caminho) {
  KvObject3dArray barras;
  bool incompleto = false;
  const int n = leKv3(caminho.c_str(), barras, nullptr, &incompleto);
  if (n == 0) {
    acutPrintf(L"\nNão foi possível importar arquivo.");
    return;
  }
  if (incompleto) acutPrintf(L"\nArquivo KV3 incompleto: %d barras importadas.", n);
  AcGePoint3d ponto(0, 0, 0);
  wchar_t prompt[] = L"\nIndique o ponto de inserção da estrutura:";
  // The point starts at the origin and the result of the picking is not tested, so whatever ponto
  // holds after the call becomes the displacement.
  getWCSpoint(ponto, prompt);
  const AcGeMatrix3d translacao = AcGeMatrix3d::translation(ponto.asVector());
  AcArray<AcDbObjectId> ids;
  for (INT_PTR k = 0; k < barras.GetSize(); ++k) {
    KvObject3d* barra = barras[k];
    // The move comes before the bar is added, because AcrescentaBarra3d closes or deletes it. From
    // then on the pointers in barras must not be used, and the ids take their place.
    barra->transformBy(translacao);
    AcrescentaBarra3d(barra, ids);
  }
  KvPrediosSelectPlane(&ids);
}

}  // namespace

// The model is emptied before anything can fail, so a failed reading never leaves the lines of an
// earlier file. True means the file's bytes were read; whether the content was complete is told by
// incompleto.
bool Kv3Modelo::Le(const wchar_t* caminho) {
  Limpa();
  std::string bytes;
  if (!caminho || !kvtarvo::LeArquivo(caminho, bytes)) return false;
  Le(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return true;
}

int readKvObjects3dFromFileKv3(const wchar_t* caminho, KvObject3dArray& barras) {
  return leKv3(caminho, barras, nullptr, nullptr);
}

int readKvObjects3dFromFileKv3(const wchar_t* caminho, KvObject3dArray& barras,
                               CArray<int, int>& codigos) {
  return leKv3(caminho, barras, &codigos, nullptr);
}

namespace {

// Accepts only a .kv3 file: a .pri choice is answered with RTCAN, just like a cancelled dialog. A
// file that yields no bars gives RTERROR.
int importKvObjects(KvObject3dArray& barras, CArray<int, int>* codigos) {
  std::wstring caminho;
  if (escolheArquivo(caminho) != Escolha::Kv3) return RTCAN;
  return leKv3(caminho.c_str(), barras, codigos, nullptr) > 0 ? RTNORM : RTERROR;
}

}  // namespace

int ImportKvObjects(KvObject3dArray& barras) { return importKvObjects(barras, nullptr); }

int ImportKvObjects(KvObject3dArray& barras, CArray<int, int>& codigos) {
  return importKvObjects(barras, &codigos);
}

// The command calls the plane import through this variable, so another function of the same form
// can be put in its place.
int (*KvImportaPriDoComando)(const wchar_t*) = &ImportaPri;

int KvImport(resbuf*) {
  std::wstring caminho;
  switch (escolheArquivo(caminho)) {
    case Escolha::Pri:
      // The extension is cut because the plane import appends one of its own for each file it
      // reads: "C:\a\m.pri" is passed as "C:\a\m".
      if (KvImportaPriDoComando(caminho.substr(0, caminho.find_last_of(L'.')).c_str()) != RTNORM)
        acutPrintf(L"\nProblemas na importacao dos dados.");
      break;
    case Escolha::Kv3:
      importaKv3(caminho);
      break;
    default:
      break;
  }
  // The command hands no value back to Lisp, and it answers RTNORM even when the choice was
  // cancelled or the import failed.
  acedRetVoid();
  return RTNORM;
}
