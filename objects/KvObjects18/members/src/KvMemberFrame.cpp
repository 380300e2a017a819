// The pieces of the member frame that are not templates: texts, LIST lines and edge lengths.
#include "members/KvMemberFrame.h"

// Gives the members shared helpers for bounded text copies, for joining dimensions with an x, for
// LIST lines and for edge lengths. Callers pass text buffers of kvMemberTextSize characters.
const wchar_t* const kvMemberDxfError = L"\nKV_MorIX erro ao ler DXF.";

void kvCopyMemberText(wchar_t* dst, const wchar_t* src) {
  if (dst == nullptr) return;
  if (src == nullptr) src = L"";
  std::size_t n = 0;
  // Leaves room for the terminator, so longer text is cut to kvMemberTextSize - 1 characters. A
  // null source gives an empty text.
  for (; n + 1 < kvMemberTextSize && src[n] != L'\0'; ++n) dst[n] = src[n];
  dst[n] = L'\0';
}

void kvJoinDimensions(wchar_t* text, std::initializer_list<double> values) {
  if (text == nullptr) return;
  std::wstring joined;
  bool first = true;
  for (double v : values) {
    if (!first) joined += L"x";
    first = false;
    joined += FormatInString(v);
  }
  kvCopyMemberText(text, joined.c_str());
}

std::wstring kvListNumbers(std::initializer_list<double> values) {
  std::wstring joined;
  bool first = true;
  for (double v : values) {
    if (!first) joined += L"x";
    first = false;
    ACHAR buf[100] = L"";
    // Unlike kvJoinDimensions, this follows the drawing's current unit format and precision,
    // selected by -1.
    acdbRToS(v, -1, -1, buf, 100);
    joined += buf;
  }
  return joined;
}

void kvListDimensionLine(const std::wstring& dims) {
  acutPrintf(L"\n%s%s", L"Dimensões       ", dims.c_str());
}

void kvListAreaLine(double area) {
  ACHAR buf[100] = L"";
  acdbRToS(area, -1, -1, buf, 100);
  acutPrintf(L"\n%s%s %s", L"Área da seção   ", buf, L"mm2");
}

double kvEdgeLength(const KvObject& m) {
  double sum = 0.0;
  KvVector v;
  const int n = m.GetNumVertex(KvObject::VistaIndefinida);
  for (int i = 0; i < n; ++i) {
    if (!m.GetVector(i, v)) continue;
    // Only visible edges and arcs count; vectors of other types add nothing to the length.
    if (v.type() == kKvVisibleEdge || v.type() == kKvArc) sum += v.len();
  }
  return sum;
}
