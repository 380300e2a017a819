// The table of a bill of materials, band by band: header, column titles, rows, assemblies
// with their closing double line, and the footers with the totals.
#include <cstdio>
#include <cwchar>
#include <string>

#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/utils/KvFormat.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbText.h"
#include "ge/AcGeMatrix3d.h"
#include "db/AcDbSymbolTable.h"
#include "gi/AcGi.h"
#include "gi/AcGiTextStyle.h"
#include "giscene/GiScene.h"

namespace {

// Composed and cell texts are held to the composition buffer.
constexpr size_t kTamBuffer = 127;

// Keeps the first 127 characters, so a 200-character cell loses its last 73. Passo applies it both
// when it measures a text and when it draws it, so the two work on the same characters.
std::wstring cut(std::wstring text) {
  if (text.size() > kTamBuffer) text.resize(kTamBuffer);
  return text;
}

// Looks a text style up by name in the working database. The id stays null when there is no
// database, the table cannot be opened or the name is missing. The last argument of getAt lets an
// erased record be found too, and the table must be closed here because getTextStyleTable left it
// open for read.
AcDbObjectId styleRecord(const wchar_t* name) {
  AcDbObjectId id;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbTextStyleTable* table = nullptr;
  if (db == nullptr || db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return id;
  table->getAt(name, id, true);
  table->close();
  return id;
}

// The -1 reads the text up to its terminator. The last argument leaves %% codes interpreted, as
// WorldPintor does when it draws, so the width matches what appears.
double textWidth(const AcGiTextStyle& style, const wchar_t* text, bool penups) {
  return style.extents(text, penups ? Adesk::kTrue : Adesk::kFalse, -1, Adesk::kFalse).x;
}

enum class Alinha { kEsquerda, kDireita, kCentro };

// Carries one pass down the table: every band reads its top left corner from the shared Tabela and
// leaves its bottom there for the next. It holds references, so the Tabela and the Pintor must
// outlive it, and what estilo resolves lands directly in that Tabela.
class Passo {
 public:
  Passo(KvMaterialList::Tabela& t, KvMaterialList::Pintor& pintor, double escala, double fator,
        const AcGeVector3d& direita, const AcGeVector3d& cima, const AcGeVector3d& baixo)
      : m_t(t),
        m_pintor(pintor),
        m_escala(escala),
        m_fator(fator),
        m_direita(direita),
        m_cima(cima),
        m_baixo(baixo) {}

  // Resolves the band's text setting into style; its size is the setting's height x scale.
  double estilo(int k, AcGiTextStyle& style) {
    // The same index k picks the setting and its cached style id, so both arrays must keep one
    // order.
    ConfigTexts& texts = m_t.config.m_textos[k];
    AcDbObjectId& id = m_t.estilos[k];
    if (m_explodir) {
      // Only what the last pass resolved: explode looks no names up.
      if (!id.isNull()) fromAcDbTextStyle(style, id);
    } else if (id.isNull()) {
      // A name that cannot be loaded is replaced by STANDARD in the table's own copy of the
      // settings. The id stays null in that case, so the next band using this setting looks the
      // name up again.
      if (fromAcDbTextStyle(style, texts.m_estilo) != Acad::eOk) {
        std::wcscpy(texts.m_estilo, L"STANDARD");
        fromAcDbTextStyle(style, L"STANDARD");
      } else {
        id = styleRecord(texts.m_estilo);
        if (!id.isNull()) fromAcDbTextStyle(style, id);
        // A height of zero means the style's own size. It is written back, so later bands and the
        // stored configuration hold the real number.
        if (texts.m_altura == 0.0) texts.m_altura = style.textSize();
      }
    } else {
      fromAcDbTextStyle(style, id);
    }
    // The scale enters here and the stored height stays unscaled: a height of 2.5 at scale 10
    // gives 25. Band heights, text rise and exploded text size all derive from this result.
    const double h = texts.m_altura * m_escala;
    style.setTextSize(h);
    return h;
  }

  double W() const { return m_t.largura * m_escala; }
  const AcGePoint3d& P() const { return m_t.pontoAtual; }
  Adesk::UInt16 borda() const { return m_t.config.m_corBorda; }

  void linha(const AcGePoint3d& a, const AcGePoint3d& b) { m_pintor.linha(a, b, borda()); }

  void texto(const AcGePoint3d& cellBottomLeft, double offset, double h, const std::wstring& text,
             const AcGiTextStyle& style, int k) {
    // Text starts at its lower left, so half of the band's spare height goes below it. With h = 2
    // and a line factor of 2 the band is 4 high, the text is raised by 1, and 1 remains above.
    const AcGePoint3d at =
        cellBottomLeft + m_direita * offset + m_cima * ((m_fator - 1.0) / 2.0 * h);
    m_pintor.texto(at, cut(text).c_str(), style, m_t.estilos[k], m_t.config.m_textos[k].m_cor);
  }

  double offset(Alinha a, AcGiTextStyle& style, const std::wstring& text, double w) {
    // Measures the cut text, because texto draws it cut; with the full text a long cell would be
    // aligned by characters that do not appear.
    std::wstring shown = cut(text);
    switch (a) {
      case Alinha::kEsquerda:
        return LeftTextHor(&style);
      case Alinha::kDireita:
        return RigthTextHor(&style, shown.c_str(), w);
      default:
        return CenterTextHor(&style, shown.data(), w);
    }
  }

  // A band with a line at the left of every shown column, each followed by its cell; then
  // the right edge and the bottom line, and the cursor moves down.
  template <typename Cell>
  void bandaColunas(double h, Cell cell) {
    // The caller must have h from estilo already, since the line factor turns it into the band
    // height: h = 2 with factor 1.5 gives 3.
    const double H = h * m_fator;
    const AcGePoint3d p = P();
    const AcGePoint3d bottom = p + m_baixo * H;
    double x = 0.0;
    for (const KvDescItem& item : m_t.config.m_itens) {
      // A hidden column takes no width and its cell is not called. With shown widths 20 and 30 at
      // scale 2, the left lines fall at 0 and 40 and the second cell is 60 wide.
      if (!item.m_mostra) continue;
      const double w = item.m_largura * m_escala;
      linha(p + m_direita * x, bottom + m_direita * x);
      cell(item, bottom + m_direita * x, w);
      x += w;
    }
    // The right edge is placed from the table width and not from x, so Tabela::largura has to
    // agree with the shown columns.
    fecha(p, bottom);
  }
  // A band framed at its two edges; its texts before the bottom line, or after it when
  // exploded as a footer.
  template <typename Texts>
  void bandaSimples(double h, Texts texts, bool textsAfterBottom = false) {
    const double H = h * m_fator;
    const AcGePoint3d p = P();
    const AcGePoint3d bottom = p + m_baixo * H;
    linha(p, bottom);
    const AcGePoint3d right = p + m_direita * W();
    linha(right, right + m_baixo * H);
    // The position of this call decides the order in which EntityPintor appends its entities; the
    // geometry is the same either way.
    if (!textsAfterBottom) texts(bottom);
    linha(bottom, bottom + m_direita * W());
    if (textsAfterBottom) texts(bottom);
    move(bottom);
  }
  // Closes a band whose left lines are already drawn. It draws no top line, because the band
  // above, or the opening line in desenha, has supplied it.
  void fecha(const AcGePoint3d& p, const AcGePoint3d& bottom) {
    const AcGePoint3d right = p + m_direita * W();
    linha(right, right + (bottom - p));
    linha(bottom, bottom + m_direita * W());
    move(bottom);
  }
  // Besides the cursor it moves both lower corners of the table, so after the last band they are
  // the corners of the whole drawing.
  void move(const AcGePoint3d& bottom) {
    m_t.pontoAtual = bottom;
    m_t.endPt = bottom;
    m_t.endPtLd = bottom + m_direita * W();
  }

  // Increments first, so a counter of 0 gives 1 to the first numbered band. Rows and assemblies
  // draw from the same counter, and it advances only when a numbering cell is filled in.
  int proximaLinha() { return ++m_t.contadorLinhas; }
  KvMaterialList::Tabela& tabela() { return m_t; }
  double escala() const { return m_escala; }
  const ConfigListaMat& config() const { return m_t.config; }
  double fator() const { return m_fator; }
  const AcGeVector3d& direita() const { return m_direita; }
  const AcGeVector3d& cima() const { return m_cima; }
  KvMaterialList::Pintor& pintor() { return m_pintor; }

 private:
  KvMaterialList::Tabela& m_t;
  KvMaterialList::Pintor& m_pintor;

 public:
  // Must be set before the first call of estilo, which decides by it whether names may be looked
  // up.
  bool m_explodir = false;

 private:
  double m_escala, m_fator;
  AcGeVector3d m_direita, m_cima, m_baixo;
};

// A std::wstring cannot be built from a null pointer, so a missing text becomes an empty one.
// Callers test for null separately to decide whether the cell is drawn.
std::wstring text(const wchar_t* t) { return t != nullptr ? t : L""; }
std::wstring number(int n) { return FormatInString(n); }
std::wstring number(double x) { return FormatInString(x); }

// Draws one row, whether loose or inside an assembly. With m_multiplicaConjunto set, quantity,
// total weight and painting area are multiplied by the assembly's quantity: 4 pieces in an
// assembly of 3 show as 12, otherwise as 4. Length and unit weight stay per piece.
void rowBand(Passo& passo, Linha& row, int multiplicador, bool arrastando) {
  AcGiTextStyle style;
  const double h = passo.estilo(ConfigListaMat::kLinha, style);
  const ConfigListaMat& c = passo.config();
  const int mult = c.m_multiplicaConjunto ? multiplicador : 1;
  passo.bandaColunas(h, [&](const KvDescItem& item, const AcGePoint3d& at, double w) {
    // While dragging, the grid alone is drawn. The style is still resolved beforehand, because the
    // band height depends on it, and the running number does not advance.
    if (arrastando) return;
    bool show = true;
    Alinha a = Alinha::kDireita;
    std::wstring s;
    switch (item.m_tipo) {
      case 1:
        s = number(passo.proximaLinha());
        break;
      case 2:
        show = row.Item() != nullptr, s = text(row.Item()), a = Alinha::kEsquerda;
        break;
      case 3:
        s = number(row.Quantidade() * mult);
        break;
      case 4:
        show = row.Perfil() != nullptr, s = text(row.Perfil()), a = Alinha::kEsquerda;
        break;
      case 5:
        show = row.Dimensoes() != nullptr;
        // The profile goes before the dimensions, with a space when it is not empty. A row whose
        // dimensions are null leaves the cell blank even if it has a profile.
        if (c.m_perfilComDimensoes && row.Perfil() != nullptr) {
          s = text(row.Perfil());
          if (!s.empty()) s += L" ";
        }
        s += text(row.Dimensoes());
        break;
      case 6:
        show = row.Material() != nullptr, s = text(row.Material()), a = Alinha::kEsquerda;
        break;
      case 7:
        // Adding 0.5 before the cast rounds a positive length to the nearest whole number: 1234.5
        // gives 1235 and 1234.4 gives 1234. The cast also selects the integer overload of number.
        s = number(static_cast<int>(row.Comprimento() + 0.5));
        break;
      case 8:
        s = number(row.PesoUnitario());
        break;
      case 9:
        s = number(row.PesoTotal() * mult);
        break;
      case 10:
        s = number(row.AreaPintura() * mult);
        break;
      case 11:
        show = row.Observacoes() != nullptr, s = text(row.Observacoes()), a = Alinha::kEsquerda;
        break;
      default:
        show = false;
    }
    if (show) passo.texto(at, passo.offset(a, style, s, w), h, s, style, ConfigListaMat::kLinha);
  });
}

// Draws an assembly's own line, ahead of its rows. Numbers that are zero or negative leave their
// cell blank, unlike in rowBand, and totals appear as the assembly reports them, with no
// multiplication here. Texts are right-aligned except in the column of type 5.
void assemblyBand(Passo& passo, Conjunto& a, bool arrastando) {
  AcGiTextStyle style;
  const double h = passo.estilo(ConfigListaMat::kConjunto, style);
  const ConfigListaMat& c = passo.config();
  passo.bandaColunas(h, [&](const KvDescItem& item, const AcGePoint3d& at, double w) {
    if (arrastando) return;
    bool show = true;
    Alinha al = Alinha::kDireita;
    std::wstring s;
    switch (item.m_tipo) {
      case 1:
        s = number(passo.proximaLinha());
        break;
      case 2:
        show = a.Item() != nullptr, s = text(a.Item());
        break;
      case 3:
        show = a.Quantidade() > 0, s = number(a.Quantidade());
        break;
      case 4:
        show = a.Perfil() != nullptr, s = text(a.Perfil());
        break;
      case 5:
        al = Alinha::kEsquerda;
        // This column is shown whatever it holds: the name stands alone, or after the profile and
        // a space when the setting asks for it.
        if (c.m_perfilComDimensoes && a.Perfil() != nullptr) s = text(a.Perfil()) + L" ";
        s += text(a.NomeConjunto());
        break;
      case 6:
        show = a.Material() != nullptr, s = text(a.Material());
        break;
      case 7:
        show = a.Comprimento() > 0, s = number(static_cast<int>(a.Comprimento() + 0.5));
        break;
      case 8:
        show = a.PesoUnitario() > 0, s = number(a.PesoUnitario());
        break;
      case 9:
        show = a.PesoTotal() > 0, s = number(a.PesoTotal());
        break;
      case 10:
        show = a.AreaPintura() > 0, s = number(a.AreaPintura());
        break;
      case 11:
        show = a.Observacoes() != nullptr, s = text(a.Observacoes());
        break;
      default:
        show = false;
    }
    if (show)
      passo.texto(at, passo.offset(al, style, s, w), h, s, style, ConfigListaMat::kConjunto);
  });
}

// Draws one total, with its label at the left and its value at the right. The label is the title
// of the first column of the given type; onlyShown passes over hidden columns. If none matches,
// the label is empty and the value is still drawn.
void footerBand(Passo& passo, int kind, bool onlyShown, const std::wstring& value, bool explodir) {
  AcGiTextStyle style;
  const double h = passo.estilo(ConfigListaMat::kRodape, style);
  const ConfigListaMat& c = passo.config();
  std::wstring label;
  for (const KvDescItem& item : c.m_itens) {
    if (item.m_tipo != kind || (onlyShown && !item.m_mostra)) continue;
    label = item.m_titulo;
    break;
  }
  const double H = h * passo.fator();
  passo.bandaSimples(
      h,
      [&](const AcGePoint3d& bottom) {
        // The label is indented by the height of the band, so the margin grows with the text.
        passo.texto(bottom, H, h, label, style, ConfigListaMat::kRodape);
        const std::wstring shown = cut(value);
        // Pen-up moves are counted, so the trailing space of the value keeps it off the right
        // border. In a table 180 wide, a value 25 wide starts at 155.
        const double width = textWidth(style, shown.c_str(), true);
        passo.texto(bottom, passo.W() - width, h, shown, style, ConfigListaMat::kRodape);
      },
      explodir);
}

}  // namespace

// Lays the whole table out once, through whichever Pintor it is given, and returns the resulting
// state without changing the entity. The order is top line, optional header, column titles,
// entries, then weight and area footers; each band starts where the previous one ended. The caller
// decides what becomes of the result: subWorldDraw stores it and subExplode drops it.
KvMaterialList::Tabela KvMaterialList::desenha(Pintor& pintor, bool arrastando,
                                               AcArray<void*>* explodir) const {
  Tabela t;
  // Exploding starts from the layout parked by the last draw, if there is one, because the members
  // may not yet hold the styles and heights that draw resolved.
  if (explodir != nullptr && m_pendente != nullptr) {
    t = *m_pendente;
  } else {
    t.config = m_config;
    // These four positions are the ones aplicaTabela writes back, so the two lists must change
    // together.
    t.estilos[0] = m_idTextoCabecalho;
    t.estilos[1] = m_idTextoRodape;
    t.estilos[2] = m_idTextoConjuntos;
    t.estilos[3] = m_idTextoLinhas;
    t.largura = m_largura;
  }
  t.contadorLinhas = 0;
  t.pontoAtual = m_startPt;
  // Drawing recomputes the width from the columns, while exploding keeps the width of the last
  // pass.
  if (explodir == nullptr) t.largura = t.config.Largura();
  t.startPtLd = t.pontoAtual + m_dirDireita * (t.largura * m_escala);
  Passo passo(t, pintor, m_escala, m_fatorLinha, m_dirDireita, m_dirCima, m_dirBaixo);
  passo.m_explodir = explodir != nullptr;
  passo.linha(t.pontoAtual, t.startPtLd);

  if (t.config.m_usaCabecalho) {
    AcGiTextStyle style;
    const double h = passo.estilo(ConfigListaMat::kCabecalho, style);
    const std::wstring header = t.config.m_cabecalho;
    passo.bandaSimples(h, [&](const AcGePoint3d& bottom) {
      passo.texto(bottom, passo.offset(Alinha::kCentro, style, header, passo.W()), h, header, style,
                  ConfigListaMat::kCabecalho);
    });
  }
  {
    AcGiTextStyle style;
    // Column titles share the text setting of the footers, so a change to that setting alters
    // both.
    const double h = passo.estilo(ConfigListaMat::kRodape, style);
    passo.bandaColunas(h, [&](const KvDescItem& item, const AcGePoint3d& at, double w) {
      const std::wstring title = item.m_titulo;
      passo.texto(at, passo.offset(Alinha::kCentro, style, title, w), h, title, style,
                  ConfigListaMat::kRodape);
    });
  }
  if (explodir != nullptr) {
    AcGePoint3d cursor = t.pontoAtual;
    int numero = 0;
    // The entries get a copy of the settings, so nothing done to it reaches the footers drawn
    // afterwards from t.config.
    ConfigListaMat layout = t.config;
    m_entries->explode(*explodir, cursor, t.largura, &numero, layout, m_escala, m_fatorLinha);
    // The footers start from this cursor, so it must be taken over before they are drawn.
    passo.move(cursor);
  }
  // Skipped when exploding, since the entries have appended their own entities by then. An entry
  // that cannot be read leaves no band and no gap.
  for (int i = 0; i < m_entries->NumEntries() && explodir == nullptr; ++i) {
    const int kind = m_entries->GetTypeOfEntry(i);
    if (kind == 0) {
      Linha row;
      if (m_entries->GetLinhaOnEntry(row, i) == Acad::eOk) rowBand(passo, row, 1, arrastando);
    } else if (kind == 1) {
      Conjunto a;
      if (m_entries->GetConjuntoOnEntry(a, i) != Acad::eOk) continue;
      assemblyBand(passo, a, arrastando);
      for (int r = 0; r < a.NumLinhas(); ++r) {
        Linha row;
        // The assembly's quantity goes along as the multiplier; loose rows above pass 1.
        if (a.GetLinha(row, r) == Acad::eOk) rowBand(passo, row, a.Quantidade(), arrastando);
      }
      const double W = passo.W();
      // Two lines just above the bottom line of the assembly's last band, at distances that follow
      // the scale but not the text height: at scale 10 they lie 3 and 1.5 above it.
      for (const double up : {0.3, 0.15}) {
        const AcGePoint3d from = passo.P() + m_dirCima * (up * m_escala);
        passo.linha(from, from + m_dirDireita * W);
      }
    }
  }
  if (t.config.m_rodapePeso) {
    wchar_t value[kTamBuffer + 1];
    std::swprintf(value, kTamBuffer + 1, L"%ls kgf ", FormatInString(m_entries->PesoTotal()));
    footerBand(passo, 9, true, value, explodir != nullptr);
  }
  if (t.config.m_rodapeArea) {
    wchar_t value[kTamBuffer + 1];
    // Pads the number to nine characters, so a four-character one gets five leading spaces. They
    // count in the measured width and do not shift the right end of the text. This footer takes
    // its label from a hidden column too, unlike the weight footer.
    std::swprintf(value, kTamBuffer + 1, L"%9ls m2 ",
                  FormatInString(m_entries->AreaPinturaTotal()));
    footerBand(passo, 10, false, value, explodir != nullptr);
  }
  return t;
}

namespace {

// Draws straight into the host's world draw. It keeps the bare pointer, so it may live no longer
// than the subWorldDraw call that creates it.
class WorldPintor : public KvMaterialList::Pintor {
 public:
  WorldPintor(AcGiWorldDraw* wd, const AcGeVector3d& normal, const AcGeVector3d& eixo)
      : m_wd(wd), m_normal(normal), m_eixo(eixo) {}
  void linha(const AcGePoint3d& de, const AcGePoint3d& ate, Adesk::UInt16 cor) override {
    // Traits apply to the geometry that follows, so the colour has to be set before each
    // primitive.
    m_wd->subEntityTraits().setColor(cor);
    const AcGePoint3d points[2] = {de, ate};
    m_wd->geometry().polyline(2, points);
  }
  void texto(const AcGePoint3d& em, const wchar_t* texto, const AcGiTextStyle& estilo,
             const AcDbObjectId&, Adesk::UInt16 cor) override {
    m_wd->subEntityTraits().setColor(cor);
    m_wd->geometry().text(em, m_normal, m_eixo, texto, -1, Adesk::kFalse, estilo);
  }

