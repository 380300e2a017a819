#pragma once
// Builds beam description lists for the test module and the tests: items appended in order,
// nested lists opened and closed, the chain released with the builder.
#include <cwchar>
#include <initializer_list>

#include "core/Resbuf.h"

class ZavuListaTeste {
 public:
  ZavuListaTeste() { push(acutNewRb(RTLB)); }
  ~ZavuListaTeste() { acutRelRb(head_); }
  ZavuListaTeste(const ZavuListaTeste&) = delete;
  ZavuListaTeste& operator=(const ZavuListaTeste&) = delete;

  ZavuListaTeste& texto(const wchar_t* t) {
    push(acutBuildList(RTSTR, t, 0));
    return *this;
  }
  ZavuListaTeste& textos(std::initializer_list<const wchar_t*> ts) {
    for (const wchar_t* t : ts) texto(t);
    return *this;
  }
  ZavuListaTeste& inteiro(int v) {
    push(acutBuildList(RTSHORT, v, 0));
    return *this;
  }
  ZavuListaTeste& real(double v) {
    push(acutBuildList(RTREAL, v, 0));
    return *this;
  }
  ZavuListaTeste& ponto2d(double x, double y) {
    const ads_real p[3] = {x, y, 0.0};
    push(acutBuildList(RTPOINT, p, 0));
    return *this;
  }
  ZavuListaTeste& ponto(double x, double y, double z) {
    const ads_real p[3] = {x, y, z};
    push(acutBuildList(RT3DPOINT, p, 0));
    return *this;
  }
  ZavuListaTeste& abre() {
    push(acutNewRb(RTLB));
    return *this;
  }
  ZavuListaTeste& fecha() {
    push(acutNewRb(RTLE));
    return *this;
  }
  ZavuListaTeste& vazia() { return abre().fecha(); }
  // An empty list as AutoLISP passes it.
  ZavuListaTeste& nil() {
    push(acutNewRb(RTNIL));
    return *this;
  }
  // Closes the outer list; the chain stays the builder's.
  resbuf* lista() {
    if (!fechada_) {
      push(acutNewRb(RTLE));
      fechada_ = true;
    }
    return head_;
  }

 private:
  void push(resbuf* rb) {
    if (head_ == nullptr)
      head_ = rb;
    else
      tail_->rbnext = rb;
    tail_ = rb;
    while (tail_->rbnext != nullptr) tail_ = tail_->rbnext;
  }
  resbuf* head_ = nullptr;
  resbuf* tail_ = nullptr;
  bool fechada_ = false;
};

// A profile description with what the section views read: H, B, tf, t, the gap (item 20), the
// lip (21), the rotation (22); item 12 switches the connectors on when even, stud length
// (item 2 of 13) 100 and channel height (item 1 of 18) 50.
inline void PerfilSecaoTeste(ZavuListaTeste& l, const wchar_t* H, const wchar_t* B,
                             const wchar_t* tf, const wchar_t* t, const wchar_t* gap = L"0",
                             const wchar_t* lip = L"0", int rotacao = 0, int conectores = 1) {
  l.textos({L"", L"0", H, B, tf, t, L"0"});
  l.vazia().vazia().vazia();                                         // 7, 8, 9
  l.texto(L"0").vazia();                                             // 10, 11
  l.inteiro(conectores);                                             // 12
  l.abre().textos({L"300", L"19", L"100", L"SIMPLES"}).fecha();      // 13
  l.textos({L"1", L"V1"}).vazia().inteiro(1);                        // 14 to 17
  l.abre().textos({L"300", L"50", L"25", L"4.75", L"100"}).fecha();  // 18
  l.texto(L"").textos({gap, lip}).inteiro(rotacao);                  // 19 to 22
}

