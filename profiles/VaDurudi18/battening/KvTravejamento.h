#pragma once
// Batten plates of a built-up member: height A across the member, width C along it, and the
// number of parts n they divide it into (n + 1 plates, one at each end, the others spaced L1
// apart). The rule between n and L1, the checks with their messages, and the dialog
// "kv_travejam" in which the user edits the three values. A height of 0 means no battens.
#include <cfloat>

#include "KV_MorIX/KvString.h"
#include "VaDurudi18/VaDurudiExport.h"

// What the caller allows; the dialog never changes it.
struct VADURUDI18_API LimitesTravejamento {
  LimitesTravejamento() = default;
  LimitesTravejamento(int soAltura, int pegaPontos, double comprimento, double alturaMin,
                      double alturaMax, int alturaEditavel)
      : SoAltura(soAltura),
        PegaPontos(pegaPontos),
        AlturaEditavel(alturaEditavel),
        Comprimento(comprimento),
        AlturaMin(alturaMin),
        AlturaMax(alturaMax) {}

  int SoAltura = 1;  // only the height is edited and checked
  int PegaPontos = 0;
  int AlturaEditavel = 1;
  double Comprimento = 1000.0;
  double AlturaMin = 0.0;      // A must be above it
  double AlturaMax = DBL_MAX;  // and at most this
};

struct VADURUDI18_API DadosTravejamento {
  double Altura = 0.0;
  double Largura = 0.0;
  int NumPartes = 1;

  // L1 = (L - C) / n, never negative; 0 when n is 0 (nothing written), else 1.
  int CalculaEspacamento(double comprimento, double* espacamento) const;
  // n from a wanted spacing (raised to C first; 1 when it gives no whole positive number);
  // the spacing written back is the rule's for that n. What CalculaEspacamento answers.
  int CalculaNumPartes(double comprimento, double* espacamento);
  // 1 when acceptable; else 0 with the first failing check's message (when a buffer of
  // tamanho characters is given).
  int Valida(const LimitesTravejamento& limites, wchar_t* mensagem, int tamanho = 256) const;
  // The dialog on a copy: 1 with the edited values kept when confirmed, 0 otherwise.
  int Dialogo(const LimitesTravejamento& limites);
};

// The dialog's working record; its address is every tile's client data.
struct VADURUDI18_API ContextoTravejamento {
  LimitesTravejamento limites;
  DadosTravejamento dados;
};

// "%.2f" without trailing zeros and, when they all go, without the point: 12.50 gives
// "12.5", 300.00 "300", 0.00 "0".
VADURUDI18_API KvString FormataComprimento(double valor);
