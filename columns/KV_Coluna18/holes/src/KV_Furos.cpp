// The holes that the beam connections need in the column faces, with the points of their
// dimension chains and one note per connection.
#include <cstdio>
#include <cwchar>

#include "KV_Coluna18/model/KV_Modelo.h"
#include "KV_Coluna18/settings/KV_Config.h"
#include "KvObjects18/utils/KvFormat.h"
#include "shared/KvStrList.h"

namespace {

// Works out the bolt holes that beam connections need in the column's faces. GeraFurosFaces walks
// the floors for each face and asks each connected beam for its holes; GeraFuros picks the pattern
// by connection kind and gives depths below the beam's level, which the caller turns into levels.
// Dimension chains, level points and notes go straight into KV_DimFuros. Everything is appended
// and nothing cleared, so several beams add up on one face.
AcGePoint3d ponto(double x, double y) { return AcGePoint3d(x, y, 0.0); }

// FormatInString answers one shared buffer: the first size is copied before the second call.
void anotaFuros(KV_DimFuros& dim, double furo, const LinhaApoio& l) {
  wchar_t diametroFuro[128];
  std::swprintf(diametroFuro, 128, L"%ls", FormatInString(furo));
  // "%%%%" leaves "%%c" in the note: the diameter sign of the MText.
  wchar_t nota[256];
  std::swprintf(nota, 256, L"Furos %%%%c%ls\\P%d paraf. %%%%c%ls %ls", diametroFuro, l.numParafusos,
                FormatInString(l.diametro), l.classe == 0 ? L"A307" : L"A325");
  dim.notas->append(nota);
}

// Holes are collected from the top down and the chain runs upwards, so the points are copied in
// reverse and the beam's level closes it. Depths 50, 125 and 200 at level 3000 give 2800, 2875,
// 2950, 3000.
void fechaCadeia(KV_DimFuros& dim, const AcGePoint3dArray& cadeia, double nivel) {
  for (int i = cadeia.length() - 1; i >= 0; --i) dim.cadeiaFuros.append(cadeia[i]);
  dim.cadeiaFuros.append(ponto(0.0, nivel));
}

bool perfilCanal(int tipo) { return tipo == 1 || tipo == 6; }

}  // namespace

