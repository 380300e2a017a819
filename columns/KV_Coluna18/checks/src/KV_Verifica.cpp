// Whether the connections fit the column faces and the beams, and whether the beams of a
// column keep clear of each other, of the splices and of the column top.
#include <cstdarg>
#include <cwchar>

#include "KV_Coluna18/model/KV_Modelo.h"
#include "KV_Coluna18/settings/KV_Config.h"
#include "win/Crt.h"

namespace {

// Tells whether a column's beams fit, stopping at the first failure with a message. Verifica takes
// the faces in turn, walks the floors, selects the piece behind each beam and passes its face band
// to VerificaApoio, then compares the beam with the one below, the column height and the splices.
// The band runs from -fator * espaco to (1 - fator) * espaco. Both checks change what they
// examine: VerificaApoio can rewrite lados, and Verifica leaves its last selected piece current.
// msg may be null; otherwise it must hold 512 wide characters.
constexpr int kMsgMax = 512;
const wchar_t* const kFaces[4] = {L"Norte", L"Leste", L"Sul", L"Oeste"};

bool falha(wchar_t* msg, const wchar_t* formato, ...) {
  if (msg != nullptr) {
    va_list args;
    va_start(args, formato);
    vswprintf(msg, kMsgMax, formato, args);
    va_end(args);
  }
  return false;
}

// The channel's web lies off the middle of its flange, toward the side its back faces.
double excentricidade(const KV_Viga& v) {
  if (v.tipo != 1 && v.tipo != 6) return 0.0;
  if (v.rotacao == 0) return -(v.largura / 3 - v.tw / 2);
  if (v.rotacao == 2) return v.largura / 3 - v.tw / 2;
  return 0.0;
}

// The sides of what stands on the face (a plate, the beam itself) widened by the section.
void alarga(const KV_Viga& v, double& dir, double& esq) {
  switch (v.tipo) {
    case 0:
    case 7:
      dir += v.largura / 2;
      esq -= v.largura / 2;
      break;
    case 1:
    case 6:
      if (v.rotacao == 0) {
        dir += 2 * v.largura / 3;
        esq -= v.largura / 3;
      } else if (v.rotacao == 2) {
        dir += v.largura / 3;
        esq -= 2 * v.largura / 3;
      }
      break;
    case 2:
    case 3:
      dir += v.afastamento / 2;
      esq -= v.afastamento / 2;
      break;
    case 4:
    case 5:
      dir += v.afastamento / 2 + v.largura;
      esq -= v.afastamento / 2 + v.largura;
      break;
    default:
      break;
  }
}

bool ladosInvalidos(const LinhaApoio& l, wchar_t* msg) {
  if (l.lados != 0) return false;
  falha(msg, L"Número de colunas de parafusos inválido.");
  return true;
}

// The plate of a single-plate or moment connection inside the usable band of the face.
bool chapaNoEspaco(const KV_Viga& v, KV_Apoio& apoio, double espaco, double fator, wchar_t* msg) {
  // The plate reaches 15 past the section on both sides: an I 150 wide at posicao 0 needs 90 each
  // way, which fits a centred face of 200 (limit 100) but not one of 150 (limit 75).
  double dir = apoio.posicao + 15, esq = apoio.posicao - 15;
  alarga(v, dir, esq);
  if (v.tipo == 0 || v.tipo == 7) apoio.linhas[0].lados = 2;
  if (!(dir <= (1 - fator) * espaco && esq >= -fator * espaco))
    return falha(msg, L"A chapa está fora do espaço do pilar.");
  return true;
}

bool verificaMomento(const KV_Viga& v, KV_Apoio& apoio, double espaco, double fator, wchar_t* msg) {
  if (!chapaNoEspaco(v, apoio, espaco, fator, msg)) return false;
  const LinhaApoio& l = apoio.linhas[0];
  if (ladosInvalidos(l, msg)) return false;
  const double e = v.EspessuraFace();
  // With e 10, Af 75 and bolts of 19 the beam must be at least 2 * 104 = 208 deep. The suggested
  // Af is three diameters.
  if (!(2 * (e + l.af + l.diametro) <= v.altura))
    return falha(msg, L"Af está muito grande, valor sugerido:%f.", 3 * l.diametro);
  return true;
}

}  // namespace