 private:
  AcGiWorldDraw* m_wd;
  AcGeVector3d m_normal, m_eixo;
};

}  // namespace

// Drawing also settles styles, width and corners, which is why the result is stored afterwards.
// Returning true tells the host that no separate drawing per viewport is needed.
Adesk::Boolean KvMaterialList::subWorldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  WorldPintor pintor(wd, m_normal, m_eixoX);
  guardaTabela(desenha(pintor, wd->isDragging() != 0));
  return Adesk::kTrue;
}

// An entity is normally open for read while it is drawn, so its members cannot be changed then.
// The result waits in m_pendente until subOpen sees an open for write. If the entity is already
// open for write it is applied at once, and any older pending layout is dropped so that it cannot
// overwrite this one later.
void KvMaterialList::guardaTabela(const Tabela& t) const {
  if (isWriteEnabled()) {
    const_cast<KvMaterialList*>(this)->aplicaTabela(t);
    m_pendente.reset();
    return;
  }
  m_pendente = std::make_unique<Tabela>(t);
}

// Copies a finished pass into the members. The start point is missing because a pass reads it and
// does not move it. A field added to Tabela that must survive the pass needs a line here.
void KvMaterialList::aplicaTabela(const Tabela& t) {
  m_config = t.config;
  m_idTextoCabecalho = t.estilos[0];
  m_idTextoRodape = t.estilos[1];
  m_idTextoConjuntos = t.estilos[2];
  m_idTextoLinhas = t.estilos[3];
  m_pontoAtual = t.pontoAtual;
  m_startPtLd = t.startPtLd;
  m_endPt = t.endPt;
  m_endPtLd = t.endPtLd;
  m_largura = t.largura;
  m_contadorLinhas = t.contadorLinhas;
}

