// The annotation of the blocks: the style and its leader child, the fit of the label between
// blocks, dimensions of one row or column, and the label texts.
#include <gtest/gtest.h>

#include "MatrizFixture.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"

namespace {

class MatrizAnotacaoTest : public MatrizTest {
 protected:
  AcDbObjectId estilo(const wchar_t* nome, double escala = 1) {
    AcDbDimStyleTable* t = nullptr;
    EXPECT_EQ(db->getDimStyleTable(t, AcDb::kForWrite), Acad::eOk);
    auto* r = new AcDbDimStyleTableRecord();
    r->setName(nome);
    r->setDimscale(escala);
    AcDbObjectId id;
    t->add(id, r);
    r->close();
    t->close();
    return id;
  }
  std::vector<double> xRotulos() {
    std::vector<double> out;
    for (const AcDbObjectId& id : modelSpace(AcDbMText::desc())) {
      AcDbMText* t = nullptr;
      acdbOpenObject(t, id, AcDb::kForRead);
      out.push_back(t->location().x);
      t->close();
    }
    return out;
  }
};

TEST_F(MatrizAnotacaoTest, EstiloFilhoUsaOPaiESeuLider) {
  const AcDbObjectId pai = estilo(L"KV", 2);
  const AcDbObjectId lider = estilo(L"KV$7");
  MatrizFuros m = padrao();
  m.config.dimStyle = L"KV$0";
  const AnotacaoMatriz a = m.ResolveAnotacao();
  EXPECT_EQ(a.estilo, pai);
  EXPECT_EQ(a.estiloLider, lider);
  EXPECT_EQ(a.escala, 2);
  m.config.dimStyle = L"SUMIU";
  const AnotacaoMatriz b = m.ResolveAnotacao();
  EXPECT_TRUE(b.estilo.isNull() && b.estiloLider.isNull());
}

TEST_F(MatrizAnotacaoTest, RotuloEntreBlocosSoQuandoCabe) {
  MatrizFuros m = padrao();
  m.cotar = 1;
  m.blocos = 2;
  m.interBlocos = 1e6;
  const double w0 = [&] {
    AcDbMText t;
    const AnotacaoMatriz a = m.ResolveAnotacao();
    t.setTextHeight(a.alturaTexto * a.escala);
    t.setContents(m.Rotulo().c_str());
    t.setTextStyle(a.estiloTexto);
    return t.actualWidth();
  }();
  // Exactly cs + 5d + W: no fit (strict), the label only at the second block.
  m.interBlocos = m.VaoColunas() + 5 * m.diametro + w0;
  EXPECT_FALSE(m.ResolveAnotacao().rotuloEntreBlocos);
  m.Desenha2D(AcGePoint3d(0, 0, 0));
  auto x = xRotulos();
  ASSERT_EQ(x.size(), 1u);
  EXPECT_TRUE(perto(x[0], m.interBlocos + 180 + 60 + 40));
  // Row dimensions at every block when they fit, else at the first only.
  const size_t linhasCotadas = m.ResolveAnotacao().cotasLinhaPorBloco ? 4 : 2;
  EXPECT_EQ(modelSpace(AcDbAlignedDimension::desc()).size(), 3u * 2 + linhasCotadas);
  EXPECT_EQ(modelSpace(AcDbLeader::desc()).size(), 3u);

  for (const AcDbObjectId& id : modelSpace()) {
    AcDbEntity* e = nullptr;
    acdbOpenObject(e, id, AcDb::kForWrite);
    e->erase();
    e->close();
  }
  m.interBlocos += 1;
  m.Desenha2D(AcGePoint3d(0, 0, 0));
  EXPECT_EQ(xRotulos().size(), 2u);
}

TEST_F(MatrizAnotacaoTest, UmaColunaUmaLinhaESemCotas) {
  MatrizFuros m = padrao();
  m.cotar = 1;
  m.colunas = 1;
  m.Desenha2D(AcGePoint3d(0, 0, 0));
  EXPECT_EQ(modelSpace(AcDbAlignedDimension::desc()).size(), 2u);  // rows only
  EXPECT_EQ(modelSpace(AcDbLeader::desc()).size(), 3u);
  for (const AcDbObjectId& id : modelSpace()) {
    AcDbEntity* e = nullptr;
    acdbOpenObject(e, id, AcDb::kForWrite);
    e->erase();
    e->close();
  }
  m.colunas = 4;
  m.linhas = 1;
  m.Desenha2D(AcGePoint3d(0, 0, 0));
  EXPECT_EQ(modelSpace(AcDbAlignedDimension::desc()).size(), 3u);  // columns only
  EXPECT_EQ(modelSpace(AcDbLeader::desc()).size(), 1u);
  AcDbLeader* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, modelSpace(AcDbLeader::desc())[0], AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(l->annotationObjId().isNull());
  l->close();
  for (const AcDbObjectId& id : modelSpace()) {
    AcDbEntity* e = nullptr;
    acdbOpenObject(e, id, AcDb::kForWrite);
    e->erase();
    e->close();
  }
  m.cotar = 0;
  m.Desenha2D(AcGePoint3d(0, 0, 0));
  EXPECT_TRUE(modelSpace(AcDbAlignedDimension::desc()).empty());
  EXPECT_TRUE(modelSpace(AcDbMText::desc()).empty());
  EXPECT_TRUE(modelSpace(AcDbLeader::desc()).empty());
  // The last block's rows end 2L past the last column.
  EXPECT_TRUE(perto(linhas()[0].b.x, 180 + 40));
}

// With the current settings the label is styled as its fit was measured: the drawing's text
// height times the scale and its text colour.
TEST_F(MatrizAnotacaoTest, RotuloComAsCotasCorrentes) {
  db->setDimscale(2);
  db->setDimtxt(5);
  AcCmColor vermelho;
  vermelho.setColorIndex(1);
  db->setDimclrt(vermelho);
  MatrizFuros m = padrao();
  m.cotar = 1;
  m.config.dimCorrente = 1;
  m.Desenha2D(AcGePoint3d(0, 0, 0));
  const auto t = modelSpace(AcDbMText::desc());
  ASSERT_EQ(t.size(), 1u);
  AcDbMText* texto = nullptr;
  ASSERT_EQ(acdbOpenObject(texto, t[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(texto->textHeight(), 10);
  EXPECT_EQ(texto->color().colorIndex(), 1);
  texto->close();
}

TEST_F(MatrizAnotacaoTest, TextosDoRotulo) {
  MatrizFuros m = padrao();
  EXPECT_EQ(m.Rotulo(), L"FUROS %%c20");
  m.tipoFuro = 1;
  m.diametro = 22;
  EXPECT_EQ(m.Rotulo(), L"OBLONGO %%c22x50");
}

}  // namespace
