// What the cold-formed I and the cold-formed box share: two channels from one.
#include "members/src/KvBuiltUpChannels.h"

// Builds a double outline by copying one piece, moving its reference node onto the mirror axis and
// reflecting the copy about the vertical through that node. The first piece goes out without its
// reference node, so the result has a single one, at the very end.
void kvAppendMirroredChannels(const KvGeratriz& channel, double axisX, double t, KvGeratriz& out) {
  KvGeratriz a(channel);
  const Adesk::UInt16 n = a.Qtd();
  a.Troca(AcGeVector3d(axisX, a.GetRefOrigin().y, 0.0), 5000.0, n);
  KvGeratriz b(a);
  KvObject::Mirror_vetores(b, AcGeVector3d(0.0, 1.0, 0.0));
  // With n = 6 and t = 3, the sixth node carries 6003 instead of its own bulge.
  for (Adesk::UInt16 i = 0; i < n; ++i)
    out.Add(a.GetVertex(i), i + 1 == n ? 6000.0 + t : a.GetBulge(i));
  for (const NoGeratriz* node = b.head(); node != nullptr; node = node->next)
    out.Add(node->vertex, node->bulge);
}

void kvListBuiltUp(const KvUDobrado& channel, const std::wstring& channelText, double gap,
                   double area) {
  acutPrintf(L"\n%s\n", L"Dados do Perfil");
  kvListDimensionLine(channelText);
  kvListAreaLine(channel.getArea());
  acutPrintf(L"\n\n%s\n", L"Dados do Perfil Composto");
  kvListDimensionLine(channelText + L"x" + kvListNumbers({gap}));
  kvListAreaLine(area);
}