namespace {

// Plain entities for the host to own, in the order drawn.
class EntityPintor : public KvMaterialList::Pintor {
 public:
  explicit EntityPintor(AcArray<void*>& out) : m_out(out) {}
  void linha(const AcGePoint3d& de, const AcGePoint3d& ate, Adesk::UInt16 cor) override {
    // Ownership of the new entity passes to whoever receives the array; nothing here deletes it.
    auto* line = new AcDbLine(de, ate);
    line->setColorIndex(cor);
    m_out.append(line);
  }
  void texto(const AcGePoint3d& em, const wchar_t* texto, const AcGiTextStyle& estilo,
             const AcDbObjectId& estiloId, Adesk::UInt16 cor) override {
    AcDbObjectId id = estiloId;
    // The id is null when estilo could not resolve a record, and the database's current text style
    // then stands in.
    if (id.isNull()) {
      AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
      if (db != nullptr) id = db->textstyle();
    }
    // The size comes from the style, so estilo must have put the scaled height into it first.
    auto* text = new AcDbText(em, texto, id, estilo.textSize(), 0);
    text->setColorIndex(cor);
    m_out.append(text);
  }

 private:
  AcArray<void*>& m_out;
};

}  // namespace

Acad::ErrorStatus KvMaterialList::subExplode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  EntityPintor pintor(entitySet);
  // The same array serves the painter and the entries, so the pieces come out in drawing order,
  // with the entries between the column titles and the footers.
  desenha(pintor, false, &entitySet);
  return Acad::eOk;
}