void KV_Viga::GeraFuros(AcGePoint2dArray& pontos, KV_DimFuros& dim) const {
  const LinhaApoio* l = apoio.Linha(0);
  const KV_VigasConfig* cfg = VigasConfig();
  if (l == nullptr) return;
  // The hole is the bolt plus the clearance, 20 + 2 = 22; without settings the clearance is zero.
  const double d = l->diametro + (cfg != nullptr ? cfg->folgaFuro : 0.0);
  const double e = EspessuraFace();
  const double N = nivel;
  const double posicao = apoio.posicao;
  AcGePoint3dArray cadeia;

  switch (apoio.Tipo()) {
    case 0: {
      // Without bolts or bolt columns there is nothing to drill nor to divide by.
      if (l->lados <= 0 || l->numParafusos <= 0) return;
      double exc = 0.0, lado1 = 0.0, lado2 = 0.0;
      LimitesAlma(exc, lado1, lado2);
      // Offset from the beam's axis before the angle's g is added. A single section uses half its
      // web; the other kinds start from half of afastamento. With tw 6.3 and g 45 the hole sits
      // 48.15 off the axis.
      double t = tw / 2.0;
      double s = 1.0;
      switch (tipo) {
        case 2:
          t = afastamento / 2.0;
          break;
        case 3:
          t = afastamento / 2.0 + largura;
          break;
        case 4:
        case 5:
          t = afastamento / 2.0 + tw;
          break;
        case 1:
        case 6:
          // Mirrors a single bolt column to the other side; with two columns the loop sets s for
          // each bolt instead.
          if (rotacao == 2) s = -1.0;
          break;
        default:
          break;
      }
      double aba = 0.0, esp = 0.0, g = 0.0;
      apoio.Cantoneira(aba, esp, g, 0);
      const int n = l->numParafusos / l->lados;
      const bool centrada = cfg != nullptr && cfg->furacaoCentrada;
      // Centred, the group has equal margins: altura 300 with 3 rows at 70 gives (300 - 140) / 2 =
      // 80. Otherwise the first hole takes the distance from the settings.
      const double m = centrada ? (altura - (n - 1) * l->af) / 2.0
                                : (cfg != nullptr ? cfg->distPrimeiroFuro : 0.0);
      const bool duasColunas = l->lados == 2;
      AcGePoint3d colunaPar, colunaImpar;
      for (int r = 0; r < l->numParafusos; ++r) {
        if (duasColunas) s = r % 2 == 0 ? 1.0 : -1.0;
        // Bolts are numbered across the rows, so the integer division gives the row: with two
        // columns, r = 3 is row 1, odd side.
        const double prof = (r / l->lados) * l->af + m;
        const double x = posicao + exc + s * (t + g);
        pontos.append(AcGePoint2d(x, prof));
        // Appended in step with pontos, so the same index gives a hole and its diameter.
        dim.diametros.append(d);
        // One point per row enters the chain, or each level would be dimensioned twice; with two
        // columns the odd bolt stands for the row.
        if (!duasColunas) {
          cadeia.append(ponto(x - d, N - prof));
        } else if (r % 2 == 1) {
          cadeia.append(ponto(x - l->diametro, N - prof));
          colunaImpar = ponto(x, N - prof - d);
        } else {
          colunaPar = ponto(x, N - prof - d);
        }
      }
      fechaCadeia(dim, cadeia, N);
      // Both points hold the last row met, the lowest. With fewer than two bolts the odd one was
      // never set.
      if (duasColunas && l->numParafusos >= 2) {
        dim.pontosColunas.append(colunaImpar);
        dim.pontosColunas.append(colunaPar);
      }
      dim.niveisFuros.append(ponto(0.0, N - m));
      anotaFuros(dim, d, *l);
      break;
    }
    case 1: {
      if (l->lados <= 0 || l->numParafusos <= 0) return;
      const int n = l->numParafusos / l->lados;
      // One bolt over two columns divides to zero rows; going on would dimension holes that do not
      // exist.
      if (n <= 0) return;
      double w = largura;
      if (tipo == 2) w = afastamento;
      if (tipo == 3 || tipo == 4 || tipo == 5) w = afastamento + 2.0 * largura;
      w += 30.0;
      double u = 0.0;
      if (perfilCanal(tipo) && rotacao == 0) u = largura / 6.0;
      if (perfilCanal(tipo) && rotacao == 2) u = -largura / 6.0;
      // Holes lie a quarter of the widened width either side: 150 + 30 = 180 gives 45. Channels
      // also shift by a sixth of largura, with the sign set by rotacao.
      const double direita = u + w / 4.0 + posicao;
      const double esquerda = u - w / 4.0 + posicao;
      double prof = 0.0;
      for (int i = 0; i < n; ++i) {
        // Kept outside the loop because the column points need the last row. With ab 40 and af 70
        // the depths are 25, 95 and 165.
        prof = l->ab - 15.0 + i * l->af;
        pontos.append(AcGePoint2d(direita, prof));
        pontos.append(AcGePoint2d(esquerda, prof));
        dim.diametros.append(d);
        dim.diametros.append(d);
        cadeia.append(ponto(esquerda - d, N - prof));
      }
      dim.pontosColunas.append(ponto(esquerda, N - prof));
      dim.pontosColunas.append(ponto(direita, N - prof));
      fechaCadeia(dim, cadeia, N);
      dim.niveisFuros.append(ponto(0.0, N + 15.0 - l->ab));
      anotaFuros(dim, d, *l);
      break;
    }
    case 5: {
      if (perfilCanal(tipo)) return;
      double w = largura;
      if (tipo == 2 || tipo == 3) w = afastamento;
      if (tipo == 4 || tipo == 5) w = afastamento + 2.0 * largura;
      const double direita = posicao + w / 4.0;
      const double esquerda = posicao - w / 4.0;
      // One row outside and one inside each flange, listed from the top down as fechaCadeia
      // expects. For altura 300, e 9.5 and af 40: -40, 49.5, 250.5 and 340; a negative depth lies
      // above the beam's level.
      const double profs[4] = {-l->af, e + l->af, altura - (e + l->af), altura + l->af};
      for (double prof : profs) {
        pontos.append(AcGePoint2d(direita, prof));
        pontos.append(AcGePoint2d(esquerda, prof));
        dim.diametros.append(d);
        dim.diametros.append(d);
        cadeia.append(ponto(esquerda - d, N - prof));
      }
      dim.pontosColunas.append(ponto(direita, N - profs[3]));
      dim.pontosColunas.append(ponto(esquerda, N - profs[3]));
      fechaCadeia(dim, cadeia, N);
      dim.niveisFuros.append(ponto(0.0, N + l->af));
      anotaFuros(dim, d, *l);
      break;
    }
    default:
      // Welded and the other kinds drill nothing in the column.
      break;
  }
}

void KV_Pilar::GeraFurosFaces(AcGePoint2dArray furos[4], KV_DimFuros dims[4]) const {
  for (int q = 0; q < 4; ++q) {
    // Takes the column's rotation off the face number. In C++ the remainder of a negative number
    // is negative, hence the added 4: q 0 with rotacao 3 gives -3, then 1.
    const int k = ((q - rotacao) % 4 + 4) % 4;
    for (::Pavimento* p = pavimentos.primeiro; p != nullptr; p = p->proximo) {
      if (!p->Ligada(q)) continue;
      const KV_Viga* v = p->Dizu(q);
      if (v == nullptr) continue;
      // A new list for each beam, since its depths are measured from that beam's own level.
      AcGePoint2dArray lista;
      v->GeraFuros(lista, dims[k]);
      for (int i = 0; i < lista.length(); ++i)
        furos[k].append(AcGePoint2d(lista[i].x, v->nivel - lista[i].y));
    }
  }
}
