// Readers of the beam description, bounded by the list they read.
#include "Zavu18/description/KvDescricaoViga.h"

#include <cwchar>

#include "Zavu18/frame/ZavuFrame.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

// Looks up single items of the nested beam description and hands them out by type. The other
// readers go through this lookup, directly or by way of another reader, so a null list, a negative
// index or one past the end ends in false, 0, an empty text or null. The bool readers suit the
// validator, which must tell a missing item from a zero; the plain-value ones are built on them.
resbuf* ItemViga(resbuf* list, int n) {
  if (list == nullptr || n < 0 || n >= rbCountItems(list)) return nullptr;
  return rbNthItem(list, n);
}

bool LerReal(resbuf* list, int n, double& value) {
  const resbuf* rb = ItemViga(list, n);
  // On a refusal value is not written, so the caller's default survives.
  if (rb == nullptr || rb->restype != RTREAL) return false;
  value = rb->resval.rreal;
  return true;
}

bool LerInteiro(resbuf* list, int n, int& value) {
  const resbuf* rb = ItemViga(list, n);
  if (rb == nullptr || rb->restype != RTSHORT) return false;
  value = rb->resval.rint;
  return true;
}

bool LerTexto(resbuf* list, int n, const wchar_t*& value) {
  const resbuf* rb = ItemViga(list, n);
  // A text item without a string counts as missing, so a true answer comes with a usable pointer.
  if (rb == nullptr || rb->restype != RTSTR || rb->resval.rstring == nullptr) return false;
  value = rb->resval.rstring;
  return true;
}

std::wstring TextoDoItem(resbuf* list, int n) {
  const wchar_t* t = nullptr;
  return LerTexto(list, n, t) ? std::wstring(t) : std::wstring();
}

bool LerTextoReal(resbuf* list, int n, double& value) {
  const wchar_t* texto = nullptr;
  if (!LerTexto(list, n, texto)) return false;
  // True says only that the text exists: "12.5mm" gives 12.5 and "abc" gives 0.
  value = wcstod(texto, nullptr);
  return true;
}

bool LerTextoInteiro(resbuf* list, int n, int& value) {
  const wchar_t* texto = nullptr;
  if (!LerTexto(list, n, texto)) return false;
  // Stops at the first non-digit, so "16.9" gives 16.
  value = static_cast<int>(wcstol(texto, nullptr, 10));
  return true;
}

bool LerPonto(resbuf* list, int n, AcGePoint3d& value) {
  resbuf* rb = ItemViga(list, n);
  if (rb == nullptr) return false;
  if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) {
    value.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
    return true;
  }
  if (rb->restype != RTLB) return false;
  const int count = rbCountItems(rb);
  if (count < 2 || count > 3) return false;
  // Two reals leave z at 0, and value is set only after the whole list has been read.
  double c[3] = {0.0, 0.0, 0.0};
  for (int i = 0; i < count; ++i)
    if (!LerReal(rb, i, c[i])) return false;
  value.set(c[0], c[1], c[2]);
  return true;
}

bool LerLista(resbuf* list, int n, resbuf*& value) {
  resbuf* rb = ItemViga(list, n);
  if (rb == nullptr) return false;
  // AutoLISP passes an empty list as nil.
  if (rb->restype == RTNIL) {
    // Success with a null list; reading an item from it then fails in the ordinary way.
    value = nullptr;
    return true;
  }
  if (rb->restype != RTLB) return false;
  value = rb;
  return true;
}

double TextoReal(resbuf* list, int n) {
  double v = 0.0;
  return LerTextoReal(list, n, v) ? v : 0.0;
}

int TextoInteiro(resbuf* list, int n) {
  int v = 0;
  return LerTextoInteiro(list, n, v) ? v : 0;
}

double Real(resbuf* list, int n) {
  double v = 0.0;
  return LerReal(list, n, v) ? v : 0.0;
}

int Inteiro(resbuf* list, int n) {
  int v = 0;
  return LerInteiro(list, n, v) ? v : 0;
}

bool LerReais(resbuf* list, int n, std::vector<double>& values) {
  values.clear();
  const resbuf* rb = ItemViga(list, n);
  if (rb == nullptr) return false;
  // Tested before LerLista(), which refuses points.
  if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) {
    values.assign(rb->resval.rpoint, rb->resval.rpoint + (rb->restype == RTPOINT ? 2 : 3));
    return true;
  }
  resbuf* l = nullptr;
  if (!LerLista(list, n, l)) return false;
  for (int j = 0; j < rbCountItems(l); ++j) {
    double d = 0;
    // On false, values may already hold the reals before the refused one.
    if (!LerReal(l, j, d)) return false;
    values.push_back(d);
  }
  return true;
}

resbuf* Lista(resbuf* list, int n) {
  resbuf* v = nullptr;
  return LerLista(list, n, v) ? v : nullptr;
}