Acad::ErrorStatus KvMaterialList::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker,
                                                    const AcGePoint3d& pickPoint,
                                                    const AcGePoint3d& lastPoint,
                                                    const AcGeMatrix3d& viewXform,
                                                    AcGePoint3dArray& snapPoints,
                                                    AcDbIntArray&) const {
  assertReadEnabled();
  // The corners are a top left, b top right, c bottom left and d bottom right, and the snaps work
  // on the four sides between them. The accessors are not const, hence the casts.
  const AcGePoint3d a = m_startPt;
  AcGePoint3d b, c, d;
  const_cast<KvMaterialList*>(this)->StartPtLd(b);
  const_cast<KvMaterialList*>(this)->EndPt(c);
  const_cast<KvMaterialList*>(this)->EndPtLd(d);
  auto mid = [](const AcGePoint3d& p, const AcGePoint3d& q) { return p + (q - p) / 2.0; };
  // The point of the line through p along dir nearest to q.
  auto foot = [](const AcGePoint3d& p, AcGeVector3d dir, const AcGePoint3d& q) {
    // A side without length has no direction to normalize, so its end point is returned. The
    // result is not held to the side: for a side from (0,0) to (10,0) and q = (14,3) it is (14,0).
    if (dir.length() == 0.0) return p;
    dir.normalize();
    return p + dir * (q - p).dotProduct(dir);
  };
  // The point of segment p-q nearest to the pick seen along the view direction.
  AcGeVector3d view(viewXform(2, 0), viewXform(2, 1), viewXform(2, 2));
  auto nearest = [&](const AcGePoint3d& p, const AcGePoint3d& q) {
    AcGeVector3d seg = q - p;
    AcGeVector3d toPick = pickPoint - p;
    if (view.length() > 0.0) {
      AcGeVector3d v = view.normal();
      // Removing the part along the view direction compares side and pick as they look on screen,
      // so a pick at another depth still finds the right spot.
      seg -= v * seg.dotProduct(v);
      toPick -= v * toPick.dotProduct(v);
    }
    const double len2 = seg.dotProduct(seg);
    // k is the position along the side. From (0,0) to (10,0), seen from above, a pick at (4,3)
    // gives 40/100 = 0.4 and the point (4,0); one at x = 14 gives 1.4, held to 1. A side seen
    // end-on has no projected length and yields p.
    double k = len2 > 0.0 ? toPick.dotProduct(seg) / len2 : 0.0;
    k = k < 0.0 ? 0.0 : (k > 1.0 ? 1.0 : k);
    return p + (q - p) * k;
  };
  switch (mode) {
    case AcDb::kOsModeEnd:
      snapPoints.append(a);
      snapPoints.append(b);
      snapPoints.append(c);
      snapPoints.append(d);
      break;
    case AcDb::kOsModeMid:
      snapPoints.append(mid(a, c));
      snapPoints.append(mid(a, b));
      snapPoints.append(mid(d, b));
      snapPoints.append(mid(d, c));
      break;
    case AcDb::kOsModePerp:
      // Perpendicular snaps are measured from the previous point, whereas the nearest snaps below
      // follow the pick.
      snapPoints.append(foot(a, a - b, lastPoint));
      snapPoints.append(foot(b, b - d, lastPoint));
      snapPoints.append(foot(d, d - c, lastPoint));
      snapPoints.append(foot(c, c - a, lastPoint));
      break;
    case AcDb::kOsModeNear:
      snapPoints.append(nearest(a, c));
      snapPoints.append(nearest(a, b));
      snapPoints.append(nearest(d, b));
      snapPoints.append(nearest(c, d));
      break;
    default:
      break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvMaterialList::subOpen(AcDb::OpenMode mode) {
  // The layout left by the last draw enters the members before the writer works on them, and is
  // then released so that it is applied once.
  if (mode == AcDb::kForWrite && m_pendente != nullptr) {
    aplicaTabela(*m_pendente);
    m_pendente.reset();
  }
  return AcDbEntity::subOpen(mode);
}
