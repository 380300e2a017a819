/*
 * Keeps the column's data and does its arithmetic. The dialog texts live in one shared object that
 * outlasts each dialog run, while a GeomPilar lives for one drawing and owns heap copies of the
 * module lengths and chords. Define fills that record and asks for the insertion point. Its
 * destructor publishes the face points to AutoLISP, so the symbols change when the record goes out
 * of scope, not when the drawing ends.
 */
#include "Derodud18/model/DerodudPilar.h"

#include <cmath>
#include <cwchar>

#include "ed/Prompts.h"
#include "ed/Transcript.h"
#include "ge/acut.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"

void DadosPilar::Define(Texto& campo, const wchar_t* valor) {
  std::wcsncpy(campo, valor ? valor : L"", kTextoPilar);
  // wcsncpy writes no terminator when the value has 11 characters or more, so the last element is
  // set by hand.
  campo[kTextoPilar] = L'\0';
}

void DadosPilar::Reset() {
  for (Texto* campo :
       {&altura_pilar, &topo_pilar, &base_pilar,       &modulos_pilar, &edt_modulo,  &dn,
        &num_pernas,   &esp_pernas, &base_h,           &base_b,        &base_tf,     &base_tw,
        &base_af,      &base_d,     &ch_base_continua, &ch_base_esp,   &ch_base_l1,  &ch_b_altura,
        &ch_b_esp,     &afasta_1,   &afasta_2,         &ch_c_altura,   &esp_chapa_c, &edt_diag_1,
        &edt_diag_2,   &edt_diag_3, &edt_diag_4,       &num_pecas,     &nome_pilar})
    Define(*campo, L"");
  Define(gerar_listamat, L"0");
  Define(rev_diag, L"0");
  tipo_pilar = tipo_rezuvid = perfil_diag = 0;
  tipo_lateral = 1;
  base_definida = chapa_definida = false;
}

void DadosPilar::ConfigPadrao() {
  Define(npeq_tog, L"1");
  Define(central_tog, L"1");
  Define(laterais_tog, L"1");
  Define(edit_afi, L"3");
  Define(edit_recorte, L"10");
  Define(borda_edit, L"10");
  Define(edit_folga, L"3");
  Define(dim_cur_tog, L"1");
  // Define takes only the 12-element Texto, so this longer field is emptied directly.
  lista_pop[0] = L'\0';
}

// npeq_tog at 0 overrides the other two switches. Otherwise the central one counts 1 and the
// lateral ones 2, so both together give 3; a switch is on only at exactly 1.
void DadosPilar::CalculaModoRelease2() {
  if (_wtoi(npeq_tog) == 0) {
    modo_release2 = 0;
    return;
  }
  const bool central = _wtoi(central_tog) == 1, laterais = _wtoi(laterais_tog) == 1;
  if (central && !laterais) modo_release2 = 1;
  if (!central && laterais) modo_release2 = 2;
  if (central && laterais) modo_release2 = 3;
  // Neither stiffener: no extra plates, as the base-plate module reads the same settings.
  if (!central && !laterais) modo_release2 = 0;
}

DadosPilar& Dados() {
  static DadosPilar dados;
  return dados;
}

// The meaning of d depends on the code: in 8, 9 and 11 it is a length multiplied by t, in 10 it is
// the web thickness. Code 10 with H 300, B 150, t 10 and d 6 gives 280 * 6 + 2 * 150 * 10 = 4680.
double BarraPilar::Area() const {
  switch (codigo_perfil) {
    case 1:
      return (H - 2 * t) * t + 2 * (B - t) * t;
    case 2:
    case 3:
      return (H - 2 * t) * t + 4 * (B - t) * t;
    case 4:
      return 2 * (H - t) * t;
    case 5:
    case 6:
    case 7:
      return 4 * (H - t) * t;
    case 8:
      return H * t + 2 * (B - 2 * t) * t + 2 * d * t;
    case 9:
      return 2 * H * t + 2 * (B - t) * t + 2 * (d - 2 * t) * t;
    case 10:
      return (H - 2 * t) * d + 2 * B * t;
    case 11:
      return 2 * (H * t + 2 * (B - 2 * t) * t + 2 * d * t);
    default:
      return 0;
  }
}