// A whole beam description for the driver and the validator: a welded I 300 x 150 x 12.5 x 8,
// 5000 long, named V1, two of them, with both ends on one supporting I 400 x 200 (type 6, no
// piece) and the supporting member's top at the beam's top.
struct ExtremoTeste {
  const wchar_t* Hs = L"400";
  const wchar_t* Bs = L"200";
  const wchar_t* tfs = L"12.5";
  const wchar_t* tws = L"8";
  const wchar_t* Ls = L"0";
  const wchar_t* parafusos = L"4";  // bolts of the end, item 5
  const wchar_t* diametro = L"16";  // their diameter, item 6
  int codigo = 6;
  const wchar_t* seletor = L"0";
  // Cleat angles: edge distance 35, pitch 70, rolled leg and thickness, the class (item 14).
  double aba = 76.2;
  const wchar_t* laminada = L"1";
  int designacao = 0;  // item 11: the rolled angle's entry in beam data item 11
};

struct VigaTeste {
  int modulo = 7;
  int divisor = 1;
  int kind = 1;
  const wchar_t* nome = L"V1";
  bool comprimentoInteiro = false;  // L given as an integer
  bool semItem28 = false;           // the beam data list ends before its last item
  bool escalaInteira = false;       // beam data item 23 given as an integer
  const wchar_t* H = L"300";
  const wchar_t* B = L"150";
  const wchar_t* tf = L"12.5";
  const wchar_t* t = L"8";
  const wchar_t* gap = L"0";
  const wchar_t* lip = L"0";
  const wchar_t* quantidade = L"2";
  const wchar_t* vao = L"5000";  // profile item 0
  const wchar_t* topo = L"0";    // profile item 1
  double L = 5000.0;
  int flags = 1;
  double f = 1.0;
  const wchar_t* segundaVista = L"1";
  const wchar_t* layout = L"0";    // profile item 6
  ExtremoTeste ambos{};            // item 7, or item 8 (end A) in the separate layout
  ExtremoTeste fimB{};             // item 9 in the separate layout
  const wchar_t* apoiadas = L"0";  // number of supported beams, profile item 10
  int registros = 0;               // supported-beam records in profile item 11
  double diametroApoiada = 16;     // bolt diameter of the records, the gauge key
  int kindApoiada = 1;
  int orientacao = 0;
  int conexaoApoiada = 3;       // clip angles
  bool diametrosPonto = false;  // beam data item 3 as AutoLISP passes two reals: a point
  int conectores = 1;           // profile item 12: even draws connectors
  const wchar_t* conector = L"stud";
  int diafragmas = 1;                  // profile item 17: even draws diaphragms
  const wchar_t* folga = L"10";        // beam data item 27
  const wchar_t* cotasRecorte = L"0";  // beam data item 20
  double recuo = 0.0;                  // beam data item 7
  double refA[3] = {0.0, 0.0, 0.0};    // beam data item 21
  double a = 0.0;
  double refB[3] = {0.0, 0.0, 0.0};  // beam data item 22
  double b = 0.0;
  bool listasNil = false;       // the empty lists as AutoLISP passes them
  bool semDesignacoes = false;  // beam data item 11 empty
  double cantoneiraA = 0.0;     // beam data items 1 and 2: the cleat angles' lengths
  double cantoneiraB = 0.0;
  const wchar_t* centraFuros = L"1";  // beam data item 8: 1 centres the rows on the depth
};

// Items 13 to 18: plate thickness 12.5, the angle's class, cold-formed 50 x 50 x 3, the note;
// item 38 the cold-formed gauge 25.
inline void ExtremoVigaTeste(ZavuListaTeste& l, const ExtremoTeste& e) {
  l.abre().textos({e.Hs, e.Bs, e.tfs, e.tws, e.Ls, e.parafusos, e.diametro, L"35", L"70"});
  l.real(e.aba).real(6.35).inteiro(e.designacao).inteiro(e.codigo);
  l.textos({L"12.5", e.laminada, L"50", L"50", L"3", L"obs"});
  for (int i = 19; i < 37; ++i) l.texto(L"0");
  l.texto(e.seletor).texto(L"25").fecha();
}

