/*
 * Small helpers for the profile commands: joining path pieces, turning the size tiles of a dialog
 * into one catalogue line, and handing a point to the C-style ADS calls. They share no state. The
 * two text helpers write into the caller's buffer, never past tamanho characters, terminator
 * included.
 */
#include "VaDurudi18/engine/KvPerfilUtil.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "KvObjects18/drawing/KvAppend.h"
#include "db/AcDbDimension.h"
#include "shared/KvRotinasComuns.h"
#include "win/Crt.h"

wchar_t* MontaCaminho(const wchar_t* raiz, const wchar_t* parte1, const wchar_t* parte2,
                      const wchar_t* arquivo, wchar_t* saida, int tamanho) {
  if (saida == nullptr || tamanho <= 0) return nullptr;
  saida[0] = L'\0';
  std::size_t usado = 0;
  for (const wchar_t* parte : {raiz, parte1, parte2, arquivo}) {
    const std::size_t n = parte != nullptr ? std::wcslen(parte) : 0;
    // The sum has to stay below tamanho so that the terminator still fits. With tamanho 10, nine
    // characters pass; a tenth empties the buffer and gives null, so a cut path is never returned.
    if (usado + n >= static_cast<std::size_t>(tamanho)) {
      saida[0] = L'\0';
      return nullptr;
    }
    std::wmemcpy(saida + usado, parte, n);
    usado += n;
  }
  saida[usado] = L'\0';
  return saida;
}

wchar_t* MontaEntradaLista(ads_hdlg dialogo, wchar_t* saida, int tamanho) {
  if (saida == nullptr || tamanho <= 0) return saida;
  wchar_t h[kvTamanhoTexto] = L"", b[kvTamanhoTexto] = L"", t[kvTamanhoTexto] = L"",
          a[kvTamanhoTexto] = L"";
  ads_get_tile(dialogo, L"h", h, kvTamanhoTexto);
  ads_get_tile(dialogo, L"b", b, kvTamanhoTexto);
  ads_get_tile(dialogo, L"t", t, kvTamanhoTexto);
  if (ads_get_tile(dialogo, L"a", a, kvTamanhoTexto) != RTNORM) a[0] = L'\0';
  std::wstring entrada = std::wstring(h) + L"\t" + b + L"\t" + t;
  // The fourth column appears only when a reads as a nonzero whole number, so sections without it
  // keep three columns.
  if (_wtoi(a) != 0) entrada += std::wstring(L"\t") + a;
  const std::size_t n = std::min(entrada.size(), static_cast<std::size_t>(tamanho) - 1);
  std::wmemcpy(saida, entrada.data(), n);
  saida[n] = L'\0';
  return saida;
}

void PontoParaAds(AcGePoint3d p, ads_point saida) {
  saida[0] = p.x;
  saida[1] = p.y;
  saida[2] = p.z;
}