double BarraPilar::Volume() const {
  const double dx = ponto_fim[0] - ponto_ini[0], dy = ponto_fim[1] - ponto_ini[1],
               dz = ponto_fim[2] - ponto_ini[2];
  const double L = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Without a taper H_final is ignored and the section is constant over the length.
  if (inclinacao == 0) return Area() * L;
  switch (codigo_perfil) {
    case 1:
    case 4:
      return Area() * L;
    case 10: {
      const double dh = H_final - H;
      // One flange runs straight, the web takes its mean depth, and the other flange follows the
      // slope. With H 300, H_final 500 and L 2000 the sloped flange is about 2010 long.
      return B * t * L + ((H_final - 2 * t) + (H - 2 * t)) / 2 * d * L +
             B * t * std::sqrt(L * L + dh * dh);
    }
    default:
      return 0;
  }
}

namespace {

void copiaPonto(ads_point destino, const ads_point origem) {
  for (int i = 0; i < 3; ++i) destino[i] = origem[i];
}

}  // namespace

GeomPilar::~GeomPilar() {
  delete[] modulos;
  delete lateral_1;
  delete lateral_2;
  delete[] nos;
  const wchar_t* nomes[] = {L"fcesq_ptini", L"fcesq_ptfim", L"fcdir_ptini", L"fcdir_ptfim"};
  double* pontos[] = {fcesq_ptini, fcesq_ptfim, fcdir_ptini, fcdir_ptfim};
  for (int i = 0; i < 4; ++i) {
    resbuf rb;
    rb.rbnext = nullptr;
    if (faces_definidas) {
      // The faces are published flat, at z 0, whatever height the drawing gave them.
      pontos[i][2] = 0;
      rb.restype = RT3DPOINT;
      copiaPonto(rb.resval.rpoint, pontos[i]);
    } else {
      rb.restype = RTNIL;
    }
    if (acedPutSym(nomes[i], &rb) != RTNORM) {
      acedAlert(L"Nao consigo exportar faces do pilar.");
      // Stops at the first refusal, so the user sees one alert and not four.
      break;
    }
  }
}

// The values are stored before the prompt, so a cancelled prompt leaves the record filled and only
// the status tells. modulos_ must not be the record's own array, which is freed before the copy.
int GeomPilar::Define(int base_, int topo_, int altura_, int num_modulos_, const int* modulos_,
                      int tipo_rezuvid_, int tipo_pilar_) {
  base = base_;
  topo = topo_;
  altura = altura_;
  num_modulos = num_modulos_;
  delete[] modulos;
  modulos = nullptr;
  if (modulos_ != nullptr && num_modulos_ > 0) {
    modulos = new int[num_modulos_];
    for (int i = 0; i < num_modulos_; ++i) modulos[i] = modulos_[i];
  }
  tipo_rezuvid = tipo_rezuvid_;
  tipo_pilar = tipo_pilar_;
  const int rc = acedGetPoint(nullptr, L"\nPonto de Insercao:", ponto_insercao);
  if (rc != RTNORM) return rc;
  resbuf rb;
  rb.rbnext = nullptr;
  rb.restype = RT3DPOINT;
  copiaPonto(rb.resval.rpoint, ponto_insercao);
  // A refused symbol is only reported; the point is still valid and the prompt's status is
  // returned.
  if (acedPutSym(L"insert_pt", &rb) != RTNORM)
    acutPrintf(L"Erro: nao consigo comunicacao com AutoLISP.");
  return rc;
}

// The record owns the copy. barra must not be the current lateral_1, which is freed first; the
// same holds for SetLateral2.
void GeomPilar::SetLateral1(const BarraPilar& barra) {
  delete lateral_1;
  lateral_1 = new BarraPilar(barra);
}

void GeomPilar::SetLateral2(const BarraPilar& barra) {
  delete lateral_2;
  lateral_2 = new BarraPilar(barra);
}
