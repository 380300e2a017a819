#pragma once
// Bolt holes through truss bars: "c:criafuros" asks once for a hole layout (bolt lines, bolts,
// diameter, clearance, gauges, pitch, end distances) and hands each bar to the placement that
// its profile kind and position call for. A bar drawn as lines gets hole symbols and hole axes
// tagged with its handle; a member gets real holes and keeps the layout. The command itself is
// row 9 of the module's AutoLISP table (CriaFuros): typed, the user picks the bars; called with
// a list whose first item is a bar's entity name, that bar is drilled with the saved layout.
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "dcl/AdsDcl.h"
#include "ge/AcGePoint3d.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "zovozad18/settings/RezuvidCfg.h"

// The gauge of a flange width: half the flange plus 5, one more for an odd flange.
ZOVOZAD18_API int GabaritoDaAba(double aba);

// Which placement drills a bar of a kind at a position, at what width, with which pictures.
enum class RotinaFuracao { Nenhuma, A, B, C };
enum class LarguraFuracao { H, B, D, DoisBmaisD, DoisHmaisD, BmaisDoisD };
struct DespachoFuracao {
  RotinaFuracao rotina = RotinaFuracao::Nenhuma;
  LarguraFuracao largura = LarguraFuracao::B;
  int slideUmaLinha = -1;
  int slideDuasLinhas = -1;
  // With no placement: printed, or shown as an alert; null passes the bar over silently.
  const wchar_t* mensagem = nullptr;
  bool alerta = false;
};
ZOVOZAD18_API DespachoFuracao DespachaFuracao(int tipoPerfil, int posicao);
// The drilling width of the bar record for the placement chosen.
ZOVOZAD18_API double LarguraDeFuracao(const DespachoFuracao& d, const tagKV_GBARRA& barra);
// The slide of the picture table (0 to 7), null outside it.
ZOVOZAD18_API const wchar_t* SlideFuracao(int indice);

// Null for a layout that can be drilled, else the message that names the field at fault.
ZOVOZAD18_API const wchar_t* VerificaFuracao(const CfgBarraParafusada& furos);

// The layout dialog for one bar: 1 OK, 0 cancel (or the dialog file missing); the layout out
// is the current one on return.
ZOVOZAD18_API int DialogoFuracaoBarra(ads_name barra, double* aba, int aceitaDesabilitado,
                                      CfgBarraParafusada& furos);
// The second line's tiles enabled or not, and the picture of the layout.
ZOVOZAD18_API void AtualizaDialogoFuracao(ads_hdlg dlg);
// The picture pair the dialog shows (slide indexes for one and for two lines).
ZOVOZAD18_API void SetSlidesFuracao(int umaLinha, int duasLinhas);

// The three placements, with the current layout and bar record. A bar line loses its old
// symbols, axes and closing lines first and gets its closing lines again last.
ZOVOZAD18_API void FuraBarraA(ads_name barra, double* largura);
ZOVOZAD18_API void FuraBarraB(ads_name barra, double* largura);
ZOVOZAD18_API void FuraBarraC(ads_name barra, double* largura);

// One row of hole symbols on a bar line, each with its transverse axis, and the row's
// longitudinal axis; everything drawn goes into the set.
ZOVOZAD18_API void DesenhaFilaFuros(double passo, double direcao, double lado1, double lado2,
                                    AcGePoint3d centro, const wchar_t* handle, double largura,
                                    double gabarito, ads_name ss);
// One row of holes into a member; the centre comes back as the row's last hole.
ZOVOZAD18_API void FuraFilaObjeto(AcDbObjectId membro, double passo, AcGePoint3d& centro);
// The quarter (0 to 3) that picks a member's hole depth from its section angle and view: the
// generatrix's x extent for 0 and 2, its y extent for 1 and 3.
ZOVOZAD18_API int QuadranteFuracao(double anguloSecao, int vista);
