// The table drawing of rows, assemblies and list contents: one line per row or assembly
// header, grid lines around every shown column and one text per filled cell.
#include <string>

#include "KV__MaterialList18/ConfigListaMat.h"
#include "KV__MaterialList18/Conjunto.h"
#include "KV__MaterialList18/ListEntry.h"
#include "KvObjects18/utils/KvFormat.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "gi/AcGiTextStyle.h"
#include "giscene/GiScene.h"

namespace {

// A cell that isn't filled still gets its grid line; only the text is left out.
struct Cell {
  bool filled = false;
  bool right = true;
  std::wstring text;  // grows with its content: no cell is cut short
};

// A null pointer gives an unfilled cell, while an empty string gives a filled one with empty text.
Cell left(const wchar_t* text) { return text ? Cell{true, false, text} : Cell{}; }
Cell right(const wchar_t* text) { return text ? Cell{true, true, text} : Cell{}; }
Cell right(std::wstring text) { return Cell{true, true, std::move(text)}; }

// Falls back to the drawing's current text style when the name is null, empty or not in the table,
// so the id is null only without a working database.
AcDbObjectId styleIdOf(const wchar_t* name) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return AcDbObjectId();
  AcDbObjectId id;
  AcDbTextStyleTable* table = nullptr;
  if (name != nullptr && name[0] != 0 &&
      db->getTextStyleTable(table, AcDb::kForRead) == Acad::eOk) {
    if (table->getAt(name, id) != Acad::eOk) id = AcDbObjectId();
    table->close();
  }
  return id.isNull() ? db->textstyle() : id;
}

// The array takes a bare pointer to the new line, so whoever receives the array must add the line
// to a drawing or delete it.
void addLine(AcArray<void*>& entities, const AcGePoint3d& from, const AcGePoint3d& to,
             Adesk::UInt16 colour) {
  auto* line = new AcDbLine(from, to);
  line->setColorIndex(colour);
  entities.append(line);
}

}  // namespace

// Draws one table line downwards from topLeft and then moves topLeft to its bottom, so that
// successive calls stack. No top edge is drawn; for a line that follows another it is that one's
// bottom edge.
void Linha::explodeLine(AcArray<void*>& entities, AcGePoint3d& topLeft, double width, int* lineNo,
                        const ConfigListaMat& layout, double scale, double lineHeight,
                        int multiplier, bool header) const {
  const ConfigTexts& texts =
      layout.m_textos[header ? ConfigListaMat::kConjunto : ConfigListaMat::kLinha];
  const double h = texts.m_altura * scale;
  // The line height is a factor on the text height: a text of 2.5 and a factor of 2 give a line of
  // 5.
  const double H = lineHeight * h;
  AcGiTextStyle style;
  fromAcDbTextStyle(style, texts.m_estilo);
  style.setTextSize(h);
  const AcDbObjectId styleId = styleIdOf(texts.m_estilo);
  // With 3 pieces of the assembly, a row quantity of 2 shows as 6 if the layout multiplies and as
  // 2 if not.
  const int mult = layout.m_multiplicaConjunto ? multiplier : 1;
  const int number = (lineNo ? *lineNo : 0) + 1;
  bool numbered = false;

  auto dimensoes = [&](const wchar_t* dims) {
    std::wstring text = dims ? dims : L"";
    if (layout.m_perfilComDimensoes && m_perfil != nullptr)
      text = std::wstring(m_perfil) + L" " + text;
    return text;
  };
  // Maps a column's content type to its cell; an unknown type gives an unfilled one. Asking for
  // type 1 also marks this line as numbered.
  auto cellOf = [&](int content) -> Cell {
    switch (content) {
      case 1:
        numbered = true;
        return right(std::to_wstring(number));
      case 2:
        return header ? right(m_item) : left(m_item);
      case 3:
        if (m_quantidade < 1) return Cell{};
        if (header) return right(std::to_wstring(m_quantidade));
        return right(std::wstring(FormatInString(static_cast<int>(m_quantidade) * mult)));
      case 4:
        return header ? right(m_perfil) : left(m_perfil);
      case 5:
        // A header cell is filled even without dimensions, so the profile can still show; a row
        // without dimensions stays blank.
        if (header) return Cell{true, false, dimensoes(m_dimensoes)};
        return m_dimensoes ? right(dimensoes(m_dimensoes)) : Cell{};
      case 6:
        return right(m_material);
      case 7:
        if (m_comprimento <= 0) return Cell{};
        // Adding 0.5 before the cast rounds to the nearest whole number: 1234.5 shows as 1235.
        return right(std::wstring(FormatInString(static_cast<int>(m_comprimento + 0.5))));
      case 8:
        return m_pesoUnitario > 0 ? right(std::wstring(FormatInString(m_pesoUnitario))) : Cell{};
      case 9:
        if (m_pesoTotal <= 0) return Cell{};
        return right(std::wstring(FormatInString(header ? m_pesoTotal : m_pesoTotal * mult)));
      case 10:
        return m_areaPintura > 0 ? right(std::wstring(FormatInString(m_areaPintura))) : Cell{};
      case 11:
        return right(m_observacoes);
      default:
        return Cell{};
    }
  };

  const double top = topLeft.y;
  const double bottom = top - H;
  // Centres the text: with a factor of 2 and a height of 2.5, 1.25 is left below it and 1.25
  // above.
  const double textY = bottom + (lineHeight - 1.0) / 2.0 * h;
  double x = topLeft.x;
  for (const KvDescItem& column : layout.m_itens) {
    // Skipped before its cell is built, so a hidden number column doesn't use up a number.
    if (!column.m_mostra) continue;
    const double columnWidth = column.m_largura * scale;
    addLine(entities, AcGePoint3d(x, top, 0), AcGePoint3d(x, bottom, 0), layout.m_corBorda);
    Cell cell = cellOf(column.m_tipo);
    if (cell.filled) {
      double w = columnWidth;
      const double offset =
          cell.right ? RigthTextHor(&style, cell.text.c_str(), w) : LeftTextHor(&style);
      auto* text =
          new AcDbText(AcGePoint3d(x + offset, textY, 0), cell.text.c_str(), styleId, h, 0);
      text->setColorIndex(texts.m_cor);
      entities.append(text);
    }
    x += columnWidth;
  }
  // The right border comes from the given width, not from x, so the unscaled width must equal the
  // sum of the shown columns for the two to meet.
  const double border = topLeft.x + width * scale;
  addLine(entities, AcGePoint3d(border, top, 0), AcGePoint3d(border, bottom, 0), layout.m_corBorda);
  addLine(entities, AcGePoint3d(topLeft.x, bottom, 0), AcGePoint3d(border, bottom, 0),
          layout.m_corBorda);
  topLeft = AcGePoint3d(topLeft.x, bottom, topLeft.z);
  if (numbered && lineNo) *lineNo = number;
}