// A supported beam's record: a welded I 300 x 150, 2000 long, on two bolts.
inline void ApoiadaVigaTeste(ZavuListaTeste& l, const VigaTeste& v) {
  l.abre().textos({L"300", L"150", L"0", L"6.3", L"0", L"2000", L"6", L"16", L"40", L"72.5"});
  l.real(v.diametroApoiada).textos({L"0", L"0"}).inteiro(v.conexaoApoiada);
  l.textos({L"0", L"0", L"0"}).inteiro(v.kindApoiada).inteiro(v.orientacao).fecha();
}

inline void DescricaoVigaTeste(ZavuListaTeste& d, const VigaTeste& v) {
  d.ponto(0, 0, 0);
  if (v.comprimentoInteiro)
    d.inteiro(static_cast<int>(v.L));
  else
    d.real(v.L);
  // Profile description.
  d.abre().textos({v.vao, v.topo, v.H, v.B, v.tf, v.t, v.layout});
  auto vazia = [&d, &v]() -> ZavuListaTeste& { return v.listasNil ? d.nil() : d.vazia(); };
  const bool separadas = wcstol(v.layout, nullptr, 10) % 2 != 0;
  if (separadas) {
    vazia();
    ExtremoVigaTeste(d, v.ambos);
    ExtremoVigaTeste(d, v.fimB);
  } else {
    ExtremoVigaTeste(d, v.ambos);
    vazia();
    vazia();
  }
  d.texto(v.apoiadas);
  if (v.registros > 0) {
    d.abre();
    for (int i = 0; i < v.registros; ++i) ApoiadaVigaTeste(d, v);
    d.fecha();
  } else {
    vazia();
  }
  d.inteiro(v.conectores);                                       // 10 to 12
  d.abre().textos({L"300", L"19", L"100", L"SIMPLES"}).fecha();  // 13
  d.textos({v.quantidade, v.nome}).abre().textos({L"600", L"8"}).fecha();
  d.inteiro(v.diafragmas);                                           // 14 to 17
  d.abre().textos({L"300", L"50", L"25", L"4.75", L"100"}).fecha();  // 18
  d.textos({L"", v.gap, v.lip}).inteiro(0).fecha();                  // 19 to 22
  // Beam data.
  d.abre().inteiro(v.modulo).real(v.cantoneiraA).real(v.cantoneiraB);
  // Diameters with a gauge (3) and their gauges (5); two diameters come from AutoLISP as a
  // point.
  if (v.diametrosPonto) {
    d.ponto2d(16, 20).inteiro(0);
    d.abre().inteiro(60).inteiro(70).fecha().inteiro(2).real(v.recuo);
  } else {
    // The legs of the rolled cleat angles share the table.
    d.abre().real(12).real(16).real(20).real(24).real(76.2).fecha().inteiro(0);
    d.abre().inteiro(50).inteiro(60).inteiro(70).inteiro(80).inteiro(40).fecha();
    d.inteiro(2).real(v.recuo);
  }
  d.texto(v.centraFuros).inteiro(50).inteiro(v.divisor);
  // The designations of the rolled cleat angles (11), at the index of connection item 11.
  if (v.semDesignacoes)
    vazia();
  else
    d.abre().texto(L"76.2x6.35").fecha();
  d.real(0).texto(L"0").real(0);                                                    // 12 to 14
  d.texto(v.conector).real(0).real(0).inteiro(0).inteiro(0).texto(v.cotasRecorte);  // 15 to 20
  d.abre().ponto(v.refA[0], v.refA[1], v.refA[2]).real(v.a).fecha();                // 21
  d.abre().ponto(v.refB[0], v.refB[1], v.refB[2]).real(v.b).fecha();                // 22
  if (v.escalaInteira)
    d.inteiro(static_cast<int>(v.f));
  else
    d.real(v.f);
  d.real(0).inteiro(v.flags).inteiro(v.kind).texto(v.folga);  // 24 to 27
  if (!v.semItem28) d.texto(v.segundaVista);
  d.fecha();
}
