// The whole-base check before drawing, the bill-of-materials connection of a run, and the
// export through which another program collects the parameters.
#include <algorithm>
#include <cmath>
#include <cwchar>

#include "BaseCol.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "ed/Transcript.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector3d.h"
#include "win/Crt.h"

// Checks the base-plate parameters before drawing, connects the run's bill of materials and hands
// the parameters to other programs. The check and the export work on the process-wide dadosBase,
// which the base dialog fills, so the dialog has to run first. The check compares the width taken
// by the column and its plates with the width given by the bolt layout; it returns 0 after an
// alert that stops the run and 1 otherwise, and may itself zero plates B in dadosBase.
int verificaGeometriaBase() {
  VALORES& v = dadosBase;
  const int tipo = v.tipo_perfil;
  const bool redondo = ehRedondo(tipo);
  const double P = tipo == kPerfilU ? v.base_h : (redondo ? v.base_d : v.base_b);
  // Without plates C no margin is needed; with them the larger of the two settings counts, on both
  // sides.
  const double c = v.ch_c_altura == 0.0 ? 0.0 : std::max(leRecorte(), leBorda());
  double N = 0.0;
  if (!redondo) {
    // Plates B widen the need only when they exist and npeq is 0. With c 20, ch_b_esp 10 and P
    // 200, N is 260 with them and 240 without.
    N = v.ch_b_altura == 0.0 || v.npeq != 0 ? 2.0 * c + P : 2.0 * (c + v.ch_b_esp) + P;
  } else if (v.disposicao == 0) {
    N = 2.0 * c + P;
  } else {
    // Two rows across the plate: the room is measured along the diagonal.
    AcGeVector3d largura(2.0 * c + P, 0.0, 0.0);
    // Turning the vector by 45 degrees and taking its x multiplies the width by cos 45°: 240
    // becomes about 169.7.
    largura.transformBy(AcGeMatrix3d::rotation(M_PI / 4.0, AcGeVector3d::kZAxis));
    N = largura.x;
  }
  const double W = redondo && v.disposicao == 0
                       ? 2.0 * (v.base_af + v.afasta_1) + v.base_d
                       : 2.0 * v.afasta_1 + (v.num_pernas - 1) * v.esp_pernas;
  // Equal widths are refused as well.
  if (N >= W) {
    acedAlert(
        L"A Chapa-Base é muito pequena estreita!\n\nPossíveis soluções para o problema:\n\t-retire "
        L"a chapa C\n\t-aumente Af1\n\t-aumente Distância entre Furos");
    return 0;
  }
  if (redondo && v.disposicao != 0) {
    if (v.num_pernas % 2 == 0) {
      acedAlert(L"Para base desse tipo, o número\nde chumbadores deve ser ímpar");
      return 0;
    }
    if (v.base_d < v.esp_pernas) {
      acedAlert(L"Chapas B não tocam no perfil e serao retiradas!");
      // v refers to dadosBase itself, so the plates stay dropped after the return; the check still
      // passes.
      v.ch_b_altura = v.ch_b_esp = 0.0;
    }
  }
  return 1;
}

int conectaListaPilar() {
  ConexaoLista& c = conexaoLista();
  std::wcscpy(c.nomeConjunto, L"Pilar");
  // Takes the last saved tile, so salvaTiles or defineTileSalvo must have filled it before; text
  // that is not a number gives 0.
  c.quantidade = _wtoi(tileSalvo(kTilesSalvos - 1));
  CCountMarca* marca = marcaBaseCol();
  if (marca == nullptr) return 0;
  const int resposta =
      KvArxConnectLista(c.novaLista, c.lista, c.modo, c.nomeConjunto, *marca, c.quantidade);
  c.conectada = resposta != 0 ? 1 : 0;
  // Success is -1, not 1, so callers should test for nonzero.
  return resposta != 0 ? -1 : 0;
}

// Copies field by field, so a field added to VALORES must be added here too or extern_dados will
// not pass it on. A null destination is ignored.
void copiaValores(VALORES origem, VALORES* destino) {
  if (destino == nullptr) return;
  destino->diam_furo = origem.diam_furo;
  destino->num_pernas = origem.num_pernas;
  destino->esp_pernas = origem.esp_pernas;
  destino->base_h = origem.base_h;
  destino->base_b = origem.base_b;
  destino->base_tf = origem.base_tf;
  destino->base_tw = origem.base_tw;
  destino->base_af = origem.base_af;
  destino->base_d = origem.base_d;
  destino->ch_base_esp = origem.ch_base_esp;
  destino->ch_base_l1 = origem.ch_base_l1;
  destino->ch_b_altura = origem.ch_b_altura;
  destino->ch_b_esp = origem.ch_b_esp;
  destino->afasta_1 = origem.afasta_1;
  destino->afasta_2 = origem.afasta_2;
  destino->ch_c_altura = origem.ch_c_altura;
  destino->esp_chapa_c = origem.esp_chapa_c;
  destino->ch_base_continua = origem.ch_base_continua;
  destino->npeq = origem.npeq;
  destino->tipo_perfil = origem.tipo_perfil;
  destino->tipo_vi = origem.tipo_vi;
  destino->num_pec = origem.num_pec;
  destino->gerar_listamat = origem.gerar_listamat;
  destino->aceito = origem.aceito;
  destino->chapa_ok = origem.chapa_ok;
  destino->pilar_sel = origem.pilar_sel;
  destino->disposicao = origem.disposicao;
}

extern "C" int extern_dados(VALORES& valores) {
  // The argument asks for data only. The outcome is read from the aceito and chapa_ok flags in
  // dadosBase, as the dialog returns nothing.
  dialogoBase(1);
  // A cancelled or unconfirmed dialog leaves the caller's record as it was.
  if (dadosBase.aceito != 1 || dadosBase.chapa_ok == 0) return 0;
  copiaValores(dadosBase, &valores);
  return 1;
}