bool KV_Viga::VerificaApoio(KV_Apoio& apoio, double espaco, double fator, wchar_t* msg) const {
  if (!ApoioValido(apoio.tipo)) return falha(msg, L"Apoio Inválido para o tipo de viga.");
  const double exc = excentricidade(*this);
  const double e = EspessuraFace();
  LinhaApoio& l = apoio.linhas[0];
  const KV_VigasConfig* cfg = VigasConfig();
  switch (apoio.tipo) {
    case 0: {
      const double maximo = apoio.DiametroMaximo(0);
      if (maximo < l.diametro)
        return falha(msg, L"O valor do Diâmetro deve ser menor que %.2f.", maximo);
      const double a = apoio.AbaCantoneira(0);
      double dir = 0.0, esq = 0.0;
      switch (tipo) {
        case 0:
        case 7:
          // Here dir and esq are both positive distances from the middle of the web; tw 6 and a
          // leg of 76.2 give 79.2.
          dir = esq = tw / 2 + a;
          l.lados = 2;
          break;
        case 1:
        case 6:
          l.lados = 1;
          if (rotacao == 0) {
            dir = tw / 2 + a;
            esq = tw / 2;
          } else if (rotacao == 2) {
            dir = tw / 2;
            esq = tw / 2 + a;
          }
          break;
        case 2:
          dir = esq = afastamento / 2 + a;
          l.lados = 2;
          break;
        case 3:
          dir = esq = afastamento / 2 + largura + a;
          l.lados = 2;
          break;
        case 4:
        case 5:
          dir = esq = afastamento / 2 + tw + a;
          l.lados = 2;
          break;
        default:
          break;
      }
      if (ladosInvalidos(l, msg)) return false;
      const int n = l.numParafusos / l.lados;
      // Length of the cleat: 4 bolts in 2 columns, Ab 35 and Af 75 give 2 * 35 + 75 = 145.
      const double c = 2 * l.ab + (n - 1) * l.af;
      if (cfg != nullptr && cfg->furacaoCentrada) {
        if (!(altura - 2 * e > c))
          return falha(msg, L"O comprimento máximo da cantoneira é : %.2f .", altura - 2 * e);
      } else {
        const double primeiro = cfg != nullptr ? cfg->distPrimeiroFuro : 0.0;
        // Without centring, the cleat starts primeiro - ab below the top of the beam, and its
        // lower end must stay above the bottom thickness e.
        if (!(altura - e > c + primeiro - l.ab))
          return falha(msg,
                       L"A cantoneira está posicionada abaixo do nível permitido. Diminua o "
                       L"comprimento da cantoneira ou o afastamento da furação.");
      }
      // posicao and exc shift the cleats together, so they add to one side and come off the other.
      if (!(apoio.posicao + exc + dir < (1 - fator) * espaco &&
            esq - exc - apoio.posicao < fator * espaco))
        return falha(msg, L"As abas da cantoneira excedem o espaço útil do pilar (%.2f)", espaco);
      return true;
    }
    case 1: {
      // This has to run first, since it sets lados for kinds 0 and 7 before the division below.
      if (!chapaNoEspaco(*this, apoio, espaco, fator, msg)) return false;
      if (ladosInvalidos(l, msg)) return false;
      const int n = l.numParafusos / l.lados;
      const double primeiro = l.ab - 15;
      const double ultimo = primeiro + (n - 1) * l.af;
      // A hole keeps half a diameter from the inside of the flanges. With e 10, bolts of 19 and
      // altura 400 the range is 19.5 to 380.5; Ab 35 puts the first hole at 20. The messages add
      // the 15 back to speak of Ab.
      const double menor = e + l.diametro / 2;
      const double maior = altura - menor;
      if (menor > primeiro) return falha(msg, L"Ab deve ser maior ou igual a %.2f.", menor + 15);
      if (maior < primeiro) return falha(msg, L"Ab deve ser menor ou igual a %.2f.", maior + 15);
      if (maior < ultimo) return falha(msg, L"O último furo está além da parte inferior da viga.");
      return verificaMomento(*this, apoio, espaco, fator, msg);
    }
    case 5:
      return verificaMomento(*this, apoio, espaco, fator, msg);
    case 6: {
      double dir = apoio.posicao + exc, esq = apoio.posicao + exc;
      alarga(*this, dir, esq);
      if (tipo != 1 && tipo != 6) l.lados = 0;
      if (!(dir <= (1 - fator) * espaco && esq >= -fator * espaco))
        return falha(msg, L"A viga está fora do espaço do pilar.");
      return true;
    }
    default:
      // No section takes the other kinds.
      return falha(msg, L"Apoio Inválido para o tipo de viga.");
  }
}