// Draws the row's line and then the pieces of its marks, which land at the marks' own places and
// don't move topLeft. A mark that can't be opened is skipped.
int Linha::explode(AcArray<void*>& entities, AcGePoint3d& topLeft, double width, int* lineNo,
                   ConfigListaMat& layout, double scale, double lineHeight, int multiplier) const {
  explodeLine(entities, topLeft, width, lineNo, layout, scale, lineHeight, multiplier, false);
  for (int i = 0; i < m_marcas.length(); ++i) {
    AcDbEntity* marca = nullptr;
    if (acdbOpenObject(marca, m_marcas[i], AcDb::kForRead) != Acad::eOk) continue;
    marca->explode(entities);
    marca->close();
  }
  return Acad::eOk;
}

// The header goes first with a multiplier of 1, then each row with the assembly's piece count.
// They share topLeft and lineNo, so the rows stack below the header and the numbering runs on.
int Conjunto::explode(AcArray<void*>& entities, AcGePoint3d& topLeft, double width, int* lineNo,
                      ConfigListaMat& layout, double scale, double lineHeight) const {
  explodeLine(entities, topLeft, width, lineNo, layout, scale, lineHeight, 1, true);
  for (const NodeLinha* row = m_first; row != nullptr; row = row->m_next)
    row->Linha::explode(entities, topLeft, width, lineNo, layout, scale, lineHeight, NumPecas());
  return Acad::eOk;
}

// Draws the entries in list order. Kind 1 is an assembly and kind 0 a loose row, counted once; an
// entry whose pointer is null draws nothing.
int ListEntry::explode(AcArray<void*>& entities, AcGePoint3d& topLeft, double width, int* lineNo,
                       ConfigListaMat& layout, double scale, double lineHeight) const {
  for (const Entry* e = m_first; e != nullptr; e = e->m_next) {
    if (e->m_kind == 1 && e->m_conjunto != nullptr)
      e->m_conjunto->explode(entities, topLeft, width, lineNo, layout, scale, lineHeight);
    else if (e->m_kind == 0 && e->m_linha != nullptr)
      e->m_linha->explode(entities, topLeft, width, lineNo, layout, scale, lineHeight, 1);
  }
  return Acad::eOk;
}