bool KV_Pilar::Verifica(wchar_t* msg) {
  const int correcao = PilarConfig() != nullptr ? PilarConfig()->correcaoEmenda : 0;
  const double H = AlturaTotal();
  for (int f = 0; f < 4; ++f) {
    // Starting at 0 makes the column base the lower limit for the first beam on each face,
    // reported as floor 0.
    double nivelAnterior = 0.0;
    int pavAnterior = 0;
    int numero = 0;
    for (Pavimento* p = pavimentos.primeiro; p != nullptr; p = p->proximo) {
      ++numero;
      if (!p->Ligada(f)) continue;
      KV_Viga* v = p->Dizu(f);
      if (v == nullptr) continue;
      // The face is that of the piece at the floor's own level; a floor at the top rests
      // on the highest piece.
      int k = 0;
      double local = 0.0;
      if (!TrechoEmY(p->Nivel(), k, local)) k = p->Nivel() >= H ? numTrechos - 1 : 0;
      // altura and largura below are those of the selected piece, so the selection must come
      // first.
      SelecionaTrecho(k);
      const double espaco = (rotacao + f) % 2 != 0 ? altura - 2 * EspessuraFace() : largura;
      const double fator = FatorFace(f);
      if (!v->VerificaApoio(v->apoio, espaco, fator, msg))
        return falha(msg, L"Inconsistência no pavimento %d, vista %s.", numero, kFaces[f]);
      // Looking back one beam is enough as long as the floors are listed upward. A beam 400 deep
      // at 3300 reaches down to 2900 and hits one at 3000; touching is allowed.
      if (v->nivel - v->altura < nivelAnterior)
        return falha(msg, L"A viga do pavimento %d interfere na viga do pavimento %d.", numero,
                     pavAnterior);
      if (H < v->nivel)
        return falha(msg, L"O nível da viga do pavimento %d está acima da altura do pilar.",
                     numero);
      const double base = v->BaseApoio(), topo = v->TopoApoio();
      double s = 0.0;
      int trecho = 0;
      for (KV_BaseClass* t = trechos; t != nullptr; t = t->proximo, ++trecho) {
        s += t->comprimento;
        const bool ultimo = t->proximo == nullptr;
        // With the correction on, a splice counts as two depths of the lower piece above its end:
        // 3000 + 2 * 300 = 3600. The last end is the column top and is not moved.
        const double emenda = s + (correcao != 0 && !ultimo ? 2 * t->altura : 0.0);
        if (emenda > base && emenda < topo) {
          if (ultimo)
            return falha(msg,
                         L"A viga do pavimento %d, orientação %s está interferindo no topo da "
                         L"coluna %d.",
                         numero, kFaces[f], trecho + 1);
          return falha(msg,
                       L"A viga do pavimento %d, orientação %s está interferindo na emenda da "
                       L"coluna %d para a pilar %d.",
                       numero, kFaces[f], trecho + 1, trecho + 2);
        }
      }
      nivelAnterior = v->nivel;
      pavAnterior = numero;
    }
  }
  return true;
}
